#include "tile/TileBoardsRegistration.h"

#include "app/core/Registrations.h"
#include "app/resources/AddressablesLoader.h"
#include "data/archive/ArchiveRegistry.h"
#include "engine/assets/ComponentRegistry.h"
#include "tile/TileBoardSource.h"
#include "tile/TileGameDataModule.h"
#include "tile/TileGameLevelMapLoadUtility.h"
#include "tile/TileResourceLoader.h"
#include "tile/engine2d/BaseBlock.h"
#include "tile/engine2d/TileBoardBuild.h"
#include "tile/engine2d/UITileGame.h"

namespace lexora {

namespace {

void ForgetResourceLoader() { AddressablesLoader::SetResourceLoader(nullptr); }

}  // namespace

void RegisterTileBoards() {
    ArchiveRegistry::RegisterStartDownload([] { TileGameLevelMapLoadUtility::DownloadLevelMap(); });
    // The scripted tile game's asset loader (forgotten with the registrations).
    AddressablesLoader::SetResourceLoader(std::make_shared<TileResourceLoader>());
    Registrations::AddReset(&ForgetResourceLoader);
    TileBoardApi::Install(std::make_shared<TileBoardService>());
    // Entering a 2D level first asks whether its board loads (the downloaded set, else the packaged one).
    TileBoardSource::Install([](int boardId) { return TileGameDataModule::Instance()->LoadLevelAsset(boardId) != nullptr; });

    engine::ComponentRegistry& registry = engine::ComponentRegistry::Instance();
    registry.Register<BaseBlock>("BaseBlock")
        .Field("img", &BaseBlock::img)
        .Field("img_back", &BaseBlock::img_back)
        .Field("img_mask", &BaseBlock::img_mask)
        .Field("img_baseBlock", &BaseBlock::img_baseBlock)
        .Field("faceText", &BaseBlock::faceText);
    registry.Register<NormalBlock>("NormalBlock").Base<BaseBlock>();
    registry.Register<UITileGame>("UITileGame")
        .Base<PageBase>()
        .Field("screenRoot", &UITileGame::screenRoot)
        .Field("showRoot", &UITileGame::showRoot)
        .Field("titleText", &UITileGame::titleText)
        .Method("Back", &UITileGame::Back);
}

}  // namespace lexora
