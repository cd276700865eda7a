// The rules the lucky climb's tables must keep for every climb to be dealt, on plain rows, so that the
// content tool checks the packaged tables with the grammar the game reads them with:
// - every text column reads (MtLuckGrammar.h) and the constants 1 to 4 exist;
// - a stone plan names exactly five stages; first-stage rows exist, and one- and two-stone rows for the
//   later stages whenever a plan asks for them;
// - the reward tables cover every level 1 to 25 and name only items ("id,count"), second-level pools
//   and portrait groups; each second-level pool holds at least four distinct values (a level deals four
//   different ones); each portrait group names a chip pool;
// - every run's portrait case has portraits of the climb's kind, each rarity of them has surplus weights,
//   and the chip pools the groups use hold a chip that can be drawn.
#pragma once

#include <string>
#include <vector>

namespace lexora::luckyclimb {

struct CheckTables {
    struct Constant {
        int id = 0;
        std::string value;
    };
    struct FailPlan {
        int id = 0, probability = 0;
        std::string stageFailTimes;
    };
    struct StageRow {
        int id = 0, failNum = 0, rateNum = 0;
        std::string failStageId, stageFailRarity;
    };
    struct MapRow {
        int id = 0;
        std::string stageId, rewardIdNum, rewardRate;
    };
    struct PoolRow {
        int id = 0;
        std::string group, entries, chances;
    };
    struct PortraitGroupRow {
        int id = 0, rarityLookup = 0, pieces = 0;
        std::string group;
    };
    struct RateRow {
        int id = 0;
        std::string rarityGroup, portraitRate;
    };
    struct Portrait {
        int id = 0, chipId = 0, chipCount = 0, rarity = 0;
    };
    std::vector<Constant> constants;
    std::vector<FailPlan> plans;
    std::vector<StageRow> stageRows;
    std::vector<MapRow> mapRows;
    std::vector<PoolRow> pools;
    std::vector<PortraitGroupRow> portraitGroups;
    std::vector<RateRow> rates;
    // The avatar rows of the climb's kind (3), and the runs' portrait cases.
    std::vector<Portrait> portraits;
    std::vector<int> runCases;
};

std::vector<std::string> CheckLuckyClimbTables(const CheckTables& tables);

}  // namespace lexora::luckyclimb
