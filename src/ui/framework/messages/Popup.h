// A small bubble previewing a list of rewards next to the element that offers them: one reward item
// per reward in a row, sized to their number, kept inside the screen, optionally all marked claimed.
// It remembers which list it shows (RewardId) so that a second tap on the same element can close it.
#pragma once

#include <vector>

#include "data/archive/ArchiveRecords.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/ui/RectTransform.h"
#include "engine/assets/BoundFields.h"

namespace lexora {

class Popup : public engine::Component {
public:
    static constexpr const char* kRewardItemTemplate = "UI/RewardPopup/RewardItem";

    std::vector<PropLocalData> rewards;
    // The bubble's top object: active while the bubble shows.
    engine::Handle<engine::GameObject> root;
    // Parent of the reward items.
    engine::Handle<engine::GameObject> layout;
    // The panel whose size and horizontal place are set.
    engine::Handle<engine::RectTransform> popup;
    float cellwidth = 150;
    engine::Vec2 localPosition;
    float oriPosX = 1.27f;
    // Margin in screen pixels between the panel and the screen's edges.
    float border = 100;

    int RewardId() const { return rewardId; }
    // Takes the panel's position in the anchor's space, then SetReward(id, list, 0).
    void SetReward(int pRewardId, const std::vector<PropLocalData>& pRewards, engine::GameObject* anchor);
    // Sizes and places the panel and rebuilds the reward items.
    void SetReward(int pRewardId, const std::vector<PropLocalData>& pRewards, float offsetX);
    // Keeps the panel inside the screen, shows the bubble and marks every item claimed or not.
    void Show(bool isGotten);
    void Hide(bool isNeedClear);
    bool IsShowing() const { return root && root->ActiveSelf(); }

    float Width() const { return cellwidth * static_cast<float>(rewards.size()) + 100; }

private:
    void setPopupSize();
    void setPopupPosition(float offsetX);
    void showRewards();

    int rewardId = -1;

    LEXORA_FIELDS(Popup, root, layout, popup, cellwidth, oriPosX, border);
};

}  // namespace lexora
