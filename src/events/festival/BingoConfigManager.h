// The bingo game's configuration: the five bingo tables read from the configuration database at
// start-up and again whenever a new configuration database is loaded, checked on every load
// (BingoTableCheck.h), and the lookups the board generator, the data manager and the pages ask. Every
// lookup stays in range on tables that break the rules: the check's lines are logged and IsValid()
// answers false, which keeps the festival from opening.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/core/Singleton.h"
#include "data/archive/ArchiveRecords.h"
#include "events/festival/BingoConfigs.h"
#include "events/festival/FestivalTaskConfigs.h"

namespace lexora {

class BingoConfigManager : public Singleton<BingoConfigManager> {
public:
    template <class T>
    using Rows = std::vector<std::shared_ptr<T>>;

    // Start-up: loads the tables and listens for new configuration databases.
    void Init();
    void RefreshConfigData();
    void Dispose() override;

    // The broken rules of the loaded tables; empty when every board can be built.
    const std::vector<std::string>& Errors() const { return errors_; }
    bool IsValid() const { return loaded_ && errors_.empty(); }

    // The size of the boardId-th board (1-based) of a festival: the group's sizes repeated; 0 for a
    // group without rows.
    int GetBingoBoardSize(int boardId, int boardOrderGroupId) const;
    // The constant; the first row's value when the id has no row; 0 without rows.
    float GetBingoConstantValue(BingoConstantId id) const;
    // The constant truncated toward zero (counts: tokens, purchases, discounts).
    int GetBingoConstantInt(BingoConstantId id) const { return static_cast<int>(GetBingoConstantValue(id)); }
    // The spin price at magnification 1; at least 1, whatever the table says.
    int TokenConsume() const;
    // "probability_size" / "tokenReward_size" + N.
    float ProbabilityOfSize(int size) const;
    int TokenRewardOfSize(int size) const;

    Rows<BingoRewardConfig> GetBingoRewardConfigs(int bingoRewardGroupId) const;
    // The reward text of one reward cell [level, alternative]; "" (logged "levelAndIndex is invalid.")
    // for a pair that is not one, an index outside 0..2 or a level the group does not have.
    std::string GetRewardStringByLevelAndIndex(int sizeType, const std::vector<int>& levelAndIndex, int bingoRewardGroupId) const;
    std::vector<PropLocalData> GetRewardByLevelAndIndex(int sizeType, const std::vector<int>& levelAndIndex,
                                                        int bingoRewardGroupId) const;
    // A uniformly drawn layout of the size (rng(a, b) in [a, b)); none for another size or none there.
    std::shared_ptr<BingoStepLayoutConfig> GetRandomLayoutConfig(int sizeType) const;
    std::shared_ptr<BingoStepLayoutConfig> GetRandomLayoutConfig(int sizeType, const std::function<int(int, int)>& rng) const;
    // The group's stages, ascending threshold -> gift.
    std::map<int, std::vector<PropLocalData>> GetStageRewards(int progressGroupId) const;
    int GetProgressGiftBoxType(int sumValue, int progressGroupId) const;

    // "id,count&id,count"; malformed items are skipped, each logged "ParsePropString: Prop format wrong!".
    static std::vector<PropLocalData> ParseRewardText(const std::string& text);

    const Rows<BingoBoardOrderConfig>& BoardOrders() const { return boardOrders_; }
    const Rows<BingoConstantConfig>& Constants() const { return constants_; }
    const Rows<BingoRewardConfig>& Rewards() const { return rewards_; }
    const Rows<FestivalEventProgressConfig>& Stages() const { return stages_; }
    const Rows<BingoStepLayoutConfig>& Layouts(int size) const;
    // The festival tasks' placements and rows, and the check-in days (rows with a key > 0, table order).
    const Rows<FestivalTaskPlacementConfig>& GetFestivalTaskPlacementConfig() const { return placements_; }
    const Rows<FestivalTaskConfig>& GetFestivalTaskConfig() const { return tasks_; }
    const Rows<Festival7DayLoginRewardConfig>& GetCheckInRewardConfig() const { return checkIn_; }

private:
    void Check();

    Rows<BingoBoardOrderConfig> boardOrders_;
    Rows<BingoConstantConfig> constants_;
    Rows<BingoRewardConfig> rewards_;
    Rows<FestivalEventProgressConfig> stages_;
    Rows<BingoStepLayoutConfig> layouts_[3];  // sizes 3, 4, 5
    Rows<FestivalTaskPlacementConfig> placements_;
    Rows<FestivalTaskConfig> tasks_;
    Rows<Festival7DayLoginRewardConfig> checkIn_;
    std::vector<std::string> errors_;
    bool loaded_ = false;
    bool listening_ = false;
};

}  // namespace lexora
