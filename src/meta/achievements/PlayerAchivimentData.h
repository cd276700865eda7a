// Archive row of one achievement task's progress. The counter columns hold the counters of stages 0 to
// CurPhase joined by ";"; a new record holds "0" in each.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "data/records/SyncBase.h"

namespace lexora {

class PlayerAchivimentData : public SyncBase {
    LEXORA_SYNC_RECORD(PlayerAchivimentData)
public:
    // The fourteen counter columns, in column order (4 to 15, then 18 and 19).
    enum Counter {
        InitialLetter = 0,
        IncludeLetter,
        LenthWord,
        SpecificDaily,
        ReverseWord,
        HorizonWord,
        BounsWord,
        ValideWord,
        ZeroFault,
        UsedProp,
        TournamentRankCount,
        TournamentScoreCount,
        NewLevel,
        BounsLevel,
    };
    static constexpr int kCounterCount = 14;

    PlayerAchivimentData() = default;
    // A new task's row: stage 0, every counter "0", created now (server time). Not written.
    explicit PlayerAchivimentData(int32_t id);
    // A row rebuilt from the cloud copy: no creation time, not expired, counters "0".
    PlayerAchivimentData(int32_t id, std::string finishedFlag, std::string completeTime, int32_t loginDays, int32_t stage,
                         int32_t completeNum, int32_t rewardedNum);

    // Reads every counter text into its list. A piece that is no number counts 0, and a list shorter than
    // CurPhase + 1 is padded with zeros (a corrupt or cloud-restored row would otherwise be indexed past
    // its end); the texts are then written back in the formatted form.
    void ParseData();
    // Converts the stage flags of the older storage form (saved when there were any).
    void CheckUpdate();
    // The next stage: CurPhase + 1, a 0 appended to every counter; saved.
    void UpdateStage();
    // Counter of the current stage + 1 (the tournament rank is set); saved.
    void AddToCounter(Counter counter);
    void UpdateTournamentRankCount(int rank);
    int CounterValue(Counter counter) const;
    const std::vector<int>& CounterList(Counter counter) const { return lists_[counter]; }
    void UpdateValue(int completeNum, int rewardNum, const std::string& completeTime, int loginDays);
    void SetOutDate();
    void UpdateLoginDays();
    void DoComplete(int num);
    // RewardedNum + 1; saved unless the caller saves it with other writes of one batch.
    void DoReward(bool save = true);
    // The cloud form of the counters: the fourteen texts joined by "&".
    std::string ConditionToString(bool isContainLoginDays = false) const;
    // The reverse: entry i to counter i, a missing entry CurPhase + 1 zeros; re-parsed at once so that a
    // later count works on the restored values.
    void SetConditionString(const std::vector<std::string>& strs);
    // Upserts the row into the archive.
    bool Save() const;
    std::string& CounterText(Counter counter);
    const std::string& CounterText(Counter counter) const { return const_cast<PlayerAchivimentData*>(this)->CounterText(counter); }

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

private:
    void FormatCounter(Counter counter);
    std::array<std::vector<int>, kCounterCount> lists_{};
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
