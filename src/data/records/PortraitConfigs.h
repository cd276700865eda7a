// The portrait event's configuration rows (shared configuration database): the album cases, the draw
// stages, the avatar table the portraits come from and the acorn counts of word levels. The window
// rows (its open configuration) live in the portrait feature's folder, events/portrait.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "data/records/SyncBase.h"

namespace lexora {

// One album case: its title, colours, portraits ("{id,id,...}"), banner, background and box skin.
class PortraitCaseConfig : public SyncBase {
    LEXORA_SYNC_RECORD(PortraitCaseConfig)
public:
    int32_t Id = 0;
    int32_t EventNameId = 0;
    std::string PatternType;
    std::string ColorTitleTop;
    std::string ColorTitleBottom;
    std::string ColorBgBoardTop;
    std::string ColorBgBoardBottom;
    std::string AvatarID;
    std::string PopupsId;
    std::string BackgroundId;
    std::string BoxSkinName;
    int32_t CanShow = 0;
};

// One draw stage: the upper end of its chip-rate range (percent), the twelve class weights, the repeat
// threshold (percent), the pity and cool-down lengths in boxes.
class PortraitRateConfig : public SyncBase {
    LEXORA_SYNC_RECORD(PortraitRateConfig)
public:
    static constexpr int kClasses = 12;
    int32_t Id = 0;
    int32_t Stage = 0;
    int32_t Range1 = 0;
    int32_t Range2 = 0;
    std::array<float, kClasses> ClassRate{};
    int32_t RepeatRate = 0;
    int32_t MaxTimes = 0;
    int32_t CDTimes = 0;
    int32_t RepeatChips = 0;
};

// The avatar table shared with every head icon; the portrait event takes the rows of kind 1.
class PortraitConfig : public SyncBase {
    LEXORA_SYNC_RECORD(PortraitConfig)
public:
    int32_t headIconId = 0;
    int32_t chipId = 0;
    int32_t chipCount = 0;
    int32_t isPortraitEvent = 0;
    int32_t portraitRarity = 0;
    int32_t isAnim = 0;
    int32_t sourceDescription = 0;
};

// The kind of an avatar (PortraitConfig.isPortraitEvent).
enum class PortraitType : int32_t { Default = 0, PortraitEvent = 1, Tile = 2, MtLuckEvent = 3, Others = 4 };

// Acorns of a word level by its number (both range ends included) and its answer count (1 to 20).
class BasicOutputConfig : public SyncBase {
    LEXORA_SYNC_RECORD(BasicOutputConfig)
public:
    static constexpr int kAnswerColumns = 20;
    int32_t Id = 0;
    int32_t LevelNumStart = 0;
    int32_t LevelNumEnd = 0;
    std::array<int32_t, kAnswerColumns> answerNum{};
};

}  // namespace lexora
