// The parameters of the tile activity's pages.
// layer: plain record
#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace lexora {

// A level page: the level index and, for a jam chain, the number of its boards (0 otherwise).
struct UiTileGameParam {
    int level = 0;
    int levelNumber = 0;
    NLOHMANN_DEFINE_TYPE_INTRUSIVE(UiTileGameParam, level, levelNumber)
};

// The notice pages "UITileGameAllLevelFinish" and "UITileGameAllLevelFinish_3D".
struct UITileGameAllLevelFinishParams {
    std::string Title;
    std::string Description;
    NLOHMANN_DEFINE_TYPE_INTRUSIVE(UITileGameAllLevelFinishParams, Title, Description)
};

// Why a start page opens.
enum class OpenReason : int { None = 0, Guide = 1, NewActivity = 2, Normal = 3, LevelPass = 4, LevelFail = 5 };

struct TileGameStartParams {
    OpenReason reason = OpenReason::None;
    int PlayingLevel = 0;
    int AddAcornCount = 0;
    TileGameStartParams() = default;
    TileGameStartParams(OpenReason r, int playingLevel, int addAcornCount)
        : reason(r), PlayingLevel(playingLevel), AddAcornCount(addAcornCount) {}
};

}  // namespace lexora
