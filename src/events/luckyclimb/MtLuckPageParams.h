// The open parameters of the lucky climb's pages. Those the home page's pop-up queue holds have a JSON
// form, so that the queue knows a parameter it already holds.
#pragma once

#include <nlohmann/json.hpp>

#include "app/core/AdAddress.h"
#include "engine/Math.h"
#include "events/luckyclimb/MtLuckEventManager.h"
#include "events/luckyclimb/MtLuckRecords.h"

namespace lexora {

// The lucky climb's advert placement (46, "MtLuckEvent" in the advert reports).
inline constexpr AdAddress kMtLuckEventAdvert = static_cast<AdAddress>(46);

// "UIMtLuckEventClaimRewards": the home page's icons and the record whose props are claimed.
struct UIMtLuckEventClaimRewardsParam {
    UIMtLuckEventClaimRewardsParam() = default;
    UIMtLuckEventClaimRewardsParam(luckyclimb::PortraitUnclaimRewardData data, engine::Vec3 gift, engine::Vec3 bee, engine::Vec3 prop)
        : GiftIconPos(gift), BeeIconPos(bee), PropIconPos(prop), UnclaimRewardData(std::move(data)) {}
    engine::Vec3 GiftIconPos, BeeIconPos, PropIconPos;
    luckyclimb::PortraitUnclaimRewardData UnclaimRewardData;
};

// "UIMtLuckEventGetPortraits": the record whose chips are collected.
struct UIMtLuckEventGetPortraitsParam {
    luckyclimb::PortraitUnclaimRewardData UnclaimRewardData;
};

enum class MtLuckConfirmOpenType : int { NotStart = 0, Normal = 1, Fail = 2 };

// "UIMtLuckEventConfirm": why the main page asks; the levels to the next golden level (not read).
struct UIMtLuckEventConfirmParam {
    MtLuckConfirmOpenType openType = MtLuckConfirmOpenType::Normal;
    int jackPointDis = 0;
};

enum class MtLuckHelpType : int { rule = 0, reward = 1 };

// "UIMtLuckEventHelp": the rules, or the rewards panel.
struct UIMtLuckEventHelpParam {
    explicit UIMtLuckEventHelpParam(MtLuckHelpType type = MtLuckHelpType::rule) : helpType(type) {}
    MtLuckHelpType helpType;
};

// "UIMtLuckEventMain": how the climb is paid at its first level-up.
struct UIMtLuckEventMainParam {
    explicit UIMtLuckEventMainParam(luckyclimb::PayType type = luckyclimb::PayType::None) : payType(type) {}
    luckyclimb::PayType payType;
};

inline nlohmann::json Vec3Json(engine::Vec3 v) { return nlohmann::json::array({v.x, v.y, v.z}); }

inline void to_json(nlohmann::json& out, const UIMtLuckEventClaimRewardsParam& p) {
    out = {{"GiftIconPos", Vec3Json(p.GiftIconPos)}, {"BeeIconPos", Vec3Json(p.BeeIconPos)},
           {"PropIconPos", Vec3Json(p.PropIconPos)}, {"UnclaimRewardData", p.UnclaimRewardData.ToJson()}};
}

inline void to_json(nlohmann::json& out, const UIMtLuckEventGetPortraitsParam& p) {
    out = {{"UnclaimRewardData", p.UnclaimRewardData.ToJson()}};
}

}  // namespace lexora
