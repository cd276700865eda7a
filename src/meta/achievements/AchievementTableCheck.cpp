/*
 * Walks the rows once and gathers one message per broken rule, so a single run reports the
 * problems of many rows. Rules for every kind of task come first: the row is a task, its texts
 * exist, its medal has the right type, its ladders read. Only rows with a startTime go on to the
 * stage rules, where the duration column sets the stage count that the rewards and conditions are
 * held to. Numbers, dates and time spans are read with the functions of AchievementText.
 */
#include "meta/achievements/AchievementTableCheck.h"

#include "meta/achievements/AchievementText.h"

namespace lexora::achievement {

namespace {

// The per-stage condition columns (login days and the ladders have no stages).
const char* const kStageColumns[] = {"initialLetter", "includeLetter", "lenthWord",      "dailyInterval",   "reverseWord",
                                     "horizonWord",   "bonusWord",     "valideWord",     "zeroFault",       "usedHint",
                                     "tournamentRank", "tournamentScore", "newLevel",    "BonusLevel"};

// A column missing from the row counts as not used, the same as a stored "-1"; a column stored as
// empty text comes back empty and is not taken for "-1".
std::string Col(const std::map<std::string, std::string>& row, const std::string& name) {
    auto it = row.find(name);
    return it == row.end() ? std::string("-1") : it->second;
}

// Splitting at "]" leaves pieces such as "[1,1,7", and the text after "[" must give at least three
// integers. "[1,1,7][10,5,30]" therefore reads as two runs; a text with no pieces is no ladder.
bool LadderReads(const std::string& rule) {
    const std::vector<std::string> runs = Split(rule, ']');
    if (runs.empty()) return false;
    for (const std::string& run : runs) {
        const size_t open = run.find('[');
        const std::vector<std::string> parts = Split(open == std::string::npos ? run : run.substr(open + 1), ',');
        int v = 0;
        if (parts.size() < 3 || !TryInt(parts[0], v) || !TryInt(parts[1], v) || !TryInt(parts[2], v)) return false;
    }
    return true;
}

}  // namespace

std::vector<std::string> CheckAchievementTables(const CheckTables& tables) {
    std::vector<std::string> errors;
    for (const auto& row : tables.rows) {
        const std::string where = "AchievementConfig " + Col(row, "Id");
        auto error = [&](const std::string& e) { errors.push_back(where + ": " + e); };
        const std::string start = Col(row, "startTime");
        // Any one of the four columns makes the row a task. A row with none gets this single
        // message and no further checks.
        if (start == "-1" && Col(row, "loginDays") == "-1" && Col(row, "MasterLevel") == "-1" && Col(row, "MasterTimes") == "-1") {
            error("is no task: it has no startTime, loginDays, MasterLevel or MasterTimes");
            continue;
        }
        for (const char* title : {"missionTitle", "missionDescription"}) {
            int id = 0;
            if (!TryInt(Col(row, title), id) || !tables.textIds.count(id)) error(std::string(title) + " " + Col(row, title) + " has no text");
        }
        int medal = 0;
        TryInt(Col(row, "BadgeReward"), medal);
        // A medal of 0 or less means the row awards none, which also switches off the BadgeAmount
        // check below.
        if (medal > 0) {
            auto it = tables.itemTypes.find(medal);
            if (it == tables.itemTypes.end() || it->second != 7) error("the medal " + std::to_string(medal) + " is no item of type 7");
        }
        for (const char* ladder : {"loginDays", "MasterLevel", "MasterTimes"}) {
            const std::string text = Col(row, ladder);
            if (text != "-1" && !LadderReads(text)) error(std::string(ladder) + " \"" + text + "\" is no ladder [start,step,end]...");
        }
        // Login and ladder rows leave here, so their duration, PropReward, BadgeAmount and
        // condition columns are not examined.
        if (start == "-1") continue;
        // A timed row.
        engine::DateTime from, to;
        if (!ParseConfigTime(start, from) || !ParseConfigTime(Col(row, "endTime"), to)) {
            error("startTime or endTime does not read");
            continue;
        }
        const std::string duration = Col(row, "duration");
        const std::vector<std::string> durations = Split(duration, ';');
        // Without durations the whole window is one stage; "1:0:0;2:0:0" gives 2.
        const int stages = duration == "-1" || durations.empty() ? 1 : static_cast<int>(durations.size());
        if (duration != "-1") {
            for (const std::string& d : durations) {
                const std::vector<std::string> hms = Split(d, ':');
                int h = -1, m = -1, s = -1;
                engine::TimeSpan span;
                // Both readings are needed, because StrictHms and ParseTimeSpan accept different
                // texts. "24:0:0" is a full day to StrictHms but no time span, and "1::2:3" splits
                // into three pieces here while ParseTimeSpan sees four and refuses it.
                if (hms.size() != 3 || !TryInt(hms[0], h) || !TryInt(hms[1], m) || !TryInt(hms[2], s) || h < 0 || h > 23 || m < 0 ||
                    m > 59 || s < 0 || s > 59 || !ParseTimeSpan(d, span)) {
                    error("duration \"" + d + "\" is not h:m:s with hours below 24");
                }
            }
        }
        const std::string props = Col(row, "PropReward");
        const std::string amounts = Col(row, "BadgeAmount");
        // A column that is just "-1" counts as 0 stages, so it is reported for every timed row. As
        // one entry of a longer list, "-1" does count: "[3,1];-1" is 2.
        const int propStages = props == "-1" ? 0 : static_cast<int>(Split(props, ';').size());
        const int medalStages = medal > 0 && amounts != "-1" ? static_cast<int>(Split(amounts, ';').size()) : 0;
        if (propStages != stages) error("PropReward has " + std::to_string(propStages) + " stages, not " + std::to_string(stages));
        if (medal > 0 && medalStages != stages) error("BadgeAmount has " + std::to_string(medalStages) + " stages, not " + std::to_string(stages));
        for (const std::string& stage : Split(props, ';')) {
            // A stage without props has no items to read.
            if (stage == "-1" || props == "-1") continue;
            for (const std::string& item : Split(stage, ']')) {
                const size_t open = item.find('[');
                const std::vector<std::string> f = Split(open == std::string::npos ? item : item.substr(open + 1), ',');
                int v = 0;
                if (f.size() < 2 || !TryInt(f[0], v) || !TryInt(f[1], v)) error("PropReward item \"" + item + "\" does not read");
            }
        }
        for (const char* column : kStageColumns) {
            const std::string text = Col(row, column);
            if (text == "-1") continue;
            // Split drops empty pieces, so "5;;20" counts as 2 and is reported against three
            // durations.
            const size_t n = Split(text, ';').size();
            if (static_cast<int>(n) != stages) error(std::string(column) + " has " + std::to_string(n) + " stages, not " + std::to_string(stages));
        }
    }
    // An empty list means that no rule was broken.
    return errors;
}

}  // namespace lexora::achievement
