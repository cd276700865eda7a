/*
 * Fills a text window from the data object in the page parameter. OnBeginOpen keeps that object in
 * mParam, because OnClosed needs its callback later.
 */
#include "ui/framework/messages/UITextTips.h"

#include "app/helpers/LocalLanguage.h"
#include "engine/GameObject.h"
#include "engine/ui/ScrollRect.h"

namespace lexora {

UITextTipsData::UITextTipsData(std::string pTitle, std::string pContent, std::string pButtonText)
    : title(std::move(pTitle)), content(std::move(pContent)), buttonText(std::move(pButtonText)) {}

// The ids are resolved here, once; the window later shows these stored strings.
UITextTipsData::UITextTipsData(int pTitleID, int pContentID, int pButtonTextID, std::function<void()> pOnClosedCallback)
    : title(LocalLanguage::Instance()->Item(pTitleID)),
      content(LocalLanguage::Instance()->Item(pContentID)),
      buttonText(LocalLanguage::Instance()->Item(pButtonTextID)),
      onClosedCallback(std::move(pOnClosedCallback)) {}

void UITextTips::OnBeginOpen(bool) {
    auto data = pageParam.Share<UITextTipsData>();
    if (!data) return;
    mParam = data;
    if (title) title->SetText(data->title);
    if (content) content->SetText(data->content);
    if (buttonText) buttonText->SetText(data->buttonText);
}

void UITextTips::OnClosed() {
    PageBase::OnClosed();
    if (mParam && mParam->onClosedCallback) {
        // The copy keeps the function alive while it runs, even if the callback leads to mParam
        // being replaced.
        auto callback = mParam->onClosedCallback;
        callback();
    }
}

void UILongTextTips::OnBeginOpen(bool pIsBack) {
    UITextTips::OnBeginOpen(pIsBack);
    // The scroll area is searched for upwards from the text; 1 is the top of the normalized range,
    // 0 the bottom.
    if (auto* scroll = content ? content->gameObject()->GetComponentInParent<engine::ScrollRect>() : nullptr) scroll->SetVerticalNormalizedPosition(1);
}

}  // namespace lexora
