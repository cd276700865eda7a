/*
 * Shows one theme's cards on a panel and lets the player step or drag between the themes in play.
 * The page owns two panels: the current one sits at x 0, and the other is filled with a neighbour
 * theme, placed 1100 to one side and slid in. When a slide that was taken ends, the two handles
 * swap, so each panel serves as both in turn. A panel reads its cards, counts and claimed state
 * from the card manager each time it is given a theme. New-card marks live in a list shared with
 * the main page, and are read before they are cleared.
 */
#include "events/cards/UICollectionEventTheme.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/core/Log.h"
#include "app/helpers/CommonMethod.h"
#include "engine/assets/Template.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "events/cards/CardCollectionManager.h"
#include "events/cards/DrawCardPanel.h"
#include "events/cards/UICollectionEventMain.h"
#include "ui/framework/pages/InputLockManager.h"
#include "ui/framework/widgets/PageParts.h"
#include "ui/framework/widgets/RewardItem.h"

namespace lexora {

namespace {

CardCollectionManager& Cards() { return *CardCollectionManager::Instance(); }

bool Contains(const std::vector<int32_t>& list, int32_t id) { return std::find(list.begin(), list.end(), id) != list.end(); }

// Moves along x only; y and z keep the values from the template. A null object is ignored.
void SetLocalX(engine::GameObject* go, float x) {
    if (!go) return;
    engine::Vec3 p = go->LocalPosition();
    p.x = x;
    go->SetLocalPosition(p);
}

float LocalX(const engine::GameObject* go) { return go ? go->LocalPosition().x : 0; }

}  // namespace

// --- Panel ------------------------------------------------------------------------------------------

void CollectionEventThemePanel::SetDisplayData(int32_t themeId) {
    // The id and the collection data must both be in place before initUI runs, since it reads the
    // cards from the data and the counts and claimed state by the id.
    CurrentThemeId = themeId;
    cardCollectionData = Cards().GetCardCollectionByCollectionId(themeId);
    initUI();
}

void CollectionEventThemePanel::initUI() {
    // A close-up left from the theme shown before is removed first, because this panel is reused
    // for one theme after another.
    finishShowCard();
    // initUI runs for every theme shown, and at every drag step too, so the listeners are added
    // only once. Without this flag one tap would run its handler once for each earlier display.
    if (!isInited) {
        if (engine::Button* b = claimBtn.Get()) b->onClick.AddListener(this, [this] { OnClickClaimBtn(); });
        if (engine::Button* b = finishShowCardBtn.Get()) b->onClick.AddListener(this, [this] { finishShowCard(); });
        // The template is itself a card item, so it is hidden and only its copies show cards.
        if (CardItem* templ = cardItem.Get()) templ->gameObject()->SetActive(false);
        isInited = true;
    }
    // One item per card of this theme: more are made when a theme has more cards than any shown before,
    // and the items beyond its cards are hidden, so no card of another theme stays on the panel.
    const std::vector<int32_t>& ids = cardCollectionData.CardIds;
    CardItem* templ = cardItem.Get();
    engine::GameObject* root = cardsRoot.Get();
    // The pool only grows. After a theme of 9 cards, one of 6 makes nothing new and the loop below
    // hides items 6 to 8. A missing template or root ends the loop at once.
    while (templ && root && cardItems.size() < ids.size()) {
        CardItem* made = engine::Instantiate(templ, root);
        made->gameObject()->SetName("Card" + std::to_string(cardItems.size()));
        cardItems.emplace_back(made);
    }
    // The marks are only read here. A theme's marks must therefore be cleared after its panel is
    // filled, or its cards would never appear as new.
    const std::vector<int32_t>& marks = UICollectionEventMain::NewCardIdsCache();
    for (size_t i = 0; i < cardItems.size(); ++i) {
        CardItem* item = cardItems[i].Get();
        if (!item) continue;
        const bool used = i < ids.size();
        item->gameObject()->SetActive(used);
        if (!used) continue;
        const int32_t id = ids[i];
        // A card that throws is logged and its item hidden, so one bad card does not keep the rest
        // of the panel from being filled.
        try {
            item->Init(Cards().GetCardById(id), Contains(cardCollectionData.GoldenCards, id),
                       [this](CardItem* tapped, bool golden) { OnClickCardItem(tapped, golden); }, Contains(marks, id), true);
        } catch (const std::exception& e) {
            Log::Error("CollectionEventThemePanel: card " + std::to_string(id) + " not shown: " + e.what());
            item->gameObject()->SetActive(false);
        }
    }
    const int total = static_cast<int>(ids.size());
    const int held = Cards().GetCardHoldCountByCollectionId(CurrentThemeId);
    if (engine::Slider* s = slider.Get()) {
        // The maximum is at least 1, so a theme with no cards gives the slider no empty range; the
        // text still reads 0/0.
        s->SetMaxValue(static_cast<float>(std::max(total, 1)));
        s->SetValueWithoutNotify(static_cast<float>(held));
    }
    if (engine::Text* t = sliderText.Get()) t->SetText(std::to_string(held) + "/" + std::to_string(total));
    const bool claimed = Cards().CheckCollectionIsClaimed(CurrentThemeId);
    if (RewardItem* r = rewardItem.Get()) {
        if (cardCollectionData.RewardData) {
            r->SetData(*cardCollectionData.RewardData, false);
            r->FitIconToHolder();
        }
        SetShown(r->gameObject()->FindChild("Text"), !claimed);
    }
    SetShown(claimedObject.Get(), claimed);
    if (engine::Text* t = title.Get()) t->SetText(cardCollectionData.CollectionName);
}

// Goes by each item's active flag, so a card hidden after an error is left out along with the
// spare items.
std::vector<CardItem*> CollectionEventThemePanel::ShownCardItems() const {
    std::vector<CardItem*> shown;
    for (const auto& h : cardItems) {
        if (CardItem* item = h.Get(); item && item->gameObject()->ActiveSelf()) shown.push_back(item);
    }
    return shown;
}

// Removes only the marks of this theme's cards from the shared list; marks of other themes stay
// until those are viewed.
void CollectionEventThemePanel::ViewNewCards() {
    std::vector<int32_t>& marks = UICollectionEventMain::NewCardIdsCache();
    std::erase_if(marks, [this](int32_t id) { return Contains(cardCollectionData.CardIds, id); });
}

// Builds the close-up from a copy of the tapped item, so the item in the grid stays where it is.
// The copy sits at the centre of a holder, and it is the holder that moves and grows.
// finishShowCard destroys the copy.
void CollectionEventThemePanel::OnClickCardItem(CardItem* item, bool isGoldenCard) {
    if (!item) return;
    isInShowing = true;
    InputLockGuard lock;
    // Tapping a card clears its own mark at once, apart from the clearing that ViewNewCards does
    // for the whole theme.
    std::erase(UICollectionEventMain::NewCardIdsCache(), item->CardId());
    item->CheckCard();
    engine::GameObject* layer = showCardRoot.Get();
    engine::GameObject* holder = cardItemContainer.Get();
    if (!layer || !holder) return;
    layer->SetActive(true);
    // The last close-up left the holder at scale 2, so it goes back to 1 before it grows again.
    holder->SetLocalScale({1, 1, 1});
    CardItem* copy = engine::Instantiate(item, holder);
    copy->gameObject()->SetName("ShownCard");
    copy->gameObject()->SetLocalPosition({0, 0, 0});
    // The copy is no longer laid out by the cards' grid, so it takes the cell size from there.
    // With both anchors at the centre, the size delta is the actual size.
    const auto* grid = cardsRoot ? cardsRoot->GetComponent<engine::GridLayoutGroup>() : nullptr;
    if (auto* rect = copy->gameObject()->GetComponent<engine::RectTransform>(); rect && grid) {
        rect->SetAnchorMin({0.5f, 0.5f});
        rect->SetAnchorMax({0.5f, 0.5f});
        rect->SetSizeDelta(grid->cellSize);
        rect->SetAnchoredPosition({0, 0});
    }
    // The close-up takes no taps: a tap anywhere reaches the close button under it.
    if (auto* image = copy->gameObject()->GetComponent<engine::Image>()) image->SetRaycastTarget(false);
    copy->ShowCard(isGoldenCard);
    // The holder starts at the tapped card's world position and then tweens to local zero, so the
    // card seems to fly out of its place in the grid while it doubles in size.
    holder->SetPosition(item->gameObject()->Position());
    engine::Tweens::LocalMove(holder, {0, 0, 0}, 0.5f).SetEase(engine::Ease::InSine);
    engine::Tweens::Scale(holder, 2.0f, 0.5f).SetEase(engine::Ease::OutSine);
    // The lock is given back at once; the tweens run on.
}

// Also called by initUI before any card was tapped; with an empty holder it only hides the layer.
void CollectionEventThemePanel::finishShowCard() {
    isInShowing = false;
    SetShown(showCardRoot.Get(), false);
    if (engine::GameObject* holder = cardItemContainer.Get()) {
        for (engine::GameObject* child : holder->Children()) engine::Destroy(child);
    }
}

void CollectionEventThemePanel::OnClickClaimBtn() {
    // The panel keeps its look until it is shown again.
    UICollectionEventMain::ClaimTheme(CurrentThemeId);
}

// --- Page -------------------------------------------------------------------------------------------

UICollectionEventTheme::~UICollectionEventTheme() = default;

void UICollectionEventTheme::OnAwake() {
    SetShown(nextPanel ? nextPanel->gameObject() : nullptr, false);
}

// The theme comes either as a typed parameter or as the first word of a string list. An id that is
// not among the active themes falls back to the first of them, or to 0 when there are none.
void UICollectionEventTheme::OnBeginOpen(bool) {
    moveLock_.reset();
    dragging_ = false;
    m_CollectionIds = Cards().GetActiveCardCollectionIds();
    int32_t themeId = 0;
    if (const auto* p = pageParam.As<UICollectionEventThemeParams>()) {
        themeId = p->themeId;
    } else if (const auto* words = pageParam.As<std::vector<std::string>>(); words && !words->empty()) {
        themeId = CommonMethod::TryParseInt(words->front());
    }
    if (!Contains(m_CollectionIds, themeId)) {
        if (!m_CollectionIds.empty()) Log::Error("UICollectionEventTheme: theme " + std::to_string(themeId) + " is not in play; the first one shows");
        themeId = m_CollectionIds.empty() ? 0 : m_CollectionIds.front();
    }
    currentThemeId = themeId;
    CollectionEventThemePanel* current = currentPanel.Get();
    CollectionEventThemePanel* next = nextPanel.Get();
    if (!current || !next) return;
    SetLocalX(current->gameObject(), 0);
    current->SetDisplayData(currentThemeId);
    current->gameObject()->SetActive(true);
    next->gameObject()->SetActive(false);
    // Comes after SetDisplayData, so the cards still show their new marks on this visit although
    // the shared list has already dropped them.
    current->ViewNewCards();
    writeIndex();
}

// Gives the input lock back when the page closes in the middle of a slide.
void UICollectionEventTheme::OnBeginClose() {
    dragging_ = false;
    moveLock_.reset();
}

void UICollectionEventTheme::RegisterEvents() {
    // The flag is not reset in this class, so a later call adds no second set of listeners and an
    // arrow tap stays one move.
    if (bound_) return;
    bound_ = true;
    for (auto* b : {closeBtn1.Get(), closeBtn2.Get()}) {
        if (b) b->onClick.AddListener(this, [this] { OnClickClose(); });
    }
    if (engine::Button* b = preBtn.Get()) b->onClick.AddListener(this, [this] { moveToPrevious(); });
    if (engine::Button* b = nextBtn.Get()) b->onClick.AddListener(this, [this] { moveToNext(); });
}

// An id not in the list gives 0, the same as the first theme.
int UICollectionEventTheme::indexOf(int32_t themeId) const {
    auto it = std::find(m_CollectionIds.begin(), m_CollectionIds.end(), themeId);
    return it == m_CollectionIds.end() ? 0 : static_cast<int>(it - m_CollectionIds.begin());
}

void UICollectionEventTheme::writeIndex() {
    if (engine::Text* t = indexText.Get()) {
        t->SetText(std::to_string(indexOf(currentThemeId) + 1) + "/" + std::to_string(m_CollectionIds.size()));
    }
}

// Fills the spare panel with the neighbour, parks it one panel width away on the side it comes
// from and slides both. A held lock means a slide is still running, so the call is ignored.
void UICollectionEventTheme::moveBy(int d) {
    CollectionEventThemePanel* current = currentPanel.Get();
    CollectionEventThemePanel* next = nextPanel.Get();
    const int n = static_cast<int>(m_CollectionIds.size());
    if (!current || !next || n == 0 || moveLock_) return;
    // Adding n keeps the sum from going negative when stepping back: with 5 themes, from index 0
    // with d = -1, (0 - 1 + 5) % 5 gives 4, the last one.
    const int target = (indexOf(currentThemeId) + d + n) % n;
    next->gameObject()->SetActive(true);
    next->SetDisplayData(m_CollectionIds[static_cast<size_t>(target)]);
    SetLocalX(next->gameObject(), kPanelDistance * static_cast<float>(d));
    // The new id counts from the start of the slide, while the panel swap and the index text wait
    // for its end.
    currentThemeId = m_CollectionIds[static_cast<size_t>(target)];
    slide(-kPanelDistance * static_cast<float>(d), 0, kMoveDuration, engine::Ease::InSine, true);
}

float UICollectionEventTheme::localX(engine::Vec2 screen, const engine::PointerEventData& e) const {
    engine::Vec2 local;
    // Converted to the panels' own space so that a drag distance can be compared with
    // kPanelDistance; if that fails, the raw screen x is used.
    if (!panelsRoot || !engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(panelsRoot.Get(), screen, e.pressEventCamera(), &local)) {
        return screen.x;
    }
    return local.x;
}

void UICollectionEventTheme::OnBeginDrag(engine::PointerEventData& e) {
    // When a drag is refused here, dragging_ stays false and the drag and release handlers ignore
    // the rest of that gesture.
    if (moveLock_ || m_CollectionIds.empty()) return;
    dragging_ = true;
    // Measured from where the pointer was pressed, so the distance moved before the drag was
    // recognised counts as well.
    dragBegin = {localX(e.pressPosition, e), 0};
}

void UICollectionEventTheme::OnDrag(engine::PointerEventData& e) {
    if (dragging_) dragStep(localX(e.position, e));
}

// Picks the neighbour anew at each step, because the pointer may cross its starting point and turn
// the drag around. With delta -200 the current panel stands at -200 and the next theme at 1100 -
// 200 = 900.
void UICollectionEventTheme::dragStep(float x) {
    CollectionEventThemePanel* current = currentPanel.Get();
    CollectionEventThemePanel* next = nextPanel.Get();
    const int n = static_cast<int>(m_CollectionIds.size());
    if (!current || !next || n == 0) return;
    const float delta = x - dragBegin.x;
    // Beyond one panel width the step is dropped and both panels stay where the last step put
    // them.
    if (std::fabs(delta) > kPanelDistance) return;
    const int k = indexOf(currentThemeId);
    // Dragged left: the next theme comes in from the right; dragged right: the previous from the left.
    const int neighbour = delta < 0 ? (k + 1) % n : (k + n - 1) % n;
    const float offset = delta < 0 ? kPanelDistance : -kPanelDistance;
    next->gameObject()->SetActive(true);
    next->SetDisplayData(m_CollectionIds[static_cast<size_t>(neighbour)]);
    SetLocalX(current->gameObject(), delta);
    SetLocalX(next->gameObject(), offset + delta);
}

void UICollectionEventTheme::OnEndDrag(engine::PointerEventData& e) {
    if (!dragging_) return;
    dragging_ = false;
    CollectionEventThemePanel* current = currentPanel.Get();
    CollectionEventThemePanel* next = nextPanel.Get();
    if (!current || !next) return;
    const float x = localX(e.position, e);
    dragStep(x);
    const float delta = x - dragBegin.x;
    const float currentX = LocalX(current->gameObject());
    // Puts the incoming panel exactly one width from where the current one really stands, which
    // may differ from the pointer's distance when the last step was dropped.
    SetLocalX(next->gameObject(), currentX > 0 ? currentX - kPanelDistance : currentX + kPanelDistance);
    // Longer the further the panel still has to go; never negative for a drag beyond a whole panel.
    const float duration = std::max(0.0f, (kPanelDistance - delta) / kPanelDistance * kMoveDuration + 0.2f);
    lastReleaseDuration_ = duration;
    // A third of the width, about 367, decides. At delta -400 the current panel leaves to -1100
    // and the other comes to 0; at -300 the current one returns to 0 and the other goes back to
    // 1100.
    if (std::fabs(delta) > kPanelDistance / 3) {
        currentThemeId = next->CurrentThemeId;
        slide(delta > 0 ? kPanelDistance : -kPanelDistance, 0, duration, engine::Ease::OutSine, true);
    } else {
        slide(0, delta > 0 ? -kPanelDistance : kPanelDistance, duration, engine::Ease::OutSine, false);
    }
}

// Both panels must exist; the callers check this. Both tweens share one duration and ease, so the
// gap between the panels stays constant, and callbacks on the second alone are enough. With taken
// false no swap follows and the current theme stays.
void UICollectionEventTheme::slide(float currentTo, float nextTo, float duration, engine::Ease ease, bool taken) {
    CollectionEventThemePanel* current = currentPanel.Get();
    CollectionEventThemePanel* next = nextPanel.Get();
    moveLock_ = std::make_unique<InputLockGuard>();
    engine::Tweens::LocalMoveX(current->gameObject(), currentTo, duration).SetEase(ease);
    engine::Tweens::LocalMoveX(next->gameObject(), nextTo, duration)
        .SetEase(ease)
        .OnComplete([this, taken] {
            if (taken) onAnimFinish();
        })
        .OnKill([this] { moveLock_.reset(); });
}

void UICollectionEventTheme::onAnimFinish() {
    // The panel that came in becomes the current one, and the one that left becomes the hidden
    // spare for the next move.
    std::swap(currentPanel, nextPanel);
    SetShown(nextPanel ? nextPanel->gameObject() : nullptr, false);
    // Only a theme that has fully come in counts as seen; one merely glimpsed during a drag that
    // snapped back keeps its marks.
    if (CollectionEventThemePanel* current = currentPanel.Get()) current->ViewNewCards();
    writeIndex();
}

}  // namespace lexora
