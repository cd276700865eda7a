// The small text helpers of the content commands that read their own setting files: options, words of a
// line, numbers, files, CSV cells, and a mini-game's week of the tile activity.
#pragma once

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Number.h"

namespace lexora::content::text {

inline std::string Trim(const std::string& s) {
    const size_t a = s.find_first_not_of(" \t\r\n");
    if (a == std::string::npos) return "";
    return s.substr(a, s.find_last_not_of(" \t\r\n") - a + 1);
}

// A whole decimal integer in int's range (surrounding blanks and a sign allowed); false for anything else.
inline bool ToInt(const std::string& text, int& v) {
    int32_t value = 0;
    if (!engine::Number::TryParseInt32(Trim(text), value)) return false;
    v = value;
    return true;
}

inline bool ToFloat(const std::string& text, float& v) {
    const std::string t = Trim(text);
    if (t.empty()) return false;
    size_t used = 0;
    try {
        v = std::stof(t, &used);
    } catch (...) {
        return false;
    }
    return used == t.size();
}

inline bool ReadFile(const std::filesystem::path& file, std::string& text, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot read " + file.string();
        return false;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    text = ss.str();
    return true;
}

inline bool WriteText(const std::filesystem::path& file, const std::string& text, std::string& error) {
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out) error = "cannot write " + file.string();
    return static_cast<bool>(out);
}

inline std::string CsvCell(const std::string& v) {
    if (v.find_first_of(",\"\r\n") == std::string::npos) return v;
    std::string q = "\"";
    for (char c : v) q += c == '"' ? std::string("\"\"") : std::string(1, c);
    return q + "\"";
}

inline std::string Option(const std::vector<std::string>& args, const std::string& name) {
    for (size_t i = 0; i + 1 < args.size(); ++i) {
        if (args[i] == name) return args[i + 1];
    }
    return "";
}

inline std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

// A mini-game's week of the tile activity: the rows of its level table (Tile_LevelConfig_<suffix>).
struct TileWeek {
    int levels = 0;
    int checkpointEvery = 5;
    std::string reward, checkpointReward;
    int replayCoin = 100;
    std::vector<int> playon;
    int time = 150;
    std::map<int, std::string> boards;  // level -> "id,id"
    std::set<int> addLevels;             // the portrait mini-game's extra levels
};

// "N[,N...]" into the set; false when a piece is not a level number.
inline bool ReadLevelList(const std::string& text, std::set<int>& out) {
    std::istringstream in(text);
    for (std::string piece; std::getline(in, piece, ',');) {
        int v = 0;
        if (!ToInt(piece, v) || v < 1) return false;
        out.insert(v);
    }
    return true;
}

// A week setting of a settings file: "levels N", "checkpoint N", "reward R", "checkpointReward R",
// "replayCoin N", "time N", "playon P1 P2 P3 P4", "addLevels N[,N...]" (the week's add levels) or
// "level N <boardsWord> ID[,ID...]". False when the
// words are none of these; error set when they are one but malformed.
inline bool ReadWeekSetting(const std::vector<std::string>& w, const std::string& boardsWord, TileWeek& week, std::string& error) {
    if (w.empty()) return false;
    const auto number = [&](int& v) {
        if (w.size() != 2 || !ToInt(w[1], v)) error = w[0] + " wants a number";
        return true;
    };
    if (w[0] == "levels") return number(week.levels);
    if (w[0] == "checkpoint") return number(week.checkpointEvery);
    if (w[0] == "replayCoin") return number(week.replayCoin);
    if (w[0] == "time") return number(week.time);
    if ((w[0] == "reward" || w[0] == "checkpointReward") && w.size() == 2) {
        (w[0] == "reward" ? week.reward : week.checkpointReward) = w[1];
        return true;
    }
    if (w[0] == "addLevels") {
        if (w.size() != 2 || !ReadLevelList(w[1], week.addLevels)) error = "addLevels wants level numbers separated by commas";
        return true;
    }
    if (w[0] == "playon") {
        week.playon.clear();
        for (size_t i = 1; i < w.size(); ++i) {
            int v = 0;
            if (!ToInt(w[i], v)) break;
            week.playon.push_back(v);
        }
        if (w.size() != 5 || week.playon.size() != 4) error = "playon wants four prices";
        return true;
    }
    if (w[0] == "level" && w.size() == 4 && w[2] == boardsWord) {
        int level = 0;
        if (!ToInt(w[1], level)) error = "a level wants its number";
        week.boards[level] = w[3];
        return true;
    }
    return false;
}

inline constexpr const char* kWeekHeader =
    "Id:INTEGER,LevelReward:TEXT,Checkpoint:INTEGER,CheckpointReward:TEXT,AddLevelCheckpointReward:TEXT,isAddLevel:INTEGER,"
    "HardMark:INTEGER,Chapter:INTEGER,Chessboard:TEXT,SeedGroup:TEXT,Scale:INTEGER,ReplayCoin:INTEGER,PlayonCoin1:INTEGER,"
    "PlayonCoin2:INTEGER,PlayonCoin3:INTEGER,PlayonCoin4:INTEGER,IconNumber:INTEGER,Time1:INTEGER,ReDealCardNew:INTEGER\n";

// The row of a level of the week with its board list (a checkpoint every checkpointEvery levels).
inline std::string WeekRow(const TileWeek& week, int level, const std::string& boards) {
    const bool checkpoint = week.checkpointEvery > 0 && level % week.checkpointEvery == 0;
    std::string row = std::to_string(level) + "," + CsvCell(week.reward) + "," + (checkpoint ? "1" : "0") + "," +
                      CsvCell(checkpoint ? week.checkpointReward : "") + ",," + (week.addLevels.count(level) ? "1" : "0") + ",0,1," + CsvCell(boards) + ",,1," + std::to_string(week.replayCoin);
    for (int price : week.playon) row += "," + std::to_string(price);
    return row + ",0," + std::to_string(week.time) + ",0\n";
}

}  // namespace lexora::content::text
