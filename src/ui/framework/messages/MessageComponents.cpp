/*
 * Lists the message components under the names by which the registry knows them, with the base
 * type of those that are pages.
 */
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
    r.Register<Toast>("Toast");
    r.Register<Popup>("Popup");
    r.Register<UIBubbleTips>("UIBubbleTips");
    r.Register<UIWindowTips>("UIWindowTips").Base<PageBase>();
    r.Register<UITextTips>("UITextTips")
        .Base<PageBase>();
    // Its base is UITextTips, not PageBase directly; the link to the page type runs through the
    // entry above.
    r.Register<UILongTextTips>(UILongTextTips::kPageName).Base<UITextTips>();
    // OnYes and OnNo are also registered by name, so renaming either means changing its string
    // too.
    r.Register<UITextTipsNew>("UITextTipsNew")
        .Base<PageBase>()
        .Method("OnYes", &UITextTipsNew::OnYes)
        .Method("OnNo", &UITextTipsNew::OnNo);
    r.Register<BubbleHelper>("BubbleHelper");
}

}  // namespace lexora
