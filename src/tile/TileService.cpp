/*
 * Forwards the activity's questions and orders to the objects that own the answers: mostly the
 * hub, otherwise the prop manager, the saved-game archive or the preferences. The service has no
 * fields of its own, so two instances would give the same answers. A few methods do more than
 * forward: they combine two sources, convert record types to plain pairs, or write analytics rows
 * next to a change.
 */
#include "tile/TileService.h"

#include "tile/TileGameArchive.h"
#include "tile/engine2d/TileGameRuleBase.h"

#include "analytics/AnalyticsApi.h"
#include "app/helpers/CommonMethod.h"
#include "data/archive/UPlayerPrefs.h"
#include "tile/HeartManager.h"
#include "tile/TileEnginesApi.h"
#include "tile/TileGameManager.h"
#include "tile/TilePropManager.h"
#include "tile/UITileGameEntrance.h"
#include "tile/shop/TileShopOffers.h"
#include "tile/guide/TileGuidePages.h"

namespace lexora {

namespace {

// The pointer is dereferenced unchecked, so the forwarders below rely on Instance() giving a hub.
TileGameManager& Hub() { return *TileGameManager::Instance(); }

}  // namespace

bool TileService::CanJoinActivity() { return Hub().CanJoinActivity(); }

bool TileService::CanShowEntrance() { return Hub().CanShowEntrance(); }

bool TileService::JoinedAndActivityIsOpen() { return Hub().JoinedAndActivityIsOpen(); }

bool TileService::CanGuideClickEntrance() { return Hub().Guides().CanGuideClickEntrance(); }

bool TileService::IsAnotherNewActivity() { return Hub().IsAnotherNewActivity(); }

bool TileService::AllLevelFinished() { return Hub().AllLevelFinished(); }

bool TileService::HasUnclaimReward() { return Hub().HasUnclaimReward(); }

int TileService::CurLevelIndex() { return Hub().CurLevelIndex(); }

int TileService::CloseGuideLevelIndex() { return Hub().CloseGuideLevelIndex(); }

int TileService::PlayMode() { return Hub().PlayMode(); }

bool TileService::IsOpen() { return Hub().IsOpen(); }

engine::DateTime TileService::EndDateTime() { return Hub().EndDateTime(); }

bool TileService::CurModelIsOpen() { return Hub().CurModelIsOpen(); }

void TileService::RefreshEntrance(engine::GameObject* entrance) {
    // An entrance that yields no tile button is left alone; otherwise both its time and its red
    // dot are brought up to date.
    UITileGameEntrance* tile = UITileGameEntrance::In(entrance);
    if (!tile) return;
    tile->ShowTime();
    tile->SetRedPoint();
}

PageParam TileService::GuideActivityOpenParams(engine::GameObject* entrance) {
    TileGameGuideActivityOpenParams params;
    // The entrance object itself is handed over as the mask position, and the typed parameters are
    // converted to PageParam on return.
    params.maskPosition = entrance;
    return params;
}

void TileService::EnterLevel(int levelIndex, bool checkHeart) { Hub().EnterLevel(levelIndex, checkHeart); }

// Stamps the watch time for the placement and writes one analytics row for a single prop. The prop
// itself is not added here; that is a separate AddProp call.
void TileService::VideoWatched(AdAddress placement, int propId) {
    TilePropManager::Instance()->TileWatchData().SetNewWatchDateTimeAndGetTime(placement);
    AnalyticsApi::Current().PutTileGetRewardForWatchAds(Hub().TileScene, "TileAdHint",
                                                        static_cast<int>(CommonMethod::GetItemType(propId)), propId, 1, 0);
}

int TileService::EventId() { return Hub().EventId(); }

int TileService::PlayingLevelIndex() { return Hub().PlayingLevelIndex(); }

// Goes from the index of the level being played to its id through the hub, so index and id must
// not be used interchangeably.
int TileService::LevelId() { return Hub().GetNewPlayerLevelId(Hub().PlayingLevelIndex()); }

int TileService::CheckLevelIndex() { return Hub().CurCheckLevelIndex(); }

int TileService::MaxReachLevelIndex() { return Hub().MaxReachLevelIndex(); }

std::string TileService::ChessboardId() { return Hub().PlayingChessboardID; }

int TileService::ContinuousNum() { return Hub().ContinuousNum(); }

int TileService::PropCount(int itemId) { return TilePropManager::Instance()->GetPropCount(itemId); }

bool TileService::IsRepeatPlay() { return Hub().IsRepeatPlay(); }

int TileService::ChainPosition() {
    // Looks the engine up by the current play mode on each call; a mode with no engine found
    // answers 0.
    const TileEngine* engine = TileEngines::Find(Hub().PlayMode());
    return engine ? engine->ChainPosition() : 0;
}

std::string TileService::TileScene() { return Hub().TileScene; }

int TileService::GetLevelChessboard(int levelIndex) { return Hub().GetLevelChessboard(levelIndex); }

std::vector<int> TileService::GetLevelChessboards(int levelIndex, int count) { return Hub().GetLevelChessboards(levelIndex, count); }

bool TileService::SettleLevelWin() { return Hub().SettleLevelWin(); }

void TileService::LevelFinish() { Hub().LevelFinish(); }

void TileService::LevelFail() { Hub().LevelFail(); }

bool TileService::CheckCanContinue() { return Hub().CheckCanContinue(); }

int TileService::GetLevelReplayCoin(int replayCount) { return Hub().GetLevelReplayCoin(replayCount); }

// Stores the debt as 1 or 0 in the preferences, where SpendOwedHeart reads it, so it does not
// depend on this object staying alive.
void TileService::SetHeartOwed(bool owed) { UPlayerPrefs::SetInt(HeartManager::kPrepareUseHeart, owed ? 1 : 0); }

void TileService::SpendOwedHeart() {
    // An unset mark reads as 0, so a heart is taken just when one is owed. The mark is cleared
    // after the spending, which makes a second call do nothing.
    if (UPlayerPrefs::GetInt(HeartManager::kPrepareUseHeart, 0) != 1) return;
    TilePropManager::Instance()->UseProp(TilePropManager::kHeart, 1);
    UPlayerPrefs::SetInt(HeartManager::kPrepareUseHeart, 0);
}

bool TileService::NeedRollBack() { return Hub().NeedRollBack(); }

std::vector<std::pair<int, int>> TileService::LevelTotalReward(int levelIndex) {
    std::vector<std::pair<int, int>> out;
    // A level without a reward list counts as an empty one. value_or returns the vector by value,
    // so the loop keeps it alive although the optional itself is gone.
    for (const PropLocalData& p : TileGameRuleBase::GetLevelTotalReward(levelIndex).value_or(std::vector<PropLocalData>{})) {
        out.emplace_back(p.Id, p.Count);
    }
    return out;
}

double TileService::ArchivedPlayTime() { return TileGameArchive::GetTileGamePlayTime(); }

void TileService::SetArchivedPlayTime(double seconds) { TileGameArchive::SetTileGamePlayTime(seconds); }

int TileService::PlayonTimes() { return TileGameArchive::GetPlayonTimes(); }

// Resets the total and the coin count together, so that the two start the next count from the same
// point.
void TileService::ClearPlayonTimes() {
    TileGameArchive::SetPlayonTimes(0);
    TileGameArchive::SetCoinPlayonTimes(0);
}

void TileService::AddProp(int propId, int count) { TilePropManager::Instance()->AddProp(propId, count); }

bool TileService::UseProp(int propId, int count) { return TilePropManager::Instance()->UseProp(propId, count); }

void TileService::TilePackGranted(const std::string& productId, const std::vector<std::pair<int, int>>& items) {
    // Lowered once per purchase, whatever the pack holds, even when the list is empty or has no
    // tile prop.
    TilePackCounts::Lower(productId);
    // One row per tile prop of the pack, with the scene the purchase was made in.
    for (const auto& [id, count] : items) {
        // Other items of the pack get no row here. This method reports the items and does not add
        // them: a pack with two tile props and one other item writes two rows.
        if (!TilePropManager::IsTileProp(id)) continue;
        AnalyticsApi::Current().PutTileGetReward(Hub().TileScene, "TileShop_" + productId,
                                                 static_cast<int>(CommonMethod::GetItemType(id)), id, count, 0);
    }
}

}  // namespace lexora
