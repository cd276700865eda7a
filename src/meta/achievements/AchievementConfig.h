// A row of the configuration table AchievementConfig: one achievement task, its opening window and
// stage durations, texts, rewards per stage, progress toasts, and the per-stage targets of every
// condition kind it uses ("-1": the column is not used).
#pragma once

#include <cstdint>
#include <string>

#include "data/records/SyncBase.h"

namespace lexora {

// The numbers are written out, so reordering members leaves their values alone. A row keeps its
// missionType as a plain int32_t, and this scoped enum does not convert to or from it without a
// cast.
enum class TaskType {
    Task_Unknow = 0,
    Task_Login = 1,
    Task_MasterLevel = 2,
    Task_MasterTimes = 3,
    Task_LimitTime = 4,
    Task_UnlimitTime = 5,
};

// A fresh row starts with every window, duration, reward-list and condition column at "-1", so a
// column nobody fills counts as not used. A new column needs both a member here and an entry in
// the column list below.
class AchievementConfig : public SyncBase {
    LEXORA_SYNC_RECORD(AchievementConfig)
public:
    int32_t Id = 0;
    // "-1" marks a row without a time window; CheckAchievementTables then wants loginDays,
    // MasterLevel or MasterTimes instead. A set value takes the forms of ParseConfigTime, such as
    // "2024/3/5 7:30".
    std::string startTime = "-1";
    std::string endTime = "-1";
    // One "h:m:s" per stage, joined by ";": "12:0:0;6:30:0" makes two stages, while "-1" makes
    // one. The check measures the reward and condition columns of a timed row against this count.
    std::string duration = "-1";
    int32_t missionType = 0;
    // A text id kept as a string; the check reads it as an integer and looks it up among the
    // LanguageConfig ids.
    std::string missionTitle = "0";
    std::string missionDescription = "0";
    int32_t BadgeReward = 0;
    int32_t keyReward = 0;
    // Stages are joined by ";" and each holds bracketed items of at least two integers:
    // "[3,1][5,2];-1" has two items in its first stage and none in its second.
    std::string PropReward = "-1";
    std::string BadgeAmount = "-1";
    std::string ProcessScales = "-1";
    int32_t VisiableRule = 0;
    int32_t bonusValid = 0;
    // A ladder of "[start,step,end]" runs, as in MasterLevel and MasterTimes, and not a list per
    // stage.
    std::string loginDays = "-1";
    std::string initialLetter = "-1";
    std::string includeLetter = "-1";
    std::string lenthWord = "-1";
    std::string dailyInterval = "-1";
    std::string reverseWord = "-1";
    std::string horizonWord = "-1";
    std::string bonusWord = "-1";
    std::string valideWord = "-1";
    std::string zeroFault = "-1";
    std::string usedHint = "-1";
    std::string tournamentRank = "-1";
    std::string tournamentScore = "-1";
    std::string newLevel = "-1";
    std::string BonusLevel = "-1";
    std::string MasterTimes = "-1";
    std::string MasterLevel = "-1";

    // "AchievementConfig : Id = 5, startTime = ..., MasterLevel = -1": every column in column order.
    std::string ToString() const;
};
// Index, name and member must agree in each entry; many columns share the type std::string, so the
// types would not show two swapped members. AchievementTableCheck.cpp repeats the names as plain
// text, odd spellings included. After a rename on one side only, the lookup there yields "-1" and
// the stage check passes over that column.
LEXORA_SYNC_COLUMNS(AchievementConfig, SyncColumn::Of(0, "Id", &AchievementConfig::Id),
                    SyncColumn::Of(1, "startTime", &AchievementConfig::startTime),
                    SyncColumn::Of(2, "endTime", &AchievementConfig::endTime),
                    SyncColumn::Of(3, "duration", &AchievementConfig::duration),
                    SyncColumn::Of(4, "missionType", &AchievementConfig::missionType),
                    SyncColumn::Of(5, "missionTitle", &AchievementConfig::missionTitle),
                    SyncColumn::Of(6, "missionDescription", &AchievementConfig::missionDescription),
                    SyncColumn::Of(7, "BadgeReward", &AchievementConfig::BadgeReward),
                    SyncColumn::Of(8, "keyReward", &AchievementConfig::keyReward),
                    SyncColumn::Of(9, "PropReward", &AchievementConfig::PropReward),
                    SyncColumn::Of(10, "BadgeAmount", &AchievementConfig::BadgeAmount),
                    SyncColumn::Of(11, "ProcessScales", &AchievementConfig::ProcessScales),
                    SyncColumn::Of(12, "VisiableRule", &AchievementConfig::VisiableRule),
                    SyncColumn::Of(13, "bonusValid", &AchievementConfig::bonusValid),
                    SyncColumn::Of(14, "loginDays", &AchievementConfig::loginDays),
                    SyncColumn::Of(15, "initialLetter", &AchievementConfig::initialLetter),
                    SyncColumn::Of(16, "includeLetter", &AchievementConfig::includeLetter),
                    SyncColumn::Of(17, "lenthWord", &AchievementConfig::lenthWord),
                    SyncColumn::Of(18, "dailyInterval", &AchievementConfig::dailyInterval),
                    SyncColumn::Of(19, "reverseWord", &AchievementConfig::reverseWord),
                    SyncColumn::Of(20, "horizonWord", &AchievementConfig::horizonWord),
                    SyncColumn::Of(21, "bonusWord", &AchievementConfig::bonusWord),
                    SyncColumn::Of(22, "valideWord", &AchievementConfig::valideWord),
                    SyncColumn::Of(23, "zeroFault", &AchievementConfig::zeroFault),
                    SyncColumn::Of(24, "usedHint", &AchievementConfig::usedHint),
                    SyncColumn::Of(25, "tournamentRank", &AchievementConfig::tournamentRank),
                    SyncColumn::Of(26, "tournamentScore", &AchievementConfig::tournamentScore),
                    SyncColumn::Of(27, "newLevel", &AchievementConfig::newLevel),
                    SyncColumn::Of(28, "BonusLevel", &AchievementConfig::BonusLevel),
                    SyncColumn::Of(29, "MasterTimes", &AchievementConfig::MasterTimes),
                    SyncColumn::Of(30, "MasterLevel", &AchievementConfig::MasterLevel))

}  // namespace lexora
