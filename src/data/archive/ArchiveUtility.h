// The in-level save: the state of an unfinished word level as JSON in the player preferences, one save
// for main and endless levels ("NormalArchiveProgress") and one for daily levels ("DailyArchiveProgress"),
// and the collectibles placed on the level's answers ("LevelOutputArchiveCache"). Reading is tolerant of
// missing members; a text that is not JSON of the record is logged and treated as no save.
#pragma once

#include <map>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "data/records/Hint2FindWord.h"
#include "data/records/TopWordHintInfo.h"

namespace lexora {

struct ArchiveCell {
    int column = 0;
    int row = 0;
    std::string letter;  // one character
    int belongWordIndex = 0;
    int letterIndex = 0;
    bool hintFind = false;
    bool dailyHintFind = false;
    int cocoon = 0;
};

// What the board model hands to the save: the level as it stands.
struct ArchiveLevelState {
    int levelNumber = 0;
    int mapRowCount = 0;
    int mapColumnCount = 0;
    std::vector<ArchiveCell> cellsData;
    std::vector<std::string> allAnswers;
    std::vector<std::string> remainAnswers;
    std::string oriMapString;
};

// The level save: the level as it stood plus the player's progress in it.
struct NormalArchiveCache : ArchiveLevelState {
    std::optional<std::vector<std::string>> foundAnswer;
    std::optional<std::map<std::string, int>> FindAnswerTimes;
    std::optional<std::vector<Hint2FindWord>> hint2FindWordsList;
    std::optional<std::map<std::string, TopWordHintInfo>> topWordHintInfoList;
    int IsHint3UsedInLevel = 0;
    std::optional<std::vector<std::string>> beeAnswers;

    // No progress yet: no found answers, hint-2 words or top-word hints, and no cell revealed by a hint.
    bool IsFreshLevel() const;
};

struct LevelOutputCellData {
    std::string belongLetter;
    int belongWordIndex = 0;
    int outputCount = 1;
    int letterIndex = 0;
    int outputType = 0;
};

struct LevelOutputArchiveCache {
    int levelNumber = 0;
    int activityIndex = 0;
    std::optional<std::vector<LevelOutputCellData>> cellsData;
    int OutputCollectedCount = 0;
    int OutputRemainCount = 0;
    int OutputTotalCount = 0;
    int CellCollectType = 0;
};

void to_json(nlohmann::ordered_json& j, const ArchiveCell& c);
void from_json(const nlohmann::ordered_json& j, ArchiveCell& c);
void to_json(nlohmann::ordered_json& j, const NormalArchiveCache& c);
void from_json(const nlohmann::ordered_json& j, NormalArchiveCache& c);
void to_json(nlohmann::ordered_json& j, const LevelOutputArchiveCache& c);
void from_json(const nlohmann::ordered_json& j, LevelOutputArchiveCache& c);

class ArchiveUtility {
public:
    static constexpr const char* kNormalKey = "NormalArchiveProgress";
    static constexpr const char* kDailyKey = "DailyArchiveProgress";
    static constexpr const char* kLevelOutputKey = "LevelOutputArchiveCache";

    // The key of the level kind being played.
    static std::string CurrentKey();
    static void SaveArchiveMapData(const ArchiveLevelState& level, const std::optional<std::vector<std::string>>& foundAnswer,
                                   const std::optional<std::vector<Hint2FindWord>>& hint2FoundWords,
                                   const std::optional<std::map<std::string, int>>& foundAnswerUsedTimes,
                                   const std::optional<std::map<std::string, TopWordHintInfo>>& topWordHintInfos,
                                   bool isHint3UsedInLevel, const std::optional<std::vector<std::string>>& beeAnswers);
    // The stored save when it is valid for the level; otherwise writes the level's fresh save, clears
    // the bonus words of the level kind and gives none.
    static std::optional<NormalArchiveCache> GetArchiveMapData(const ArchiveLevelState& level);
    static bool IsArchiveValid(const std::optional<NormalArchiveCache>& archive, const ArchiveLevelState& level);
    // The JSON text read as a save; none (logged) when it is not one.
    static std::optional<NormalArchiveCache> ParseArchive(const std::string& text);
    // The save's JSON text as it is stored: the text of to_json's values (written without building them).
    static std::string ArchiveText(const NormalArchiveCache& save);
    static void ClearNormalArchive();
    static void ClearDailyArchive();

    static void SaveLevelOutputArchive(const LevelOutputArchiveCache& cache);
    static std::optional<LevelOutputArchiveCache> ParseLevelOutputArchive(const std::string& text);
    // The stored collectibles when valid for `current` (same level and activity, a placed count equal to
    // collected plus left); otherwise stores `current` and gives none.
    static std::optional<LevelOutputArchiveCache> GetLevelOutputArchive(const LevelOutputArchiveCache& current);
    static bool IsLevelOutputArchiveValid(const std::optional<LevelOutputArchiveCache>& cache, const LevelOutputArchiveCache& data);
    static void ClearLevelOutputArchive();
    // How many collectibles to place: never more than there are cells, so the count can reach 0.
    static int PlacedCount(int count, int cells) { return count < cells ? count : cells; }
};

}  // namespace lexora
