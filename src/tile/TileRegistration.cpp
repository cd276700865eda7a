// The tile activity's wiring: everything it asks of the other features and everything they ask of it
// passes through this file.
#include "tile/TileRegistration.h"

#include <iostream>
#include <memory>

#include <nlohmann/json.hpp>

#include "ads/ADManager.h"
#include "ads/AdPlacementHooks.h"
#include "ads/AdvertHooks.h"
#include "analytics/BQAnalyReport.h"
#include "analytics/ReportSources.h"
#include "app/helpers/CommonMethod.h"
#include "app/items/ItemGrantTable.h"
#include "data/archive/UPlayerPrefs.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/driver/ScriptDriver.h"
#include "engine/ui/Selectable.h"
#include "home/ActivityKinds.h"
#include "home/ActivitySceneManager.h"
#include "home/HomeFeatures.h"
#include "shop/UserTypeManager.h"
#include "tile/HeartManager.h"
#include "tile/TileApi.h"
#include "tile/TileBoardSource.h"
#include "tile/TileEngines.h"
#include "tile/TileGameActivity.h"
#include "tile/TileGameManager.h"
#include "tile/TileNeighbours.h"
#include "tile/TilePropManager.h"
#include "tile/UITileStamina.h"
#include "app/time/TimeUtils.h"
#include "ui/framework/widgets/UICountDown.h"
#include "word/ui/GameSucceedHooks.h"

namespace lexora {

namespace {

TileGameManager& Hub() { return *TileGameManager::Instance(); }

// The activity's answers to the other features.
class TileAnswers : public TileApi {
public:
    bool CanJoinActivity() const override { return Hub().CanJoinActivity(); }
    bool CanShowEntrance() const override { return Hub().CanShowEntrance(); }
    bool JoinedAndActivityIsOpen() const override { return Hub().JoinedAndActivityIsOpen(); }
    bool IsAnotherNewActivity() const override { return Hub().IsAnotherNewActivity(); }
    bool AllLevelFinished() const override { return Hub().AllLevelFinished(); }
    bool HasUnclaimReward() const override { return Hub().HasUnclaimReward(); }
    int CloseGuideLevelIndex() const override { return Hub().CloseGuideLevelIndex(); }
    int PlayMode() const override { return Hub().PlayMode(); }
    int EventId() const override { return Hub().EventId(); }

    int CurLevelIndex() const override { return Hub().CurLevelIndex(); }
    int CurCheckLevelIndex() const override { return Hub().CurCheckLevelIndex(); }
    int MaxReachLevelIndex() const override { return Hub().MaxReachLevelIndex(); }
    int PlayingLevelIndex() const override { return Hub().PlayingLevelIndex(); }
    int ContinuousNum() const override { return Hub().ContinuousNum(); }
    bool IsRepeatPlay() const override { return Hub().IsRepeatPlay(); }
    int NewPlayerLevelId() const override { return Hub().GetNewPlayerLevelId(Hub().PlayingLevelIndex()); }
    std::string PlayingChessboardID() const override { return Hub().PlayingChessboardID; }
    int ChainPosition() const override {
        const TileEngine* engine = TileEngines::Find(Hub().PlayMode());
        return engine && engine->chainPosition ? engine->chainPosition() : 0;
    }
    std::string TileScene() const override { return Hub().TileScene; }

    void EnterLevel(int levelIndex, bool checkHeart) override { Hub().EnterLevel(levelIndex, checkHeart); }
    int GetLevelChessboard(int levelIndex) override { return Hub().GetLevelChessboard(levelIndex); }
    std::vector<int> GetLevelChessboards(int levelIndex, int count) override { return Hub().GetLevelChessboards(levelIndex, count); }
    void SettleLevelWin() override { Hub().SettleLevelWin(); }
    void LevelFinish() override { Hub().LevelFinish(); }
    void LevelFail() override { Hub().LevelFail(); }
    bool CheckCanContinue() override { return Hub().CheckCanContinue(); }
    int GetLevelReplayCoin(int replayCount) const override { return Hub().GetLevelReplayCoin(replayCount); }
    void SetHeartOwed(bool owed) override { UPlayerPrefs::SetInt(HeartManager::kPrepareUseHeart, owed ? 1 : 0); }
    void SpendOwedHeart() override {
        if (UPlayerPrefs::GetInt(HeartManager::kPrepareUseHeart, 0) != 1) return;
        TilePropManager::Instance()->UseProp(TilePropManager::kHeart, 1);
        UPlayerPrefs::SetInt(HeartManager::kPrepareUseHeart, 0);
    }

    int GetPropCount(int propId) override { return TilePropManager::Instance()->GetPropCount(propId); }
    void AddProp(int propId, int count) override { TilePropManager::Instance()->AddProp(propId, count); }
    bool UseProp(int propId, int count) override { return TilePropManager::Instance()->UseProp(propId, count); }
    void TileVideoWatched(AdAddress placement, int propId) override {
        TilePropManager::Instance()->TileWatchData().SetNewWatchDateTimeAndGetTime(placement);
        TileNeighbours::Current().PutTileGetRewardForWatchAds(Hub().TileScene, "TileAdHint",
                                                               static_cast<int>(CommonMethod::GetItemType(propId)), propId, 1, 0);
    }
};

// What the activity asks of the other features.
class TileNeighbourAnswers : public TileNeighbours {
public:
    int UserTag() override { return static_cast<int>(UserTypeManager::Instance().GetUserTag()); }
    bool CanShowTileGameInter() override { return ADManager::Instance()->CanShowTileGameInter(); }
    bool ShowTileGameInter() override { return ADManager::Instance()->TryShowInterstitial(0); }
    bool IsRewardedVideoReady() override { return ADManager::Instance()->IsRewardedVideoReady(); }
    void ShowRewardVideo(AdAddress placement) override { ADManager::Instance()->ShowRewardVideo(placement); }
    bool CanShowBanner() override { return ADManager::Instance()->CanShowBanner(); }
    void UnloadScene(const std::string& scene) override { ActivitySceneManager::Instance()->UnloadSceneAsync(scene, {}); }

    void PutTileGetReward(const std::string& sceneName, const std::string& source, int rewardTypeId, int rewardId,
                          int rewardCount, int spendCoin) override {
        BQAnalyReport::PutTileGetReward(sceneName, source, rewardTypeId, rewardId, rewardCount, spendCoin);
    }
    void PutTileGetRewardForWatchAds(const std::string& sceneName, const std::string& source, int rewardTypeId, int rewardId,
                                     int rewardCount, int spendCoin) override {
        BQAnalyReport::PutTileGetRewardForWatchAds(sceneName, source, rewardTypeId, rewardId, rewardCount, spendCoin);
    }
    void PutTileLevelEntry(int isReplay) override { BQAnalyReport::PutTileLevelEntry(isReplay); }
    void PutTileLevelPass(int isReplay, int playTime, int playOnTimes, int clickNum, int overrideLevelIndex,
                          int overrideContinuousNum) override {
        BQAnalyReport::PutTileLevelPass(isReplay, playTime, playOnTimes, clickNum, overrideLevelIndex, overrideContinuousNum);
    }
    void PutTileLevelLosePopup(int isReplay, int playTime, int pLevel, int clickNum, int leftTile) override {
        BQAnalyReport::PutTileLevelLosePopup(isReplay, playTime, pLevel, clickNum, leftTile);
    }
    void PutTileLevelChoose(int isChooseReplay, int isReplay, int spendCoin, int pLevel) override {
        BQAnalyReport::PutTileLevelChoose(isChooseReplay, isReplay, spendCoin, pLevel);
    }
    void PutTileHintConsume(int hintID) override { BQAnalyReport::PutTileHintConsume(hintID); }
    void PutCoinConsumeNew(const std::string& consumeItem, int spendCoin) override {
        BQAnalyReport::PutCoinConsumeNew(consumeItem, spendCoin);
    }
};

// The home page's questions, answered by the activity.
class HomeTileAnswers : public HomeTileActivity {
public:
    bool CanJoinActivity() override { return TileApi::Current().CanJoinActivity(); }
    bool CanShowEntrance() override { return TileApi::Current().CanShowEntrance(); }
    bool CanGuideClickEntrance() override { return TileApi::Current().CanGuideClickEntrance(); }
    int CurLevelIndex() override { return TileApi::Current().CurLevelIndex(); }
    int CloseGuideLevelIndex() override { return TileApi::Current().CloseGuideLevelIndex(); }
    bool IsAnotherNewActivity() override { return TileApi::Current().IsAnotherNewActivity(); }
    bool AllLevelFinished() override { return TileApi::Current().AllLevelFinished(); }
    bool HasUnclaimReward() override { return TileApi::Current().HasUnclaimReward(); }
    int PlayMode() override { return TileApi::Current().PlayMode(); }
    void RefreshEntrance(engine::GameObject* entrance) override { TileApi::Current().RefreshEntrance(entrance); }
    PageParam GuideActivityOpenParams(engine::GameObject* entrance) override {
        return TileApi::Current().GuideActivityOpenParams(entrance);
    }
    void EnterLevel(int levelIndex, bool checkHeart) override { TileApi::Current().EnterLevel(levelIndex, checkHeart); }
};

void WireAskers() {
    HomeFeatures::Current().tile = std::make_shared<HomeTileAnswers>();

    GameSucceedHooks::Tile& succeed = GameSucceedHooks::Current().tile;
    succeed.canJoin = [] { return TileApi::Current().CanJoinActivity(); };
    succeed.canShowEntrance = [] { return TileApi::Current().CanShowEntrance(); };
    succeed.canGuideClickEntrance = [] { return TileApi::Current().CanGuideClickEntrance(); };
    succeed.anotherNewActivity = [] { return TileApi::Current().IsAnotherNewActivity(); };
    succeed.curLevelIndex = [] { return TileApi::Current().CurLevelIndex(); };
    succeed.closeGuideLevelIndex = [] { return TileApi::Current().CloseGuideLevelIndex(); };
    succeed.playMode = [] { return TileApi::Current().PlayMode(); };
    succeed.refreshEntrance = [](engine::GameObject* entrance) { TileApi::Current().RefreshEntrance(entrance); };
    succeed.guideParams = [](engine::GameObject* entrance) { return TileApi::Current().GuideActivityOpenParams(entrance); };

    ReportSources& reports = ReportSources::Current();
    reports.tileEventId = [] { return TileApi::Current().EventId(); };
    reports.tilePlayingLevelIndex = [] { return TileApi::Current().PlayingLevelIndex(); };
    reports.tileLevelId = [] { return TileApi::Current().NewPlayerLevelId(); };
    reports.tilePlayMode = [] { return TileApi::Current().PlayMode(); };
    reports.tileCheckLevelIndex = [] { return TileApi::Current().CurCheckLevelIndex(); };
    reports.tileMaxReachLevelIndex = [] { return TileApi::Current().MaxReachLevelIndex(); };
    reports.tileChessboardId = [] { return TileApi::Current().PlayingChessboardID(); };
    reports.tileContinuousNum = [] { return TileApi::Current().ContinuousNum(); };
    reports.tilePropCount = [](int itemId) { return TileApi::Current().GetPropCount(itemId); };
    reports.tileIsRepeatPlay = [] { return TileApi::Current().IsRepeatPlay(); };
    reports.tileChainPosition = [] { return TileApi::Current().ChainPosition(); };

    AdvertHooks::Current().tilePlayingLevelIndex = [] { return TileApi::Current().PlayingLevelIndex(); };
    AdPlacementHooks::Current().tileVideoWatched = [](AdAddress placement, int propId) {
        TileApi::Current().TileVideoWatched(placement, propId);
    };
}

void RegisterItemKinds() {
    auto grant = [](const ItemGrant& g) { TilePropManager::Instance()->AddProp(g.id, g.count); };
    for (int kind = 18; kind <= 45; ++kind) {
        if (kind == 22 || kind == 29 || kind == 30 || kind == 41 || kind == 42) continue;
        ItemGrantTable::RegisterKind(static_cast<ItemType>(kind), grant);
    }
}

void RegisterComponents() {
    engine::ComponentRegistry::Instance()
        .Register<UITileStamina>("UITileStamina")
        .Base<PageBase>()
        .Field("closeBtn", &UITileStamina::closeBtn)
        .Field("watchADBtn", &UITileStamina::watchADBtn)
        .Field("buyBtn", &UITileStamina::buyBtn)
        .Field("watchADBtnSmall", &UITileStamina::watchADBtnSmall)
        .Field("fillTime", &UITileStamina::fillTime)
        .Field("heartText", &UITileStamina::heartText);
}

// The automation driver's "tile join", "tile enter [LEVEL]" and "tile state".
std::string TileCommand(const std::vector<std::string>& args) {
    if (args.empty()) return "usage: tile join | tile enter [LEVEL] | tile state";
    TileGameManager* hub = TileGameManager::CurrentInstance();
    if (!hub) return "the tile activity is not running";
    if (args[0] == "join") {
        if (!hub->IsActivityInitialize()) return "no tile activity is open";
        hub->JoinActivity();
        return "";
    }
    if (args[0] == "enter") {
        if (!hub->IsActivityInitialize()) return "no tile activity is open";
        const int level = args.size() > 1 ? CommonMethod::TryParseInt(args[1]) : hub->CurLevelIndex();
        hub->EnterLevel(level, true);
        return "";
    }
    if (args[0] == "state") {
        nlohmann::ordered_json state;
        state["eventId"] = hub->EventId();
        state["playMode"] = hub->PlayMode();
        state["canShowEntrance"] = hub->CanShowEntrance();
        state["curLevelIndex"] = hub->CurLevelIndex();
        state["levels"] = hub->EndLevelIndex();
        state["hearts"] = TilePropManager::Instance()->GetPropCount(TilePropManager::kHeart);
        std::cout << state.dump() << std::endl;
        return "";
    }
    return "unknown tile command: " + args[0];
}

}  // namespace

void ForgetTileRegistrations() {
    TileApi::Install(nullptr);
    TileNeighbours::Install(nullptr);
    TileEngines::Clear();
    TileBoardSource::Install(nullptr);
}

void RegisterTile() {
    ForgetTileRegistrations();
    TileApi::Install(std::make_shared<TileAnswers>());
    TileNeighbours::Install(std::make_shared<TileNeighbourAnswers>());
    ActivityKind kind;
    kind.create = [](const SyncBase*) -> std::shared_ptr<IActivity> { return TileGameActivity::FromConstants(TimeUtils::ServerTime()); };
    kind.closeId = [](const IActivity& activity) {
        const auto* tile = dynamic_cast<const TileGameActivity*>(&activity);
        return tile ? tile->Id() : 0;
    };
    ActivityKinds::Register(ActivityName::TileGame, std::move(kind));
    RegisterItemKinds();
    RegisterComponents();
    WireAskers();
    engine::ScriptDriver::AddCommand("tile", TileCommand);
}

void InitTileActivity() { TileGameManager::Instance()->Init(); }

}  // namespace lexora
