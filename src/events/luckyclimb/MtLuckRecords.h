// The lucky climb's saved records: a reward, the deal of one level, one climb (MtLuckEventGameState),
// the rewards a finished climb left to collect (PortraitUnclaimRewardData) and the climb's own portrait
// album with its surplus-chip meter. Maps of item id to count keep the order in which ids were first
// added (the reward bar and the claims walk them in that order) and are JSON objects whose keys are the
// decimal ids. Reading a stored text checks every member's kind; a text that does not read gives none.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data/records/PortraitRecord.h"

namespace lexora::luckyclimb {

// Item id -> count in insertion order.
class RewardMap {
public:
    std::vector<std::pair<int, int>> entries;

    bool empty() const { return entries.empty(); }
    size_t size() const { return entries.size(); }
    const int* Find(int id) const;
    int Get(int id) const;  // 0 when absent
    void Set(int id, int count);
    void Add(int id, int count);
    auto begin() const { return entries.begin(); }
    auto end() const { return entries.end(); }
    bool operator==(const RewardMap&) const = default;
};

struct RewardData {
    int Id = 0;
    int Count = 0;
    bool operator==(const RewardData&) const = default;
};

struct LotteryRewardData {
    bool IsStone = false;
    bool StoneClear = true;
    bool IsGolden = false;
    RewardData TargetReward;
    std::vector<RewardData> AllRewards;
};

struct MtLuckEventGameState {
    int ActivityId = 0;
    int level = 1;
    RewardData showingReward;
    std::vector<LotteryRewardData> lotteryResults;
    LotteryRewardData curLotteryResult;
    int stoneIndex = -1;
    int rewardIndex = -1;
    RewardMap rewardDatas;
    bool isFinished = false;
    bool isStart = false;
    std::vector<int> rewardIndexToExhibit;
    int failTimes = 0;

    std::string ToJson() const;
    static std::optional<MtLuckEventGameState> FromJson(const std::string& text, std::string* problem = nullptr);
};

struct PortraitUnclaimRewardData {
    bool HasPortraitChip = false;
    bool HasPropReward = false;
    bool HasExtraReward = false;
    bool ChipRewardHasClaimed = false;
    bool PropRewardHasClaimed = false;
    bool ExtraRewardHasClaimed = false;
    int ExtraChipsCount = 0;
    RewardMap AllRewards;
    RewardMap PropRewards;
    RewardMap PortraitChipsRewards;
    RewardMap ClaimableRewards;
    RewardMap ConvertibleRewards;
    RewardMap ExtraRewards;

    std::string ToJson() const;
    static std::optional<PortraitUnclaimRewardData> FromJson(const std::string& text, std::string* problem = nullptr);
};

// The climb's album: its portraits (the portrait record's entries) and the surplus meter.
struct MtLuckPortraitArchive {
    std::vector<PortraitItemData> PortraitList;
    int ExcessChip = 0;

    PortraitItemData* FindByChip(int chipId);
    std::string ToJson() const;
    static std::optional<MtLuckPortraitArchive> FromJson(const std::string& text, std::string* problem = nullptr);
};

}  // namespace lexora::luckyclimb
