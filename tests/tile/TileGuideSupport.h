// The one-time guides of the tile hub and the 2D engine, which the tests of other behaviour mark seen
// (the guide tests pend the ones they need; the other engines' guides are their tests' own).
#pragma once

#include "tile/guide/TileGuideFlags.h"

namespace lexora::testing {

inline constexpr TileGuide kHubGuides[] = {TileGuide::ClickEntrance, TileGuide::ActivityOpen,  TileGuide::QuickEnterLevel,
                                           TileGuide::CheckPointGift, TileGuide::RepeatPlay,  TileGuide::Rules,
                                           TileGuide::Props,          TileGuide::MajiangRules, TileGuide::MajiangProps,
                                           TileGuide::MajiangFlashlightProp, TileGuide::LevelPass};

}  // namespace lexora::testing
