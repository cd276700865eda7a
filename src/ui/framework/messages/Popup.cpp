/*
 * Copies a reward list, sizes and places the panel for it and fills the row with reward items;
 * Show then places the panel again, from oriPosX and the screen's edges, and makes the bubble
 * visible. SetReward has to come before Show, because the width used in both follows from the
 * number of rewards.
 */
#include "ui/framework/messages/Popup.h"

#include "app/helpers/CommonMethod.h"
#include "app/helpers/GameExtensions.h"
#include "app/items/ItemType.h"
#include "app/resources/ResourcesManager.h"
#include "engine/Engine.h"
#include "engine/render/Camera.h"
#include "ui/framework/widgets/RewardItem.h"
#include "ui/framework/widgets/UGUIUtility.h"

namespace lexora {

namespace {
// The engine's clamp of a value to [min, max] tested in that order, so an inverted range gives min.
float ClampMinFirst(float value, float min, float max) {
    if (value < min) return min;
    if (value > max) return max;
    return value;
}
}  // namespace

void Popup::SetReward(int pRewardId, const std::vector<PropLocalData>& pRewards, engine::GameObject* anchor) {
    if (anchor && popup) {
        // Without an anchor or a panel the position of the last call stays in use. The placing
        // step reads its x alone.
        engine::Vec3 p = anchor->InverseTransformPoint(popup->gameObject()->Position());
        localPosition = {p.x, p.y};
    }
    // The float literal picks the other overload; a plain 0 would be ambiguous between the pointer
    // and the float.
    SetReward(pRewardId, pRewards, 0.0f);
}

void Popup::SetReward(int pRewardId, const std::vector<PropLocalData>& pRewards, float offsetX) {
    rewardId = pRewardId;
    rewards.clear();
    // The list must be complete before the size is set: three rewards give 150 * 3 + 100 = 550.
    for (const PropLocalData& r : pRewards) rewards.emplace_back(r.Id, r.Count);
    setPopupSize();
    setPopupPosition(offsetX);
    showRewards();
}

void Popup::setPopupSize() {
    if (popup) popup->SetSizeDelta({Width(), 150});
}

void Popup::setPopupPosition(float offsetX) {
    if (!popup) return;
    const float x = localPosition.x, w = Width();
    if (x - w / 2 < -450) {
        // Sets x to the overhang past -450. With x = -300 and a width of 550 the left edge is at
        // -575, so the panel gets 125; the right side mirrors this with -125.
        GameExtensions::SetLocalX(popup->gameObject(), w / 2 - x - 450 + offsetX);
    } else if (x + w / 2 > 450) {
        GameExtensions::SetLocalX(popup->gameObject(), 450 - x - w / 2 + offsetX);
    }
    // A non-zero offset replaces whatever the edge test set.
    if (offsetX != 0) GameExtensions::SetLocalX(popup->gameObject(), offsetX);
}

void Popup::showRewards() {
    if (!layout) return;
    UGUIUtility::ClearChild(layout.Get());
    for (const PropLocalData& reward : rewards) {
        engine::GameObject* go = ResourcesManager::Instance()->Instantiate(kRewardItemTemplate, layout.Get());
        RewardItem* item = go ? go->GetComponent<RewardItem>() : nullptr;
        if (!item) continue;
        const float scale = CommonMethod::GetItemType(reward.Id) == ItemType::Medal ? 0.3f : 0.23f;
        item->SetDataWithScale(reward, scale, true, false);
        item->FitIconToHolder();
        item->DisableGray();
    }
}

void Popup::Show(bool isGotten) {
    if (popup) {
        engine::GameObject* panel = popup->gameObject();
        float a = 0;
        if (engine::GameObject* parent = panel->Parent()) {
            engine::Vec3 world = parent->Position();
            engine::Camera* camera = engine::Camera::Main();
            a = camera ? camera->WorldToScreenPoint(world).x : world.x;
        }
        const float h = Width() / 2;
        const float screenW = engine::Engine::HasCurrent() ? static_cast<float>(engine::Engine::Current().ScreenWidth()) : 0;
        float pos = oriPosX;
        if (a - h < border) {
            // With a = 200, h = 275 and a border of 100 the left edge is at -75, so the panel
            // moves 175 to the right, from 1.27 to 176.27.
            pos = border + (oriPosX - (a - h));
        } else if (a + h > screenW - border) {
            pos = oriPosX + screenW - (a + h) - border;
        }
        // Limits the shift by the panel's own width: for h = 275 the range is -203.73 to 203.73.
        GameExtensions::SetLocalX(panel, ClampMinFirst(pos, oriPosX - h + 70, h - oriPosX - 70));
    }
    if (root) {
        root->SetActive(true);
        for (RewardItem* item : root->GetComponentsInChildren<RewardItem>(true)) item->SetGetState(isGotten);
    }
}

void Popup::Hide(bool isNeedClear) {
    if (root) root->SetActive(false);
    // Without clearing, RewardId still names the hidden list.
    if (isNeedClear) rewardId = -1;
}

}  // namespace lexora
