/*
 * Runs a guide as a list of steps that share one message label, one highlight frame and one
 * background. The Add methods queue steps, StartGuideByStep shows one by its position, and a tap
 * on the background goes on through MoveToNext except during a drag step. A position outside the
 * list ends the guide and destroys its object.
 */
#include "minigames/block/ui/BlockGameGuide.h"

#include "app/helpers/LocalLanguage.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace lexora::block {

void BlockGameGuide::Awake() {
    if (engine::GameObject* back = background.Get()) {
        auto* button = back->GetOrAddComponent<engine::Button>();
        button->onClick.AddListener(this, [this] { OnClickBackground(); });
    }
    if (engine::GameObject* hand = handAnim.Get()) hand->SetActive(false);
    // Kept as the base for every step's yOffset, so it has to be read before a step moves the
    // label.
    if (engine::Text* text = messageText.Get()) mBaseMessageY = text->gameObject()->GetComponent<engine::RectTransform>()->AnchoredPosition().y;
}

void BlockGameGuide::AddFullScreenGuideStep(int message, float yOffset) {
    mSteps.push_back({StepKind::FullScreen, message, {}, {}, yOffset, {}});
}

void BlockGameGuide::AddGuideTopStep(int message, engine::Vec2 maskPosition, float width, float height, std::function<void()> action,
                                     float yOffset) {
    mSteps.push_back({StepKind::Top, message, maskPosition, {width, height}, yOffset, std::move(action)});
}

// Taps do not end this step, so other code has to move the guide on.
void BlockGameGuide::AddDragGuideStep(int message, std::function<void()> action, float yOffset) {
    mSteps.push_back({StepKind::Drag, message, {}, {}, yOffset, std::move(action)});
}

void BlockGameGuide::AddCircleGuideStep(int message, engine::Vec2 position, float radius) {
    // The frame takes a full size, so a radius of 60 becomes 120 by 120.
    mSteps.push_back({StepKind::Circle, message, position, {radius * 2, radius * 2}, 0, {}});
}

void BlockGameGuide::StartGuideByStep(int step) {
    if (mFinished) return;
    if (step < 0 || step >= StepCount()) {
        // Set before the destroy so that later calls and taps return at once.
        mFinished = true;
        engine::Destroy(gameObject());
        return;
    }
    mCurStep = step;
    const Step& s = mSteps[static_cast<size_t>(step)];
    // A drag step lets the touch through to the board; the others take the tap that goes on.
    if (engine::GameObject* back = background.Get()) back->SetActive(s.kind != StepKind::Drag);
    if (engine::GameObject* frame = highlight.Get()) {
        const bool shown = s.kind == StepKind::Top || s.kind == StepKind::Circle;
        frame->SetActive(shown);
        if (shown) {
            auto* rect = frame->GetComponent<engine::RectTransform>();
            rect->SetAnchoredPosition(s.position);
            rect->SetSizeDelta(s.size);
        }
    }
    if (engine::Text* text = messageText.Get()) {
        text->SetText(LocalLanguage::Instance()->Item(s.message));
        auto* rect = text->gameObject()->GetComponent<engine::RectTransform>();
        const engine::Vec2 at = rect->AnchoredPosition();
        // Measured from the base height, not the current one, so offsets do not add up from step
        // to step: base -200 with offset 50 gives -150.
        rect->SetAnchoredPosition({at.x, mBaseMessageY + s.yOffset});
    }
    // Runs last, so an action that shows another step is not overwritten by this one.
    if (s.action) s.action();
}

void BlockGameGuide::OnClickBackground() {
    // The negative test must come before the list is indexed; it covers a tap before any step is
    // shown.
    if (mFinished || mCurStep < 0 || mSteps[static_cast<size_t>(mCurStep)].kind == StepKind::Drag) return;
    MoveToNext();
}

}  // namespace lexora::block
