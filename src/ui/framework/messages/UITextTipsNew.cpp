/*
 * Runs a two-button question whose left button is locked at first. OnBeginOpen resets the
 * count-down and Update drives it each frame until finished is set. Either button closes the page
 * and then runs its own callback from mParam.
 */
#include "ui/framework/messages/UITextTipsNew.h"

#include "app/helpers/CommonMethod.h"
#include "app/helpers/LocalLanguage.h"
#include "engine/Time.h"

namespace lexora {

UITextTipsDataNew::UITextTipsDataNew(int pContentID, int pLeftButtonTextID, int pRightButtonTextID,
                                     std::function<void()> pOnYesCallBack, std::function<void()> pOnNoCallback)
    : content(LocalLanguage::Instance()->Item(pContentID)),
      leftButtonText(LocalLanguage::Instance()->Item(pLeftButtonTextID)),
      rightButtonText(LocalLanguage::Instance()->Item(pRightButtonTextID)),
      onNoCallback(std::move(pOnNoCallback)),
      onYesCallBack(std::move(pOnYesCallBack)) {}

void UITextTipsNew::OnBeginOpen(bool) {
    auto data = pageParam.Share<UITextTipsDataNew>();
    if (!data) return;
    mParam = data;
    // Every opening counts down again, so the guarded button is never usable at once.
    countDownTime = COUNT_DOWN_START;
    if (content) content->SetText(data->content);
    showSeconds = static_cast<int>(countDownTime);
    ShowLeftCaption();
    if (rightButtonText) rightButtonText->SetText(data->rightButtonText);
    if (leftBtn) leftBtn->SetInteractable(false);
    finished = false;
}

void UITextTipsNew::ShowLeftCaption() {
    if (leftButtonText && mParam) leftButtonText->SetText(CommonMethod::GetText(mParam->leftButtonText, showSeconds));
}

void UITextTipsNew::Update() {
    // The flag starts out true, so nothing counts before an opening has supplied data.
    if (finished) return;
    countDownTime -= engine::Time::UnscaledDeltaTime();
    // The end is at 1, not 0: from a start of 6 the button unlocks after 5 seconds, and "(0)" is
    // never shown.
    if (countDownTime <= 1) {
        finished = true;
        if (leftBtn) leftBtn->SetInteractable(true);
        if (leftButtonText) {
            const std::string caption = leftButtonText->text();
            // "OK(1)" becomes "OK"; a caption without a bracket stays whole, as find then returns
            // npos.
            leftButtonText->SetText(caption.substr(0, caption.find('(')));
        }
        return;
    }
    // The caption is rebuilt only when the whole second changes, for example from 5.01 to 4.99.
    if (static_cast<int>(countDownTime) != showSeconds) {
        showSeconds = static_cast<int>(countDownTime);
        ShowLeftCaption();
    }
}

void UITextTipsNew::OnYes() {
    Close();
    if (mParam && mParam->onYesCallBack) {
        auto callback = mParam->onYesCallBack;
        callback();
    }
}

void UITextTipsNew::OnNo() {
    Close();
    if (mParam && mParam->onNoCallback) {
        auto callback = mParam->onNoCallback;
        callback();
    }
}

}  // namespace lexora
