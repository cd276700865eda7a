// Archive row of one achievement task's progress. The counter columns hold the counters of stages 0 to
// CurPhase joined by ";"; a new record holds "0" in each.
#pragma once

#include <cstdint>
#include <string>

#include "data/records/SyncBase.h"

namespace lexora {

class PlayerAchivimentData : public SyncBase {
    LEXORA_SYNC_RECORD(PlayerAchivimentData)
public:
    int32_t AchivimentId = 0;  // key: the task's AchievementConfig Id
    std::string FinishedFlag;  // stage flags of the older storage form; empty in the current form
    int32_t IsOutDate = 0;     // 1 once a timed task has expired
    int32_t LoginDays = 0;     // running count of an endless task
    std::string InitialLetterWordCount = "0";
    std::string IncludeLetterWordCount = "0";
    std::string LenthWordCount = "0";
    std::string SpecificDailyCompleteCount = "0";
    std::string ReverseWordCount = "0";
    std::string HorizonWordCount = "0";
    std::string BounsWordCount = "0";
    std::string ValideWordCount = "0";
    std::string ZeroFaultCount = "0";
    std::string UsedPropCount = "0";
    std::string TournamentRank = "0";
    std::string TournamentScore = "0";
    std::string CompleteTime;  // server time of the last stage completion, "yyyy-MM-dd HH:mm:ss"
    std::string CreateTick;    // server time when the row was made, "yyyy-MM-dd HH:mm:ss"
    std::string NewLevelCount = "0";
    std::string BounsLevelCount = "0";
    int32_t CurPhase = 0;     // current stage, from 0
    int32_t CompleteNum = 0;  // completed stages
    int32_t RewardedNum = 0;  // completed stages whose reward was paid
};
LEXORA_SYNC_COLUMNS(PlayerAchivimentData, SyncColumn::Of(0, "AchivimentId", &PlayerAchivimentData::AchivimentId),
                    SyncColumn::Of(1, "FinishedFlag", &PlayerAchivimentData::FinishedFlag),
                    SyncColumn::Of(2, "IsOutDate", &PlayerAchivimentData::IsOutDate),
                    SyncColumn::Of(3, "LoginDays", &PlayerAchivimentData::LoginDays),
                    SyncColumn::Of(4, "InitialLetterWordCount", &PlayerAchivimentData::InitialLetterWordCount),
                    SyncColumn::Of(5, "IncludeLetterWordCount", &PlayerAchivimentData::IncludeLetterWordCount),
                    SyncColumn::Of(6, "LenthWordCount", &PlayerAchivimentData::LenthWordCount),
                    SyncColumn::Of(7, "SpecificDailyCompleteCount", &PlayerAchivimentData::SpecificDailyCompleteCount),
                    SyncColumn::Of(8, "ReverseWordCount", &PlayerAchivimentData::ReverseWordCount),
                    SyncColumn::Of(9, "HorizonWordCount", &PlayerAchivimentData::HorizonWordCount),
                    SyncColumn::Of(10, "BounsWordCount", &PlayerAchivimentData::BounsWordCount),
                    SyncColumn::Of(11, "ValideWordCount", &PlayerAchivimentData::ValideWordCount),
                    SyncColumn::Of(12, "ZeroFaultCount", &PlayerAchivimentData::ZeroFaultCount),
                    SyncColumn::Of(13, "UsedPropCount", &PlayerAchivimentData::UsedPropCount),
                    SyncColumn::Of(14, "TournamentRank", &PlayerAchivimentData::TournamentRank),
                    SyncColumn::Of(15, "TournamentScore", &PlayerAchivimentData::TournamentScore),
                    SyncColumn::Of(16, "CompleteTime", &PlayerAchivimentData::CompleteTime),
                    SyncColumn::Of(17, "CreateTick", &PlayerAchivimentData::CreateTick),
                    SyncColumn::Of(18, "NewLevelCount", &PlayerAchivimentData::NewLevelCount),
                    SyncColumn::Of(19, "BounsLevelCount", &PlayerAchivimentData::BounsLevelCount),
                    SyncColumn::Of(20, "CurPhase", &PlayerAchivimentData::CurPhase),
                    SyncColumn::Of(21, "CompleteNum", &PlayerAchivimentData::CompleteNum),
                    SyncColumn::Of(22, "RewardedNum", &PlayerAchivimentData::RewardedNum))

}  // namespace lexora
