// One journey level of the block puzzle (table BlockJourneyLevel of the configuration database): the
// level's starting board, its mode (`target`, a GameModeType), whether the hold slot is off, its free
// rotations and the mode's target parameters. Its text form for logs is ToString().
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "data/records/SyncBase.h"

namespace lexora::block {

class BlockJourneyLevel : public SyncBase {
    LEXORA_SYNC_RECORD(BlockJourneyLevel)
public:
    BlockJourneyLevel() = default;
    BlockJourneyLevel(int32_t id, int32_t level, int32_t pTarget, int32_t reward, bool holderOff, int32_t rotations,
                      std::string params)
        : ID(id),
          levelID(level),
          target(pTarget),
          rewardCount(reward),
          offHolder(holderOff),
          rotateCount(rotations),
          targetParams(std::move(params)) {}

    int32_t ID = 0;             // the level handed to the mode and saved in the journey record
    int32_t levelID = 0;        // the starting board "Block/Levels/{levelID}"
    int32_t target = 0;         // the GameModeType of the level
    int32_t rewardCount = 0;    // not read
    bool offHolder = false;     // the hold slot is off
    int32_t rotateCount = 0;    // free rotations
    std::string targetParams;   // the mode's target parameters

    // "BlockJourneyLevel : ID = 1, levelID = 1, target = 2, rewardCount = 0, offHolder = False, ..."
    std::string ToString() const;

    // The row with that ID of the configuration database; none when there is none (or no database).
    static std::optional<BlockJourneyLevel> Find(int32_t id);
};
LEXORA_SYNC_COLUMNS(BlockJourneyLevel, SyncColumn::Of(0, "ID", &BlockJourneyLevel::ID),
                    SyncColumn::Of(1, "levelID", &BlockJourneyLevel::levelID),
                    SyncColumn::Of(2, "target", &BlockJourneyLevel::target),
                    SyncColumn::Of(3, "rewardCount", &BlockJourneyLevel::rewardCount),
                    SyncColumn::Of(4, "offHolder", &BlockJourneyLevel::offHolder),
                    SyncColumn::Of(5, "rotateCount", &BlockJourneyLevel::rotateCount),
                    SyncColumn::Of(6, "targetParams", &BlockJourneyLevel::targetParams))
enum class BlockJourneyLevelEnum : int { ID = 0, levelID, target, rewardCount, offHolder, rotateCount, targetParams };

// The block puzzle's starting boards and the level the home page plays.
class JourneyManager {
public:
    static constexpr const char* kLevelPath = "Block/Levels/";

    static JourneyManager& Instance();
    // Nothing changes it: the level the home page and the page's restart button pass.
    int32_t CurrentLevel = 1;

    // The board text of the starting board resource "Block/Levels/{levelID}"; "" when it is missing or
    // empty (an empty board).
    static std::string LoadLevel(int32_t levelID);
};

}  // namespace lexora::block
