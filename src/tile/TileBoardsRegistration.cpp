/*
 * Fills the game's registries for the tile boards: the download start, the asset loader, the board
 * service and lookup, the 2D page's component types and the rule factories. Only the asset loader
 * and the board service are built here; the lambdas run later, when their registry calls them.
 */
#include "tile/TileBoardsRegistration.h"

#include "app/resources/AddressablesLoader.h"
#include "data/archive/ArchiveRegistry.h"
#include "engine/assets/ComponentRegistry.h"
#include "tile/TileBoardSource.h"
#include "tile/TileGameDataModule.h"
#include "tile/TileGameLevelMapLoadUtility.h"
#include "tile/TileResourceLoader.h"
#include "tile/engine2d/BaseBlock.h"
#include "tile/engine2d/ColorBG.h"
#include "tile/engine2d/MoveRoot.h"
#include "tile/engine2d/TileGameMajiangRule.h"
#include "tile/engine2d/TileGameNormalRule.h"
#include "tile/engine2d/TimerComponent.h"
#include "tile/engine2d/TileEffects.h"
#include "tile/engine2d/TilePropPanel.h"
#include "tile/engine2d/TileBoardBuild.h"
#include "tile/engine2d/UITileGame.h"

namespace lexora {

// Only the asset loader is put back by hand; TileBoardSource lists its own reset with
// Registrations when its slot is first used.
void UnregisterTileBoards() { AddressablesLoader::SetResourceLoader(nullptr); }

void RegisterTileBoards() {
    // Stores the call; the download itself begins when the archive registry runs it.
    ArchiveRegistry::RegisterStartDownload([] { TileGameLevelMapLoadUtility::DownloadLevelMap(); });
    // The scripted tile game's asset loader (forgotten with the registrations).
    AddressablesLoader::SetResourceLoader(std::make_shared<TileResourceLoader>());
    TileBoardApi::Install(std::make_shared<TileBoardService>());
    // Entering a 2D level first asks whether its board loads (the downloaded set, else the packaged one).
    TileBoardSource::Install([](int boardId) { return TileGameDataModule::Instance()->LoadLevelAsset(boardId) != nullptr; });

    engine::ComponentRegistry& registry = engine::ComponentRegistry::Instance();
    registry.Register<BaseBlock>("BaseBlock");
    registry.Register<NormalBlock>("NormalBlock").Base<BaseBlock>();
    registry.Register<TilePress>("TilePress");
    registry.Register<ColorBG>("ColorBG");
    registry.Register<MoveRoot>("MoveRoot");
    registry.Register<TimerComponent>("TimerComponent");
    // "Back" and "OnClickGoBack" are two names for one method, so a change to OnClickGoBack
    // affects both.
    registry.Register<UITileGame>("UITileGame")
        .Base<PageBase>()
        .Method("Back", &UITileGame::OnClickGoBack)
        .Method("OnClickGoBack", &UITileGame::OnClickGoBack)
        .Method("OnClickShopBtn", &UITileGame::OnClickShopBtn)
        .Method("TestSuccess", &UITileGame::TestSuccess);
    registry.Register<TileGameEffect>("TileGameEffect");
    registry.Register<FlipEffectController>("FlipEffectController");
    RegisterTilePropComponents();
    // The triple rule plays mode 0 (and its two-card configuration), the pair rule mode 2.
    TileGameRules::Register(0, [](UITileGame& page) { return std::make_unique<TileGameNormalRule>(page); });
    // Each call builds a new rule around the page it is handed. Mode 1 gets no factory here.
    TileGameRules::Register(2, [](UITileGame& page) { return std::make_unique<TileGameMajiangRule>(page); });
}

}  // namespace lexora
