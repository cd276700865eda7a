// The level-complete view: the positions its tutorial pointers point at.
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"

namespace lexora {

class UiGameSucceed : public engine::Component {
public:
    // The named guide page's element; the zero vector for other names.
    engine::Vec3 GetGuidePos(const std::string& uiname) const {
        if (uiname == "UIGuideButterflyEntry" && butterflyEntry) return butterflyEntry->Position();
        if (uiname == "UIMiniBP_GuideRewardCollect" && miniBpEntry) return miniBpEntry->Position();
        if (uiname == "UIMiningStartGuide" && miningEntry) return miningEntry->Position();
        return engine::Vec3();
    }
    engine::Handle<engine::GameObject> butterflyEntry;
    engine::Handle<engine::GameObject> miniBpEntry;
    engine::Handle<engine::GameObject> miningEntry;
};

}  // namespace lexora
