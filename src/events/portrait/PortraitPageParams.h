// The open parameters of the portrait pages.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/DateTime.h"
#include "engine/Math.h"

namespace lexora {

// "UIPortraitEventPage": opened from the home page; the start points of the chips to fly in (one per
// drawn chip, in draw order; none: no fly-in); the play button closes the page; the box first; the
// collection.
struct UIPortraitEventPageParam {
    bool fromHome = false;
    std::vector<engine::Vec3> worldPos;
    bool hasWorldPos = false;
    bool btnIsBack = false;
    bool checkGiftFirst = false;
    int enterType = 0;
};

// "UIPortraitEventMiniGamePage": opened from the tile start page's entrance (true) or after a draw; the
// start points of the drawn chips (none from the entrance); the play button only closes the page; the
// collection (mini_Game from both openers). The page never checks the box before building its view.
struct UIPortraitEventMiniGamePageParam {
    UIPortraitEventMiniGamePageParam(bool fromHome, std::optional<std::vector<engine::Vec3>> worldPos, bool btnIsBack, int enterType)
        : fromHome(fromHome), worldPos(std::move(worldPos)), btnIsBack(btnIsBack), enterType(enterType) {}
    bool fromHome;
    std::optional<std::vector<engine::Vec3>> worldPos;
    bool btnIsBack;
    int enterType;

    // The same opening in the terms of the page both event pages share.
    UIPortraitEventPageParam Shared() const {
        UIPortraitEventPageParam p;
        p.fromHome = fromHome;
        p.hasWorldPos = worldPos.has_value();
        if (worldPos) p.worldPos = *worldPos;
        p.btnIsBack = btnIsBack;
        p.enterType = enterType;
        return p;
    }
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

// "UIPortraitNew": the portraits the draw completed.
struct UIPortraitNewParam {
    std::vector<int> avatarChipIDs;
    int enterType = 0;
};

// "UIPortraitNew" after a pack purchase: the portraits bought.
struct PortraitFromPackParam {
    std::vector<int> avatarID;
};

// "UIPortraitSpecial": the case's special portrait.
struct UIPortraitSpecialParam {
    int avatarID = 0;
    int enterType = 0;
};

// "UIGuidePortraitsresult" and "UIGuidePortraitshome2": the world position to point at.
struct UIGuidePortraitResultParam {
    engine::Vec3 targetPos;
};
struct UIGuidePortraitHome2Param {
    engine::Vec3 targetPos;
};

// "UIAvatarGift": the pack's product, its pause and sale time, its item ids, what runs after a purchase
// and, when the offer's own flow opened the page, what runs at opening (the sale time then starts).
struct AvatarGiftParam {
    std::string productID;
    engine::TimeSpan CD;
    engine::TimeSpan showTime;
    std::vector<int> avatarIDs;
    std::function<void()> BuyFinishAction;
    std::function<void()> OpenPageAction;
};

// "UIFlyPurchasePortrait": the bought pictures and where each starts.
struct PurchasePortraitItem {
    engine::Vec3 startPos;
    int portraitID = 0;
};
struct FlyPurchasePortraitParam {
    std::vector<PurchasePortraitItem> purchasePortraitItems;
};

// The JSON forms the pop-up queue compares queued parameters by.
inline void to_json(nlohmann::json& j, const UIPortraitNewParam& p) { j = {{"avatarChipIDs", p.avatarChipIDs}, {"enterType", p.enterType}}; }
inline void to_json(nlohmann::json& j, const PortraitFromPackParam& p) { j = {{"avatarID", p.avatarID}}; }
inline void to_json(nlohmann::json& j, const UIPortraitSpecialParam& p) { j = {{"avatarID", p.avatarID}, {"enterType", p.enterType}}; }
inline void to_json(nlohmann::json& j, const UIGuidePortraitHome2Param& p) { j = {{"targetPos", {p.targetPos.x, p.targetPos.y, p.targetPos.z}}}; }
inline void to_json(nlohmann::json& j, const AvatarGiftParam& p) {
    j = {{"productID", p.productID}, {"avatarIDs", p.avatarIDs}, {"open", static_cast<bool>(p.OpenPageAction)}};
}

}  // namespace lexora
