/*
 * Builds the failure pop-ups of the Jam, Screw, Pebblix and 3D tile games. Each constructor copies
 * the result out of the shared parameter and fills in texts and buttons, and a first opening
 * writes the losing row. The left button gives the level up. The right one goes through the shared
 * Continue, which a ContinueOffer constant adapts to the game: it checks that the game can go on,
 * takes the payment and then updates the counts. A pop-up closes its host only when Continue
 * returns true.
 */
#include "tile/MiniGamePopups.h"

#include "analytics/AnalyticsApi.h"
#include "app/core/Log.h"
#include "app/helpers/CommonMethod.h"
#include "app/helpers/ConstantData.h"
#include "app/helpers/LocalLanguage.h"
#include "app/items/ItemIds.h"
#include "data/archive/DataManager.h"
#include "data/archive/PlayerData.h"
#include "data/archive/UPlayerPrefs.h"
#include "engine/Debug.h"
#include "framework/activities/ActivitySceneManager.h"
#include "shop/ShopApi.h"
#include "tile/HeartManager.h"
#include "tile/TileEnginesApi.h"
#include "tile/TileFailPopups.h"
#include "tile/TileGameArchive.h"
#include "tile/TileGameManager.h"
#include "tile/TilePropManager.h"

namespace lexora {

using namespace tilepopup;

namespace {

constexpr int kJamPlayMode = static_cast<int>(TilePlayMode::Jam);
constexpr int kScrewPlayMode = static_cast<int>(TilePlayMode::Screw);
constexpr int kPebblixPlayMode = static_cast<int>(TilePlayMode::Pebblix);
constexpr int kPebblixWithDraw = 19002;
constexpr int kBuyPebblixUndo = 25;
constexpr int kTile3DPlayMode = static_cast<int>(TilePlayMode::Tile3D);
constexpr int kTile3DRevert = 19021;
constexpr int kBuyTile3DRevert = 16;
constexpr int kJamReplace = 19028;
constexpr int kScrewExtraSlot = 19036;
constexpr int kBuyJam3DReplace = 24;
constexpr int kBuyScrewExtraSlot = 28;

// What a mini-game's continue is paid with and where the player is sent for what is missing.
struct ContinueOffer {
    int playMode;
    int prop;
    // Reported as the purchase source when the week's prop has run out, just before the prop pack
    // page opens.
    int buyAddress;
    // The screw level keeps its board for the player's return from the prop pack or the shop.
    bool keepBoard;
    // The "Tile_LevelChoose" isReplay code of a coin continue, and whether it writes "Tile_PlayOn".
    int coinReplayCode;
    bool coinConsumeRow;
    // The page that sells the missing prop; the 3D offers name their own.
    const char* propPackPage = kPropPackPage;
    // The "Tile_LevelChoose" choice code of the first showing, and the coin-consume row's name.
    int firstChoice = 2;
    const char* consumeName = "Tile_PlayOn";
    // Whether the continue settles the level's owed heart, and whether it is paid with coins in any week.
    bool clearsOwedHeart = true;
    bool coinsOnly = false;
};

constexpr ContinueOffer kJamOffer{kJamPlayMode, kJamReplace, kBuyJam3DReplace, false, 3, true};
constexpr ContinueOffer kPebblixOffer{kPebblixPlayMode, kPebblixWithDraw, kBuyPebblixUndo, false, 3, true};
// Screw is the one offer that keeps its board, and a coin continue there writes no coin-consume
// row.
constexpr ContinueOffer kScrewOffer{kScrewPlayMode, kScrewExtraSlot, kBuyScrewExtraSlot, true, 1, false};
// The 3D offers pass false for clearsOwedHeart, so the heart flag stays as it was after their
// continue.
constexpr ContinueOffer kTile3DOffer{kTile3DPlayMode, kTile3DRevert, kBuyTile3DRevert, false, 1, true, "UITilePropPack_3D", 2, "Tile_PlayOn",
                                     false, false};
// Differs from the offer above in three ways: first choice code 4, its own row name, and payment
// in coins even in a week with props.
constexpr ContinueOffer kTile3DTimeupOffer{kTile3DPlayMode, kTile3DRevert, kBuyTile3DRevert, false, 1, true, "UITilePropPack_3D", 4,
                                           "Tile_PlayOnTimes", false, true};

// The 3D pop-ups' title bar, from the top down.
constexpr engine::Color kTile3DTitleTop{0.75f, 0.42f, 1.0f, 1}, kTile3DTitleBottom{0.67f, 0.33f, 0.95f, 1};

// Decides both what the buttons show and what Continue charges, so the two agree. Without a game
// manager it is false, which means coins.
bool WeekWithProps() {
    TileGameManager* hub = TileGameManager::CurrentInstance();
    return hub && hub->UseProp();
}

// The engine's continue when the ended game can still go on.
const TileEngine* ContinuableEngine(int playMode) {
    // Null stands both for a mode without an engine and for a game that cannot go on; callers
    // treat the two alike.
    const TileEngine* engine = TileEngines::Find(playMode);
    return engine && engine->CanContinue() ? engine : nullptr;
}

void SendForMissing(const ContinueOffer& offer, const char* page) {
    // Saving with the page name keeps the board for the player's return; the other games simply
    // open the page.
    if (offer.keepBoard) {
        SaveForLater(nullptr, page);
    } else {
        OpenPage(page);
    }
}

// The common continue: paid with the prop or coins, the game goes on, the counts grow and the level's
// heart is no longer at stake. False when the pop-up stays (nothing paid, or no way to go on).
bool Continue(const ContinueOffer& offer, bool secondPopup) {
    // Asked again at the click, because the pop-up may have been open for a while. It comes before
    // any payment, so nothing is charged for a game that cannot go on.
    const TileEngine* engine = ContinuableEngine(offer.playMode);
    if (!engine) {
        engine::Debug::Log("UITileSlotFull: the game cannot go on; the continue does nothing");
        return false;
    }
    const int level = PlayingLevel();
    const int choice = Choice(secondPopup, offer.firstChoice, 6);
    if (WeekWithProps() && !offer.coinsOnly) {
        // The prop's count is only tested here; this function does not deduct it. The engine is
        // told how the continue is paid: true for the prop, false for coins.
        if (TilePropManager::Instance()->GetPropCount(offer.prop) == 0) {
            // The source is set before the page opens, so that a purchase made there can be traced
            // to this prop.
            ShopApi::Current().SetPurchaseSource(offer.buyAddress, 0);
            SendForMissing(offer, offer.propPackPage);
            return false;
        }
        engine->Continue(true);
        AnalyticsApi::Current().PutTileLevelChoose(choice, 3, 0, level);
    } else {
        // Read once, so the charge and the rows below carry the same number even though the count
        // of coin continues grows afterwards.
        const int price = ContinuePrice();
        PlayerData* player = DataManager::Player.get();
        // UseProp both tests and takes the coins, so the engine goes on only after the price is
        // paid. A missing player counts as unable to pay and is sent to the shop.
        if (!player || !player->UseProp(kCoinItemId, price)) {
            SendForMissing(offer, kShopPage);
            return false;
        }
        engine->Continue(false);
        if (offer.coinConsumeRow) AnalyticsApi::Current().PutCoinConsumeNew(offer.consumeName, price);
        AnalyticsApi::Current().PutTileLevelChoose(choice, offer.coinReplayCode, price, level);
        TileGameArchive::AddCoinPlayonTimes();
    }
    {
        UPlayerPrefs::SaveBatch batch;
        TileGameArchive::AddPlayonTimes();
        // HeartManager::SpendOwedHeart takes a heart at start-up when this flag is 1. Clearing it
        // means that killing the app after a paid continue does not cost a heart for this level.
        if (offer.clearsOwedHeart) UPlayerPrefs::SetInt(HeartManager::kPrepareUseHeart, 0);
    }
    return true;
}

// Give up (orange) and continue with the week's prop or the price; the continue flashes while the game
// can go on and is grey and dead otherwise.
void FailButtons(PopupBtnController* left, PopupBtnController* right, int leftText, int rightText, PopupIcon propIcon,
                 bool canContinue) {
    LocalLanguage* texts = LocalLanguage::Instance();
    if (left) left->SetBtnState(PopupColor::Orange, texts->Item(leftText));
    // The left button is already done here, so a layout without a right button still gets its
    // give-up caption.
    if (!right) return;
    right->SetBtnState(canContinue ? PopupColor::Purple : PopupColor::Gray, texts->Item(rightText));
    // The icon and number are filled in even when the button is grey. A prop continue shows 1, a
    // coin continue the price that Continue would charge now.
    if (WeekWithProps()) {
        right->ShowIcon(propIcon, 1);
    } else {
        right->ShowIcon(PopupIcon::Coin, ContinuePrice());
    }
    if (canContinue) {
        right->PlayAnim();
    } else {
        right->SetInteractive(false);
        right->StopEffect();
    }
}

void Unload(const char* scene) { ActivitySceneManager::Instance()->UnloadSceneAsync(scene, {}); }

// The Pebblix game keeps its scene: its window closes.
void LeavePebblix() {
    // Without a Pebblix engine there is no window to close, and the call does nothing.
    if (const TileEngine* engine = TileEngines::Find(kPebblixPlayMode)) engine->LeaveLevel();
}

}  // namespace

// --- Jam3DFailedPopup -------------------------------------------------------------------------------

Jam3DFailedPopup::Jam3DFailedPopup(PageBase* host, std::shared_ptr<UITileSlotFullParam> param) : PopupBase(host, std::move(param)) {
    // The parameter was moved into the base, so it has to be read through mParam; param is empty
    // by now.
    replayCount = mParam->replayCount;
    playTime = mParam->playTime;
    // Taken once, so the description and the button agree. Continue makes its own test at the
    // click.
    const bool canContinue = ContinuableEngine(kJamPlayMode) != nullptr;
    Show(hideText.Get(), false);
    SetText(titleText.Get(), 95127);
    SetText(describe.Get(), canContinue ? 95136 : 95126);
    FailButtons(leftBtn.Get(), rightBtn.Get(), 95049, 95050, PopupIcon::Jam3DReplace, canContinue);
}

void Jam3DFailedPopup::OnBeginOpen(bool isBack) {
    PopupBase::OnBeginOpen(isBack);
    // Coming back from a page opened on top, such as the shop, must not record the same loss
    // twice.
    if (!isBack) LosePopupRow(replayCount, playTime, 0, 0);
}

// The replay count is reduced to a flag: 0 stays 0, and 3 becomes 1.
void Jam3DFailedPopup::HandleBQ() { AnalyticsApi::Current().PutTileLevelChoose(0, replayCount > 0 ? 1 : 0, 0, PlayingLevel()); }

void Jam3DFailedPopup::OnClickLeftBtn() {
    // Unloading the scene is handed to GiveUp as a callback rather than run here.
    GiveUp(false, replayCount > 0 ? 1 : 0, SecondPopup(), [] { Unload(ActivitySceneName::Jam3d); });
}

void Jam3DFailedPopup::OnClickRightBtn() {
    if (Continue(kJamOffer, SecondPopup())) CloseHost();
}

// --- ScrewFailedPopup -------------------------------------------------------------------------------

ScrewFailedPopup::ScrewFailedPopup(PageBase* host, std::shared_ptr<UITileSlotFullParam> param) : PopupBase(host, std::move(param)) {
    replayCount = mParam->replayCount;
    playTime = mParam->playTime;
    leftTile = mParam->leftTile;
    TileGameManager* hub = TileGameManager::CurrentInstance();
    // A roll-back shows the otherwise hidden text and switches both captions to another pair.
    // Without a game manager there is none.
    const bool rollBack = hub && hub->NeedRollBack();
    const bool canContinue = ContinuableEngine(kScrewPlayMode) != nullptr;
    SetText(titleText.Get(), 95127);
    Show(hideText.Get(), rollBack);
    // The level is always filled in: an unfilled text would show its placeholder.
    SetText(describe.Get(), canContinue ? CommonMethod::GetText(LocalLanguage::Instance()->Item(95173), PlayingLevel())
                                        : LocalLanguage::Instance()->Item(95126));
    FailButtons(leftBtn.Get(), rightBtn.Get(), rollBack ? 95015 : 95049, rollBack ? 95016 : 95050, PopupIcon::Screw_ExtraSlot,
                canContinue);
}

void ScrewFailedPopup::OnBeginOpen(bool isBack) {
    PopupBase::OnBeginOpen(isBack);
    // Unlike Jam and Pebblix, this row also carries the number of clicks and the tiles left.
    if (!isBack) LosePopupRow(replayCount, playTime, TileGameArchive::GetClickNum(), leftTile);
}

void ScrewFailedPopup::OnClickLeftBtn() {
    GiveUp(false, 0, SecondPopup(), [] { Unload(ActivitySceneName::Screw); });
}

void ScrewFailedPopup::OnClickRightBtn() {
    // If nothing was paid or the game cannot go on, the pop-up stays open and the progress below
    // is not touched.
    if (!Continue(kScrewOffer, SecondPopup())) return;
    // The level counts as the one in play again; a replay of an earlier level leaves the progress as it is.
    ContinueProgress();
    CloseHost();
}

// --- PebblixFailedPopup -----------------------------------------------------------------------------

PebblixFailedPopup::PebblixFailedPopup(PageBase* host, std::shared_ptr<UITileSlotFullParam> param) : PopupBase(host, std::move(param)) {
    replayCount = mParam->replayCount;
    playTime = mParam->playTime;
    Show(hideText.Get(), false);
    SetText(titleText.Get(), 95127);
    // The engine is not asked here whether the game can go on, so text and button are the same in
    // either case. Continue makes that test at the click and leaves the pop-up open when it fails.
    SetText(describe.Get(), 95129);
    LocalLanguage* texts = LocalLanguage::Instance();
    if (PopupBtnController* left = leftBtn.Get()) left->SetBtnState(PopupColor::Orange, texts->Item(95049));
    if (PopupBtnController* right = rightBtn.Get()) {
        // The caption only: the button keeps the layout's colour.
        right->SetCaption(texts->Item(95050));
        if (WeekWithProps()) {
            right->ShowIcon(PopupIcon::Recall, 1);
        } else {
            right->ShowIcon(PopupIcon::Coin, ContinuePrice());
        }
        right->PlayAnim();
    }
}

void PebblixFailedPopup::OnBeginOpen(bool isBack) {
    PopupBase::OnBeginOpen(isBack);
    if (!isBack) LosePopupRow(replayCount, playTime, 0, 0);
}

void PebblixFailedPopup::HandleBQ() { AnalyticsApi::Current().PutTileLevelChoose(0, replayCount > 0 ? 1 : 0, 0, PlayingLevel()); }

// Giving up closes the game's window through LeavePebblix where the other games unload a scene.
void PebblixFailedPopup::OnClickLeftBtn() { GiveUp(false, replayCount > 0 ? 1 : 0, SecondPopup(), LeavePebblix); }

void PebblixFailedPopup::OnClickRightBtn() {
    if (!Continue(kPebblixOffer, SecondPopup())) return;
    ContinueProgress();
    CloseHost();
}

PebblixGoBackPopup::PebblixGoBackPopup(PageBase* host, std::shared_ptr<UITileSlotFullParam> param) : GoBackPopup(host, std::move(param)) {}

void PebblixGoBackPopup::OnClickLeftBtn() {
    // The game's window is left first, then the common go-back handling runs.
    LeavePebblix();
    GoBackPopup::OnClickLeftBtn();
}

// --- The 3D tile game's pop-ups ------------------------------------------------------------------------

Tile3DPopup::Tile3DPopup(PageBase* host, std::shared_ptr<UITileSlotFullParam> param) : PopupBase(host, std::move(param)) {
    replayCount = mParam->replayCount;
    playTime = mParam->playTime;
    leftTile = mParam->leftTile;
    SetTitleGradient(true, kTile3DTitleTop, kTile3DTitleBottom);
    Show(hideText.Get(), false);
    SetText(titleText.Get(), 95127);
    // The wording follows the same test as the icon below, so the text and the payment shown
    // match.
    SetText(describe.Get(), WeekWithProps() ? 95133 : 95132);
    LocalLanguage* texts = LocalLanguage::Instance();
    if (PopupBtnController* left = leftBtn.Get()) left->SetBtnState(PopupColor::Pink, texts->Item(95049));
    if (PopupBtnController* right = rightBtn.Get()) {
        right->SetBtnState(PopupColor::Purple, texts->Item(95050));
        if (WeekWithProps()) {
            right->ShowIcon(PopupIcon::Tile3D_Revert, 1);
        } else {
            right->ShowIcon(PopupIcon::Coin, ContinuePrice());
        }
    }
}

void Tile3DPopup::OnBeginOpen(bool isBack) {
    PopupBase::OnBeginOpen(isBack);
    if (!isBack) LosePopupRow(0, playTime, 0, leftTile);
}

void Tile3DPopup::OnClickLeftBtn() {
    GiveUp(false, 0, SecondPopup(), [] { Unload(ActivitySceneName::Tile3d); });
}

void Tile3DPopup::OnClickRightBtn() {
    // Continue has sent the player to the prop pack or the shop when payment was missing; the
    // pop-up then stays open behind that page.
    if (Continue(kTile3DOffer, SecondPopup())) CloseHost();
}

Tile3DTimeupPopup::Tile3DTimeupPopup(PageBase* host, std::shared_ptr<UITileSlotFullParam> param) : Tile3DPopup(host, std::move(param)) {
    // The base constructor has already set the title, the description and the week's icon, so
    // these calls replace them.
    SetText(titleText.Get(), 70286);
    const int seconds = ConstantData::Instance()->GetConstantDataInt(ConstantID::E_Tile3DTimeRemain);
    SetText(describe.Get(), CommonMethod::GetText(LocalLanguage::Instance()->Item(95134), seconds));
    // Coins are shown in any week, overriding a prop icon from the base. This has to match
    // coinsOnly in kTile3DTimeupOffer, or the button would show a payment other than the one
    // taken.
    if (PopupBtnController* right = rightBtn.Get()) right->ShowIcon(PopupIcon::Coin, ContinuePrice());
}

void Tile3DTimeupPopup::OnClickRightBtn() {
    // The override exists to pass the time-up offer; with the base handler a week with props would
    // charge the prop.
    if (Continue(kTile3DTimeupOffer, SecondPopup())) CloseHost();
}

GoBack3DPopup::GoBack3DPopup(PageBase* host, std::shared_ptr<UITileSlotFullParam> param) : GoBackPopup(host, std::move(param)) {
    // The base pop-up is already built at this point, so the title colours, button colours and
    // captions set here are the ones that remain.
    SetTitleGradient(true, kTile3DTitleTop, kTile3DTitleBottom);
    LocalLanguage* texts = LocalLanguage::Instance();
    if (PopupBtnController* left = leftBtn.Get()) left->SetBtnState(PopupColor::Purple, texts->Item(95022));
    if (PopupBtnController* right = rightBtn.Get()) right->SetBtnState(PopupColor::Purple, texts->Item(95021));
}

}  // namespace lexora
