// The home page "UIHomePage" (a stand-in until the home page lands): the positions its tutorial
// pointers point at.
#pragma once

#include <string>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "ui/framework/pages/PageBase.h"

namespace lexora {

class UIHomePage : public PageBase {
public:
    // The home page element the named guide page points at; the zero vector for other names.
    engine::Vec3 GetGuidePos(const std::string& uiname) const {
        const engine::Handle<engine::GameObject>* target = nullptr;
        if (uiname == "UIGuideAchievement") target = &achievementRoot;
        if (uiname == "UIGuideTourStart") target = &championshipEntry;
        if (uiname == "UIGuideButterflyEntry") target = &butterflyEntry;
        if (uiname == "UIGuideButterflyStart") target = &infoButton;
        if (uiname == "UIMiniBP_GuideActivityOpen") target = &miniBpEntry;
        if (uiname == "UIMiningStartGuide") target = &miningEntry;
        if (uiname == "UICollectionEventGuideActivityOpen") target = &cardCollectionEntry;
        return target && *target ? (*target)->Position() : engine::Vec3();
    }

    engine::Handle<engine::GameObject> achievementRoot, championshipEntry, butterflyEntry, infoButton, miniBpEntry,
        miningEntry, cardCollectionEntry;
};

}  // namespace lexora
