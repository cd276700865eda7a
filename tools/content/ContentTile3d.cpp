/*
 * Reads card and week settings, then the boards, and writes the 3D tile game's files once every
 * check has passed. Cards are read first because each board is tested against the known card ids.
 * A board collects its tiles from lines that place them one by one or from a shuffled deck laid
 * over a grid. A malformed line ends the run at once, while faults in boards, icons and the week
 * are gathered and reported together before anything is written.
 */
#include "ContentTile3d.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sstream>

#include <nlohmann/json.hpp>

#include "ContentText.h"
#include "tile/modes/tile3d/Tile3dLevelData.h"

namespace lexora::content {

namespace fs = std::filesystem;

namespace {

using text::CsvCell;
using text::Option;
using text::ToFloat;
using text::ToInt;
using text::Words;
using text::WriteText;

// Both are kept as the words of the settings line and copied into the card's JSON; the card's id
// is the key of the map that holds it.
struct Card {
    std::string color, label;
};


// The pile's grid: 4 x 4 cells a unit apart, layers a unit apart from 0.5 up (the tiles fall and settle).
std::vector<engine::Vec3> GridPositions(int count) {
    std::vector<engine::Vec3> out;
    // Each of the three loops tests the count, so filling can stop in the middle of a row. A layer
    // takes 16: a count of 20 fills layer 0 and the first row of layer 1.
    for (int layer = 0; static_cast<int>(out.size()) < count; ++layer) {
        for (int row = 0; row < 4 && static_cast<int>(out.size()) < count; ++row) {
            for (int col = 0; col < 4 && static_cast<int>(out.size()) < count; ++col) {
                // Odd layers move half a cell in x and z so tiles rest across those below. The
                // last column and row stay put, which keeps the pile within 1.5 of the centre: the
                // columns become -1, 0, 1 and 1.5.
                const float shift = layer % 2 ? 0.5f : 0.0f;
                out.push_back({-1.5f + col + shift * (col < 3 ? 1 : 0), 0.5f + layer, -1.5f + row + shift * (row < 3 ? 1 : 0)});
            }
        }
    }
    return out;
}

}  // namespace

// Returns 0 when every file was written and 1 on a failure, with the reason on stderr.
int Tile3dCommand(const std::vector<std::string>& args) {
    const std::string content = Option(args, "--content"), out = Option(args, "--out"), assets = Option(args, "--assets");
    const auto fail = [](const std::string& e) {
        std::fprintf(stderr, "lexora-content tile3d: %s\n", e.c_str());
        return 1;
    };
    if (content.empty() || out.empty() || assets.empty()) return fail("usage: lexora-content tile3d --content DIR --out DIR --assets DIR");
    const fs::path dir = fs::path(content) / "tile3d";
    std::map<std::string, Card> cards;
    // One size for all cards, used as it stands when the settings have no size line.
    float size[3] = {0.18f, 0.06f, 0.18f};
    text::TileWeek week;
    {
        std::ifstream in(dir / "settings.txt");
        if (!in) return fail("cannot read " + (dir / "settings.txt").string());
        int n = 0;
        for (std::string line; std::getline(in, line);) {
            ++n;
            // A comment is a whole line starting with "#" (colours are "#RRGGBB").
            if (text::Trim(line).rfind('#', 0) == 0) continue;
            const std::vector<std::string> w = Words(line);
            if (w.empty()) continue;
            const std::string where = "settings.txt:" + std::to_string(n) + ": ";
            if (w[0] == "card" && w.size() == 4) {
                // The id later names the card's JSON file and its icon, so a second card with the
                // same id would take the place of the first.
                if (!tile3d::IsPlainCardId(w[1]) || cards.count(w[1])) return fail(where + "a new plain card id wanted");
                cards[w[1]] = {w[2], w[3]};
            } else if (w[0] == "size" && w.size() == 4) {
                for (int i = 0; i < 3; ++i) {
                    if (!ToFloat(w[static_cast<size_t>(i + 1)], size[i])) return fail(where + "size X Y Z");
                }
            } else if (std::string error; text::ReadWeekSetting(w, "boards", week, error)) {
                // A true result only means the word was known; a malformed value shows in error.
                if (!error.empty()) return fail(where + error);
            } else {
                return fail(where + "unknown setting: " + line);
            }
        }
        // The price list starts empty, so this also catches settings without a playon line.
        if (week.playon.size() != 4) return fail("settings.txt: playon wants four prices");
    }

    std::map<int, tile3d::Tile3dLevelData> levels;
    std::vector<std::string> errors;
    {
        std::ifstream in(dir / "levels.txt");
        if (!in) return fail("cannot read " + (dir / "levels.txt").string());
        // The board number outlives its own line because a later pile line uses it as the seed.
        int n = 0, board = 0;
        tile3d::Tile3dLevelData* level = nullptr;
        for (std::string line; std::getline(in, line);) {
            ++n;
            const std::vector<std::string> w = Words(line.substr(0, line.find('#')));
            if (w.empty()) continue;
            const std::string where = "levels.txt:" + std::to_string(n) + ": ";
            if (w[0] == "board" && w.size() == 2) {
                if (!ToInt(w[1], board) || levels.count(board)) return fail(where + "a new board number wanted");
                level = &levels[board];
            } else if (!level) {
                // Guards the branches below, which use level without a test.
                return fail(where + "a board line comes first");
            } else if (w[0] == "tile" && w.size() == 5) {
                float x = 0, y = 0, z = 0;
                if (!ToFloat(w[2], x) || !ToFloat(w[3], y) || !ToFloat(w[4], z)) return fail(where + "tile CARD X Y Z");
                level->AddItem(w[1], tile3d::EncodePosition({x, y, z}));
            } else if (w[0] == "pile" && w.size() >= 3 && w.size() % 2 == 1) {
                std::vector<std::string> deck;
                // Cards and counts come in pairs after the first word, hence the odd word count.
                // "pile a 3 b 6" makes a deck of nine: three a, then six b.
                for (size_t i = 1; i + 1 < w.size(); i += 2) {
                    int count = 0;
                    if (!ToInt(w[i + 1], count) || count < 1) return fail(where + "pile CARD N [CARD N ...]");
                    for (int k = 0; k < count; ++k) deck.push_back(w[i]);
                }
                // Dealt seeded by the board, the same on every build.
                std::mt19937 random(static_cast<uint32_t>(board));
                // A Fisher-Yates shuffle written out by hand. The C++ standard fixes the numbers
                // mt19937 gives but not how std::shuffle uses them, so the library call could deal
                // differently on another toolchain.
                for (size_t i = deck.size(); i > 1; --i) std::swap(deck[i - 1], deck[random() % i]);
                const std::vector<engine::Vec3> at = GridPositions(static_cast<int>(deck.size()));
                // The shuffled deck fills the grid in order, so its first 16 cards form the bottom
                // layer.
                for (size_t i = 0; i < deck.size(); ++i) level->AddItem(deck[i], tile3d::EncodePosition(at[i]));
            } else if (w[0] == "goal" && w.size() == 3) {
                int count = 0;
                if (!ToInt(w[2], count)) return fail(where + "goal CARD COUNT");
                level->AddGoalCard({w[1], count});
            } else {
                return fail(where + "unknown line: " + line);
            }
        }
    }
    for (const auto& [board, level] : levels) {
        std::string why;
        const auto known = [&cards](const std::string& id) { return cards.count(id) > 0; };
        // The board is turned into text and read back, so the loader's checks run on the same text
        // that is later written to Levels. The card lookup is passed in as a function.
        if (!tile3d::ParseLevel(tile3d::WriteLevel(level), known, &why)) errors.push_back("board " + std::to_string(board) + ": " + why);
        // Runs even when the parse failed, so one board can add several messages.
        for (const std::string& problem : tile3d::CheckLevelRules(level, board)) errors.push_back("board " + std::to_string(board) + ": " + problem);
    }
    if (!levels.count(tile3d::kRulesGuideBoard)) errors.push_back("board 20001 (the rules guide) is not laid");
    // Every card shows its icon on the tiles and the goal cards.
    for (const auto& [id, card] : cards) {
        const fs::path icon = fs::path(content) / "art" / "UI" / "Tile3D" / "Icon" / (id + ".svg");
        // With an error code, a path that cannot be examined counts as a missing icon and does not
        // throw.
        std::error_code ec;
        if (!fs::is_regular_file(icon, ec)) errors.push_back("card " + id + " has no icon " + icon.string());
    }
    std::string rows = text::kWeekHeader;
    for (int level = 1; level <= week.levels; ++level) {
        auto it = week.boards.find(level);
        if (it == week.boards.end()) {
            errors.push_back("level " + std::to_string(level) + " names no board");
            continue;
        }
        std::istringstream ids(it->second);
        for (std::string id; std::getline(ids, id, ',');) {
            int v = 0;
            if (!ToInt(id, v) || !levels.count(v)) errors.push_back("level " + std::to_string(level) + " names board " + id + ", which levels.txt does not lay");
        }
        // Compares the whole list, so level 1 may name only this board; "20001,20002" is refused.
        if (level == 1 && it->second != std::to_string(tile3d::kRulesGuideBoard)) errors.push_back("level 1 must be board 20001, the rules guide");
        rows += text::WeekRow(week, level, it->second);
    }
    // The last point before output: a run with faults leaves the earlier files untouched.
    if (!errors.empty()) {
        for (const std::string& e : errors) std::fprintf(stderr, "lexora-content tile3d: %s\n", e.c_str());
        return 1;
    }
    std::string error;
    const fs::path root = fs::path(assets) / "Bundles" / "Tile3D";
    if (!WriteText(fs::path(out) / "db" / "Static.db" / "Tile_LevelConfig_3d.csv", rows, error)) return fail(error);
    for (const auto& [id, card] : cards) {
        nlohmann::ordered_json t;
        // The shared size is repeated in each card's file.
        t["size"] = {size[0], size[1], size[2]};
        t["color"] = card.color;
        t["label"] = card.label;
        if (!WriteText(root / "Common" / (id + ".json"), t.dump() + "\n", error)) return fail(error);
    }
    for (const auto& [board, level] : levels) {
        // Files are written one at a time, so a failure here leaves the CSV, the cards and the
        // earlier boards in place.
        if (!WriteText(root / "Levels" / (std::to_string(board) + ".json"), tile3d::WriteLevel(level) + "\n", error)) return fail(error);
    }
    return 0;
}

}  // namespace lexora::content
