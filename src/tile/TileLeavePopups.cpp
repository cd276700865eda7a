/*
 * Settles what happens when the player leaves, restarts or rescues a level of the tile activity.
 * Each popup fills its texts and buttons in the constructor, and its click handlers then change
 * the stored play-on counts, hearts, coins or magnets before moving on to a page or back to the
 * board. The running 2D game is looked up at each click and may be absent, so steps on it are
 * conditional. Where a payment or a prop is needed, the handler returns early if it is lacking,
 * before the level is restarted or the magnet used.
 */
#include "tile/TileLeavePopups.h"

#include "analytics/AnalyticsApi.h"
#include "app/audio/AudioManager.h"
#include "app/core/EventDispatcher.h"
#include "app/core/Log.h"
#include "app/helpers/LocalLanguage.h"
#include "app/items/ItemIds.h"
#include "app/time/TimeUtils.h"
#include "data/archive/DataManager.h"
#include "data/archive/PlayerData.h"
#include "data/archive/UPlayerPrefs.h"
#include "engine/Debug.h"
#include "engine/ui/Text.h"
#include "framework/activities/ActivitySceneManager.h"
#include "shop/ShopApi.h"
#include "tile/HeartManager.h"
#include "tile/TileFailPopups.h"
#include "tile/TileGameArchive.h"
#include "tile/TileGameManager.h"
#include "tile/TilePropManager.h"
#include "tile/engine2d/BaseBlock.h"
#include "tile/engine2d/TileMagnet.h"
#include "tile/engine2d/TilePropPanel.h"
#include "tile/engine2d/UITileGame.h"
#include "ui/framework/pages/PageManager.h"
#include "tile/TileApi.h"

namespace lexora {

using namespace tilepopup;

namespace {

void Centre(engine::Text* text) {
    if (text) text->SetAlignment(engine::TextAnchor::MiddleCenter);
}

// Without a hub this is false, so the popups then treat the level as a first play, which is the
// case that involves a heart.
bool IsRepeatPlay() {
    TileGameManager* hub = TileGameManager::CurrentInstance();
    return hub && hub->IsRepeatPlay();
}

}  // namespace

// --- GoBackPopup ------------------------------------------------------------------------------------

GoBackPopup::GoBackPopup(PageBase* host, std::shared_ptr<UITileSlotFullParam> param) : PopupBase(host, std::move(param)) {
    SetText(titleText.Get(), 95065);
    SetText(describe.Get(), 95069);
    Centre(describe.Get());
    Show(hideText.Get(), false);
    if (PopupBtnController* left = leftBtn.Get()) {
        left->SetBtnState(PopupColor::Orange, LocalLanguage::Instance()->Item(95174));
        left->HideIcon();
    }
    if (PopupBtnController* right = rightBtn.Get()) {
        right->SetBtnState(PopupColor::Orange, LocalLanguage::Instance()->Item(95175));
        right->HideIcon();
    }
}

// Leaving for the map: the play-on counts and the saved board go first, so the next entry does not
// pick up this attempt, then the heart and streak are settled, and last the scenes and pages
// change.
void GoBackPopup::OnClickLeftBtn() {
    {
        UPlayerPrefs::SaveBatch batch;
        TileGameArchive::SetPlayonTimes(0);
        TileGameArchive::SetCoinPlayonTimes(0);
    }
    if (UITileGame* game = CurrentTileGame()) game->ClearArchive();
    // A replay of a won level costs no heart and leaves the tower as it is.
    if (!IsRepeatPlay()) {
        SpendGiveUpHeart();
        EndStreakAndTower();
    }
    UPlayerPrefs::SetInt(HeartManager::kPrepareUseHeart, 0);
    AudioManager::Instance()->PlaySound(AudioName::Tile_Click);
    // The unload is requested for all three scenes, whichever engine was running.
    ActivitySceneManager::Instance()->UnloadSceneAsync("Jam", {});
    ActivitySceneManager::Instance()->UnloadSceneAsync("Screw", {});
    ActivitySceneManager::Instance()->UnloadSceneAsync("Tile", {});
    // The board id is cleared before the map opens, so the hub no longer names the board just
    // left. Without a hub there is no map to open and the player goes to the home page.
    if (TileGameManager* hub = TileGameManager::CurrentInstance()) {
        hub->PlayingChessboardID = "";
        hub->OpenGameStartPage(TileGameStartParams(OpenReason::Normal, -1, 0));
    } else {
        PageManager::Instance()->BackToHomeUI();
    }
}

void GoBackPopup::OnClickRightBtn() {
    // The start time is moved to now, so a duration measured from it leaves out the time spent in
    // this popup.
    if (UITileGame* game = CurrentTileGame()) game->playBeginTime = TimeUtils::ServerTime();
    AudioManager::Instance()->PlaySound(AudioName::Tile_Click);
    EventDispatcher::TriggerEvent<EventKey::E_TileGameContinue>();
    CloseHost();
}

// --- RepeatPlayPopup --------------------------------------------------------------------------------

RepeatPlayPopup::RepeatPlayPopup(PageBase* host, std::shared_ptr<UITileSlotFullParam> param) : PopupBase(host, std::move(param)) {
    // The values come from mParam because param was moved into the base class and may be empty by
    // now. They are read without a check, so this popup needs a parameter object.
    replayCount = mParam->replayCount;
    playTime = mParam->playTime;
    leftTile = mParam->leftTile;
    SetText(titleText.Get(), 95066);
    TileGameManager* hub = TileGameManager::CurrentInstance();
    if (PopupBtnController* right = rightBtn.Get()) {
        right->SetBtnState(PopupColor::Orange, LocalLanguage::Instance()->Item(95061));
        if (IsRepeatPlay()) {
            right->ShowIcon(PopupIcon::Coin, hub ? hub->GetSelectedLevelReplayCoin(hub->PlayingLevelIndex()) : 0);
        } else {
            right->ShowIcon(PopupIcon::Heart, 1);
        }
    }
    SetText(describe.Get(), IsRepeatPlay() ? 95068 : 95067);
    Centre(describe.Get());
    if (PopupBtnController* left = leftBtn.Get()) left->SetBtnState(PopupColor::Orange, LocalLanguage::Instance()->Item(95062));
    Show(hideText.Get(), false);
}

void RepeatPlayPopup::OnBeginOpen(bool isBack) {
    PopupBase::OnBeginOpen(isBack);
    // Reported only on a fresh opening; coming back to the popup from another page does not count
    // it again.
    if (!isBack) {
        AnalyticsApi::Current().PutTileLevelLosePopup(replayCount > 0 ? 1 : 0, static_cast<int>(playTime), PlayingLevel(),
                                                      TileGameArchive::GetClickNum(), leftTile);
    }
}

void RepeatPlayPopup::HandleBQ() { AnalyticsApi::Current().PutTileLevelChoose(1, 0, 0, PlayingLevel()); }

// Restarts the level. A replay of another level than the current one is paid in coins; the current
// level needs a heart in stock. Either check can end the method before the choice is reported or
// the board restarted.
void RepeatPlayPopup::OnClickLeftBtn() {
    TileGameManager* hub = TileGameManager::CurrentInstance();
    const bool replay = IsRepeatPlay();
    int paid = 0;
    if (replay) {
        const int price = hub ? hub->GetSelectedLevelReplayCoin(hub->PlayingLevelIndex()) : 0;
        PlayerData* player = DataManager::Player.get();
        // UseProp is check and charge in one: when it refuses, the shop opens and nothing else has
        // changed. The price is asked for again here and is 0 without a hub.
        if (!player || !player->UseProp(kCoinItemId, price)) {
            OpenPage(kShopPage);
            return;
        }
        paid = price;
        AnalyticsApi::Current().PutCoinConsumeNew("", price);
    } else {
        // One heart is enough; with none, the stamina page opens and the level is not restarted.
        if (TilePropManager::Instance()->GetPropCount(kHeart) < 1) {
            OpenPage(TileGameManager::kStaminaPage);
            return;
        }
        UPlayerPrefs::SetInt(HeartManager::kPrepareUseHeart, 0);
    }
    AnalyticsApi::Current().PutTileLevelChoose(Choice(SecondPopup(), 1, 5), replay ? 1 : 0, paid, PlayingLevel());
    // The game is fetched before the popup's host closes and restarted only afterwards. If there
    // is none, the popup just closes.
    UITileGame* game = CurrentTileGame();
    CloseHost();
    if (game) game->Replay();
}

void RepeatPlayPopup::OnClickRightBtn() {
    if (UITileGame* game = CurrentTileGame()) game->ClearArchive();
    TileGameArchive::SetLevelInfo(-1);
    TileGameManager* hub = TileGameManager::CurrentInstance();
    // The choice code passed on for the report depends on the mode: 0 in Mahjong, 3 in the other
    // modes and also without a hub.
    const int first = hub && IsPlayMode(hub->PlayMode(), TilePlayMode::Mahjong) ? 0 : 3;
    AnalyticsApi::Current().PutTileLevelChoose(Choice(SecondPopup(), first, 6), IsRepeatPlay() ? 1 : 0, 0, PlayingLevel());
    OpenPage(kFailPage);
}

// --- UseMagnetPopup ---------------------------------------------------------------------------------

UseMagnetPopup::UseMagnetPopup(PageBase* host, std::shared_ptr<UITileSlotFullParam> param) : PopupBase(host, std::move(param)) {
    replayCount = mParam->replayCount;
    SetText(titleText.Get(), 95128);
    SetText(describe.Get(), 95131);
    Centre(describe.Get());
    LocalLanguage* texts = LocalLanguage::Instance();
    if (PopupBtnController* left = leftBtn.Get()) left->SetBtnState(PopupColor::Orange, texts->Item(95049));
    if (PopupBtnController* right = rightBtn.Get()) {
        right->SetBtnState(PopupColor::Purple, texts->Item(95050));
        right->ShowIcon(PopupIcon::Magnet, 1);
    }
    Show(hideText.Get(), false);
}

// Declining the magnet gives the level up: the play-on counts, the saved board and the stored play
// time are reset before the fail page opens.
void UseMagnetPopup::OnClickLeftBtn() {
    {
        UPlayerPrefs::SaveBatch batch;
        TileGameArchive::SetPlayonTimes(0);
        TileGameArchive::SetCoinPlayonTimes(0);
    }
    SpendGiveUpHeart();
    UPlayerPrefs::SetInt(HeartManager::kPrepareUseHeart, 0);
    if (UITileGame* game = CurrentTileGame()) game->ClearArchive();
    {
        UPlayerPrefs::SaveBatch batch;
        TileGameArchive::SetLevelInfo(-1);
        TileGameArchive::SetTileGamePlayTime(0);
    }
    AnalyticsApi::Current().PutTileLevelChoose(Choice(SecondPopup(), 0, 5), 0, 0, PlayingLevel());
    OpenPage(kFailPage);
}

// Tries to take tiles off the board with one magnet so that play can go on. The outcome is known
// only after the magnet has been started, so the report, the button refresh and the play-on count
// come last.
void UseMagnetPopup::OnClickRightBtn() {
    // With no magnet left, the purchase source is set before the pack page opens, so it is in
    // place for a purchase made there. The board is not touched.
    if (TilePropManager::Instance()->GetPropCount(kMagnet) == 0) {
        ShopApi::Current().SetPurchaseSource(kBuyTileMagnetNew, 0);
        CloseHost();
        OpenPage(kPropPackPage);
        return;
    }
    UITileGame* game = CurrentTileGame();
    engine::Debug::Log("UseMagnetPopup: " + std::to_string(game ? game->Blocks().size() : 0) + " tiles on the board");
    CloseHost();
    BaseBlock* target = nullptr;
    if (game) {
        // The first active tile in list order becomes the target; null entries and inactive tiles
        // are passed over.
        for (BaseBlock* b : game->Blocks()) {
            if (b && b->IsActive()) {
                target = b;
                break;
            }
        }
    }
    PropRoot* panel = game ? game->propRoot.Get() : nullptr;
    Eliminate* magnet = panel ? panel->EliminateAction() : nullptr;
    if (magnet && target) magnet->DoAction(target, kMagnet, true);
    // Whether the magnet took hold is read from isMagnetEliminating after DoAction. The null tests
    // come first, so the flag is read only from an existing magnet.
    if (!game || !target || !magnet || !magnet->isMagnetEliminating) {
        // No tile to take (or no magnet in the game): nothing is spent; the level's end is checked again.
        engine::Debug::Log("UseMagnetPopup: no active tile for the magnet; nothing is spent");
        if (game) {
            // The flag is cleared first, so the check starts from a level that has not failed yet.
            game->failed = false;
            game->CheckFailure();
        }
        return;
    }
    AnalyticsApi::Current().PutTileLevelChoose(Choice(SecondPopup(), 2, 6), 3, 0, PlayingLevel());
    // The panel cannot be null here, since the magnet was obtained from it.
    panel->RefreshPropBtn();
    // Counts this rescue as a play-on; giving up here or leaving through GoBackPopup sets that
    // count back to 0.
    TileGameArchive::AddPlayonTimes();
}

}  // namespace lexora
