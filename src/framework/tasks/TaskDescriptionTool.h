// The display text of a task for a target: the condition's description format with "{num}",
// "{levelType}", "{wordType}", "{missionParam}" and "{s}" filled in, and the joining of lists of texts
// ("a", "a or b", "a, b or c" with the language's joining texts).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace lexora {

class TaskParams;

class TaskDescriptionTool {
public:
    // Text ids: the list joiner, the last joiner, the level modes and the word types.
    static constexpr int kListJoinText = 70339;
    static constexpr int kLastJoinText = 70376;
    static constexpr int kMainLevelsText = 70372;
    static constexpr int kDailyLevelsText = 70373;
    static constexpr int kEndlessLevelsText = 70374;
    static constexpr int kAnswersText = 70378;
    static constexpr int kBonusWordsText = 70379;
    static constexpr int kAnswersAndBonusText = 70380;

    static std::string GetDescription(const TaskParams* params, int32_t target);
    static std::string GetLevelModeString(int32_t levelMode);
    static std::string GetWordTypeString(int32_t wordType);
    static std::string ConnectStrings(const std::vector<std::string>& texts);
};

}  // namespace lexora
