/*
 * Serves one shared bubble through a static handle. BubbleHelper converts its element's world
 * position into the bubble object's local space and calls Show; a click on the covering button
 * ends in OnClick. Show and OnClick switch the raycast flag together with the bubble.
 */
#include "ui/framework/messages/UIBubbleTips.h"

#include "app/core/ClassState.h"
#include "app/core/Registrations.h"
#include "engine/ui/RectTransform.h"

namespace lexora {

void UIBubbleTips::Awake() {
    // The static initialiser runs once, so several bubbles awakening still register a single reset
    // and a single watch.
    static const bool listed = (Registrations::AddReset([] { instance_.Reset(); }), WatchState("UIBubbleTips::instance_", instance_), true);
    (void)listed;
    instance_ = this;
    root = gameObject()->FindChild("Root");
    engine::GameObject* textNode = gameObject()->FindChild("Root/Text");
    tipsText = textNode ? textNode->GetComponent<engine::Text>() : nullptr;
    if (tipsText) tipsText->SetText("");
    if (root) root->SetActive(false);
    btn = GetComponent<engine::Button>();
    if (btn) {
        engine::Handle<UIBubbleTips> self(this);
        btn->onClick.AddListener(this, [self] {
            if (self) self->OnClick();
        });
    }
    SetClickEnable(false);
}

void UIBubbleTips::SetClickEnable(bool enable) {
    if (auto* image = GetComponent<engine::Image>()) image->SetRaycastTarget(enable);
}

void UIBubbleTips::Show(const std::string& str, engine::Vec3 targetPos) {
    if (tipsText) tipsText->SetText(str);
    if (root) {
        root->SetLocalPosition(targetPos);
        root->SetActive(true);
    }
    SetClickEnable(true);
}

void UIBubbleTips::OnClick() {
    if (root) root->SetActive(false);
    SetClickEnable(false);
}

void BubbleHelper::Show(const std::string& str) {
    UIBubbleTips* bubble = UIBubbleTips::Instance();
    if (!bubble) return;
    engine::Vec3 p = bubble->gameObject()->InverseTransformPoint(gameObject()->Position());
    // An offset of exactly zero counts as unset. An element at local y 100 that is 80 high then
    // puts the bubble at 100 - 80 / 2 = 60.
    if (offset == engine::Vec3()) {
        auto* rect = GetComponent<engine::RectTransform>();
        p.y -= (rect ? rect->Height() : 0) / 2;
    } else {
        p = p + offset;
    }
    bubble->Show(str, p);
}

}  // namespace lexora
