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
    registry.Register<UITileGameGuide>("UITileGameGuide")
        .Field("mask", &UITileGameGuide::mask)
        .Field("background", &UITileGameGuide::background)
        .Field("arrowImage", &UITileGameGuide::arrowImage)
        .Field("messageText", &UITileGameGuide::messageText)
        .Field("circleMash", &UITileGameGuide::circleMash)
        .Field("topMask", &UITileGameGuide::topMask);
    registry.Register<UITileGameGuideActivityOpen>("UITileGameGuideActivityOpen")
        .Base<PageBase>()
        .Field("maskImage", &UITileGameGuideActivityOpen::maskImage)
        .Field("maskPosition", &UITileGameGuideActivityOpen::maskPosition)
        .Field("arrowPosition", &UITileGameGuideActivityOpen::arrowPosition);
    registry.Register<UITileGameGuideGiftClear>("UITileGameGuideGiftClear")
        .Base<PageBase>()
        .Field("ClaimButton", &UITileGameGuideGiftClear::ClaimButton);
}

}  // namespace lexora
