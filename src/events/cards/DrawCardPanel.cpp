/*
 * Plays the opening of card packs: each pack flies in, deals its cards face down into a scrollable
 * grid and turns them over, and repeated cards are then claimed as stars. DrawCardPanel::Init has
 * to run before PlayCardCollectAnim, which builds the queue of packs. From there tryToDrawCards
 * and PlayEntry call each other in turn until the queue is empty and Finish closes the panel.
 * CardItem draws a single card and switches its sides through SetState. cardItems_ and
 * cardItemsIsRepeat_ carry the dealt cards from the deal to ClaimStars, and curShowStarCount_ is
 * the star figure on display.
 */
#include "events/cards/DrawCardPanel.h"

#include <algorithm>
#include <cmath>

#include "app/helpers/LocalLanguage.h"
#include "engine/Debug.h"
#include "engine/anim/Animator.h"
#include "engine/assets/Template.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "events/cards/CardCollectionManager.h"
#include "events/cards/CollectionEventManager.h"
#include "ui/framework/messages/Toast.h"
#include "ui/framework/pages/InputLockManager.h"
#include "ui/framework/widgets/PageParts.h"

namespace lexora {

namespace {

constexpr int kClaimText = 70430;
constexpr int kLockedCardToast = 72014;

CardCollectionManager& Cards() { return *CardCollectionManager::Instance(); }

// Shows the first n children and hides the rest: with n = 3 and five children, the last two go
// off. An n of 0 hides them all, and an n above the child count shows them all.
void ShowFirstChildren(engine::GameObject* root, int n) {
    if (!root) return;
    int i = 0;
    for (engine::GameObject* child : root->Children()) child->SetActive(i++ < n);
}

}  // namespace

// --- Card view --------------------------------------------------------------------------------------

void CardItem::Init(const CardInfo& card, bool isGoldenCard, ClickAction onShowCardInfoButtonClick, bool isNewCard, bool grayBackground) {
    // Fills the view and leaves it face up if the card is held, otherwise showing its back.
    // locked_ is read from the collection once, here; later SetState calls change the picture but
    // not locked_, so a tap keeps answering by what was held at this moment.
    cardId_ = card.CardId;
    starCount_ = card.StarCount;
    isGoldenCard_ = isGoldenCard;
    locked_ = !Cards().CardIsHolded(cardId_);
    ShowFirstChildren(lock_StarRoot.Get(), starCount_);
    ShowFirstChildren(unLock_StarRoot.Get(), starCount_);
    if (engine::Image* pattern = unLock_CardPattern.Get()) pattern->SetSprite(CollectionEventManager::Instance()->GetCardPatternSprite(cardId_));
    // An index past the end of the list yields a null sprite instead of an out-of-range read. For
    // frames and backgrounds, entry 0 is the normal look and entry 1 the golden one.
    auto pick = [](const std::vector<std::shared_ptr<engine::Sprite>>& sprites, size_t i) {
        return i < sprites.size() ? sprites[i] : nullptr;
    };
    if (engine::Image* frame = unLock_CardFrame.Get()) frame->SetSprite(pick(cardFrames, isGoldenCard ? 1 : 0));
    if (auto* frame = lock_CardFrame ? lock_CardFrame->GetComponent<engine::Image>() : nullptr) frame->SetSprite(pick(cardFrames, isGoldenCard ? 1 : 0));
    if (engine::Image* bottom = unLock_BottomImage.Get()) bottom->SetSprite(pick(cardBottoms, static_cast<size_t>(card.BottomColor)));
    if (engine::Text* name = unLock_CardName.Get()) name->SetText(card.CardName);
    if (engine::Button* button = showCardInfoButton.Get()) {
        // A view may be initialised again, so old listeners go first; otherwise one tap would fire
        // several actions.
        button->onClick.RemoveAllListeners();
        // The listener reaches the card through a handle, so a tap that arrives after the view is
        // destroyed does nothing.
        engine::Handle<CardItem> self(this);
        button->onClick.AddListener(this, [self, onShowCardInfoButtonClick, isGoldenCard] {
            CardItem* item = self.Get();
            if (!item) return;
            if (item->locked_) {
                Toast::Instance()->ShowMessage(LocalLanguage::Instance()->Item(kLockedCardToast), 2.5f);
            } else if (onShowCardInfoButtonClick) {
                onShowCardInfoButtonClick(item, isGoldenCard);
            }
        });
    }
    isNewCard_ = isNewCard;
    grayBackground_ = grayBackground;
    SetShown(tip.Get(), isNewCard);
    // On a gray background a locked card shows its stars and no back, and a frame only if golden.
    // Otherwise the stars are hidden and the back and frame are shown. SetState repeats this rule
    // for the back and the frame, so change both places together.
    if (grayBackground) {
        SetShown(lock_StarRoot.Get(), true);
        SetShown(lock_CardFrame.Get(), isGoldenCard);
        SetShown(lock_CardBackground.Get(), false);
    } else {
        SetShown(lock_StarRoot.Get(), false);
        SetShown(lock_CardFrame.Get(), true);
        SetShown(lock_CardBackground.Get(), true);
        if (auto* back = lock_CardBackground ? lock_CardBackground->GetComponent<engine::Image>() : nullptr) {
            back->SetSprite(pick(cardBackgrounds, isGoldenCard ? 1 : 0));
        }
    }
    // Must be set before the SetState call, which returns at once while isInit_ is false.
    isInit_ = true;
    SetState(locked_ ? CardState::Lock : CardState::Unlock);
}

// Plays the animation for the state and sets which sides are visible. Calls made before Init are
// ignored.
void CardItem::SetState(CardState state) {
    if (!isInit_) return;
    // Both tables are indexed by the numeric value of CardState, so their order has to follow the
    // enum and a new state needs an entry in each.
    static const char* const kGolden[] = {"card_BeiMian", "card_ZhengMian", "card_FanZhuan_Normal", "card_FanZhuan_New", "card_XiaoShi"};
    static const char* const kNormal[] = {"card_BeiMian_R", "card_ZhengMian_R", "card_FanZhuan_Normal_R", "card_FanZhuan_New_R", "card_XiaoShi_R"};
    const int i = static_cast<int>(state);
    state_ = state;
    stateName_ = isGoldenCard_ ? kGolden[i] : kNormal[i];
    if (engine::Animator* a = animator.Get()) a->Play(stateName_);
    // Without the animations the sides show the end state: the back while locked, the face once turned,
    // nothing once hidden.
    const bool faceUp = state == CardState::Unlock || state == CardState::Flip_Normal || state == CardState::Flip_New;
    const bool hidden = state == CardState::Hide;
    SetShown(unLock_Root.Get(), faceUp && !hidden);
    SetShown(lock_CardBackground.Get(), !faceUp && !hidden && !grayBackground_);
    SetShown(lock_CardFrame.Get(), !faceUp && !hidden && (!grayBackground_ || isGoldenCard_));
}

// Takes the new-card mark off the view; isNewCard_ itself stays as it was.
void CardItem::CheckCard() { SetShown(tip.Get(), false); }

// Shows the face directly, without the isInit_ check of SetState. It follows its own argument
// rather than isGoldenCard_ and leaves state_ unchanged.
void CardItem::ShowCard(bool isGoldenCard) {
    stateName_ = isGoldenCard ? "card_ZhengMian" : "card_ZhengMian_R";
    if (engine::Animator* a = animator.Get()) a->Play(stateName_);
    SetShown(unLock_Root.Get(), true);
}

// --- Panel ------------------------------------------------------------------------------------------

void DrawCardPanel::Init(std::function<void()> closeAction, int32_t gainId) {
    Close = std::move(closeAction);
    gainId_ = gainId;
    const engine::RectTransform* viewport = cardPosRoot && cardPosRoot->viewport ? cardPosRoot->viewport.Get() : nullptr;
    // Without a viewport the height is 0, and prepareGrid then sizes the content by its rows
    // alone.
    showingAreaHeight_ = viewport ? viewport->Height() : 0;
    engine::Debug::Log("showingAreaHeight " + std::to_string(showingAreaHeight_));
    // Init may run more than once, but the button listeners are added only the first time.
    if (!bound_) {
        bound_ = true;
        auto press = [this] {
            // Presses count only while claiming is enabled, so a tap during an animation cannot
            // satisfy a later wait.
            if (claimEnabled_) claimPressed_ = true;
        };
        if (engine::Button* b = claimButton.Get()) b->onClick.AddListener(this, press);
        if (engine::Button* b = claimFullPageButton.Get()) b->onClick.AddListener(this, [this, press] {
            if (fullPageTap_) press();
        });
    }
}

void DrawCardPanel::playPack(const char* state) {
    if (engine::Animator* a = animator.Get()) a->Play(state);
}

// Resets the panel and turns the items into queue entries, each with the cards of the packs that
// share its propId. When gainId_ is 0 no packs are looked up: the entries have no cards, yet their
// pack animation still plays.
void DrawCardPanel::PlayCardCollectAnim(const std::vector<PackItem>& items) {
    SetShown(pack.Get(), false);
    SetShown(starCollectRoot.Get(), false);
    clearGrid();
    if (engine::Text* t = titleText.Get()) {
        t->SetText(LocalLanguage::Instance()->Item(kClaimText));
        t->gameObject()->SetActive(false);
    }
    if (engine::Text* t = claimButtonText.Get()) t->SetText(LocalLanguage::Instance()->Item(kClaimText));
    enableClaim(false);
    SetShown(pack.Get(), true);
    // The displayed count starts at the balance less what the matched packs converted, so that
    // ClaimStars can count it up again. With a balance of 50 and packs that converted 3 and 5, it
    // starts at 42.
    curShowStarCount_ = CollectionEventManager::Instance()->StarCount();
    std::vector<CardPack> packs;
    if (gainId_ != 0) packs = Cards().GetCardPacksByIds(Cards().CheckCardPacksByGainId(gainId_));
    for (const PackItem& item : items) {
        DrawPackData entry;
        entry.oriPosition = item.position;
        entry.propId = item.propId;
        for (const CardPack& p : packs) {
            if (p.PropId != item.propId) continue;
            entry.cardIds.insert(entry.cardIds.end(), p.CardIds.begin(), p.CardIds.end());
            // Keeps cardIsRepeat as long as cardIds: a card without a flag in IsRepeat counts as
            // not repeated.
            for (size_t j = 0; j < p.CardIds.size(); ++j) entry.cardIsRepeat.push_back(j < p.IsRepeat.size() && p.IsRepeat[j]);
            curShowStarCount_ -= p.ConvertStarCount;
        }
        drawCardDatasQueue_.push(std::move(entry));
    }
    startStarCount_ = curShowStarCount_;
    tryToDrawCards();
}

// Takes one entry off the queue and plays it; PlayEntry calls back here when it is done, so packs
// run strictly one after another. With an empty queue the star counter stays visible, because
// Finish still slides it away.
void DrawCardPanel::tryToDrawCards() {
    if (drawCardDatasQueue_.empty()) {
        StartRoutine(Finish());
        return;
    }
    enableClaim(false);
    SetShown(starCollectRoot.Get(), false);
    clearGrid();
    DrawPackData entry = std::move(drawCardDatasQueue_.front());
    drawCardDatasQueue_.pop();
    StartRoutine(PlayEntry(std::move(entry)));
}

// Slides the star counter back to x = 0 and waits out the same 0.2 s before closing. Close is
// called last, after finished_ is set, so no member is used once it has run.
engine::Routine DrawCardPanel::Finish() {
    if (auto* rect = engine::RectTransform::Of(starCollectRoot.Get())) {
        const engine::Vec2 at = rect->AnchoredPosition();
        engine::Tweens::AnchorPos(rect, {0, at.y}, 0.2f);
    }
    co_await engine::WaitSeconds(0.2f);
    finished_ = true;
    if (Close) Close();
}

// The position of propId in kPackItems picks the sprite from each part list: a match at index 2
// uses the third sprite of every part. An unknown propId, or a part without that sprite, leaves
// the current picture in place.
void DrawCardPanel::setCardpackStyle(int32_t propId) {
    int pattern = -1;
    for (int k = 0; k < 4; ++k) {
        if (CardCollectionManager::kPackItems[k] == propId) pattern = k;
    }
    if (pattern < 0) return;
    const std::vector<std::shared_ptr<engine::Sprite>>* parts[] = {&packPart00, &packPart01, &packPart02, &packPart03, &packPart04};
    for (size_t i = 0; i < cardPackPatternImages.size() && i < 5; ++i) {
        engine::Image* image = cardPackPatternImages[i].Get();
        const auto& sprites = *parts[i];
        if (image && static_cast<size_t>(pattern) < sprites.size() && sprites[static_cast<size_t>(pattern)]) {
            image->SetSprite(sprites[static_cast<size_t>(pattern)]);
        }
    }
}

// Runs one pack from flight to claim. The entry is taken by value because the coroutine outlives
// the call that started it.
engine::Routine DrawCardPanel::PlayEntry(DrawPackData entry) {
    ++entriesShown_;
    setCardpackStyle(entry.propId);
    const size_t n = entry.cardIds.size();
    {
        // Input stays locked for this block only. The lock has to be gone before the claim step,
        // which waits for a tap.
        InputLockGuard lock;
        if (engine::GameObject* p = pack.Get()) {
            p->SetPosition(entry.oriPosition);
            playPack("CollectionEvent_BianDa");
            if (auto* rect = engine::RectTransform::Of(p)) engine::Tweens::AnchorPos(rect, {0, 960}, 0.4f);
        }
        co_await engine::WaitSeconds(0.4f);
        playPack("CollectionEvent_DaKai");
        co_await engine::WaitSeconds(1.0f);
        // Deal: the views face down, the grid made ready, then one card every 0.4 s.
        cardItems_.clear();
        cardItemsIsRepeat_.clear();
        std::vector<int32_t> newMarks = CardCollectionManager::PageNewCardIds();
        for (size_t i = 0; i < n; ++i) {
            CardItem* view = cardItem ? engine::Instantiate(cardItem.Get(), cardOriPos.Get()) : nullptr;
            // A view that cannot be created is skipped in both lists, so cardItems_ and
            // cardItemsIsRepeat_ keep matching indexes; ClaimStars relies on that.
            if (!view) continue;
            view->gameObject()->SetActive(true);
            view->gameObject()->SetLocalScale({1, 1, 1});
            view->gameObject()->SetLocalPosition({0, 0, 0});
            const int32_t id = entry.cardIds[i];
            const bool repeat = i < entry.cardIsRepeat.size() && entry.cardIsRepeat[i];
            const bool isNew = !repeat && std::find(newMarks.begin(), newMarks.end(), id) != newMarks.end();
            view->Init(Cards().GetCardById(id), Cards().CheckIsGoldCard(id), nullptr, isNew, false);
            // Init turns a held card face up, so the back is forced here to let the deal reveal
            // it.
            view->SetState(CardState::Lock);
            cardItems_.emplace_back(view);
            cardItemsIsRepeat_.push_back(repeat);
        }
        prepareGrid(static_cast<int>(cardItems_.size()));
        scrollToRow(0, 0.1f);
        float dealt = 0;
        for (size_t i = 0; i < cardItems_.size(); ++i) {
            const float wait = i == 0 ? 0.1f : 0.4f;
            co_await engine::WaitSeconds(wait);
            dealt += wait;
            CardItem* view = cardItems_[i].Get();
            engine::GameObject* target = slot(i);
            if (!view) continue;
            playPack("CollectionEvent_FaKa");
            engine::GameObject* go = view->gameObject();
            go->SetParent(animRoot.Get() ? animRoot.Get() : gameObject());
            // The parent has just changed, so the card is put back at the pile's position before
            // it starts to rise.
            if (engine::GameObject* from = cardOriPos.Get()) go->SetPosition(from->Position());
            go->SetLocalScale({1, 1, 1});
            const bool isNew = view->IsNewCard();
            // The tween callbacks run after this loop has moved on, so they hold handles and check
            // them rather than keep raw pointers.
            engine::Handle<CardItem> handle(view);
            engine::Handle<engine::GameObject> slotHandle(target);
            engine::Handle<engine::GameObject> moveRoot = animMoveRoot;
            engine::Tweens::LocalMoveY(go, go->LocalPosition().y + 300, 0.2f).OnComplete([handle, slotHandle, moveRoot, isNew] {
                CardItem* card = handle.Get();
                engine::GameObject* to = slotHandle.Get();
                if (!card || !to) return;
                engine::GameObject* g = card->gameObject();
                if (moveRoot) g->SetParent(moveRoot.Get());
                engine::Tweens::Move(g, to->Position(), 0.5f).SetEase(engine::Ease::InOutSine).OnComplete([handle, slotHandle, isNew] {
                    CardItem* c = handle.Get();
                    engine::GameObject* s = slotHandle.Get();
                    if (!c || !s) return;
                    // The card becomes a child of its grid cell, so it scrolls with the grid and
                    // goes away with the cell in clearGrid.
                    c->gameObject()->SetParent(s, false);
                    c->gameObject()->SetLocalPosition({0, 0, 0});
                    c->SetState(isNew ? CardState::Flip_New : CardState::Flip_Normal);
                    // The turn gets 1.2 s before the card settles face up. With the 0.2 s rise and
                    // 0.5 s flight before it, that is 1.9 s after the card left the pile, within
                    // the wait that follows the last card.
                    engine::Tweens::DelayedCall(1.2f, [handle] {
                        if (CardItem* face = handle.Get()) face->SetState(CardState::Unlock);
                    }).SetTarget(c);
                });
            }).SetTarget(go);
            const size_t k = i + 1;
            // After the last card of a full row, the grid scrolls towards the next row, unless no
            // cards are left.
            if (k % kColumns == 0 && k < cardItems_.size()) scrollToRow(static_cast<int>(k / kColumns), 0.9f);
        }
        // The pack vanishes 2.1 s after the last card's turn (0.4 s a card from the deal's start).
        const float rest = 0.4f * static_cast<float>(n) + 2.1f - dealt;
        // With 5 cards all dealt, dealt is 0.1 + 4 * 0.4 = 1.7, so rest is 2.0 + 2.1 - 1.7 = 2.4
        // s. With no cards it is 2.1 s.
        if (rest > 0) co_await engine::WaitSeconds(rest);
        playPack("CollectionEvent_XiaoShi");
        scrollTo(0, 0.5f);
        co_await engine::WaitSeconds(1.0f);
    }
    // Claim step.
    if (std::none_of(cardItemsIsRepeat_.begin(), cardItemsIsRepeat_.end(), [](bool r) { return r; })) {
        tryToDrawCards();
        co_return;
    }
    // Still true from the previous claim, so without this reset the wait below would end at once.
    claimPressed_ = false;
    enableClaim(true);
    co_await engine::WaitUntil([this] { return claimPressed_; });
    enableClaim(false);
    co_await ClaimStars(cardItemsIsRepeat_);
    tryToDrawCards();
}

// Turns each repeated card into a badge that flies to the star icon and raises the count on
// landing. Starts are 0.3 s apart by card index, and cards that are not repeated still use up
// their time slot.
engine::Routine DrawCardPanel::ClaimStars(std::vector<bool> repeats) {
    InputLockGuard lock;
    const size_t n = repeats.size();
    writeStarCount();
    if (engine::GameObject* root = starCollectRoot.Get()) {
        root->SetActive(true);
        if (auto* rect = engine::RectTransform::Of(root)) {
            // An earlier claim may have left the counter at x = -160, so it returns to 0 before
            // sliding in again.
            rect->SetAnchoredPosition({0, rect->AnchoredPosition().y});
            engine::Tweens::AnchorPos(rect, {-160, rect->AnchoredPosition().y}, 0.2f);
        }
    }
    for (size_t i = 0; i < n && i < cardItems_.size(); ++i) {
        if (!repeats[i]) continue;
        CardItem* card = cardItems_[i].Get();
        engine::GameObject* cell = slot(i);
        if (!card || !cell) continue;
        const float t = static_cast<float>(i) * 0.3f;
        engine::GameObject* badge = starBadge ? engine::Instantiate(starBadge.Get(), cell) : nullptr;
        const int32_t stars = card->StarCount();
        card->SetState(CardState::Unlock);
        engine::Handle<CardItem> handle(card);
        engine::Handle<DrawCardPanel> self(this);
        if (!badge) {
            // Without a badge template the stars are still counted, at t + 1.0, the moment a badge
            // would have landed (0.5 s delay plus 0.5 s flight).
            engine::Tweens::DelayedCall(t + 1.0f, [self, stars] {
                if (DrawCardPanel* p = self.Get()) {
                    p->curShowStarCount_ += stars;
                    p->writeStarCount();
                }
            }).SetTarget(this);
            continue;
        }
        badge->SetActive(true);
        badge->SetLocalPosition({0, 0, 0});
        badge->SetLocalScale({0, 0, 1});
        if (engine::GameObject* text = badge->FindChild("Text")) {
            if (auto* label = text->GetComponent<engine::Text>()) label->SetText("+" + std::to_string(stars));
        }
        engine::Handle<engine::GameObject> badgeHandle(badge);
        engine::Handle<engine::GameObject> icon = starCollectIcon;
        // For card index 2, t is 0.6: the card hides at 0.6 s, the badge grows from 0.7 to 0.9 s,
        // shrinks from 1.0 to 1.5 s, flies from 1.1 to 1.6 s, and the count rises at 1.6 s.
        engine::Tweens::DelayedCall(t, [handle] {
            if (CardItem* c = handle.Get()) c->SetState(CardState::Hide);
        }).SetTarget(card);
        engine::Tweens::Scale(badge, 1.0f, 0.2f).SetDelay(t + 0.1f).SetEase(engine::Ease::OutElastic);
        engine::Tweens::Scale(badge, 0.3f, 0.5f).SetDelay(t + 0.4f).SetEase(engine::Ease::OutSine);
        engine::Tweens::DelayedCall(t + 0.5f, [badgeHandle, icon, self, stars] {
            engine::GameObject* b = badgeHandle.Get();
            if (!b) return;
            // Without an icon the badge moves to where it already is, so the completion callback
            // still runs and adds the stars.
            const engine::Vec3 to = icon ? icon->Position() : b->Position();
            engine::Tweens::Move(b, to, 0.5f).SetEase(engine::Ease::InSine).OnComplete([badgeHandle, self, stars] {
                if (engine::GameObject* done = badgeHandle.Get()) engine::Destroy(done);
                if (DrawCardPanel* p = self.Get()) {
                    p->curShowStarCount_ += stars;
                    p->writeStarCount();
                }
            });
        }).SetTarget(badge);
    }
    // Index of the last card. The test for 0 matters because n is unsigned and n - 1 would wrap to
    // a huge value.
    const float fn = static_cast<float>(n > 0 ? n - 1 : 0);
    // Jumps to the top, then scrolls down in step with the badges. With 5 cards the way down takes
    // 4 * 0.3 - 0.1 = 1.1 s, and the wait below lasts 1.2 + 2.4 = 3.6 s, past the last landing at
    // 2.2 s.
    engine::Tweens::DelayedCall(0.2f, [this, fn] {
        scrollTo(1, 0.1f);
        engine::Tweens::DelayedCall(0.1f, [this, fn] { scrollTo(0, std::max(0.0f, fn * 0.3f - 0.1f)); }).SetTarget(this);
    }).SetTarget(this);
    co_await engine::WaitSeconds(fn * 0.3f + 2.4f);
}

void DrawCardPanel::writeStarCount() {
    engine::GameObject* root = starCollectRoot.Get();
    engine::GameObject* text = root ? root->FindChild("Text") : nullptr;
    if (auto* label = text ? text->GetComponent<engine::Text>() : nullptr) label->SetText(std::to_string(curShowStarCount_));
}

// Switches the claim button and its text, and offers the full-page button only when the whole grid
// fits the view and needs no scrolling. The half unit of slack absorbs rounding in the heights.
// Call it after prepareGrid, since it measures the content.
void DrawCardPanel::enableClaim(bool enable) {
    claimEnabled_ = enable;
    SetShown(claimButtonText ? claimButtonText->gameObject() : nullptr, enable);
    if (engine::Button* b = claimButton.Get()) {
        b->SetInteractable(enable);
        b->gameObject()->SetActive(enable);
    }
    bool fits = true;
    if (engine::ScrollRect* scroll = cardPosRoot.Get()) {
        const engine::RectTransform* content = scroll->content.Get();
        const auto* view = engine::RectTransform::Of(scroll->gameObject());
        fits = !content || !view || content->Height() <= view->Height() + 0.5f;
    }
    fullPageTap_ = enable && fits;
    if (engine::Button* b = claimFullPageButton.Get()) b->gameObject()->SetActive(fullPageTap_);
}

engine::GameObject* DrawCardPanel::slot(size_t i) const {
    engine::ScrollRect* scroll = cardPosRoot.Get();
    engine::GameObject* content = scroll && scroll->content ? scroll->content->gameObject() : nullptr;
    if (!content) return nullptr;
    const auto& children = content->Children();
    // Child 0 is skipped: clearGrid keeps AnimRoot, and prepareGrid adds the cells after it, so
    // card i belongs to child i + 1. This requires AnimRoot to be the first child of the content.
    return i + 1 < children.size() ? children[i + 1] : nullptr;
}

void DrawCardPanel::clearGrid() {
    engine::ScrollRect* scroll = cardPosRoot.Get();
    engine::GameObject* content = scroll && scroll->content ? scroll->content->gameObject() : nullptr;
    if (!content) return;
    // Walks a copy, because detaching a child changes the content's own list. Detaching before
    // Destroy takes the old cells out of the child indexes at once, which slot depends on.
    for (engine::GameObject* child : std::vector<engine::GameObject*>(content->Children())) {
        if (child->Name() == "AnimRoot") continue;
        child->SetParent(nullptr);
        engine::Destroy(child);
    }
}

void DrawCardPanel::prepareGrid(int n) {
    engine::ScrollRect* scroll = cardPosRoot.Get();
    engine::RectTransform* content = scroll ? scroll->content.Get() : nullptr;
    if (!content) return;
    const auto* grid = content->GetComponent<engine::GridLayoutGroup>();
    const float c = grid ? grid->cellSize.y : 220, s = grid ? grid->spacing.y : 20;
    const float pad = grid ? static_cast<float>(grid->padding.top + grid->padding.bottom) : 0;
    // Rounds up, so kColumns + 1 cards take two rows. With the fallback sizes 220 and 20, two rows
    // need 240 * 2 - 20 = 460, as the last row has no gap below it. The height never drops below
    // the visible area.
    const int rows = (n + kColumns - 1) / kColumns;
    const float height = std::max(showingAreaHeight_, (c + s) * static_cast<float>(rows) - s + pad);
    content->SetSizeDelta({content->SizeDelta().x, height});
    engine::GameObject* templ = cardItemContainer.Get();
    for (int i = 0; i < n && templ; ++i) {
        engine::GameObject* cell = engine::Instantiate(templ, content->gameObject());
        cell->SetActive(true);
    }
    scroll->SetVerticalNormalizedPosition(1);
}

// Moves from the current position to a normalized one, where 1 is the top and 0 the bottom.
void DrawCardPanel::scrollTo(float normalized, float duration) {
    engine::ScrollRect* scroll = cardPosRoot.Get();
    if (!scroll) return;
    engine::Handle<engine::ScrollRect> handle(scroll);
    engine::Tweens::Float(scroll->verticalNormalizedPosition(), normalized, duration, [handle](float v) {
        if (engine::ScrollRect* s = handle.Get()) s->SetVerticalNormalizedPosition(v);
    }).SetTarget(scroll);
}

void DrawCardPanel::scrollToRow(int row, float duration) {
    engine::ScrollRect* scroll = cardPosRoot.Get();
    engine::RectTransform* content = scroll ? scroll->content.Get() : nullptr;
    if (!content) return;
    const auto* grid = content->GetComponent<engine::GridLayoutGroup>();
    const float c = grid ? grid->cellSize.y : 220, s = grid ? grid->spacing.y : 20;
    // The scrollable distance is at least 1, which avoids a division by zero when the content fits
    // the view.
    const float d = content->Height() - showingAreaHeight_ > 0 ? content->Height() - showingAreaHeight_ : 1;
    // Rows 0 and 1 both clamp to the top. With the fallback sizes, four rows (height 940) and a
    // visible height of 500, the distance is 440: row 2 gives 1 - 220 / 440 = 0.5, and row 3 gives
    // 460 / 440, clamped to the bottom.
    scrollTo(1 - std::clamp(((c + s) * static_cast<float>(row - 1) - s) / d, 0.0f, 1.0f), duration);
}

}  // namespace lexora
