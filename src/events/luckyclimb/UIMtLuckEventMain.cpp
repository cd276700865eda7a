/*
 * Runs one climb on screen: it loads the stored climb, builds the reward bar, cards, background
 * and level column from it, and plays the picks. A tap on a card changes and saves gameStateCache
 * first and then starts a reward or stone animation; the reward animation ends in levelUp, and
 * from there in the scroll to the next level or in finish. The field showingReward marks what is
 * pending: {0, 0} for nothing, id -1 for a stone, otherwise the reward on its way to the bar. On
 * opening, playEnterAnimation reads that mark and replays the pending step. The routines hold
 * input locks and raise animating, which the card and button handlers test before they act.
 */
#include "events/luckyclimb/UIMtLuckEventMain.h"

#include <algorithm>

#include "app/core/EventDispatcher.h"
#include "app/core/Log.h"
#include "data/archive/DataManager.h"
#include "data/archive/PlayerData.h"
#include "data/sqlite/SQLite3Operate.h"
#include "engine/Debug.h"
#include "engine/assets/Template.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "events/luckyclimb/MtLuckEventManager.h"
#include "events/luckyclimb/MtLuckUi.h"
#include "ui/framework/pages/InputLockManager.h"
#include "ui/framework/pages/PageManager.h"

namespace lexora {

namespace {

using luckyclimb::ui::Bind;
using luckyclimb::ui::Open;
using luckyclimb::ui::Shown;

using M = MtLuckEventManager;
using luckyclimb::CardItem;
using luckyclimb::CardType;
using luckyclimb::MtLuckRewardItem;
using luckyclimb::ProgressNodeState;
using luckyclimb::RewardData;

DataManager& Archive() { return *DataManager::Instance(); }

// A node without a rect counts as height 0, so the layout sums below still work when a section is
// not set.
float HeightOf(const engine::GameObject* node) {
    const engine::RectTransform* r = engine::RectTransform::Of(node);
    return r ? r->GetRect().height : 0;
}

void SetSize(engine::GameObject* node, float w, float h) {
    if (engine::RectTransform* r = engine::RectTransform::Of(node)) {
        r->SetSizeWithCurrentAnchors(engine::Axis::Horizontal, w);
        r->SetSizeWithCurrentAnchors(engine::Axis::Vertical, h);
    }
}

void SetLocalY(engine::GameObject* node, float y) {
    if (!node) return;
    engine::Vec3 p = node->LocalPosition();
    node->SetLocalPosition({p.x, y, p.z});
}

// The anchored vertical position (the column's content and the level marker stand on the column's
// bottom edge).
void SetAnchoredY(engine::GameObject* node, float y) {
    if (engine::RectTransform* r = engine::RectTransform::Of(node)) r->SetAnchoredPosition({r->AnchoredPosition().x, y});
}

// Counts a running animation for as long as it lives (a stopped routine counts down too).
struct Running {
    // The counter is held by reference, so it has to outlive the routine that owns this object.
    explicit Running(int& n) : count(n) { ++count; }
    ~Running() { --count; }
    // A copy would count down a second time for one count up, and the handlers would then take
    // taps during an animation.
    Running(const Running&) = delete;
    Running& operator=(const Running&) = delete;
    int& count;
};

}  // namespace

// Gives the marker's height in the window and the content's offset. Say nodes were 100 high, the
// window 500 and maxLevel 21, so total is 2000. Level 2 has its centre at 150, below half the
// window: marker 150, content 0. Level 10 has 950: the marker stays at 250 and the content moves
// to -700. Level 20 has 1950, near the top: the content stops at -1500 and the marker climbs to
// 450.
UIMtLuckEventMain::TargetPos UIMtLuckEventMain::getTargetPos(int level, float h, int maxLevel) {
    const float c = (level - 1) * kNodeHeight + kNodeHeight / 2;
    const float half = h / 2;
    const float total = (maxLevel - 1) * kNodeHeight;
    if (c < half) return {c, 0};
    if (c > half && c < total - half) return {half, -(c - half)};
    return {c - (total - h), -(total - h)};
}

void UIMtLuckEventMain::OnAwake() {
    PageBase::OnAwake();
    Bind(giveupButton, this, [this] { onClickGiveUp(); });
    Bind(continueButton, this, [this] { onClickContinue(); });
    // The close button and the exit-with-reward button share one path; onClickExit decides from
    // the climb's state what the confirm page asks.
    Bind(closeButton, this, [this] { onClickExit(); });
    Bind(exitWithRewardButton, this, [this] { onClickExit(); });
}

void UIMtLuckEventMain::RegisterEvents() {
    EventDispatcher::AddEventListener(EventKey::E_MtLuckEventNextLevel, this, &UIMtLuckEventMain::OnNextLevel);
    // The event's flag becomes finish's isSuccess, so whoever sends the event ends the climb the
    // same way as the page itself does.
    EventDispatcher::AddEventListener(EventKey::E_MtLuckEventFinish, this, &UIMtLuckEventMain::finish);
}

void UIMtLuckEventMain::UnregisterEvents() {
    EventDispatcher::RemoveEventListener(EventKey::E_MtLuckEventNextLevel, this, &UIMtLuckEventMain::OnNextLevel);
    EventDispatcher::RemoveEventListener(EventKey::E_MtLuckEventFinish, this, &UIMtLuckEventMain::finish);
}

// Plays the scroll without raising the level: the routine reads gameStateCache.level as the level
// to arrive at, so that has to be set beforehand.
void UIMtLuckEventMain::OnNextLevel() { startAnim(scrollToNextLevel()); }

void UIMtLuckEventMain::OnBeginOpen(bool pIsBack) {
    PageBase::OnBeginOpen(pIsBack);
    engine::Debug::Log("MtLuckEvent open");
    const auto* p = pageParam.As<UIMtLuckEventMainParam>();
    // Opening without a parameter, or with one of another type, leaves this empty, and levelUp
    // then pays with PayType::None.
    mParam = p ? std::optional<UIMtLuckEventMainParam>(*p) : std::nullopt;
    M& m = *M::Instance();
    try {
        // Throwing here sends a missing climb down the same path as one that fails to load.
        if (!m.CheckHasGameStateCache()) throw std::runtime_error("no climb is stored");
        gameStateCache = m.LoadGameStateCache();
    } catch (const std::exception& e) {
        // Nothing to play: back to the start page, which deals a climb.
        Log::Error(std::string("UIMtLuckEventMain: ") + e.what());
        Close();
        Open("UIMtLuckEventStart");
        return;
    }
    initUI();
}

void UIMtLuckEventMain::OnClosed() {
    // The animations stop with the page; their input locks go with them. The climb was stored before
    // each animation, so the next opening replays what was pending.
    StopAllRoutines();
    PageBase::OnClosed();
}

void UIMtLuckEventMain::save() { M::Instance()->SaveGameState(gameStateCache); }

void UIMtLuckEventMain::startAnim(engine::Routine routine) { StartRoutine(std::move(routine)); }

// --- Building ---------------------------------------------------------------------------------------------

void UIMtLuckEventMain::initUI() {
    // This also runs on a page already built, when levelUp takes back an unpaid level; without
    // clearing, the old slots would stay beside the new ones.
    clearRewardCache();
    // The bar as the climb stored it, less the reward whose animation is pending (the replay adds it).
    std::vector<RewardData> bar;
    for (const auto& [id, count] : gameStateCache.rewardDatas) {
        // With 7 of an item stored and 3 of them pending, the bar opens with 4 and the replay adds
        // 3. If all 3 of 3 are pending, the item gets no slot and the replay creates it. A pending
        // stone has id -1, so it takes nothing off a reward's count.
        const int shown = count - (id == gameStateCache.showingReward.Id ? gameStateCache.showingReward.Count : 0);
        if (shown > 0) bar.push_back({id, shown});
    }
    refreshRewardScroll(static_cast<int>(bar.size()));
    for (const RewardData& r : bar) {
        engine::GameObject* slot = newRewardSlot();
        if (!slot) break;
        slot->SetName(std::to_string(r.Id));
        if (MtLuckRewardItem* t = rewardItemTemplate.Get()) {
            MtLuckRewardItem* view = engine::Instantiate(t, slot);
            view->gameObject()->SetActive(true);
            view->gameObject()->SetLocalPosition({0, 0, 0});
            view->SetData(r);
            rewardItems.emplace_back(view);
        }
    }
    for (size_t i = 0; i < cardItems.size(); ++i) {
        if (CardItem* card = cardItems[i].Get()) {
            // The index given by Init is what the climb stores as stoneIndex or rewardIndex, so
            // the order of cardItems has to stay the same between openings for a replay to find
            // the same card.
            card->SetClickCallback([this](CardItem* c) { drawCardCallBack(c); });
            card->Init(static_cast<int>(i));
            card->Reset();
        }
    }
    presetBackground();
    refreshCards();
    initProgressNodes();
    // Has to come last: it may turn or hide cards, and refreshCards would reset them again.
    playEnterAnimation();
}

engine::GameObject* UIMtLuckEventMain::newRewardSlot() {
    engine::ScrollRect* scroll = rewardsScrollView.Get();
    engine::GameObject* root = rewardItemRoot.Get();
    // Null tells the callers that the bar cannot take a slot; initUI then stops filling it, and
    // the reward animation plays without a target to fly to.
    if (!scroll || !scroll->content.Get() || !root) return nullptr;
    engine::GameObject* slot = engine::Instantiate(root, scroll->content->gameObject());
    slot->SetActive(true);
    return slot;
}

void UIMtLuckEventMain::refreshRewardScroll(int n) {
    engine::ScrollRect* scroll = rewardsScrollView.Get();
    engine::RectTransform* content = scroll ? scroll->content.Get() : nullptr;
    if (!content) return;
    float spacing = 0, left = 0, right = 0;
    if (auto* layout = content->GetComponent<engine::HorizontalLayoutGroup>()) {
        spacing = layout->spacing;
        left = static_cast<float>(layout->padding.left);
        right = static_cast<float>(layout->padding.right);
    }
    // n slots have n - 1 gaps, hence the one spacing taken off. With slots 150 wide, spacing 10
    // and 20 of padding on each side, three slots would need 160 * 3 - 10 + 40 = 510.
    content->SetSizeWithCurrentAnchors(engine::Axis::Horizontal, (kRewardSlotWidth + spacing) * n - spacing + left + right);
}

void UIMtLuckEventMain::clearRewardCache() {
    rewardItems.clear();
    engine::ScrollRect* scroll = rewardsScrollView.Get();
    if (!scroll || !scroll->content.Get()) return;
    // Destroyed at once and not at a later point, because initUI adds new slots to the same
    // content right afterwards.
    for (engine::GameObject* child : scroll->content->gameObject()->Children()) engine::DestroyImmediate(child);
}

void UIMtLuckEventMain::setSprite(int level, engine::GameObject* section) {
    if (!section) return;
    const int stage = M::GetCurStage(level);
    const bool jackpot = M::IsStage(level);
    const auto& sprites = jackpot ? mapEndSprites : mapMiddleSprites;
    // A stage without a sprite keeps the section's present picture; the size below is still set,
    // since the placing of the sections depends on it.
    if (auto* image = section->GetComponent<engine::Image>(); image && stage >= 0 && stage < static_cast<int>(sprites.size())) {
        image->SetSprite(sprites[static_cast<size_t>(stage)]);
    }
    SetSize(section, kSectionWidth, jackpot ? kJackpotSectionHeight : kSectionHeight);
}

// Lays the sections out at rest: part1 shows the current level and the section above it waits out
// of view for the next scroll. At the summit the final section stands alone, one level below it
// the final section waits above part1, and on lower levels part2 does.
void UIMtLuckEventMain::presetBackground() {
    const int level = gameStateCache.level;
    const int max = M::Instance()->MaxLevel();
    engine::GameObject *p1 = part1.Get(), *p2 = part2.Get(), *top = finalPart.Get();
    if (level > max) return;
    const auto placeFinal = [&](float y) {
        Shown(top, true);
        SetSize(top, kSectionWidth, kFinalSectionHeight);
        if (top) top->SetLocalPosition({0, y, 0});
        if (top) {
            if (auto* image = top->GetComponent<engine::Image>(); image && finalSprite) image->SetSprite(finalSprite);
        }
    };
    if (level == max) {
        Shown(p1, false);
        Shown(p2, false);
        placeFinal(0);
        return;
    }
    Shown(p1, true);
    // Sets the size as well as the picture, so it has to run before HeightOf(p1) is used to place
    // the section above.
    setSprite(level, p1);
    if (p1) p1->SetLocalPosition({0, 0, 0});
    if (level == max - 1) {
        Shown(p2, false);
        placeFinal((HeightOf(p1) + kFinalSectionHeight) / 2);
        return;
    }
    Shown(top, false);
    Shown(p2, true);
    setSprite(level + 1, p2);
    // Half of both heights, centre to centre, makes the edges meet: with heights 1000 and 1400 the
    // upper one sits at 1200, and its lower edge at 500 is the upper edge of the other.
    if (p2) p2->SetLocalPosition({0, (HeightOf(p1) + HeightOf(p2)) / 2, 0});
}

void UIMtLuckEventMain::refreshCards() {
    for (const auto& h : cardItems) {
        if (CardItem* card = h.Get()) {
            card->Reset();
            // All cards share the look of the current deal, so after a level-up curLotteryResult
            // has to be replaced before this runs.
            card->SetGoldenCard(gameStateCache.curLotteryResult.IsGolden);
        }
    }
    Shown(shadow.Get(), false);
}

void UIMtLuckEventMain::initProgressNodes() {
    engine::ScrollRect* scroll = progress.Get();
    engine::RectTransform* content = scroll ? scroll->content.Get() : nullptr;
    luckyclimb::MtLuckProgressNode* node = progressNodeTemplate.Get();
    for (auto& n : progressNodes) {
        if (n.Get()) engine::DestroyImmediate(n->gameObject());
    }
    progressNodes.clear();
    if (!content || !node) return;
    const int max = M::Instance()->MaxLevel();
    const int level = gameStateCache.level;
    content->SetSizeWithCurrentAnchors(engine::Axis::Vertical, (max - 1) * kNodeHeight);
    // The summit gets no node: with max 10 there are nodes for levels 1 to 9, which is why the
    // content is (max - 1) nodes high.
    for (int l = 1; l < max; ++l) {
        luckyclimb::MtLuckProgressNode* made = engine::Instantiate(node, content->gameObject());
        made->gameObject()->SetActive(true);
        // Putting each new node first leaves the highest level as the first child and level 1 as
        // the last. The height on screen comes from SetAnchoredY, not from this order.
        made->gameObject()->SetAsFirstSibling();
        made->gameObject()->SetName("Node" + std::to_string(l));
        SetAnchoredY(made->gameObject(), (l - 1) * kNodeHeight + kNodeHeight / 2);
        made->SetData(l, l < level ? ProgressNodeState::Finished : l == level ? ProgressNodeState::InProgressing : ProgressNodeState::UnReach);
        progressNodes.emplace_back(made);
    }
    // The same calculation gives the end point of scrollToNextLevel, so a reopened page stands
    // where the animation would have left it.
    const TargetPos at = getTargetPos(level, HeightOf(scroll->gameObject()), max);
    SetAnchoredY(progressArrow.Get(), at.marker);
    SetAnchoredY(content->gameObject(), at.content);
}

void UIMtLuckEventMain::playEnterAnimation() {
    const luckyclimb::MtLuckEventGameState& s = gameStateCache;
    // Nothing is pending, so the cards stay face down for a pick.
    if (s.showingReward == RewardData{0, 0}) return;
    const bool summit = s.level == M::Instance()->MaxLevel();
    if (engine::GameObject* head = uiHead.Get()) {
        if (engine::GameObject* at = (summit ? finalPos : normalPos).Get()) head->SetPosition(at->Position());
    }
    const auto cardAt = [this](int index) -> engine::Handle<CardItem> {
        // An index of -1, meaning no card picked, gives an empty handle, and the callers then skip
        // that card's replay.
        if (index < 0 || index >= static_cast<int>(cardItems.size())) return {};
        return cardItems[static_cast<size_t>(index)];
    };
    if (s.curLotteryResult.IsStone) {
        engine::Handle<CardItem> stone = cardAt(s.stoneIndex);
        if (stone.Get()) stone->SetStone();
        // The stone still blocks the climb: it is played again and ends on the overlay, where the
        // player continues or gives up.
        if (!s.curLotteryResult.StoneClear) {
            if (s.showingReward.Id == -1 && stone.Get()) startAnim(drawStoneAnimation(stone));
            return;
        }
        if (stone.Get()) {
            stone->gameObject()->SetActive(false);
            stone->Hide();
        }
        // The stone has been paid off but no new card was picked, so the player chooses among the
        // remaining cards. With any other id, a reward was picked after the stone and is replayed
        // below.
        if (s.showingReward.Id == -1) return;
    }
    if (engine::Handle<CardItem> card = cardAt(s.rewardIndex); card.Get()) startAnim(drawRewardAnimation(card, s.curLotteryResult));
}

// --- Playing ----------------------------------------------------------------------------------------------

void UIMtLuckEventMain::drawCardCallBack(CardItem* card) {
    InputLockGuard lock;
    luckyclimb::MtLuckEventGameState& s = gameStateCache;
    // A pick is open in two cases: nothing is pending, or the pending entry is a stone that has
    // been cleared. While a reward is on its way to the bar, neither holds.
    const bool picking = s.showingReward == RewardData{0, 0} || (s.showingReward.Id == -1 && s.curLotteryResult.StoneClear);
    if (!card || animating > 0 || !picking || card->cardType != CardType::None) return;
    // The deal was fixed before the tap, so the card chosen decides where the result appears, not
    // what it is. On a stone level the first pick shows the stone, and the pick after it is
    // cleared shows the target reward.
    if (!s.curLotteryResult.IsStone || s.curLotteryResult.StoneClear) {
        // Credited and stored before the animation: a reopened page replays it without a second credit.
        const RewardData won = s.curLotteryResult.TargetReward;
        s.rewardDatas.Add(won.Id, won.Count);
        s.showingReward = won;
        s.rewardIndex = card->Index;
        save();
        startAnim(drawRewardAnimation(engine::Handle<CardItem>(card), s.curLotteryResult));
        return;
    }
    // The id -1 marks the stone as pending; nothing is added to rewardDatas. The mark stays after
    // the stone is cleared, until the next pick replaces it.
    s.showingReward = {-1, 1};
    s.stoneIndex = card->Index;
    save();
    card->SetStone();
    startAnim(drawStoneAnimation(engine::Handle<CardItem>(card)));
}

MtLuckRewardItem* UIMtLuckEventMain::findRewardView(int id) const {
    MtLuckRewardItem* found = nullptr;
    for (const auto& v : rewardItems) {
        if (v.Get() && v->RewardId() == id) found = v.Get();
    }
    return found;
}

void UIMtLuckEventMain::scrollBarTo(float target, float seconds) {
    engine::ScrollRect* scroll = rewardsScrollView.Get();
    if (!scroll) return;
    engine::Handle<engine::ScrollRect> h(scroll);
    // Besides plain jumps this covers successAnimation, whose duration is 0 or negative for a bar
    // of five items or fewer.
    if (seconds <= 0) {
        scroll->SetHorizontalNormalizedPosition(target);
        return;
    }
    engine::Tweens::To([h]() -> float { return h.Get() ? h->horizontalNormalizedPosition() : 0.f; },
                       [h](float v) {
                           if (h.Get()) h->SetHorizontalNormalizedPosition(v);
                       },
                       target, seconds)
        .SetTarget(scroll);
}

void UIMtLuckEventMain::scrollToRightPos(int id) {
    engine::ScrollRect* scroll = rewardsScrollView.Get();
    MtLuckRewardItem* view = findRewardView(id);
    if (!scroll || !scroll->content.Get()) return;
    // A reward new to the bar has no view in rewardItems yet. Its slot was appended last, so the
    // bar goes to its right end.
    if (!view || !view->gameObject()->Parent()) {
        scrollBarTo(1, 0.3f);
        return;
    }
    const float x = view->gameObject()->Parent()->LocalPosition().x;
    const engine::RectTransform* own = engine::RectTransform::Of(scroll->gameObject());
    const float visible = own ? own->GetRect().width : 0;
    const float range = scroll->content->GetRect().width - visible;
    // The content fits in the window, so there is nothing to scroll, and the division below would
    // be by zero or nearly so.
    if (range <= 1) return;
    // Leaves 200 to the left of the slot. With content 1400 and window 600, range is 800: x = 500
    // gives 0.375, x = 100 gives a negative value and so 0. x = 1300 gives 1.375, so the
    // right-hand margin is used instead: (1300 + 200 - 600) / 800 = 1.125, held to 1.
    const float p = (x - 200) / range;
    float target = p;
    if (p < 0) target = 0;
    if (p > 1) target = std::clamp((x + 200 - visible) / range, 0.f, 1.f);
    scrollBarTo(target, 0.3f);
}

// Both arguments are copies because the routine runs on after its caller has returned, and levelUp
// replaces curLotteryResult. Objects may go away during a wait, so handles are tested again after
// each one.
engine::Routine UIMtLuckEventMain::drawRewardAnimation(engine::Handle<CardItem> card, luckyclimb::LotteryRewardData result) {
    // Held in optionals so that both can be released before the routine ends, ahead of the
    // level-up.
    std::optional<InputLockGuard> lock(std::in_place);
    std::optional<Running> running(std::in_place, animating);
    if (!card.Get()) co_return;
    const RewardData target = result.TargetReward;
    card->SetData(target, CardType::Target);
    // The picked card shows TargetReward, so the others are dealt from index 1 on. A card that
    // already has a type is skipped and uses up no entry.
    size_t k = 1;
    std::vector<engine::Handle<CardItem>> others;
    for (const auto& h : cardItems) {
        CardItem* other = h.Get();
        if (!other || other == card.Get()) continue;
        if (other->cardType == CardType::None) {
            if (k < result.AllRewards.size()) other->SetData(result.AllRewards[k], CardType::Other);
            ++k;
            others.push_back(h);
        }
    }
    engine::Handle<MtLuckRewardItem> fly;
    if (MtLuckRewardItem* t = rewardItemTemplate.Get(); t && animRoot.Get()) {
        fly = engine::Handle<MtLuckRewardItem>(engine::Instantiate(t, animRoot.Get()));
        fly->SetData(target);
        fly->gameObject()->SetActive(false);
    }
    engine::Handle<MtLuckRewardItem> dest(findRewardView(target.Id));
    // The slot for a new item is made now, because the flying icon needs its position as a target
    // before it has anything to show.
    engine::Handle<engine::GameObject> slot(dest.Get() ? dest->gameObject()->Parent() : newRewardSlot());
    const bool emptySlot = !dest.Get();
    // The won item was already credited, so the size includes the new slot.
    refreshRewardScroll(static_cast<int>(gameStateCache.rewardDatas.size()));

    card->Flip(true);
    co_await engine::WaitSeconds(0.5f);
    for (const auto& h : others) {
        if (h.Get()) h->Flip(false);
    }
    // Started a second and a half before the icon flies, so the bar is at rest when the slot's
    // position is read as the target.
    scrollToRightPos(target.Id);
    co_await engine::WaitSeconds(1.0f);
    for (const auto& h : others) {
        if (h.Get()) h->Hide();
    }
    if (card.Get()) {
        if (engine::GameObject* centre = cardCentre.Get()) card->gameObject()->SetParent(centre, true);
        engine::Tweens::LocalMove(card->gameObject(), {0, 0, 0}, 0.5f);
    }
    co_await engine::WaitSeconds(0.5f);
    if (card.Get()) {
        // The start point is taken before the reward is hidden and the card leaves; a card without
        // its own reward view starts the icon from its own position.
        engine::Vec3 from = card->gameObject()->Position();
        if (MtLuckRewardItem* own = card->RewardItem.Get()) from = own->gameObject()->Position();
        card->HideReward();
        if (fly.Get()) {
            fly->gameObject()->SetActive(true);
            fly->gameObject()->SetPosition(from);
            if (slot.Get()) engine::Tweens::Move(fly->gameObject(), slot->Position(), 0.5f);
        }
        card->Hide();
    }
    // Slightly longer than the flight of 0.5 seconds, so the icon has arrived before it is moved
    // into the slot or destroyed.
    co_await engine::WaitSeconds(0.6f);
    // For a new item the flying icon itself becomes the bar's view. Its tween is stopped first, or
    // it could go on moving the icon inside its new parent. For a known item the icon goes away
    // and the existing view takes the count that initUI or the earlier bar left out.
    if (emptySlot && slot.Get() && fly.Get()) {
        engine::Tweens::Kill(fly->gameObject());
        slot->SetName(std::to_string(target.Id));
        fly->gameObject()->SetParent(slot.Get(), false);
        fly->gameObject()->SetLocalPosition({0, 0, 0});
        rewardItems.push_back(fly);
    } else {
        if (fly.Get()) engine::Destroy(fly->gameObject());
        if (dest.Get()) dest->AddCount(target.Count);
    }
    // Released before levelUp, which may rebuild the page, and before the next routine, which
    // takes its own lock and count.
    lock.reset();
    running.reset();
    if (levelUp()) {
        // levelUp returns false both on the last level and when the climb was not paid. The level
        // test separates them: unpaid on level 1 of 10 stays on the page, level 10 of 10 finishes.
        startAnim(scrollToNextLevel());
    } else if (gameStateCache.level >= std::min<int>(M::Instance()->MaxLevel(), static_cast<int>(gameStateCache.lotteryResults.size()))) {
        finish(true);
    }
}

engine::Routine UIMtLuckEventMain::drawStoneAnimation(engine::Handle<CardItem> card) {
    InputLockGuard lock;
    Running running(animating);
    if (!card.Get()) co_return;
    card->Flip(false);
    co_await engine::WaitSeconds(0.5f);
    if (card.Get()) {
        if (engine::GameObject* centre = cardCentre.Get()) card->gameObject()->SetParent(centre, true);
        engine::Tweens::LocalMove(card->gameObject(), {0, 0, 0}, 0.5f);
    }
    co_await engine::WaitSeconds(0.5f);
    if (card.Get()) showStoneOverlay(card.Get());
}

void UIMtLuckEventMain::showStoneOverlay(CardItem* card) {
    engine::GameObject* overlay = shadow.Get();
    Shown(overlay, true);
    int cost = 0;
    try {
        // If the price cannot be read the overlay shows 0, but that gives no free continue:
        // onClickContinue asks for the price again and stops when it fails.
        cost = M::Instance()->ContinueCostCoin(gameStateCache.failTimes);
    } catch (const std::exception& e) {
        Log::Error(std::string("UIMtLuckEventMain: ") + e.what());
    }
    if (engine::Text* t = continueCostText.Get()) t->SetText(std::to_string(cost));
    if (overlay && card) {
        // The move to the centre may still be running; it has to stop before the card changes
        // parent, or it would go on writing positions over the ones set here.
        engine::Tweens::Kill(card->gameObject());
        card->gameObject()->SetParent(overlay, false);
        card->gameObject()->SetLocalPosition({0, 0, 0});
        card->gameObject()->SetLocalRotation(engine::Quat::Identity());
        card->gameObject()->SetLocalScale({1, 1, 1});
    }
}

bool UIMtLuckEventMain::levelUp() {
    M& m = *M::Instance();
    luckyclimb::MtLuckEventGameState& s = gameStateCache;
    // The smaller of the configured height and the stored deal keeps the index into lotteryResults
    // in range, even when the stored climb has fewer levels than the configuration.
    const int max = std::min<int>(m.MaxLevel(), static_cast<int>(s.lotteryResults.size()));
    if (s.level >= max) return false;
    // Lives until the function returns, so the payment and the new level are stored together.
    SQLite3Batch batch(Archive().LocalSQLite3Operate.get());
    if (!s.isStart) {
        const luckyclimb::PayType pay = mParam ? mParam->payType : luckyclimb::PayType::None;
        bool paid = false;
        try {
            paid = m.PayAndStart(s, pay);
        } catch (const std::exception& e) {
            Log::Error(std::string("UIMtLuckEventMain: the climb could not be paid: ") + e.what());
        }
        if (!paid) {
            // Not paid (the shop is open): the level's reward is taken back and the level is played
            // again, the climb not started.
            const RewardData won = s.showingReward;
            // Undoes the credit made at the pick: 7 less 3 leaves 4. When nothing is left the
            // entry is erased and not set to 0, because the bar's width is computed from the
            // number of entries.
            const int left = s.rewardDatas.Get(won.Id) - won.Count;
            auto& entries = s.rewardDatas.entries;
            if (left > 0) {
                s.rewardDatas.Set(won.Id, left);
            } else {
                entries.erase(std::remove_if(entries.begin(), entries.end(), [&](const auto& e) { return e.first == won.Id; }), entries.end());
            }
            // Cleared before initUI, which would otherwise subtract the reward a second time and
            // replay its animation.
            s.showingReward = {0, 0};
            s.rewardIndex = -1;
            save();
            initUI();
            return false;
        }
    }
    ++s.level;
    // Levels count from 1 and the list from 0: level 4 reads index 3. The marks below are cleared
    // in the same save, so a reopened page does not replay the last level's cards on the new one.
    s.curLotteryResult = s.lotteryResults[static_cast<size_t>(s.level - 1)];
    s.stoneIndex = -1;
    s.rewardIndex = -1;
    s.showingReward = {0, 0};
    save();
    return true;
}

engine::Routine UIMtLuckEventMain::scrollToNextLevel() {
    InputLockGuard lock;
    Running running(animating);
    // levelUp has already raised the level, so this is the level being scrolled to, while part1
    // still shows the one left behind.
    const int level = gameStateCache.level;
    const int max = M::Instance()->MaxLevel();
    const bool summit = level >= max;
    engine::ScrollRect* scroll = progress.Get();
    const TargetPos at = getTargetPos(level, scroll ? HeightOf(scroll->gameObject()) : 0, max);
    for (const auto& n : progressNodes) {
        if (n.Get() && n->Level < level) n->SetState(ProgressNodeState::Finished);
    }
    engine::Handle<engine::GameObject> current = part1, next = summit ? finalPart : part2;
    // The distance between the centres of two touching sections. The next one starts at H and
    // moves to 0 while the current one moves from 0 to -H, so they travel together without a gap.
    const float H = (HeightOf(current.Get()) + HeightOf(next.Get())) / 2;
    SetLocalY(next.Get(), H);
    co_await engine::WaitSeconds(0.3f);
    if (engine::GameObject* head = uiHead.Get()) engine::Tweens::Scale(head, 0.f, 0.5f);
    co_await engine::WaitSeconds(0.5f);
    if (engine::GameObject* arrow = progressArrow.Get()) {
        if (auto* r = engine::RectTransform::Of(arrow)) engine::Tweens::AnchorPos(r, {r->AnchoredPosition().x, at.marker}, 0.5f);
    }
    if (scroll && scroll->content.Get()) {
        engine::RectTransform* c = scroll->content.Get();
        engine::Tweens::AnchorPos(c, {c->AnchoredPosition().x, at.content}, 0.5f);
    }
    if (engine::GameObject* head = uiHead.Get()) {
        // The shrinking tween is ended and the scale forced to 0, so the head changes place
        // unseen; it grows again once the sections have stopped.
        engine::Tweens::Kill(head);
        head->SetLocalScale({0, 0, 0});
        if (engine::GameObject* pos = (summit ? finalPos : normalPos).Get()) head->SetPosition(pos->Position());
    }
    if (current.Get()) engine::Tweens::LocalMoveY(current.Get(), -H, 0.5f);
    if (next.Get()) engine::Tweens::LocalMoveY(next.Get(), 0, 0.5f);
    co_await engine::WaitSeconds(0.5f);
    for (const auto& n : progressNodes) {
        if (n.Get() && n->Level == level) n->SetState(ProgressNodeState::InProgressing);
    }
    if (engine::GameObject* head = uiHead.Get()) engine::Tweens::Scale(head, 1.f, 0.5f);
    co_await engine::WaitSeconds(0.5f);
    if (summit) co_await engine::WaitSeconds(0.3f);
    // part2 is now the section in view. Exchanging the handles makes it part1, which
    // presetBackground places at 0, so nothing jumps. At the summit the final section is in view
    // and no exchange is needed.
    if (!summit) std::swap(part1, part2);
    refreshCards();
    presetBackground();
}

void UIMtLuckEventMain::onClickContinue() {
    luckyclimb::MtLuckEventGameState& s = gameStateCache;
    // Acts only while an uncleared stone is pending, so a second tap after paying does not charge
    // again.
    if (animating > 0 || !s.curLotteryResult.IsStone || s.curLotteryResult.StoneClear || s.showingReward.Id != -1) return;
    int cost = 0;
    try {
        cost = M::Instance()->ContinueCostCoin(s.failTimes);
    } catch (const std::exception& e) {
        Log::Error(std::string("UIMtLuckEventMain: ") + e.what());
        return;
    }
    // The coins and the cleared stone are stored together.
    SQLite3Batch batch(Archive().LocalSQLite3Operate.get());
    // When the debit is refused nothing has changed yet: the overlay stays and the player can try
    // again or give up.
    if (!DataManager::Player || !DataManager::Player->DebitBalance(cost)) return;
    Shown(shadow.Get(), false);
    // showingReward keeps its id of -1, and together with this flag that opens the cards for
    // another pick. stoneIndex stays too, so a reopened page knows which card to hide. The raised
    // failTimes is what the next stone's price is looked up with.
    s.curLotteryResult.StoneClear = true;
    ++s.failTimes;
    save();
}

void UIMtLuckEventMain::onClickGiveUp() {
    if (animating > 0) return;
    const int d = M::DistanceToJackPoint(gameStateCache.level);
    // At a distance of 0 or 1 the climb ends at once; from 2 on the player is asked first.
    if (d < 2) {
        finish(false);
        return;
    }
    UIMtLuckEventConfirmParam param;
    param.openType = MtLuckConfirmOpenType::Fail;
    param.jackPointDis = d;
    Open("UIMtLuckEventConfirm", param);
}

void UIMtLuckEventMain::onClickExit() {
    if (animating > 0) return;
    UIMtLuckEventConfirmParam param;
    // A climb whose first level has not been paid gets its own question, since finish(true) would
    // leave it stored and not collect rewards.
    param.openType = gameStateCache.isStart ? MtLuckConfirmOpenType::Normal : MtLuckConfirmOpenType::NotStart;
    param.jackPointDis = M::DistanceToJackPoint(gameStateCache.level);
    Open("UIMtLuckEventConfirm", param);
}

void UIMtLuckEventMain::finish(bool isSuccess) {
    M& m = *M::Instance();
    // Giving up drops the stored climb with what it had gathered; no unclaimed rewards are written
    // on this path.
    if (!isSuccess) {
        clearRewardCache();
        m.DeleteGameStateCache();
        Close();
        Open("UIMtLuckEventStart");
        return;
    }
    if (!gameStateCache.isStart) {
        // Left before the first level was cleared: the dealt climb stays stored.
        Close();
        Open("UIMtLuckEventStart");
        return;
    }
    {
        // The rewards to collect and the end of the climb are stored together: never both or neither.
        SQLite3Batch batch(Archive().LocalSQLite3Operate.get());
        try {
            m.CreateUnclaimedRewards(gameStateCache.rewardDatas);
        } catch (const std::exception& e) {
            // The climb is kept: its rewards are not lost, and the page can end it again.
            Log::Error(std::string("UIMtLuckEventMain: the climb's rewards could not be stored: ") + e.what());
            return;
        }
        // Reached after the rewards were written; the failure path above returns first and leaves
        // the climb in place.
        m.DeleteGameStateCache();
    }
    // Started after the batch's block has closed, so closing the page during the animation loses
    // no rewards.
    startAnim(successAnimation());
}

engine::Routine UIMtLuckEventMain::successAnimation() {
    InputLockGuard lock;
    Running running(animating);
    const int n = static_cast<int>(rewardItems.size());
    co_await engine::WaitSeconds(0.1f);
    scrollBarTo(1, 0.3f);
    co_await engine::WaitSeconds(0.4f);
    // Runs back to the start while the loop below takes one view every 0.3 seconds from the right
    // end. With 8 views the bar takes 0.9 seconds, the time in which the last three leave, and the
    // first five remain in view.
    scrollBarTo(0, (n - 5) * 0.3f);
    // A copy, so the indexes stay valid if rewardItems is cleared during a wait; views destroyed
    // meanwhile show as empty handles and are skipped.
    std::vector<engine::Handle<MtLuckRewardItem>> views = rewardItems;
    for (int i = n - 1; i >= 0; --i) {
        engine::Handle<MtLuckRewardItem> v = views[static_cast<size_t>(i)];
        if (v.Get() && animRoot.Get() && rewardCollectTarget.Get()) {
            engine::GameObject* go = v->gameObject();
            // Taken out of the bar first, so that the bar's scrolling does not carry the icon
            // along during its flight.
            go->SetParent(animRoot.Get(), true);
            engine::Tweens::Move(go, rewardCollectTarget->Position(), 0.3f).SetEase(engine::Ease::OutSine).OnComplete([v] {
                if (v.Get()) engine::Destroy(v->gameObject());
            });
        }
        co_await engine::WaitSeconds(0.3f);
    }
    clearRewardCache();
    // Home, with the pages this one covered forgotten (the climb they showed is over).
    if (PageManager* pages = PageManager::CurrentInstance()) pages->BackToHomeUI();
}

}  // namespace lexora
