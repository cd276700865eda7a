#include "word/ui/WordUiComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "word/ui/DictionaryPage.h"
#include "word/ui/UiHowToPlay.h"

namespace lexora {

void RegisterWordUiComponents() {
    engine::ComponentRegistry& registry = engine::ComponentRegistry::Instance();
    registry.Register<DictionaryPage>("DictionaryPage").Base<PageBase>();
    registry.Register<UiHowToPlay>("UiHowToPlay")
        .Base<PageBase>()
        .Method("NextPageEvent", &UiHowToPlay::NextPageEvent)
        .Method("LastPageEvent", &UiHowToPlay::LastPageEvent);
}

}  // namespace lexora
