// The level tables of the weekly tile activity and the typed level they become. Every play mode reads
// rows of the Tile_LevelConfig layout from the table "Tile_LevelConfig" + the mode's suffix of the
// static configuration database; TileLevelConfig turns one row into the values the hub, the map and
// the engines read. The other records describe tables that ship empty and that nothing reads, and the
// two device tables the hub's eligibility reads.
// layer: plain record
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/records/SyncBase.h"

namespace lexora {

class Tile_LevelConfig : public SyncBase {
    LEXORA_SYNC_RECORD(Tile_LevelConfig)
public:
    Tile_LevelConfig() = default;
    Tile_LevelConfig(int32_t id, std::string levelReward, int32_t checkpoint, std::string checkpointReward,
                     std::string addLevelCheckpointReward, int32_t addLevel, int32_t hardMark, int32_t chapter,
                     std::string chessboard, std::string seedGroup, int32_t scale, int32_t replayCoin, int32_t playonCoin1,
                     int32_t playonCoin2, int32_t playonCoin3, int32_t playonCoin4, int32_t iconNumber, int32_t time1,
                     int32_t reDealCardNew);

    int32_t Id = 0;
    std::string LevelReward;
    int32_t Checkpoint = 0;
    std::string CheckpointReward;
    std::string AddLevelCheckpointReward;
    int32_t isAddLevel = 0;
    int32_t HardMark = 0;
    int32_t Chapter = 0;
    std::string Chessboard;
    std::string SeedGroup;
    int32_t Scale = 0;
    int32_t ReplayCoin = 0;
    int32_t PlayonCoin1 = 0;
    int32_t PlayonCoin2 = 0;
    int32_t PlayonCoin3 = 0;
    int32_t PlayonCoin4 = 0;
    int32_t IconNumber = 0;
    int32_t Time1 = 0;
    int32_t ReDealCardNew = 0;
};
LEXORA_SYNC_COLUMNS(Tile_LevelConfig, SyncColumn::Of(0, "Id", &Tile_LevelConfig::Id),
                    SyncColumn::Of(1, "LevelReward", &Tile_LevelConfig::LevelReward),
                    SyncColumn::Of(2, "Checkpoint", &Tile_LevelConfig::Checkpoint),
                    SyncColumn::Of(3, "CheckpointReward", &Tile_LevelConfig::CheckpointReward),
                    SyncColumn::Of(4, "AddLevelCheckpointReward", &Tile_LevelConfig::AddLevelCheckpointReward),
                    SyncColumn::Of(5, "isAddLevel", &Tile_LevelConfig::isAddLevel),
                    SyncColumn::Of(6, "HardMark", &Tile_LevelConfig::HardMark),
                    SyncColumn::Of(7, "Chapter", &Tile_LevelConfig::Chapter),
                    SyncColumn::Of(8, "Chessboard", &Tile_LevelConfig::Chessboard),
                    SyncColumn::Of(9, "SeedGroup", &Tile_LevelConfig::SeedGroup),
                    SyncColumn::Of(10, "Scale", &Tile_LevelConfig::Scale),
                    SyncColumn::Of(11, "ReplayCoin", &Tile_LevelConfig::ReplayCoin),
                    SyncColumn::Of(12, "PlayonCoin1", &Tile_LevelConfig::PlayonCoin1),
                    SyncColumn::Of(13, "PlayonCoin2", &Tile_LevelConfig::PlayonCoin2),
                    SyncColumn::Of(14, "PlayonCoin3", &Tile_LevelConfig::PlayonCoin3),
                    SyncColumn::Of(15, "PlayonCoin4", &Tile_LevelConfig::PlayonCoin4),
                    SyncColumn::Of(16, "IconNumber", &Tile_LevelConfig::IconNumber),
                    SyncColumn::Of(17, "Time1", &Tile_LevelConfig::Time1),
                    SyncColumn::Of(18, "ReDealCardNew", &Tile_LevelConfig::ReDealCardNew))
enum class Tile_LevelConfigEnum : int {
    Id = 0, LevelReward, Checkpoint, CheckpointReward, AddLevelCheckpointReward, isAddLevel, HardMark, Chapter,
    Chessboard, SeedGroup, Scale, ReplayCoin, PlayonCoin1, PlayonCoin2, PlayonCoin3, PlayonCoin4, IconNumber, Time1,
    ReDealCardNew
};

// A table layout that no part of the game reads (it ships empty).
class Tile_LevelConfig_Flip : public SyncBase {
    LEXORA_SYNC_RECORD(Tile_LevelConfig_Flip)
public:
    int32_t Id = 0;
    std::string LevelReward;
    int32_t Checkpoint = 0;
    std::string CheckpointReward;
    int32_t HardMark = 0;
    std::string Chessboard;
    int32_t Scale = 0;
    int32_t ReplayCoin = 0;
    int32_t PlayonCoin1 = 0, PlayonCoin2 = 0, PlayonCoin3 = 0, PlayonCoin4 = 0;
    int32_t IconNumber = 0;
    int32_t ExtraStep = 0;
    int32_t Time1 = 0, Time2 = 0, Time3 = 0;
};
LEXORA_SYNC_COLUMNS(Tile_LevelConfig_Flip, SyncColumn::Of(0, "Id", &Tile_LevelConfig_Flip::Id),
                    SyncColumn::Of(1, "LevelReward", &Tile_LevelConfig_Flip::LevelReward),
                    SyncColumn::Of(2, "Checkpoint", &Tile_LevelConfig_Flip::Checkpoint),
                    SyncColumn::Of(3, "CheckpointReward", &Tile_LevelConfig_Flip::CheckpointReward),
                    SyncColumn::Of(4, "HardMark", &Tile_LevelConfig_Flip::HardMark),
                    SyncColumn::Of(5, "Chessboard", &Tile_LevelConfig_Flip::Chessboard),
                    SyncColumn::Of(6, "Scale", &Tile_LevelConfig_Flip::Scale),
                    SyncColumn::Of(7, "ReplayCoin", &Tile_LevelConfig_Flip::ReplayCoin),
                    SyncColumn::Of(8, "PlayonCoin1", &Tile_LevelConfig_Flip::PlayonCoin1),
                    SyncColumn::Of(9, "PlayonCoin2", &Tile_LevelConfig_Flip::PlayonCoin2),
                    SyncColumn::Of(10, "PlayonCoin3", &Tile_LevelConfig_Flip::PlayonCoin3),
                    SyncColumn::Of(11, "PlayonCoin4", &Tile_LevelConfig_Flip::PlayonCoin4),
                    SyncColumn::Of(12, "IconNumber", &Tile_LevelConfig_Flip::IconNumber),
                    SyncColumn::Of(13, "ExtraStep", &Tile_LevelConfig_Flip::ExtraStep),
                    SyncColumn::Of(14, "Time1", &Tile_LevelConfig_Flip::Time1),
                    SyncColumn::Of(15, "Time2", &Tile_LevelConfig_Flip::Time2),
                    SyncColumn::Of(16, "Time3", &Tile_LevelConfig_Flip::Time3))
enum class Tile_LevelConfig_FlipEnum : int {
    Id = 0, LevelReward, Checkpoint, CheckpointReward, HardMark, Chessboard, Scale, ReplayCoin, PlayonCoin1,
    PlayonCoin2, PlayonCoin3, PlayonCoin4, IconNumber, ExtraStep, Time1, Time2, Time3
};

// Read by nothing: the weekly window comes from constants.
class Tile_OpenConfig : public SyncBase {
    LEXORA_SYNC_RECORD(Tile_OpenConfig)
public:
    int32_t Id = 0;
    std::string OpenTime;
    std::string EndTime;
    std::string UserType;
    std::string MapType;
    int32_t IsNewMap = 0;
    int32_t PlayMode = 0;
    int32_t isWhiteList = 0;
    int32_t AutoFinish = 0;
    int32_t UseProp = 0;
};
LEXORA_SYNC_COLUMNS(Tile_OpenConfig, SyncColumn::Of(0, "Id", &Tile_OpenConfig::Id),
                    SyncColumn::Of(1, "OpenTime", &Tile_OpenConfig::OpenTime),
                    SyncColumn::Of(2, "EndTime", &Tile_OpenConfig::EndTime),
                    SyncColumn::Of(3, "UserType", &Tile_OpenConfig::UserType),
                    SyncColumn::Of(4, "MapType", &Tile_OpenConfig::MapType),
                    SyncColumn::Of(5, "IsNewMap", &Tile_OpenConfig::IsNewMap),
                    SyncColumn::Of(6, "PlayMode", &Tile_OpenConfig::PlayMode),
                    SyncColumn::Of(7, "isWhiteList", &Tile_OpenConfig::isWhiteList),
                    SyncColumn::Of(8, "AutoFinish", &Tile_OpenConfig::AutoFinish),
                    SyncColumn::Of(9, "UseProp", &Tile_OpenConfig::UseProp))
enum class Tile_OpenConfigEnum : int { Id = 0, OpenTime, EndTime, UserType, MapType, IsNewMap, PlayMode, isWhiteList, AutoFinish, UseProp };

// Read by nothing.
class Tile_ReplayCoinConfig : public SyncBase {
    LEXORA_SYNC_RECORD(Tile_ReplayCoinConfig)
public:
    int32_t Id = 0;
    int32_t Coin = 0;
};
LEXORA_SYNC_COLUMNS(Tile_ReplayCoinConfig, SyncColumn::Of(0, "Id", &Tile_ReplayCoinConfig::Id),
                    SyncColumn::Of(1, "Coin", &Tile_ReplayCoinConfig::Coin))
enum class Tile_ReplayCoinConfigEnum : int { Id = 0, Coin };

// The whitelist of players of the compensation switch (constant 18).
class CompensateConfig : public SyncBase {
    LEXORA_SYNC_RECORD(CompensateConfig)
public:
    int32_t Id = 0;
    std::string UserID;
};
LEXORA_SYNC_COLUMNS(CompensateConfig, SyncColumn::Of(0, "Id", &CompensateConfig::Id),
                    SyncColumn::Of(1, "UserID", &CompensateConfig::UserID))
enum class CompensateConfigEnum : int { Id = 0, UserID };

// A jam map: its template and terrain number and the scramble settings by replay step. `note`,
// `levelType`, `markCulling` and the outset and direction texts are carried for the level designers and
// not read by the game.
class LevelGroup : public SyncBase {
    LEXORA_SYNC_RECORD(LevelGroup)
public:
    LevelGroup() = default;
    LevelGroup(int32_t id, std::string note, int32_t prefab, int32_t levelType, int32_t markCulling,
               std::string stepsExchange, int32_t threshold, std::string outset1, std::string direction1,
               std::string outset2, std::string direction2);

    // "LevelGroup : id = 7, note = , prefab = 3, ..." with every column in column order.
    std::string ToString() const;

    int32_t Id = 0;  // the map id
    std::string note;
    int32_t prefab = 0;
    int32_t levelType = 0;
    int32_t markCulling = 0;
    std::string stepsExchange;
    int32_t threshold = 0;
    std::string outset1;
    std::string direction1;
    std::string outset2;
    std::string direction2;
};
LEXORA_SYNC_COLUMNS(LevelGroup, SyncColumn::Of(0, "Id", &LevelGroup::Id), SyncColumn::Of(1, "note", &LevelGroup::note),
                    SyncColumn::Of(2, "prefab", &LevelGroup::prefab), SyncColumn::Of(3, "levelType", &LevelGroup::levelType),
                    SyncColumn::Of(4, "markCulling", &LevelGroup::markCulling),
                    SyncColumn::Of(5, "stepsExchange", &LevelGroup::stepsExchange),
                    SyncColumn::Of(6, "threshold", &LevelGroup::threshold), SyncColumn::Of(7, "outset1", &LevelGroup::outset1),
                    SyncColumn::Of(8, "direction1", &LevelGroup::direction1), SyncColumn::Of(9, "outset2", &LevelGroup::outset2),
                    SyncColumn::Of(10, "direction2", &LevelGroup::direction2))
enum class LevelGroupEnum : int {
    Id = 0, note, prefab, levelType, markCulling, stepsExchange, threshold, outset1, direction1, outset2, direction2
};

// One item of a reward list.
struct TileReward {
    int id = 0;
    int count = 0;
    bool operator==(const TileReward&) const = default;
};
// "id,count;id,count": empty entries are skipped, an entry that is not two decimal integers is skipped
// and logged; "" gives no reward.
std::vector<TileReward> ParseTileRewards(std::string_view text);

// One level of the week, built from its row; never changes.
class TileLevelConfig {
public:
    TileLevelConfig() = default;
    explicit TileLevelConfig(const Tile_LevelConfig& levelConfig);
    // Sets those eight fields only.
    TileLevelConfig(int id, std::string levelReward, bool isCheckPoint, std::string checkpointReward, int hardMark,
                    int chessboard, int scale, int replayCoin);

    int Id() const { return id; }
    const std::string& LevelReward() const { return levelReward; }
    bool IsCheckPoint() const { return isCheckPoint; }
    const std::string& CheckpointReward() const { return checkpointReward; }
    int HardMark() const { return hardMark; }
    // The first layout id of the board list; 0 when it does not read.
    int Chessboard() const { return chessboard; }
    int Scale() const { return scale; }
    int ReplayCoin() const { return replayCoin; }
    int IconNumber() const { return iconNumber; }
    const std::array<float, 3>& RewardTime() const { return rewardTime; }
    int ReDealCardNew() const { return reDealCardNew; }
    const std::string& RawChessboard() const { return rawChessboard; }
    const std::string& SeedGroup() const { return seedGroup; }
    int Chapter() const { return mChapter; }
    int IsAddLevel() const { return isAddLevel; }
    const std::string& AddLevelReward() const { return AddLevelCheckpointReward; }

    // The four continue prices, first to fourth (and every later).
    std::array<int, 4> PlayonCoin{};

private:
    int id = 0;
    std::string levelReward;
    bool isCheckPoint = false;
    std::string checkpointReward;
    int hardMark = 0;
    int chessboard = 0;
    int scale = 0;
    int replayCoin = 0;
    int iconNumber = 0;
    std::array<float, 3> rewardTime{};
    std::string rawChessboard;
    std::string seedGroup;
    int reDealCardNew = 0;
    int mChapter = 0;
    int isAddLevel = 0;
    std::string AddLevelCheckpointReward;
};

}  // namespace lexora
