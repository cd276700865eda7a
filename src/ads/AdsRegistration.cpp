#include "ads/AdsRegistration.h"

#include "ads/UIAppAdTrace2.h"
#include "engine/assets/ComponentRegistry.h"

namespace lexora {

void RegisterAds() {
    engine::ComponentRegistry::Instance()
        .Register<UIAppAdTrace2>("UIAppAdTrace2")
        .Method("OnButtonClicked", &UIAppAdTrace2::OnButtonClicked);
}

}  // namespace lexora
