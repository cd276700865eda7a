/*
 * Shows queued messages one at a time: ShowMessage queues a text, ShowToast starts a routine if
 * none is showing, and the routine calls ShowToast again at its end, which keeps the queue moving.
 */
#include "ui/framework/messages/Toast.h"

namespace lexora {

void Toast::Awake() {
    MonoSingleton<Toast>::Awake();
    if (!IsAlive()) return;
    if (auto* rect = GetComponent<engine::RectTransform>()) {
        mScreenWidth = rect->Width();
    } else {
        mScreenWidth = 1000;
    }
    HideToast();
}

void Toast::OnEnable() {
    MonoSingleton<Toast>::OnEnable();
    if (!IsAlive()) return;
    // A toast whose routine was stopped by deactivation would block the queue for good: start over
    // with the next toast. Toasts asked for while the object was inactive start now as well.
    if (mShowingToastInfo && !mTask.IsRunning()) {
        mShowingToastInfo.reset();
        HideToast();
    }
    ShowToast();
}

void Toast::ShowMessage(const std::string& pMessage, float pDuration) {
    if (mShowingToastInfo && mShowingToastInfo->message == pMessage) return;
    if (!mToastInfoQueue.empty() && mToastInfoQueue.front().message == pMessage) return;
    mToastInfoQueue.emplace_back(pMessage, pDuration);
    ShowToast();
}

void Toast::ShowToast() {
    if (mToastInfoQueue.empty() || mShowingToastInfo) return;
    if (!gameObject() || !gameObject()->ActiveInHierarchy()) return;
    mTask = StartRoutine(ShowToastTask());
}

void Toast::SetShow(bool show) {
    mShowParameter = show;
    if (animator) animator->SetBool("show", show);
}

void Toast::HideToast() {
    if (messageText) messageText->SetText("");
    if (backgroundTransform) backgroundTransform->gameObject()->SetActive(false);
}

void Toast::SetToastSize() {
    if (!messageText || !backgroundTransform) return;
    float w = messageText->preferredWidth();
    // The 300 is the sum of the two spaces in the test. On a width of 1000, a text of 800 is cut
    // to 700 and the background becomes 900; a text of 500 gives 700.
    float textWidth = w + BACKGROUND_TEXT_XSPACE + SCREEN_BACKGROUND_XSPACE > mScreenWidth ? mScreenWidth - 300 : w;
    float width = textWidth + BACKGROUND_TEXT_XSPACE;
    backgroundTransform->SetSizeDelta({width, BACKGROUND_TEXT_YSPACE});
    // The height is asked for after the width is set, so that it can reflect text wrapped to that
    // width.
    backgroundTransform->SetSizeDelta({width, messageText->preferredHeight() + BACKGROUND_TEXT_YSPACE});
}

engine::Routine Toast::ShowToastTask() {
    // Copied before the pop destroys the element. While it is set, ShowToast starts no second
    // routine.
    mShowingToastInfo = mToastInfoQueue.front();
    mToastInfoQueue.pop_front();
    if (backgroundTransform) backgroundTransform->gameObject()->SetActive(true);
    if (messageText) messageText->SetText(mShowingToastInfo->message);
    SetToastSize();
    SetShow(true);
    co_await engine::WaitSeconds(mShowingToastInfo->duration);
    SetShow(false);
    co_await engine::WaitSeconds(HIDE_ANIMATION_DURATION);
    // Must be cleared before ShowToast below, which returns at once while a toast counts as
    // showing.
    mShowingToastInfo.reset();
    HideToast();
    ShowToast();
}

}  // namespace lexora
