// The theme page "UICollectionEventTheme": one theme's cards on a panel (held ones face up, the others
// face down), its progress, its completion reward with a claim button, and a close-up of a tapped card.
// The player moves between the stage's themes with two arrows or by dragging sideways; the page keeps two
// panels 1100 units apart and slides one out while the other comes in, wrapping at both ends. Every move
// and every drag's release holds the input lock until its tweens end, so moves never overlap.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/tween/Ease.h"
#include "engine/ui/EventSystem.h"
#include "events/cards/CardData.h"
#include "ui/framework/pages/PageBase.h"
#include "engine/assets/BoundFields.h"

namespace engine {
class Button;
class RectTransform;
class Slider;
class Text;
}  // namespace engine

namespace lexora {

class CardItem;
class InputLockGuard;
class RewardItem;

class CollectionEventThemePanel : public engine::Component {
public:
    void SetDisplayData(int32_t themeId);
    // The theme counts as seen: its cards leave the visit's new marks (the items keep theirs until the
    // panel shows them again).
    void ViewNewCards();
    void OnClickCardItem(CardItem* item, bool isGoldenCard);
    void finishShowCard();
    void OnClickClaimBtn();

    int32_t CurrentThemeId = 0;
    bool isInShowing = false;
    // The card items showing the theme's cards, in its order (items beyond them are hidden).
    std::vector<CardItem*> ShownCardItems() const;

    // Set on the template.
    engine::Handle<engine::Text> title, sliderText;
    engine::Handle<engine::GameObject> cardsRoot, claimedObject, showCardRoot, cardItemContainer;
    engine::Handle<RewardItem> rewardItem;
    engine::Handle<engine::Slider> slider;
    engine::Handle<engine::Button> claimBtn, finishShowCardBtn;
    engine::Handle<CardItem> cardItem;

private:
    void initUI();

    CardCollection cardCollectionData;
    std::vector<engine::Handle<CardItem>> cardItems;
    bool isInited = false;

    LEXORA_FIELDS(CollectionEventThemePanel, title, cardsRoot, rewardItem, claimedObject, slider, sliderText, claimBtn,
                  showCardRoot, finishShowCardBtn, cardItemContainer, cardItem);
};

class UICollectionEventTheme : public PageBase, public engine::IBeginDragHandler, public engine::IDragHandler, public engine::IEndDragHandler {
public:
    static constexpr const char* kPageName = "UICollectionEventTheme";
    static constexpr float kPanelDistance = 1100;
    static constexpr float kMoveDuration = 0.5f;

    void OnAwake() override;
    void OnBeginOpen(bool pIsBack) override;
    void OnBeginClose() override;
    void RegisterEvents() override;
    ~UICollectionEventTheme() override;

    void OnBeginDrag(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
    void OnEndDrag(engine::PointerEventData& e) override;
    void moveToNext() { moveBy(1); }
    void moveToPrevious() { moveBy(-1); }
    void OnClickClose() { Close(); }

    int32_t CurrentThemeId() const { return currentThemeId; }
    // The duration of the last release's tweens, for the tests.
    float LastReleaseDuration() const { return lastReleaseDuration_; }

    // Set on the template.
    engine::Handle<CollectionEventThemePanel> currentPanel, nextPanel;
    engine::Handle<engine::RectTransform> panelsRoot;
    engine::Handle<engine::Button> closeBtn1, closeBtn2, nextBtn, preBtn;
    engine::Handle<engine::Text> indexText;

private:
    void moveBy(int d);
    // The pointer in panelsRoot space (x only matters).
    float localX(engine::Vec2 screen, const engine::PointerEventData& e) const;
    void dragStep(float x);
    // Tweens both panels to their targets; the second's end finishes the move (when taken) and unlocks.
    void slide(float currentTo, float nextTo, float duration, engine::Ease ease, bool taken);
    void onAnimFinish();
    void writeIndex();
    int indexOf(int32_t themeId) const;

    int32_t currentThemeId = 0;
    std::vector<int32_t> m_CollectionIds;
    engine::Vec2 dragBegin;
    bool dragging_ = false;
    float lastReleaseDuration_ = 0;
    // Held from a move's or a release's start until its tweens end (or the page goes).
    std::unique_ptr<InputLockGuard> moveLock_;
    bool bound_ = false;

    LEXORA_FIELDS(UICollectionEventTheme, currentPanel, nextPanel, panelsRoot, closeBtn1, closeBtn2, nextBtn, preBtn,
                  indexText);
};

}  // namespace lexora
