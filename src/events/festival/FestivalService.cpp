/*
 * Passes calls from outside the festival to the manager singletons that hold its state, and keeps
 * none of its own. Join and end questions go to the open manager, levels and tokens to the game
 * manager, board figures and shop purchases to the bingo data manager. Ids, token balance,
 * purchases and report figures pass through Open() first, so outside an open festival they come
 * back as zero or default values, or are dropped.
 */
#include "events/festival/FestivalService.h"

#include "events/festival/BingoGameDataManager.h"
#include "events/festival/FestivalEntrance.h"
#include "events/festival/FestivalGuidePages.h"
#include "events/festival/FestivalTaskManager.h"
#include "events/festival/FestivalOpenManager.h"
#include "events/festival/FestivalSettleManager.h"

namespace lexora {

namespace {
// A festival is open for the reports and the shop while its activity is held and its game is set up.
bool Open() { return FestivalOpenManager::Instance()->Activity() && FestivalGameManager::Instance()->IsOpen(); }
}  // namespace

bool FestivalService::IsJoinedAndNotEnd() { return FestivalOpenManager::Instance()->IsJoinedAndNotEnd(); }
bool FestivalService::CanJoin() { return FestivalOpenManager::Instance()->CanJoin(); }
bool FestivalService::IsJoinedAndNotSettled() { return FestivalOpenManager::Instance()->IsJoinedAndNotSettled(); }
void FestivalService::JoinGame() { FestivalGameManager::Instance()->JoinGame(); }

// TakeWonLevel has to be asked first: its answer keeps repeated calls for one won level from
// reaching RecordAccomplishLevel again.
void FestivalService::RecordAccomplishedLevel() {
    FestivalGameManager* game = FestivalGameManager::Instance();
    if (!game->TakeWonLevel()) return;
    game->RecordAccomplishLevel();
}

int FestivalService::GetAccomplishLevel() { return FestivalGameManager::Instance()->GetAccomplishLevel(); }
int FestivalService::Id() { return Open() ? FestivalGameManager::Instance()->FestivalId() : 0; }
int FestivalService::CoinId() { return Open() ? FestivalGameManager::Instance()->EventTokenId() : 0; }
// Zero covers both a closed festival and an open one with no tokens left, so the number alone does
// not tell them apart.
int FestivalService::CoinLeft() { return Open() ? FestivalGameManager::Instance()->GetEventTokenHold() : 0; }

void FestivalService::RecordShopItem(const std::string& productId) {
    if (Open()) BingoGameDataManager::Instance()->RecordShopItem(productId);
}

FestivalReportValues FestivalService::ReportValues() {
    FestivalReportValues values;
    BingoGameDataManager* bingo = BingoGameDataManager::Instance();
    // An open festival may still have no game data; the getters below run only once it is there,
    // and otherwise the caller gets the struct's defaults.
    if (!Open() || !bingo->GameData()) return values;
    values.boardCount = bingo->BingoBoardFinishCount();
    // Reported one below the manager's layout id: id 5 goes out as 4.
    values.boardLayoutId = bingo->GetStepLayoutId() - 1;
    values.stepCount = bingo->GetStepIndex();
    values.totalStep = bingo->GetTotalStepCount();
    values.progressRewardCount = bingo->GetProgressRewardStage();
    values.totalSpinCount = bingo->GetTotalSpinCount();
    return values;
}

void FestivalService::RefreshEntrance(engine::GameObject* entrance) {
    if (FestivalEntrance* e = FestivalEntrance::On(entrance)) e->Refresh();
}

engine::Routine FestivalService::AnimSlider(engine::GameObject* entrance) {
    FestivalEntrance* e = FestivalEntrance::On(entrance);
    // An entrance without the festival component gives an empty routine instead of a null call.
    if (!e) return {};
    return e->AnimSlider();
}

void FestivalService::TryGuideStepOne(engine::GameObject* entrance) { FestivalTaskManager::Instance()->TryGuideStepOne(entrance); }

PageParam FestivalService::GuideEntranceParams(engine::GameObject* entrance) { return FestivalGuideEntranceParams::For(entrance); }

void FestivalService::SettleAccount() { FestivalSettleManager::Instance()->SettleAccount(); }

}  // namespace lexora
