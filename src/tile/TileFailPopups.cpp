/*
 * Carries a lost level to its end or back into play. Each pop-up copies its figures from the
 * slot-full parameter when it is built and reports the loss at its first showing. The left button
 * leads through GiveUp, the right one through a continue that must be paid before anything is
 * counted or the host is closed. The helpers keep no state of their own: the counts, the saved
 * board and the owed heart live in TileGameArchive and UPlayerPrefs.
 */
#include "tile/TileFailPopups.h"

#include "analytics/AnalyticsApi.h"
#include "app/core/Log.h"
#include "app/helpers/LocalLanguage.h"
#include "app/items/ItemIds.h"
#include "data/archive/DataManager.h"
#include "data/archive/PlayerData.h"
#include "data/archive/UPlayerPrefs.h"
#include "engine/Debug.h"
#include "shop/ShopApi.h"
#include "tile/HeartManager.h"
#include "tile/TileEnginesApi.h"
#include "tile/TileGameArchive.h"
#include "tile/TileGameManager.h"
#include "tile/TilePropManager.h"
#include "tile/engine2d/TilePropPanel.h"
#include "tile/engine2d/UITileGame.h"
#include "tile/engine2d/Withdraw.h"
#include "ui/framework/pages/PageFactory.h"
#include "ui/framework/pages/PageManager.h"
#include "tile/TileApi.h"

namespace lexora {

namespace tilepopup {

// Null without a page manager or when another full page is current, so callers test the result
// before using it.
UITileGame* CurrentTileGame() {
    PageManager* pages = PageManager::CurrentInstance();
    return pages ? dynamic_cast<UITileGame*>(pages->GetCurrentFullPage()) : nullptr;
}

// Falls back to 0 without a hub, and the report rows then carry level 0.
int PlayingLevel() {
    TileGameManager* hub = TileGameManager::CurrentInstance();
    return hub ? hub->PlayingLevelIndex() : 0;
}

// The price is looked up by the coin continues counted so far. A continue paid with a prop leaves
// that count, and so the price, unchanged; GiveUp sets it back to 0.
int ContinuePrice() {
    TileGameManager* hub = TileGameManager::CurrentInstance();
    return hub ? hub->GetLevelReplayCoin(TileGameArchive::GetCoinPlayonTimes()) : 0;
}

// Exactly one of the two ways runs, so one give-up does not charge both an owed heart and a fresh
// one.
void SpendGiveUpHeart() {
    if (UPlayerPrefs::GetInt(HeartManager::kPrepareUseHeart, 0) == 1) {
        HeartManager::Instance()->SpendOwedHeart();
        return;
    }
    TilePropManager::Instance()->UseProp(kHeart, 1);
}

// The streak ends in any week with a hub; the tower loses a try only while it is open and not
// finished.
void EndStreakAndTower() {
    TileGameManager* hub = TileGameManager::CurrentInstance();
    if (!hub) return;
    hub->SetContinuousNum(0);
    if (TowerTopManager* tower = hub->towerTop.get(); tower && tower->IsOpen() && !tower->IsFinish()) tower->LevelFail();
}

// Also returns false, without this log line, when the page exists but OpenUI gives back nothing.
bool OpenPage(const std::string& name) {
    if (!PageFactory::HasPage(name)) {
        engine::Debug::Log("UITileSlotFull: " + name + " is not part of the game");
        return false;
    }
    return PageManager::Instance()->OpenUI(name) != nullptr;
}

// The board id comes from the 2D page, else from the hub's board for the playing level, else it is
// -1, the value GiveUp writes for no saved board. Saving comes before opening, so the board is
// kept even if the page does not open.
void SaveForLater(UITileGame* game, const char* pageName) {
    TileGameManager* hub = TileGameManager::CurrentInstance();
    const int board = game ? game->LayoutId() : hub ? hub->GetLevelChessboard(PlayingLevel()) : -1;
    TileGameArchive::SetLevelInfo(board);
    if (game) game->SaveArchive();
    OpenPage(pageName);
}

void ContinueProgress() {
    TileGameManager* hub = TileGameManager::CurrentInstance();
    // A replay of an earlier level leaves the progress where it is.
    if (hub && hub->PlayingLevelIndex() == hub->CurLevelIndex()) hub->SetCurLevelIndex(hub->PlayingLevelIndex());
    // The heart stays owed: the level goes on, and a kill before its end costs the heart as a give-up.
}

void GiveUp(bool clearBoard, int isReplay, bool secondPopup, const std::function<void()>& leave) {
    // Looked up first, while the 2D page is still the current full page; leave and the lost page
    // below can change that.
    UITileGame* game = clearBoard ? CurrentTileGame() : nullptr;
    {
        // The inner braces end this batch before the heart is spent.
        UPlayerPrefs::SaveBatch batch;
        TileGameArchive::SetPlayonTimes(0);
        TileGameArchive::SetCoinPlayonTimes(0);
    }
    SpendGiveUpHeart();
    // Must follow SpendGiveUpHeart, which reads this flag to choose how to charge. Cleared
    // earlier, an owed heart would be charged as a fresh one.
    UPlayerPrefs::SetInt(HeartManager::kPrepareUseHeart, 0);
    EndStreakAndTower();
    if (game) game->ClearArchive();
    {
        UPlayerPrefs::SaveBatch batch;
        TileGameArchive::SetLevelInfo(-1);
        TileGameArchive::SetTileGamePlayTime(0);
    }
    // Sent before leave runs, so the level is read while the game is still in place. The choice is
    // 0 from the first showing and 5 from the confirmation.
    AnalyticsApi::Current().PutTileLevelChoose(Choice(secondPopup, 0, 5), isReplay, 0, PlayingLevel());
    if (leave) leave();
    // Without a lost page the current page is closed instead, so the player is not left on a
    // pop-up whose level is already given up.
    if (!OpenPage(kFailPage)) PageManager::Instance()->CloseCurrentPage();
}

// Any replay count above 0 is reported as 1, and the play time loses its fraction: 42.9 seconds
// becomes 42.
void LosePopupRow(int replayCount, float playTime, int clickNum, int leftTile) {
    AnalyticsApi::Current().PutTileLevelLosePopup(replayCount > 0 ? 1 : 0, static_cast<int>(playTime), PlayingLevel(), clickNum, leftTile);
}

}  // namespace tilepopup

using namespace tilepopup;

namespace {

// The two buttons of the three fail pop-ups: give up (orange) and continue (purple, flashing).
void FailButtons(PopupBtnController* left, PopupBtnController* right) {
    // Sets colour and text only; each constructor adds its own icon afterwards. A missing button
    // is skipped.
    LocalLanguage* texts = LocalLanguage::Instance();
    if (left) left->SetBtnState(PopupColor::Orange, texts->Item(95049));
    if (right) {
        right->SetBtnState(PopupColor::Purple, texts->Item(95050));
        right->PlayAnim();
    }
}

}  // namespace

// --- NormalFailedPopup ------------------------------------------------------------------------------

NormalFailedPopup::NormalFailedPopup(PageBase* host, std::shared_ptr<UITileSlotFullParam> param) : PopupBase(host, std::move(param)) {
    // The parameter was moved into the base, so it is read through mParam, which must not be null.
    replayCount = mParam->replayCount;
    playTime = mParam->playTime;
    leftTile = mParam->leftTile;
    Show(hideText.Get(), false);
    SetText(titleText.Get(), 95127);
    SetText(describe.Get(), 95129);
    FailButtons(leftBtn.Get(), rightBtn.Get());
    TileGameManager* hub = TileGameManager::CurrentInstance();
    if (PopupBtnController* right = rightBtn.Get()) {
        // The same test as in OnClickRightBtn, so the icon shows what the click will charge: one
        // undo or the coin price.
        if (hub && hub->UseProp()) {
            right->ShowIcon(PopupIcon::Recall, 1);
        } else {
            right->ShowIcon(PopupIcon::Coin, ContinuePrice());
        }
    }
}

void NormalFailedPopup::OnBeginOpen(bool isBack) {
    PopupBase::OnBeginOpen(isBack);
    // Coming back from a page opened over the pop-up writes no second lose row.
    if (!isBack) LosePopupRow(replayCount, playTime, TileGameArchive::GetClickNum(), leftTile);
}

void NormalFailedPopup::OnClickLeftBtn() { GiveUp(true, 0, SecondPopup()); }

// Pays with an undo prop or with coins, depending on the week, then shares one ending. Both unpaid
// exits return early: the pop-up stays open and no continue is counted.
void NormalFailedPopup::OnClickRightBtn() {
    const int level = PlayingLevel();
    UITileGame* game = CurrentTileGame();
    TileGameManager* hub = TileGameManager::CurrentInstance();
    const int choice = Choice(SecondPopup(), 2, 6);
    Withdraw* withdraw = game ? game->GetWithdraw() : nullptr;
    if (hub && hub->UseProp()) {
        if (TilePropManager::Instance()->GetPropCount(kUndo) == 0) {
            // The source is set before the pack page opens, so a purchase there can be traced to
            // this button.
            ShopApi::Current().SetPurchaseSource(kBuyTileUndo, 0);
            SaveForLater(game, kPropPackPage);
            return;
        }
        if (withdraw) withdraw->DoAction(3);
        if (PropRoot* panel = game ? game->propRoot.Get() : nullptr) panel->RefreshPropBtn();
        AnalyticsApi::Current().PutTileLevelChoose(choice, 3, 0, level);
    } else {
        // Read once, before AddCoinPlayonTimes moves the count on, so the amount paid and the
        // amount reported agree.
        const int price = ContinuePrice();
        PlayerData* player = DataManager::Player.get();
        if (!player || !player->UseProp(kCoinItemId, price)) {
            SaveForLater(game, kShopPage);
            return;
        }
        // The coins have already paid for this step, hence the free variant; the prop branch uses
        // DoAction instead.
        if (withdraw) withdraw->DoActionFree(3);
        AnalyticsApi::Current().PutTileLevelChoose(choice, 1, price, level);
        TileGameArchive::AddCoinPlayonTimes();
    }
    // Counts both kinds of continue, while the coin count above rises only in the coin branch.
    TileGameArchive::AddPlayonTimes();
    ContinueProgress();
    CloseHost();
    if (game) game->Replay();
}

// --- FailedPopup ------------------------------------------------------------------------------------

FailedPopup::FailedPopup(PageBase* host, std::shared_ptr<UITileSlotFullParam> param) : PopupBase(host, std::move(param)) {
    replayCount = mParam->replayCount;
    playTime = mParam->playTime;
    leftTile = mParam->leftTile;
    Show(hideText.Get(), false);
    SetText(titleText.Get(), 95128);
    TileGameManager* hub = TileGameManager::CurrentInstance();
    // The mahjong rule has its own description; other modes, or no hub, get the general one.
    SetText(describe.Get(), hub && IsPlayMode(hub->PlayMode(), TilePlayMode::Mahjong) ? 95130 : 95048);
    FailButtons(leftBtn.Get(), rightBtn.Get());
    if (PopupBtnController* right = rightBtn.Get()) right->ShowIcon(PopupIcon::Coin, ContinuePrice());
}

void FailedPopup::OnBeginOpen(bool isBack) {
    PopupBase::OnBeginOpen(isBack);
    if (!isBack) LosePopupRow(replayCount, playTime, TileGameArchive::GetClickNum(), leftTile);
}

// Reports choice 0 with no coins, the same code as a first showing's give-up, but touches neither
// heart nor board.
void FailedPopup::HandleBQ() { AnalyticsApi::Current().PutTileLevelChoose(0, replayCount > 0 ? 1 : 0, 0, PlayingLevel()); }

void FailedPopup::OnClickLeftBtn() { GiveUp(true, replayCount > 0 ? 1 : 0, SecondPopup()); }

void FailedPopup::OnClickRightBtn() {
    const int level = PlayingLevel();
    UITileGame* game = CurrentTileGame();
    TileGameManager* hub = TileGameManager::CurrentInstance();
    const int price = ContinuePrice();
    PlayerData* player = DataManager::Player.get();
    // Payment comes first: without a player or enough coins, the board is saved, the shop opens
    // and nothing below runs.
    if (!player || !player->UseProp(kCoinItemId, price)) {
        SaveForLater(game, kShopPage);
        return;
    }
    ContinueProgress();
    AnalyticsApi::Current().PutCoinConsumeNew("Tile_PlayOn", price);
    // Mahjong continues are always reported as replays: with a replayCount of 0 the row gets 1
    // there, but 0 in another mode.
    const bool replay = (hub && IsPlayMode(hub->PlayMode(), TilePlayMode::Mahjong)) || replayCount > 0;
    AnalyticsApi::Current().PutTileLevelChoose(Choice(SecondPopup(), 2, 6), replay ? 1 : 0, price, level);
    CloseHost();
    {
        UPlayerPrefs::SaveBatch batch;
        TileGameArchive::AddPlayonTimes();
        TileGameArchive::AddCoinPlayonTimes();
    }
    if (game) game->Replay();
}

// --- BlockFailedPopup -------------------------------------------------------------------------------

BlockFailedPopup::BlockFailedPopup(PageBase* host, std::shared_ptr<UITileSlotFullParam> param) : PopupBase(host, std::move(param)) {
    replayCount = mParam->replayCount;
    playTime = mParam->playTime;
    Show(hideText.Get(), false);
    SetText(titleText.Get(), 95127);
    SetText(describe.Get(), 95135);
    FailButtons(leftBtn.Get(), rightBtn.Get());
    if (PopupBtnController* right = rightBtn.Get()) right->ShowIcon(PopupIcon::Bomb, 1);
}

void BlockFailedPopup::OnBeginOpen(bool isBack) {
    PopupBase::OnBeginOpen(isBack);
    // The block puzzle reports no clicks and no tiles left, so both are 0.
    if (!isBack) LosePopupRow(replayCount, playTime, 0, 0);
}

void BlockFailedPopup::HandleBQ() { AnalyticsApi::Current().PutTileLevelChoose(0, replayCount > 0 ? 1 : 0, 0, PlayingLevel()); }

// Passes false because there is no 2D page archive to clear; GiveUp still resets the saved level
// info to -1.
void BlockFailedPopup::OnClickLeftBtn() { GiveUp(false, replayCount > 0 ? 1 : 0, SecondPopup()); }

void BlockFailedPopup::OnClickRightBtn() {
    const int level = PlayingLevel();
    // With no bomb the pack page opens directly, without SaveForLater, so no board is written
    // here.
    if (TilePropManager::Instance()->GetPropCount(kBlockBomb) == 0) {
        ShopApi::Current().SetPurchaseSource(kBuyBlockBomb, 0);
        OpenPage(kPropPackPage);
        return;
    }
    // The engine is checked before the bomb is spent, so a game that cannot go on costs the player
    // nothing.
    const TileEngine* engine = TileEngines::Find(kBlockPlayMode);
    if (!engine || !engine->HasBombContinue()) {
        Log::Error("BlockFailedPopup: the block puzzle has no bomb continue; nothing is spent");
        return;
    }
    // Spent before the engine continues, because ContinueWithBomb refreshes the bomb button and
    // should find the reduced count.
    TilePropManager::Instance()->UseProp(kBlockBomb, 1);
    AnalyticsApi::Current().PutTileHintConsume(kBlockBomb);
    engine->ContinueWithBomb();
    // Only the general count rises, as no coins were paid; the row below likewise carries a price
    // of 0.
    TileGameArchive::AddPlayonTimes();
    AnalyticsApi::Current().PutTileLevelChoose(Choice(SecondPopup(), 2, 6), 3, 0, level);
    CloseHost();
}

}  // namespace lexora
