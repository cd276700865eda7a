/*
 * Runs the level page of the 3D tile mode: the goal cards, clock, prop buttons, first-time guides
 * and the hand-over to the result pages. Opening the page subscribes it to the controller's
 * collect, success and failure events, and closing it drops them again. Prop buttons check the
 * player's stock and the controller, then spend the prop and redraw the counts. The guides, the
 * freeze prop and the failure pop-up share one hold on the clock, the controller's pause time.
 * Play time is the archived total plus the span since playBeginTime, and needSavePlayTime decides
 * whether that span may still be written.
 */
#include "tile/modes/tile3d/UITile3DGameLevel.h"

#include <nlohmann/json.hpp>

#include "ads/AdvertsApi.h"
#include "analytics/AnalyticsApi.h"
#include "app/audio/AudioManager.h"
#include "app/core/EventDispatcher.h"
#include "app/core/Log.h"
#include "app/helpers/LocalLanguage.h"
#include "app/time/TimeUtils.h"
#include "data/archive/DataManager.h"
#include "data/archive/PlayerData.h"
#include "data/archive/UPlayerPrefs.h"
#include "engine/anim/Animator.h"
#include "engine/Debug.h"
#include "engine/StringFormat.h"
#include "engine/tween/Tweens.h"
#include "engine/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "framework/activities/ActivitySceneManager.h"
#include "shop/ShopApi.h"
#include "tile/TileApi.h"
#include "tile/TileGameArchive.h"
#include "tile/TileGameManager.h"
#include "tile/MiniGamePageButtons.h"
#include "tile/TileLevelParams.h"
#include "tile/modes/screw/ScrewGuide.h"
#include "tile/modes/tile3d/GoalCardEntry.h"
#include "tile/modes/tile3d/Tile3DGame.h"
#include "tile/modes/tile3d/Tile3dResLoader.h"
#include "tile/modes/tile3d/Tile3dView.h"
#include "ui/framework/pages/PageFactory.h"
#include "ui/framework/pages/PageManager.h"
#include "ui/framework/widgets/UICountDown.h"
#include "engine/assets/Template.h"

namespace lexora::tile3d {

namespace {

// Returns a reference to the static pointer, so OnAwake and OnDestroy assign through it while
// Current() only reads it. It is null until a page has awakened.
UITile3DGameLevel*& CurrentPage() {
    static UITile3DGameLevel* page = nullptr;
    return page;
}

// Without a running audio manager the sound is dropped, so button handlers can call this
// unconditionally.
void Play(AudioName sound) {
    if (AudioManager* audio = AudioManager::CurrentInstance()) audio->PlaySound(sound);
}

// Callers use the result without a null check, so the controller has to exist for as long as the
// page handles events and updates.
Tile3dController* Controller() { return Tile3dController::Instance(); }

// Gives null for a missing button, a missing "Count" child or a child without text; RefreshProps
// then leaves that button alone.
engine::Text* CountText(engine::GameObject* button) {
    engine::GameObject* count = button ? button->FindChild("Count") : nullptr;
    return count ? count->GetComponent<engine::Text>() : nullptr;
}

// The screen point (720 x 1280, y up) of a tile as the scene draws it.
engine::Vec2 GuidePointOfTile(const TileEntity* tile) {
    // The camera gives points measured from the screen's centre, so half of 720 x 1280 is added to
    // move the origin to the lower left corner: a tile drawn at (-100, 50) becomes (260, 690).
    // Without a game or a tile the guide points at the centre.
    Tile3DGame* game = Controller()->Game();
    if (!game || !tile) return {360, 640};
    const engine::Vec2 s = game->tile3dMainCamera.WorldToScreen(tile->gameObject()->Position());
    return {360 + s.x, 640 + s.y};
}

// The object's world position is used as the guide point unchanged, which holds only while page
// objects are placed in the same 720 x 1280, y up space. A missing object gives the screen's
// centre.
engine::Vec2 GuidePointOfPageObject(engine::GameObject* go) {
    if (!go) return {360, 640};
    const engine::Vec3 p = go->Position();
    return {p.x, p.y};
}

}  // namespace

UITile3DGameLevel* UITile3DGameLevel::Current() { return CurrentPage(); }

// One static record serves every page instance, so its success and failure counts carry on when a
// page is destroyed and another is created.
UITile3DGameLevel::Record& UITile3DGameLevel::Heard() {
    static Record record;
    return record;
}

void UITile3DGameLevel::OnAwake() {
    PageBase::OnAwake();
    CurrentPage() = this;
    if (engine::GameObject* f = frozenAnimator.Get()) f->SetActive(false);
    BindPageButtons(this, {{magnet.Get(), [this] { OnClickMagnet(); }},
                           {revert.Get(), [this] { OnClickRevert(); }},
                           {shuffle.Get(), [this] { OnClickShuffle(); }},
                           {frozen.Get(), [this] { OnClickFrozen(); }},
                           {close.Get(), [this] { OnBack(); }}});
    BindShopButton(this, shopBtn.Get());
}

void UITile3DGameLevel::OnDestroy() {
    // Cleared only if it still points here: a newer page may have registered itself before this
    // one is destroyed, and its pointer must survive.
    if (CurrentPage() == this) CurrentPage() = nullptr;
    PageBase::OnDestroy();
}

void UITile3DGameLevel::OnBeginOpen(bool pIsBack) {
    Controller()->SetClickable(true);
    PageBase::OnBeginOpen(pIsBack);
    // Starts a new span for SavePlayTime. Time spent while the page was closed is left out,
    // because the span begins at this opening.
    playBeginTime = TimeUtils::ServerTime();
    needSavePlayTime = true;
    TileApi& tile = TileApi::Current();
    if (!pIsBack) {
        // Until the level ends, a kill costs the owed heart at the next start (a replay owes none).
        if (!tile.IsRepeatPlay()) tile.SetHeartOwed(true);
        AnalyticsApi::Current().PutTileLevelEntry(0);
    }
    if (engine::Text* t = levelText.Get()) {
        t->SetText(engine::StringFormat::Format(LocalLanguage::Instance()->Item(95004), tile.PlayingLevelIndex()));
    }
    // Has to run before TryShowGuide, whose rules guide points its last step at one of the cards
    // built here.
    InitGoalCards(pIsBack);
    Tile3dController* c = Controller();
    // Removing before adding keeps one subscription per event when the page is opened again
    // without a close in between; a doubled one would run the success or failure handling twice.
    c->goalCollectEvent.Remove(this);
    c->levelSuccessEvent.Remove(this);
    c->levelFailedEvent.Remove(this);
    c->goalCollectEvent.Add(this, [this](int level, std::string id) { OnLevelGoalCollect(level, std::move(id)); });
    c->levelSuccessEvent.Add(this, [this](int level) { OnLevelSuccess(level); });
    c->levelFailedEvent.Add(this, [this](int level) { OnLevelFailed(level); });
    TryShowGuide();
    RefreshProps();
    // The first level is played without props: the first child of the prop root and the four
    // buttons are hidden. On other levels the same lines turn them back on, since the page may be
    // reused.
    const bool firstLevel = tile.PlayingLevelIndex() == 1;
    if (engine::GameObject* root = propRoot.Get()) {
        if (root->ChildCount() > 0) root->GetChild(0)->SetActive(!firstLevel);
    }
    for (engine::GameObject* b : {magnet.Get(), revert.Get(), shuffle.Get(), frozen.Get()}) {
        if (b) b->SetActive(!firstLevel);
    }
    // A cost of zero shows the full balance.
    OnGoldChanged(0);
    // OnBeginClose hides the freeze picture, so a page coming back while the clock is still held
    // has to show it again.
    if (pIsBack && c->GetPauseTime() > 0) ShowFrozen(10 - c->GetPauseTime());
    EventDispatcher::TriggerEvent<EventKey::E_EnterActivityScene>(std::string(ActivitySceneName::Tile3d));
}

void UITile3DGameLevel::OnOpened(bool pIsBack) {
    PageBase::OnOpened(pIsBack);
    AdvertsApi::Current().SetBannerActive(true, "UITileGame.OnOpened");
}

void UITile3DGameLevel::RegisterEvents() {
    // The flag makes repeated calls harmless: listeners are added once and UnregisterEvents
    // removes them once.
    if (listening_) return;
    listening_ = true;
    EventDispatcher::AddEventListener(EventKey::CostGold, this, &UITile3DGameLevel::OnGoldChanged);
    EventDispatcher::AddEventListener(EventKey::E_TileGameContinue, this, &UITile3DGameLevel::Continue);
}

void UITile3DGameLevel::UnregisterEvents() {
    if (!listening_) return;
    listening_ = false;
    EventDispatcher::RemoveEventListener(EventKey::CostGold, this, &UITile3DGameLevel::OnGoldChanged);
    EventDispatcher::RemoveEventListener(EventKey::E_TileGameContinue, this, &UITile3DGameLevel::Continue);
}

void UITile3DGameLevel::OnBeginClose() {
    PageBase::OnBeginClose();
    Tile3dController* c = Controller();
    c->SetClickable(false);
    // Adds the last span to the archive only while needSavePlayTime is set. Success, failure and
    // the back button clear it beforehand, so a level's time is not written again on closing.
    SavePlayTime();
    c->goalCollectEvent.Remove(this);
    c->levelSuccessEvent.Remove(this);
    c->levelFailedEvent.Remove(this);
    if (engine::GameObject* f = frozenAnimator.Get()) f->SetActive(false);
    EventDispatcher::TriggerEvent<EventKey::E_LeaveActivityScene>(std::string(ActivitySceneName::Tile3d));
}

void UITile3DGameLevel::OnClosed() {
    PageBase::OnClosed();
    AdvertsApi::Current().SetBannerActive(false, "UITileGame.OnClosed");
}

void UITile3DGameLevel::Update() {
    Tile3dController* c = Controller();
    if (engine::Text* t = countDown.Get()) {
        // The cast drops the fraction: 59.9 seconds show as 59, and the last part of a second
        // already reads "00:00".
        const int seconds = static_cast<int>(c->RemainTime());
        t->SetText(seconds > 0 ? UICountDown::FormatSeconds(seconds) : "00:00");
    }
    // The freeze picture goes off here once the pause time has run out; no other timer ends it.
    if (engine::GameObject* f = frozenAnimator.Get(); f && f->ActiveSelf() && c->GetPauseTime() <= 0) f->SetActive(false);
}

// --- Goal cards -------------------------------------------------------------------------------------

namespace {
engine::Animator* CardAnimator(engine::GameObject* card) { return card ? card->GetComponent<engine::Animator>() : nullptr; }
}  // namespace

void UITile3DGameLevel::InitGoalCards(bool isBack) {
    cards_.clear();
    // An entry animation still running works on the old cards, so it is stopped before they are
    // destroyed and replaced.
    if (mCardEntry.IsRunning()) StopRoutine(mCardEntry);
    engine::GameObject* root = goalContentRoot.Get();
    engine::GameObject* templ = goalCardTemplete.Get();
    if (!root || !templ) return;
    for (engine::GameObject* child : root->Children()) engine::Destroy(child);
    std::vector<engine::Handle<engine::GameObject>> row;
    for (const auto& [id, count] : Controller()->GoalCards()) {
        engine::GameObject* card = engine::Instantiate(templ, root);
        card->SetName(id);
        card->SetActive(true);
        // The card's icon; a card without one shows its tile's colour and the first letters of its id.
        const std::string sprite = Tile3dResLoader::SpritePath(id);
        // The tile template is loaded only for a card without a sprite, where its colour and label
        // stand in for the icon.
        const std::optional<TileTemplate> t = sprite.empty() ? Tile3dResLoader::LoadTileItem("", id) : std::nullopt;
        if (engine::GameObject* face = card->FindChild("Content/Bg/Card")) {
            if (auto* image = face->GetComponent<engine::Image>()) {
                if (!sprite.empty()) {
                    image->LoadSprite(sprite);
                    image->SetPreserveAspect(true);
                } else if (t) {
                    image->SetColor(t->color);
                }
            }
        }
        if (engine::GameObject* label = card->FindChild("Content/Id")) {
            // A card with a sprite gets an empty label. Otherwise the first two characters of the
            // template's label are shown, or of the id when there is no template: "apple" gives
            // "ap".
            if (auto* text = label->GetComponent<engine::Text>()) text->SetText(!sprite.empty() ? "" : t ? t->label.substr(0, 2) : id.substr(0, 2));
        }
        // The map lets UpdateCard find a card by id, while the row keeps the goal order that the
        // entry animation needs.
        cards_[id] = card;
        row.push_back(card);
    }
    UpdateCard();
    // The animation needs a fresh open, an active page and at least one card, because CardEntry
    // reads row.front() straight away.
    if (!isBack && !row.empty() && gameObject()->ActiveInHierarchy()) {
        mCardEntry = StartRoutine(CardEntry(std::move(row)));
    } else {
        // Back from another page: the cards show their faces at once, the flip at its end.
        for (const auto& card : row) {
            if (engine::Animator* a = CardAnimator(card.Get())) a->Play("FlipCard", -1, 1);
        }
    }
}

// The row is taken by value because the routine goes on after InitGoalCards has returned. It holds
// handles, looked up again on each use, since a card can be destroyed between two frames.
engine::Routine UITile3DGameLevel::CardEntry(std::vector<engine::Handle<engine::GameObject>> row) {
    // The row laid out at once, each card's content is put over the first card, then slides home.
    if (auto* rect = engine::RectTransform::Of(goalContentRoot.Get())) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
    const engine::Vec3 first = row.front()->Position();
    const int n = static_cast<int>(row.size());
    std::vector<float> startX(row.size(), 0);
    // The card itself stays where the layout put it and only its first child is moved, so the
    // slide does not disturb the row.
    const auto content = [&row](size_t g) -> engine::GameObject* {
        engine::GameObject* card = row[g].Get();
        return card && card->ChildCount() > 0 ? card->GetChild(0) : nullptr;
    };
    for (size_t g = 0; g < row.size(); ++g) {
        // The content's world x is set to the first card's, then read back as a local x, which is
        // its offset from its own card. With unscaled cards at x 100, 220 and 340 and centred
        // contents, the start offsets are 0, -120 and -240.
        if (engine::GameObject* c = content(g)) {
            c->SetPosition({first.x, c->Position().y, c->Position().z});
            startX[g] = c->LocalPosition().x;
        }
    }
    const auto draw = [&](float t) {
        for (size_t g = 0; g < row.size(); ++g) {
            if (engine::GameObject* c = content(g)) {
                const engine::Vec3 p = c->LocalPosition();
                c->SetLocalPosition({GoalCardEntry::LocalXAt(t, static_cast<int>(g), n, startX[g]), p.y, p.z});
            }
        }
    };
    // Kept outside the lambda so that each card's flip starts once over all frames. If a slow
    // frame passes the flip times of two cards, the loop starts both in that frame.
    int flipped = 0;
    const auto flip = [&](float t) {
        for (; flipped < n && t >= GoalCardEntry::FlipAt(flipped, n); ++flipped) {
            if (engine::Animator* a = CardAnimator(row[static_cast<size_t>(flipped)].Get())) a->Play("FlipCard");
        }
    };
    // The loop stops when the last card's flip time is reached, so that flip never starts inside
    // it.
    for (float t = 0; t < GoalCardEntry::FlipAt(n - 1, n); t += engine::Time::DeltaTime()) {
        draw(t);
        flip(t);
        co_await engine::NextFrame{};
    }
    // Puts the contents at their positions for the end of the animation, whatever time the last
    // frame drew, and starts the flips still outstanding, the last card's among them.
    draw(GoalCardEntry::Seconds(n));
    flip(GoalCardEntry::FlipAt(n - 1, n));
}

// Rereads all goal counts from the controller and redraws the cards. An id without a living card
// is skipped. A card disappears when its count falls below 1, and comes back if the count rises
// again.
void UITile3DGameLevel::UpdateCard() {
    for (const auto& [id, count] : Controller()->GoalCards()) {
        auto it = cards_.find(id);
        if (it == cards_.end() || !it->second) continue;
        engine::GameObject* card = it->second.Get();
        if (engine::GameObject* num = card->FindChild("Content/Num/Label")) {
            if (auto* text = num->GetComponent<engine::Text>()) text->SetText(std::to_string(count));
        }
        card->SetActive(count >= 1);
    }
}

// The event's level and id are not needed, as UpdateCard reads the counts afresh.
void UITile3DGameLevel::OnLevelGoalCollect(int, std::string) { UpdateCard(); }

// --- Guides --------------------------------------------------------------------------------------------

screw::ScrewGuide* UITile3DGameLevel::Guide() const {
    engine::GameObject* g = guide_.Get();
    return g ? g->GetComponent<screw::ScrewGuide>() : nullptr;
}

void UITile3DGameLevel::TryShowGuide() {
    const int level = Controller()->Level();
    // Both keys default to true, meaning the guide is still to be shown. The rules guide belongs
    // to exactly kRulesGuideBoard and the props guide to any later level, so one opening shows at
    // most one of them.
    if (UPlayerPrefs::GetBool(kGuideRulesKey, true) && level == kRulesGuideBoard) {
        ShowRulesGuide();
    } else if (UPlayerPrefs::GetBool(kGuidePropsKey, true) && level > kRulesGuideBoard) {
        ShowPropsGuide();
    }
}

// Undoes both holds a guide sets, the paused clock and the blocked tiles. It hangs on the last
// step of each guide; without it the level would stay frozen.
void UITile3DGameLevel::EndGuide() {
    Tile3dController* c = Controller();
    c->SetPauseTime(0);
    c->SetClickable(true);
    isGuiding = false;
}

void UITile3DGameLevel::ShowRulesGuide() {
    // The first pile tile and the next two of its id, in pile order (a level checked at load has them).
    const std::vector<TileEntity*> pile = Controller()->ChessboradItems();
    std::vector<engine::Handle<TileEntity>> targets;
    for (TileEntity* tile : pile) {
        // For a pile with ids a, b, a, c, a the first, third and fifth tiles are taken. An empty
        // pile never enters the loop, so front() is not read.
        if (targets.size() < 3 && tile->Id == pile.front()->Id) targets.push_back(tile);
    }
    // Leaves before the key is cleared, so the guide remains due for a later opening.
    if (targets.size() < 3) return;
    UPlayerPrefs::SetBool(kGuideRulesKey, false);
    Tile3dController* c = Controller();
    // A long hold keeps the level's clock from running out while the player reads; EndGuide sets
    // it back to 0.
    c->SetPauseTime(999);
    c->SetClickable(false);
    isGuiding = true;
    screw::ScrewGuide* guide = screw::ScrewGuide::Create(gameObject());
    guide_ = guide->gameObject();
    LocalLanguage* texts = LocalLanguage::Instance();
    const int stepTexts[] = {95089, 95029, 95030};
    for (int i = 0; i < 3; ++i) {
        engine::Handle<TileEntity> target = targets[static_cast<size_t>(i)];
        // The circle's place is worked out now, while the guide is built. The tiles are not
        // clickable, so the step itself moves its tile to the slots; the handle makes it do
        // nothing if the tile is gone by then.
        guide->AddCircleStep(texts->Item(stepTexts[i]), GuidePointOfTile(target.Get()), 200, [target] {
            if (TileEntity* t = target.Get()) Tile3dController::Instance()->MoveToEliminate(t);
        });
    }
    guide->AddCircleStep(texts->Item(95090), {360, 640}, 0, {});
    // This is the first entry in the order of cards_. With no cards the step points at the
    // screen's centre.
    engine::GameObject* firstCard = cards_.empty() ? nullptr : cards_.begin()->second.Get();
    guide->AddCircleStep(texts->Item(95084), GuidePointOfPageObject(firstCard), 400, [this] { EndGuide(); });
    guide->StartGuide();
}

void UITile3DGameLevel::ShowPropsGuide() {
    TileApi& tile = TileApi::Current();
    // The gift comes before RefreshProps so that the buttons already show the new counts during
    // the guide, and the key is cleared right after, so the props are given once.
    for (int id : {kMagnet, kRevert, kShuffle, kFrozen}) tile.AddProp(id, kGuidePropGift);
    RefreshProps();
    UPlayerPrefs::SetBool(kGuidePropsKey, false);
    Tile3dController* c = Controller();
    c->SetPauseTime(999);
    c->SetClickable(false);
    isGuiding = true;
    screw::ScrewGuide* guide = screw::ScrewGuide::Create(gameObject());
    guide_ = guide->gameObject();
    LocalLanguage* texts = LocalLanguage::Instance();
    guide->AddCircleStep(texts->Item(95091), {360, 640}, 0, {});
    const std::pair<engine::GameObject*, int> steps[] = {{magnet.Get(), 95034}, {revert.Get(), 95033}, {shuffle.Get(), 95035}, {frozen.Get(), 95058}};
    for (auto [target, text] : steps) guide->AddCircleStep(texts->Item(text), GuidePointOfPageObject(target), 200, {});
    guide->AddCircleStep(texts->Item(95036), {360, 640}, 0, [this] { EndGuide(); });
    guide->StartGuide();
}

// --- Props ---------------------------------------------------------------------------------------------

void UITile3DGameLevel::RefreshProps() {
    const std::pair<engine::GameObject*, int> items[] = {{magnet.Get(), kMagnet}, {revert.Get(), kRevert}, {shuffle.Get(), kShuffle}, {frozen.Get(), kFrozen}};
    for (auto [node, id] : items) {
        const int n = TileApi::Current().PropCount(id);
        // A stock of 3 shows "3", and none shows "+", because a tap then offers the prop pack
        // instead of using the prop.
        if (engine::Text* text = CountText(node)) text->SetText(n > 0 ? std::to_string(n) : "+");
    }
}

void UITile3DGameLevel::OpenPropPack(int buyAddress) {
    // While the entrance may not be shown, tapping a prop that has run out does nothing.
    if (!TileApi::Current().CanShowEntrance()) return;
    ShopApi::Current().SetPurchaseSource(buyAddress, 0);
    OpenPage(kPropPackPage, {});
}

void UITile3DGameLevel::OnClickMagnet() {
    TileApi& tile = TileApi::Current();
    if (tile.PropCount(kMagnet) < 1) return OpenPropPack(kBuyMagnet);
    // Magnet() does the work and reports whether it could. The prop is spent only afterwards, so a
    // refused use costs nothing.
    if (!Controller()->Magnet()) return;
    if (tile.UseProp(kMagnet, 1)) AnalyticsApi::Current().PutTileHintConsume(kMagnet);
    Play(AudioName::Tile_Prop_magnet);
    RefreshProps();
}

void UITile3DGameLevel::OnClickRevert() {
    TileApi& tile = TileApi::Current();
    if (tile.PropCount(kRevert) < 1) return OpenPropPack(kBuyRevert);
    // Unlike the magnet, the revert is checked first and carried out after the prop is spent, as
    // the result of RevertOne is not looked at.
    if (!Controller()->CanUseRevert()) return;
    if (tile.UseProp(kRevert, 1)) AnalyticsApi::Current().PutTileHintConsume(kRevert);
    Play(AudioName::Tile3D_recall);
    Controller()->RevertOne();
    RefreshProps();
}

void UITile3DGameLevel::OnClickShuffle() {
    // Checked before the stock, so a player without shuffles is not sent to the prop pack when a
    // shuffle is impossible anyway.
    if (!Controller()->CanUseShuffle()) return;
    TileApi& tile = TileApi::Current();
    if (tile.PropCount(kShuffle) < 1) return OpenPropPack(kBuyShuffle);
    Play(AudioName::Tile3D_boomerang);
    // A shuffle that does not take place returns here, before the prop is spent.
    if (!Controller()->Shuffle()) return;
    if (tile.UseProp(kShuffle, 1)) AnalyticsApi::Current().PutTileHintConsume(kShuffle);
    RefreshProps();
}

void UITile3DGameLevel::OnClickFrozen() {
    // While the clock is already held, by an earlier freeze or otherwise, the tap is ignored and
    // no prop is spent.
    if (Controller()->GetPauseTime() > 0) return;
    TileApi& tile = TileApi::Current();
    if (tile.PropCount(kFrozen) < 1) return OpenPropPack(kBuyFrozen);
    if (tile.UseProp(kFrozen, 1)) AnalyticsApi::Current().PutTileHintConsume(kFrozen);
    Play(AudioName::Time_Freezer);
    Controller()->Frozen();
    ShowFrozen(0);
    RefreshProps();
}

void UITile3DGameLevel::ShowFrozen(float) {
    if (engine::GameObject* f = frozenAnimator.Get()) f->SetActive(true);
}

// Shows the balance less the given cost: 500 coins with a cost of 120 read 380. Before the player
// data exists the balance counts as 0.
void UITile3DGameLevel::OnGoldChanged(int32_t cost) {
    if (engine::Text* t = goldText.Get()) {
        const int coins = DataManager::Player ? DataManager::Player->GetBalance() : 0;
        t->SetText(std::to_string(coins - cost));
    }
}

// --- Play time and results ---------------------------------------------------------------------------

float UITile3DGameLevel::SavePlayTime() {
    // Returns the level's total so far, or 0 when the time is no longer to be saved. With 40
    // seconds stored and 25 since the start it stores 65; moving playBeginTime to now means a call
    // 10 seconds later stores 75, not 100.
    if (!needSavePlayTime) return 0;
    const double total = TileGameArchive::GetTileGamePlayTime() + (TimeUtils::ServerTime() - playBeginTime).TotalSeconds();
    TileGameArchive::SetTileGamePlayTime(total);
    playBeginTime = TimeUtils::ServerTime();
    return static_cast<float>(total);
}

// Restarts the span after a failure or the back button cleared the flag, so the time spent in the
// pop-up is not counted as play.
void UITile3DGameLevel::Continue() {
    needSavePlayTime = true;
    playBeginTime = TimeUtils::ServerTime();
}

void UITile3DGameLevel::OnLevelSuccess(int level) {
    ++Heard().success;
    Log::Info("Level " + std::to_string(level) + " Success!");
    // The win is counted above in any case, but the settlement and the result page follow only on
    // an active page.
    if (gameObject()->ActiveInHierarchy()) StartRoutine(Success());
}

engine::Routine UITile3DGameLevel::Success() {
    TileApi& tile = TileApi::Current();
    // Both values are read before SettleLevelWin advances the progress. Playing level 7 with 7 as
    // the furthest is a first clear; compared after the furthest has moved to 8, it would look
    // like a replay.
    const int playing = tile.PlayingLevelIndex();
    // A replayed level (below the furthest reached) gives no rewards.
    const bool firstClear = playing >= tile.MaxReachLevelIndex();
    // The owed heart cleared, the interstitial count and the interstitial when allowed, the progress
    // advanced.
    tile.SettleLevelWin();
    ActivitySceneManager::Instance()->UnloadSceneAsync(ActivitySceneName::Tile3d, {});
    // The archive's time is zeroed below for the next level, and a later close of this page must
    // not add the finished level's span to it.
    needSavePlayTime = false;
    // Summed here directly, because SavePlayTime returns 0 once the flag is cleared.
    const double playTime = TileGameArchive::GetTileGamePlayTime() + (TimeUtils::ServerTime() - playBeginTime).TotalSeconds();
    Log::Info("Level " + std::to_string(playing) + " cost:" + std::to_string(static_cast<int>(playTime)) + " second");
    // The report reads the play-on count, so it has to come before the counters are reset.
    AnalyticsApi::Current().PutTileLevelPass(0, static_cast<int>(playTime), TileGameArchive::GetPlayonTimes(), 0, -1, -1);
    TileGameArchive::SetPlayonTimes(0);
    TileGameArchive::SetCoinPlayonTimes(0);
    TileGameArchive::SetTileGamePlayTime(0);
    OpenPage(kSuccessPage, nlohmann::json{{"level", playing}, {"firstClear", firstClear}});
    // When there is no success page, OpenPage only logs, so the start page is opened to give the
    // player a way on.
    if (!PageFactory::HasPage(kSuccessPage)) {
        PageManager::Instance()->OpenUI(kStartPage, TileGameStartParams(OpenReason::LevelPass, playing, 0));
    }
    co_return;
}

void UITile3DGameLevel::OnLevelFailed(int) {
    ++Heard().failed;
    TileApi& tile = TileApi::Current();
    if (TileGameManager::Instance()->NeedRollBack()) tile.LevelFail();
    // Taken before the archive is zeroed, as the total is still needed for the log and the pop-up.
    const float playTime = SavePlayTime();
    TileGameArchive::SetTileGamePlayTime(0);
    // The failure stored the level's time: a close of the page after a give-up must not write it back.
    needSavePlayTime = false;
    Log::Error("Level " + std::to_string(tile.PlayingLevelIndex()) + " Failed! Cost:" + std::to_string(static_cast<int>(playTime)));
    // Tells the pop-up why the level was lost: no time left means the clock ran out, while a
    // failure with, say, 40 seconds left is passed as kTile3DMode.
    const int mode = Controller()->RemainTime() <= 0.001f ? kTile3DTimeupMode : kTile3DMode;
    // The failure pop-up holds the clock until its continue releases it.
    Controller()->SetPauseTime(999);
    UPlayerPrefs::SetInt("TileGameInterCount", UPlayerPrefs::GetInt("TileGameInterCount", 0) + 1);
    OpenPage(kSlotFullPage, nlohmann::json{{"mode", mode},
                                           {"replayCount", TileGameArchive::GetPlayonTimes()},
                                           {"playTime", playTime},
                                           {"leftTile", Controller()->GetRemainItemCount()}});
}

void UITile3DGameLevel::OnBack() {
    Play(AudioName::Tile_Click);
    // Stores the time up to this tap. With the flag then cleared, a following close adds nothing,
    // and Continue starts a new span if the player stays.
    SavePlayTime();
    needSavePlayTime = false;
    if (PageFactory::HasPage(kSlotFullPage)) {
        OpenPage(kSlotFullPage, nlohmann::json{{"mode", kGoBack3DMode}});
        return;
    }
    // Without the leave confirmation the level is left at once: its owed heart is spent.
    TileApi::Current().SpendOwedHeart();
    ActivitySceneManager::Instance()->UnloadSceneAsync(ActivitySceneName::Tile3d, {});
    PageManager::Instance()->OpenUI(kStartPage, TileGameStartParams(OpenReason::Normal, TileApi::Current().PlayingLevelIndex(), 0));
}

void UITile3DGameLevel::OpenPage(const std::string& page, PageParam param) {
    // The request is recorded before the page is looked up, so the record holds it even if nothing
    // opens. The parameter must be turned into JSON here, ahead of the move into OpenUI.
    Heard().lastPage = page;
    Heard().lastParam = param.ToJson();
    if (!PageFactory::HasPage(page)) {
        engine::Debug::LogWarning("Tile3D: " + page + " is not part of the game; the result stays on the page");
        return;
    }
    PageManager::Instance()->OpenUI(page, std::move(param));
}

}  // namespace lexora::tile3d
