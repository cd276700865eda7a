// The mini battle pass's configuration rows: the token output of a level by level number and answer
// count (MiniBPOutputConfig), and the reward sets (MiniBPRewardConfig: the stage thresholds, the free and
// paid reward of each stage, the paid track's product and its extra reward). The schedule rows
// (MiniBPOpenConfig) belong to the activity scheduler. MiniBPStageReward is one stage as the manager
// builds it; MiniBPActivity is the scheduler's object of one pass.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/archive/ArchiveRecords.h"
#include "data/records/SyncBase.h"
#include "meta/passes/minipass/MiniBPOpenConfig.h"
#include "framework/activities/IActivity.h"

namespace lexora {

class MiniBPOutputConfig : public SyncBase {
    LEXORA_SYNC_RECORD(MiniBPOutputConfig)
public:
    static constexpr int kFirstAnswers = 5;
    static constexpr int kLastAnswers = 20;

    int32_t ID = 0;
    // LevelNumStart <= shown level number < LevelNumEnd.
    int32_t LevelNumStart = 0;
    int32_t LevelNumEnd = 0;
    // answerNum5 .. answerNum20: the tokens of a level with that many answers still to find.
    int32_t answerNum5 = 0;
    int32_t answerNum6 = 0;
    int32_t answerNum7 = 0;
    int32_t answerNum8 = 0;
    int32_t answerNum9 = 0;
    int32_t answerNum10 = 0;
    int32_t answerNum11 = 0;
    int32_t answerNum12 = 0;
    int32_t answerNum13 = 0;
    int32_t answerNum14 = 0;
    int32_t answerNum15 = 0;
    int32_t answerNum16 = 0;
    int32_t answerNum17 = 0;
    int32_t answerNum18 = 0;
    int32_t answerNum19 = 0;
    int32_t answerNum20 = 0;

    // The column "answerNum" + answers; none below 5 or above 20.
    std::optional<int32_t> AnswerNum(int answers) const;
    std::string ToString() const;
};
LEXORA_SYNC_COLUMNS(MiniBPOutputConfig, SyncColumn::Of(0, "ID", &MiniBPOutputConfig::ID),
                    SyncColumn::Of(1, "LevelNumStart", &MiniBPOutputConfig::LevelNumStart),
                    SyncColumn::Of(2, "LevelNumEnd", &MiniBPOutputConfig::LevelNumEnd),
                    SyncColumn::Of(3, "answerNum5", &MiniBPOutputConfig::answerNum5),
                    SyncColumn::Of(4, "answerNum6", &MiniBPOutputConfig::answerNum6),
                    SyncColumn::Of(5, "answerNum7", &MiniBPOutputConfig::answerNum7),
                    SyncColumn::Of(6, "answerNum8", &MiniBPOutputConfig::answerNum8),
                    SyncColumn::Of(7, "answerNum9", &MiniBPOutputConfig::answerNum9),
                    SyncColumn::Of(8, "answerNum10", &MiniBPOutputConfig::answerNum10),
                    SyncColumn::Of(9, "answerNum11", &MiniBPOutputConfig::answerNum11),
                    SyncColumn::Of(10, "answerNum12", &MiniBPOutputConfig::answerNum12),
                    SyncColumn::Of(11, "answerNum13", &MiniBPOutputConfig::answerNum13),
                    SyncColumn::Of(12, "answerNum14", &MiniBPOutputConfig::answerNum14),
                    SyncColumn::Of(13, "answerNum15", &MiniBPOutputConfig::answerNum15),
                    SyncColumn::Of(14, "answerNum16", &MiniBPOutputConfig::answerNum16),
                    SyncColumn::Of(15, "answerNum17", &MiniBPOutputConfig::answerNum17),
                    SyncColumn::Of(16, "answerNum18", &MiniBPOutputConfig::answerNum18),
                    SyncColumn::Of(17, "answerNum19", &MiniBPOutputConfig::answerNum19),
                    SyncColumn::Of(18, "answerNum20", &MiniBPOutputConfig::answerNum20))

class MiniBPRewardConfig : public SyncBase {
    LEXORA_SYNC_RECORD(MiniBPRewardConfig)
public:
    int32_t ID = 0;
    std::string ProductID;
    // "10,25,45": the cumulative token totals of stages 1, 2, 3 ...
    std::string tokenNeed;
    // "id,count;id,count": one item per stage.
    std::string basicReward;
    std::string payReward;
    // "id,count&id,count": granted once with the purchase; the first one is shown on its page.
    std::string ExtraReward;

    std::string ToString() const;
};
LEXORA_SYNC_COLUMNS(MiniBPRewardConfig, SyncColumn::Of(0, "ID", &MiniBPRewardConfig::ID),
                    SyncColumn::Of(1, "ProductID", &MiniBPRewardConfig::ProductID),
                    SyncColumn::Of(2, "tokenNeed", &MiniBPRewardConfig::tokenNeed),
                    SyncColumn::Of(3, "basicReward", &MiniBPRewardConfig::basicReward),
                    SyncColumn::Of(4, "payReward", &MiniBPRewardConfig::payReward),
                    SyncColumn::Of(5, "ExtraReward", &MiniBPRewardConfig::ExtraReward))

struct MiniBPStageReward {
    MiniBPStageReward(int stageId, int tokenNeed, PropLocalData basicReward, PropLocalData payReward)
        : StageId(stageId), TokenNeed(tokenNeed), BasicReward(basicReward), PayReward(payReward) {}
    int StageId = 0;
    int TokenNeed = 0;
    PropLocalData BasicReward;
    PropLocalData PayReward;
};

// The stages of a reward row: stage k takes the k-th threshold, free item and paid item. A row whose
// lists do not match (a free or paid list shorter than the thresholds, or an item that does not read and
// would shift every later stage) is refused with a loud log and gives no stages, so no claim can pay the
// wrong reward.
std::vector<MiniBPStageReward> BuildStages(const MiniBPRewardConfig& row);

// The scheduler's object of one pass: an activity over its schedule row.
class MiniBPActivity : public IActivity {
public:
    explicit MiniBPActivity(const MiniBPOpenConfig& row) : miniBPOpenConfig(row) {}

    int ActivityID() const { return miniBPOpenConfig.id; }
    int RewardType() const { return miniBPOpenConfig.RewardType; }
    const std::string& UITheme() const { return miniBPOpenConfig.uiTheme; }
    int ThemeNameID() const { return miniBPOpenConfig.themeNameId; }
    int CollectionNameID() const { return miniBPOpenConfig.CollectionNameId; }
    bool IsPayShow() const { return miniBPOpenConfig.isPayShow == 1; }
    // True for an empty or "-1" condition, else when its "&"-separated tags hold the player's tag.
    bool PayShowCondition() const;

    MiniBPOpenConfig miniBPOpenConfig;
};

// Whether a "&"-separated tag list offers the paid track to a player of that tag.
bool PayShowConditionHolds(const std::string& condition, int userTag);

}  // namespace lexora
