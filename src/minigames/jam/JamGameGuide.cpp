/*
 * Plays a list of tutorial steps over the page, one per tap. Steps are added first; StartGuide
 * then shows step 0, and each tap runs the shown step's action and moves on. Running past the end,
 * which an empty list does at once, marks the guide finished and destroys its node.
 */
#include "minigames/jam/JamGameGuide.h"

#include "app/helpers/LocalLanguage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace lexora::jam {

void JamGameGuide::Awake() {
    if (engine::GameObject* back = background.Get()) {
        auto* button = back->GetOrAddComponent<engine::Button>();
        button->onClick.AddListener(this, [this] { OnClickBackground(); });
    }
    // The message moves with its box.
    if (engine::Text* text = messageText.Get(); text && text->gameObject()->Parent()) {
        // The resting height that each step's yOffset is added to. Adding to the box's current
        // height in Show would pile the offsets up: 50 and then 20 must end at base + 20, not base
        // + 70.
        baseMessageY_ = text->gameObject()->Parent()->GetComponent<engine::RectTransform>()->AnchoredPosition().y;
    }
}

void JamGameGuide::AddFullScreenStep(int message, float yOffset) { steps_.push_back({false, message, {}, 0, yOffset, {}}); }

void JamGameGuide::AddCircleStep(int message, engine::Vec2 position, float radius, float yOffset, std::function<void()> action) {
    steps_.push_back({true, message, position, radius, yOffset, std::move(action)});
}

engine::Vec2 JamGameGuide::SpotOf(engine::GameObject* node) const {
    auto* own = gameObject()->GetComponent<engine::RectTransform>();
    auto* rect = node ? node->GetComponent<engine::RectTransform>() : nullptr;
    if (!own || !rect) return {};
    const auto corners = rect->GetWorldCorners();
    const auto frame = own->GetWorldCorners();
    const float cx = (corners[0].x + corners[2].x) * 0.5f, cy = (corners[0].y + corners[2].y) * 0.5f;
    return {cx - frame[1].x, cy - frame[1].y};
}

void JamGameGuide::Show(int step) {
    if (finished_) return;
    if (step < 0 || step >= StepCount()) {
        finished_ = true;
        engine::Destroy(gameObject());
        return;
    }
    current_ = step;
    const Step& s = steps_[static_cast<size_t>(step)];
    if (engine::GameObject* ring = highlight.Get()) {
        ring->SetActive(s.circle);
        if (s.circle) {
            auto* rect = ring->GetComponent<engine::RectTransform>();
            rect->SetAnchoredPosition(s.position);
            // The radius serves as both sides of the size delta, not as half of them.
            rect->SetSizeDelta({s.radius, s.radius});
        }
    }
    if (engine::Text* text = messageText.Get()) {
        text->SetText(LocalLanguage::Instance()->Item(s.message));
        if (engine::GameObject* box = text->gameObject()->Parent()) {
            auto* rect = box->GetComponent<engine::RectTransform>();
            rect->SetAnchoredPosition({rect->AnchoredPosition().x, baseMessageY_ + s.yOffset});
        }
    }
}

void JamGameGuide::OnClickBackground() {
    if (finished_ || current_ < 0) return;
    // The step's action first (the circled figure is tapped), then the next step.
    std::function<void()> action = steps_[static_cast<size_t>(current_)].action;
    // The action is copied and next is fixed before the call, so an action that adds steps, and so
    // may move the vector's storage, cannot pull the running function away.
    const int next = current_ + 1;
    if (action) action();
    Show(next);
}

}  // namespace lexora::jam
