// The open parameters of the portrait pages.
#pragma once

#include <vector>

#include "engine/Math.h"

namespace lexora {

// "UIPortraitEventPage": opened from the home page; the start points of the chips to fly in (one per
// drawn chip, in draw order; none: no fly-in); the play button closes the page; the box first.
struct UIPortraitEventPageParam {
    bool fromHome = false;
    std::vector<engine::Vec3> worldPos;
    bool hasWorldPos = false;
    bool btnIsBack = false;
    bool checkGiftFirst = false;
};

// "UIPortraitSpotted": the drawn portraits in draw order, and the collection (0 normal, 1 tile copy).
struct UIPortraitSpottedParam {
    std::vector<int> portraitIds;
    int enterType = 0;
};

// "UIPortraitGift": the box of excess chips (true) or of acorns; where its animation starts.
struct UIPortraitGiftParam {
    bool isChip = false;
    float boxAnimTime = 0;
    int enterType = 0;
};

}  // namespace lexora
