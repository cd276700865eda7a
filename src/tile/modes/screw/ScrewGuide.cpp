/*
 * Builds the tutorial overlay and walks through its steps. Create makes the nodes, the caller adds
 * steps and then calls StartGuide, and from there each tap on the overlay's button leads to Next,
 * which runs the step's action and shows the following step or destroys the overlay. The position
 * lives in index_, which is -1 until the start, so an earlier tap does nothing.
 */
#include "tile/modes/screw/ScrewGuide.h"

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace lexora::screw {

ScrewGuide* ScrewGuide::Create(engine::GameObject* parent) {
    engine::GameObject* root = engine::CreateUINode("Guide", parent);
    root->GetComponent<engine::RectTransform>()->Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto* dim = root->AddComponent<engine::Image>();
    dim->SetColor({0, 0, 0, 0.35f});
    auto* guide = root->AddComponent<ScrewGuide>();
    auto* button = root->AddComponent<engine::Button>();
    button->onClick.AddListener(guide, [guide] { guide->Next(); });
    engine::GameObject* ring = engine::CreateUINode("Ring", root);
    ring->GetComponent<engine::RectTransform>()->Set({0, 0}, {0, 0}, {0.5f, 0.5f}, {0, 0}, {120, 120});
    auto* ringImage = ring->AddComponent<engine::Image>();
    ringImage->SetColor({1, 1, 0.6f, 0.35f});
    // The ring and the label let presses through, so that they reach the full-screen button
    // beneath.
    ringImage->SetRaycastTarget(false);
    guide->ring_ = ring;
    engine::GameObject* text = engine::CreateUINode("Message", root);
    text->GetComponent<engine::RectTransform>()->Set({0.5f, 0}, {0.5f, 0}, {0.5f, 0.5f}, {0, 330}, {640, 120});
    auto* label = text->AddComponent<engine::Text>();
    label->SetFontSize(34);
    label->SetAlignment(engine::TextAnchor::MiddleCenter);
    label->SetColor(engine::Color::White());
    label->SetRaycastTarget(false);
    guide->message_ = label;
    return guide;
}

void ScrewGuide::AddCircleStep(std::string message, engine::Vec2 target, float radius, std::function<void()> action) {
    steps_.push_back({std::move(message), target, radius, std::move(action)});
}

void ScrewGuide::StartGuide() {
    index_ = 0;
    Show();
}

void ScrewGuide::Show() {
    if (index_ < 0 || index_ >= StepCount()) return;
    const Step& step = steps_[static_cast<size_t>(index_)];
    if (engine::Text* t = message_.Get()) t->SetText(step.message);
    if (engine::GameObject* ring = ring_.Get()) {
        auto* rect = ring->GetComponent<engine::RectTransform>();
        // The overlay is the screen's 720 x 1280; the ring is half the step's radius across.
        rect->SetAnchoredPosition(step.target);
        // The ring's size is 0.6 of the radius: the default 200 gives 120.
        rect->SetSizeDelta({step.radius * 0.6f, step.radius * 0.6f});
    }
}

void ScrewGuide::Next() {
    if (index_ < 0 || index_ >= StepCount()) return;
    // The action is copied out first, because it may add steps, and a growing vector would move
    // the one being run.
    std::function<void()> action = steps_[static_cast<size_t>(index_)].action;
    ++index_;
    if (action) action();
    // The count is read again after the action, so steps it added are still shown. With three
    // steps the third tap moves the index from 2 to 3 and ends the guide.
    if (index_ >= StepCount()) {
        engine::Destroy(gameObject());
        return;
    }
    Show();
}

}  // namespace lexora::screw
