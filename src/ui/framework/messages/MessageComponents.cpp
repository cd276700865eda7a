#include "ui/framework/messages/MessageComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "ui/framework/messages/Popup.h"
#include "ui/framework/messages/Toast.h"
#include "ui/framework/messages/UIBubbleTips.h"
#include "ui/framework/messages/UITextTips.h"
#include "ui/framework/messages/UITextTipsNew.h"
#include "ui/framework/messages/UIWindowTips.h"

namespace lexora {

void RegisterMessageComponents() {
    auto& r = engine::ComponentRegistry::Instance();
    r.Register<Toast>("Toast")
        .Field("messageText", &Toast::messageText)
        .Field("backgroundTransform", &Toast::backgroundTransform)
        .Field("animator", &Toast::animator);
    r.Register<Popup>("Popup")
        .Field("root", &Popup::root)
        .Field("layout", &Popup::layout)
        .Field("popup", &Popup::popup)
        .Field("cellwidth", &Popup::cellwidth)
        .Field("oriPosX", &Popup::oriPosX)
        .Field("border", &Popup::border);
    r.Register<UIBubbleTips>("UIBubbleTips");
    r.Register<UIWindowTips>("UIWindowTips").Base<PageBase>();
    r.Register<UITextTips>("UITextTips")
        .Base<PageBase>()
        .Field("title", &UITextTips::title)
        .Field("content", &UITextTips::content)
        .Field("buttonText", &UITextTips::buttonText);
    r.Register<UILongTextTips>(UILongTextTips::kPageName).Base<UITextTips>();
    r.Register<UITextTipsNew>("UITextTipsNew")
        .Base<PageBase>()
        .Field("content", &UITextTipsNew::content)
        .Field("leftButtonText", &UITextTipsNew::leftButtonText)
        .Field("rightButtonText", &UITextTipsNew::rightButtonText)
        .Field("leftBtn", &UITextTipsNew::leftBtn)
        .Method("OnYes", &UITextTipsNew::OnYes)
        .Method("OnNo", &UITextTipsNew::OnNo);
    r.Register<BubbleHelper>("BubbleHelper").Field("offset", &BubbleHelper::offset);
}

}  // namespace lexora
