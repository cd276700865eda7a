/*
 * Makes the result and continue pages known by name, so that templates and the host page can
 * create them from strings. Components go into the component registry, while pop-ups go into
 * PopupFactory as small creator functions, because they are plain objects built for a host page
 * and not components. The driver command is added last.
 */
#include "tile/TileResultsRegistration.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "tile/MiniGamePopups.h"
#include "tile/TileFailPopups.h"
#include "tile/TileLeavePopups.h"
#include "tile/TilePopup.h"
#include "tile/TileResultsDriverCommands.h"
#include "tile/UITileGameAllLevelFinish.h"
#include "tile/UITileGameFail.h"
#include "tile/UITileGameRewardItem.h"
#include "tile/UITileGameSuccess.h"
#include "tile/UITileSlotFull.h"
#include "ui/framework/widgets/RewardItem.h"

namespace lexora {

namespace {

// Turns a pop-up type into a creator stored under className. P must derive from PopupBase and be
// constructible from the page and the shared parameter; the creator moves its share of the
// parameter into the pop-up, and the caller owns the result.
template <class P>
void RegisterPopup(const char* className) {
    PopupFactory::Register(className, [](PageBase* page, std::shared_ptr<UITileSlotFullParam> param) -> std::unique_ptr<PopupBase> {
        return std::make_unique<P>(page, std::move(param));
    });
}

}  // namespace

void RegisterTileResults() {
    engine::ComponentRegistry& registry = engine::ComponentRegistry::Instance();
    registry.Register<PopupBtnController>("PopupBtnController");
    registry.Register<ProgressNode>("ProgressNode");
    // The two click methods are registered by name as well, which lets them be bound by that name;
    // a rename in the class has to keep these strings in step with whatever refers to them.
    registry.Register<UITileSlotFull>("UITileSlotFull")
        .Base<PageBase>()
        .Method("ClickLeft", &UITileSlotFull::ClickLeft)
        .Method("ClickRight", &UITileSlotFull::ClickRight);
    registry.Register<UITileGameSuccess>("UITileGameSuccess")
        .Base<PageBase>();
    registry.Register<UITileGameRewardItem>("UITileGameRewardItem").Base<RewardItem>();
    registry.Register<UITileGameSettlement>("UITileGameSettlement");
    registry.Register<UITileGameFail>("UITileGameFail").Base<PageBase>();
    registry.Register<UITileGameAllLevelFinish>("UITileGameAllLevelFinish")
        .Base<PageBase>();
    registry.Register<UITileGameExit>("UITileGameExit")
        .Base<PageBase>();

    // The pop-ups of the modes this activity builds (the jam, screw and 3D ones reach their games through the
    // engines' Continue); the other engines register theirs.
    RegisterPopup<NormalFailedPopup>("NormalFailedPopup");
    // The string is the lookup key, so it must match the name a host page asks the factory for.
    RegisterPopup<FailedPopup>("FailedPopup");
    RegisterPopup<GoBackPopup>("GoBackPopup");
    RegisterPopup<RepeatPlayPopup>("RepeatPlayPopup");
    RegisterPopup<UseMagnetPopup>("UseMagnetPopup");
    RegisterPopup<BlockFailedPopup>("BlockFailedPopup");
    RegisterPopup<Jam3DFailedPopup>("Jam3DFailedPopup");
    RegisterPopup<ScrewFailedPopup>("ScrewFailedPopup");
    RegisterPopup<PebblixFailedPopup>("PebblixFailedPopup");
    RegisterPopup<PebblixGoBackPopup>("PebblixGoBackPopup");
    RegisterPopup<Tile3DPopup>("Tile3DPopup");
    RegisterPopup<Tile3DTimeupPopup>("Tile3DTimeupPopup");
    RegisterPopup<GoBack3DPopup>("GoBack3DPopup");

    AddTileResultsDriverCommands();
}

}  // namespace lexora
