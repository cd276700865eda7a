#include "ui/framework/messages/MessageComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "ui/framework/messages/Popup.h"
#include "ui/framework/messages/Toast.h"
#include "ui/framework/messages/UIBubbleTips.h"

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
    r.Register<BubbleHelper>("BubbleHelper").Field("offset", &BubbleHelper::offset);
}

}  // namespace lexora
