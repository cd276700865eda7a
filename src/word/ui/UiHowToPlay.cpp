/*
 * Runs a row of tutorial pages inside a horizontal scroll view. A button press or a finished swipe
 * changes pageIndex and then calls MovePage, which sets a target and a per-frame speed, and
 * ShowPage, which switches the animation, the buttons and the dots. Update carries the scroll to
 * that target over the following frames. Opening goes in stages: the first dot is lit, then the
 * animators are collected, and one frame later a routine puts everything on page 0.
 */
#include "word/ui/UiHowToPlay.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "ui/framework/widgets/ImageDrageComponent.h"
#include "ui/framework/widgets/UGUIUtility.h"

namespace lexora {

namespace {

void SetActive(const engine::Handle<engine::Button>& button, bool active) {
    if (button) button->gameObject()->SetActive(active);
}

}  // namespace

void UiHowToPlay::OnAwake() {
    engine::GameObject* root = gameObject();
    closePanelBtn = UGUIUtility::FindComponent<engine::Button>(root, "Panel/Close");
    nextBtn = UGUIUtility::FindComponent<engine::Button>(root, "Panel/LastOrNextButton/NextBtn");
    lastBtn = UGUIUtility::FindComponent<engine::Button>(root, "Panel/LastOrNextButton/LastBtn");
    signParent = root->FindChild("Panel/Signs");
    scrollRect = UGUIUtility::FindComponent<engine::ScrollRect>(root, "Panel/Scroll View");
    if (signParent) {
        for (size_t i = 0; i < signParent->ChildCount(); ++i) {
            engine::GameObject* sign = signParent->GetChild(i);
            // A dot without a child still takes a slot, as an empty handle, so an index into signs
            // stays equal to the page index and signCount counts every dot.
            signs.emplace_back(sign->ChildCount() > 0 ? sign->GetChild(0) : nullptr);
        }
    }
    signCount = static_cast<int>(signs.size());

    engine::Handle<UiHowToPlay> self(this);
    if (closePanelBtn) closePanelBtn->onClick.AddListener(this, [self] {
            if (self) self->Close();
        });
    if (nextBtn) nextBtn->onClick.AddListener(this, [self] {
            if (self) self->NextPageEvent();
        });
    if (lastBtn) lastBtn->onClick.AddListener(this, [self] {
            if (self) self->LastPageEvent();
        });
    if (auto* drag = UGUIUtility::FindComponent<ImageDrageComponent>(root, "Panel/Scroll View")) {
        drag->OnBeginDragImage = [self](engine::PointerEventData& e) {
            if (self) self->OnBeginDrag(e);
        };
        drag->OnDragImage = [self](engine::PointerEventData& e) {
            if (self) self->OnDrag(e);
        };
        drag->OnEndDragImage = [self](engine::PointerEventData& e) {
            if (self) self->OnEndDrag(e);
        };
    }
}

void UiHowToPlay::OnBeginOpen(bool) { ShowSign(0); }

void UiHowToPlay::OnOpened(bool) {
    // The list is rebuilt on each opening. Without the clear, a second opening would append the
    // same pages again; a missing item leaves an empty handle, so animations[i] still belongs to
    // Item i.
    animations.clear();
    for (int i = 0; i < signCount; ++i) {
        const std::string item = "Panel/Scroll View/Viewport/Content/Item" + std::to_string(i);
        engine::GameObject* page = gameObject()->FindChild(item);
        animations.emplace_back(page ? page->GetComponentInChildren<engine::Animator>(true) : nullptr);
    }
    StartRoutine(ResetNextFrame());
}

engine::Routine UiHowToPlay::ResetNextFrame() {
    co_await engine::NextFrame();
    pageIndex = 0;
    // Stops a move still under way; otherwise Update would pull the view from 0 back to the old
    // target.
    startMove = false;
    if (scrollRect) scrollRect->SetHorizontalNormalizedPosition(0);
    if (!animations.empty() && animations[0]) {
        animations[0]->SetEnabled(true);
        animations[0]->SetTrigger("Reset");
    }
    SetActive(lastBtn, false);
    SetActive(nextBtn, true);
}

void UiHowToPlay::OnClosed() {
    if (!animations.empty() && animations[0]) {
        engine::Animator* first = animations[0].Get();
        // Rewinds the first page to the start of its state and ticks it by zero time before
        // switching it off, so it rests at the beginning while the page is closed.
        first->Play("Item1 0", -1, 0);
        first->Tick(0);
        first->SetEnabled(false);
    }
    startMove = false;
    if (scrollRect) scrollRect->SetHorizontalNormalizedPosition(0);
    PageBase::OnClosed();
}

// --- Paging --------------------------------------------------------------------------------------------

void UiHowToPlay::OnBeginDrag(engine::PointerEventData&) {
    SetAnimationsEnabled(false);
    // The travel starts from zero, so a swipe is measured without the one before it.
    deltaValue = engine::Vec2();
}

void UiHowToPlay::OnDrag(engine::PointerEventData& e) { deltaValue = deltaValue + e.delta; }

void UiHowToPlay::OnEndDrag(engine::PointerEventData&) {
    // Dragging right goes back and dragging left goes forward. From page 1, a travel of 60 gives
    // page 0 and -60 gives page 2, while exactly 50 or -50 turns nothing. The clamps hold the
    // first and last page in place.
    if (deltaValue.x > SwipeDistance) {
        pageIndex = std::max(pageIndex - 1, 0);
    } else if (deltaValue.x < -SwipeDistance) {
        pageIndex = std::min(pageIndex + 1, pageNum - 1);
    }
    // Also when the page stays: the view snaps back and its animation starts over.
    MovePage();
    ShowPage();
}

void UiHowToPlay::NextPageEvent() {
    if (pageIndex + 1 == signCount) return;
    ++pageIndex;
    MovePage();
    ShowPage();
}

void UiHowToPlay::LastPageEvent() {
    if (pageIndex == 0) return;
    --pageIndex;
    MovePage();
    ShowPage();
}

void UiHowToPlay::MovePage() {
    // Maps the page onto the scroll range 0 to 1: with three pages the targets are 0, 0.5 and 1.
    // Going from page 0 to page 1 gives a speed of 0.5 / 15, about 0.033 per frame.
    targetPosValue = static_cast<float>(pageIndex) / static_cast<float>(pageNum - 1);
    const float current = scrollRect ? scrollRect->horizontalNormalizedPosition() : targetPosValue;
    moveSpeed = (targetPosValue - current) / MoveFrames;
    startMove = true;
}

// The step is per call and not scaled by elapsed time, so a move takes about a quarter of a second
// at 60 frames per second and longer at lower rates.
void UiHowToPlay::Update() {
    if (!startMove || !scrollRect) return;
    const float current = scrollRect->horizontalNormalizedPosition();
    float next = current + moveSpeed;
    // Towards the target from either side, never past it.
    if ((moveSpeed >= 0 && next > targetPosValue) || (moveSpeed < 0 && next < targetPosValue)) next = targetPosValue;
    scrollRect->SetHorizontalNormalizedPosition(next);
    // The tolerance absorbs float rounding from the repeated additions. A move of zero length also
    // ends here, on its first frame.
    if (std::fabs(next - targetPosValue) < 0.000001f) startMove = false;
}

void UiHowToPlay::ShowPage() {
    SetAnimationsEnabled(false);
    // The animators are collected only in OnOpened, so a page turned before that finds an empty
    // list; the dots and buttons still follow.
    if (pageIndex >= 0 && pageIndex < static_cast<int>(animations.size()) && animations[pageIndex]) {
        animations[pageIndex]->SetEnabled(true);
        animations[pageIndex]->SetTrigger("Reset");
    }
    SetActive(lastBtn, pageIndex != 0);
    SetActive(nextBtn, pageIndex + 1 != signCount);
    ShowSign(pageIndex);
}

void UiHowToPlay::ShowSign(int index) {
    for (int i = 0; i < static_cast<int>(signs.size()); ++i) {
        // An index that matches no dot turns them all off.
        if (signs[i]) signs[i]->SetActive(i == index);
    }
}

void UiHowToPlay::SetAnimationsEnabled(bool enabled) {
    for (auto& animation : animations) {
        if (animation) animation->SetEnabled(enabled);
    }
}

}  // namespace lexora
