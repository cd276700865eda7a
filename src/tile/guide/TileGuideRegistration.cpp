/*
 * Enters the guide overlay and its two pages in the shared component registry, each under a string
 * equal to its class name.
 */
#include "tile/guide/TileGuideRegistration.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "tile/guide/TileGuidePages.h"
#include "tile/guide/UITileGameGuide.h"

namespace lexora {

void RegisterTileGuideComponents() {
    engine::ComponentRegistry& registry = engine::ComponentRegistry::Instance();
    registry.Register<UITileGameGuide>("UITileGameGuide");
    // Both pages also declare PageBase as their base; the overlay is registered without one.
    registry.Register<UITileGameGuideActivityOpen>("UITileGameGuideActivityOpen")
        .Base<PageBase>();
    registry.Register<UITileGameGuideGiftClear>("UITileGameGuideGiftClear")
        .Base<PageBase>();
}

}  // namespace lexora
