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
        .Field("img_back2", &BaseBlock::img_back2)
        .Field("baseBlockObj", &BaseBlock::baseBlockObj)
        .Field("img_mask", &BaseBlock::img_mask)
        .Field("img_mask2", &BaseBlock::img_mask2)
        .Field("img_baseBlock", &BaseBlock::img_baseBlock)
        .Field("img_bg2", &BaseBlock::img_bg2)
        .Field("faceText", &BaseBlock::faceText)
        .Field("baseBlockBtn", &BaseBlock::baseBlockBtn)
        .Field("colorBG", &BaseBlock::colorBG);
    registry.Register<NormalBlock>("NormalBlock").Base<BaseBlock>();
    registry.Register<TilePress>("TilePress").Field("block", &TilePress::block);
    registry.Register<ColorBG>("ColorBG")
        .Field("trans_colorBG", &ColorBG::trans_colorBG)
        .Field("img_colorBG", &ColorBG::img_colorBG)
        .Field("colors", &ColorBG::colors)
        .Field("block", &ColorBG::block)
        .Field("sprites", &ColorBG::sprites);
    registry.Register<MoveRoot>("MoveRoot")
        .Field("trans_selected", &MoveRoot::trans_selected)
        .Field("trans_selectedBlocks", &MoveRoot::trans_selectedBlocks)
        .Field("trans_effect", &MoveRoot::trans_effect)
        .Field("trans_effect_Cheg", &MoveRoot::trans_effect_Cheg)
        .Field("trans_selectedLine", &MoveRoot::trans_selectedLine);
    registry.Register<TimerComponent>("TimerComponent")
        .Field("countdown", &TimerComponent::countdown)
        .Field("freezeCountDown", &TimerComponent::freezeCountDown)
        .Field("m_slider", &TimerComponent::m_slider)
        .Field("sliderRectTransform", &TimerComponent::sliderRectTransform);
    registry.Register<UITileGame>("UITileGame")
        .Base<PageBase>()
        .Field("screenRoot", &UITileGame::screenRoot)
        .Field("itemSprites", &UITileGame::itemSprites)
        .Field("showRoot", &UITileGame::showRoot)
        .Field("titleText", &UITileGame::titleText)
        .Field("levelText", &UITileGame::levelText)
        .Field("goldText", &UITileGame::goldText)
        .Field("moveRoot", &UITileGame::moveRoot)
        .Field("jumpCurveValue", &UITileGame::jumpCurveValue)
        .Field("delayMoveSelectedTime", &UITileGame::delayMoveSelectedTime)
        .Field("distance_m", &UITileGame::distance_m)
        .Field("maxScale", &UITileGame::maxScale)
        .Field("noBannerBoardMoveDownY", &UITileGame::noBannerBoardMoveDownY)
        .Field("darkToLightDelayTime", &UITileGame::darkToLightDelayTime)
        .Field("darkXDelayTime", &UITileGame::darkXDelayTime)
        .Field("darkZDelayTime", &UITileGame::darkZDelayTime)
        .Field("scrollDelayTime", &UITileGame::scrollDelayTime)
        .Field("blockDropTime", &UITileGame::blockDropTime)
        .Field("shuffleStart", &UITileGame::shuffleStart)
        .Field("shuffleStartSpeedUp", &UITileGame::shuffleStartSpeedUp)
        .Field("shuffleHoming", &UITileGame::shuffleHoming)
        .Method("Back", &UITileGame::OnClickGoBack)
        .Method("OnClickGoBack", &UITileGame::OnClickGoBack)
        .Method("OnClickShopBtn", &UITileGame::OnClickShopBtn)
        .Method("TestSuccess", &UITileGame::TestSuccess);
    registry.Register<TileGameEffect>("TileGameEffect").Field("duration", &TileGameEffect::duration);
    registry.Register<FlipEffectController>("FlipEffectController")
        .Field("icon", &FlipEffectController::icon)
        .Field("m_animator", &FlipEffectController::m_animator);
    RegisterTilePropComponents();
    // The triple rule plays mode 0 (and its two-card configuration), the pair rule mode 2.
    TileGameRules::Register(0, [](UITileGame& page) { return std::make_unique<TileGameNormalRule>(page); });
    TileGameRules::Register(2, [](UITileGame& page) { return std::make_unique<TileGameMajiangRule>(page); });
}

}  // namespace lexora
