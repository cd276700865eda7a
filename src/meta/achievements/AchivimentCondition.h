// The counting rules of an achievement task. Fourteen kinds count per stage against a target list
// parsed from their column; the login-days, endless-level and endless-entry kinds count one number
// against a threshold their task moves. Counts live in the task's progress record, never here.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/DateTime.h"
#include "meta/achievements/PlayerAchivimentData.h"

namespace lexora {

class AchivimentTaskBase;

enum class AchivimentConditionType {
    condition_unknow = 0,
    condition_loginDays = 1,
    condition_initialLetter = 2,
    condition_includeLetter = 3,
    condition_lenthWord = 4,
    condition_specificDaily = 5,
    condition_reverseWord = 6,
    condition_horizonWord = 7,
    condition_bonusWord = 8,
    condition_valideWord = 9,
    condition_zeroFault = 10,
    condition_usedHint = 11,
    condition_newLevel = 12,
    condition_tournamentRank = 13,
    condition_tournamentScore = 14,
    condition_bonusLevel = 15,
    condition_masterLevel = 16,
    condition_masterTimes = 17,
    condition_end = 18,
};
// "condition_bonusWord" and so on.
std::string ConditionTypeName(AchivimentConditionType type);

enum class AchivimentLevelType { None = 0, MainLevel = 1, DailyLevel = 2 };

// The event record handed to a check; fields a check does not name stay empty.
struct AchivimentCheckArgument {
    std::string Word;
    bool IsBouns = false;
    bool IsHorizontal = false;
    bool IsReverse = false;
    engine::DateTime CompleteDaily;
    int TournamentRank = 0;
    int TournamentScore = 0;
    AchivimentLevelType CompleteLevelType = AchivimentLevelType::None;
    int BounsCountOnFinishLevel = 0;
};

class AchivimentCondition {
public:
    AchivimentCondition(AchivimentTaskBase& task, AchivimentConditionType type) : task(task), type(type) {}
    virtual ~AchivimentCondition() = default;

    AchivimentConditionType Type() const { return type; }
    int GetStageCount() const { return static_cast<int>(targetValues.size()); }
    // The target of the task's current stage (0 past the list); the endless kinds' threshold.
    virtual int TargetValue() const;
    virtual void SetTargetValue(int) {}
    virtual int CurValue() const = 0;
    // Counts the event and tells whether the condition is now met.
    virtual bool CheckFinished(const AchivimentCheckArgument& param) = 0;
    // The texts that fill the placeholders of the task's description for a stage.
    virtual std::vector<std::string> GetRuleDetails(int stage) const;
    // The target of a stage; 2147483647 for a stage outside the list.
    virtual int TargetValueInStage(int stage) const;

    bool IsFinished = false;

protected:
    PlayerAchivimentData& Record() const;
    AchivimentTaskBase& task;
    AchivimentConditionType type;
    std::vector<int> targetValues;
};

// The condition of a kind for the task, parsed from the column's text; throws achievement::ConfigError for a
// text that does not read.
std::unique_ptr<AchivimentCondition> MakeCondition(AchivimentTaskBase& task, AchivimentConditionType type, const std::string& column);

}  // namespace lexora
