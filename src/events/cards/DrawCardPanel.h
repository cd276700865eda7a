// The pack-opening panel of the reward pages, and the card view it deals (also the card of the theme
// pages). The packs were drawn and settled when they were granted; the panel only shows them: for each
// card-pack item of the page the pack flies up and opens, its cards are dealt face down into a grid of
// three columns and flip; when some were repeats the player collects the stars they gave into the star
// counter (claim button, or a tap anywhere while the grid fits); after the last pack the page's close
// action runs. Input is locked while a pack plays and while stars fly.
#pragma once

#include <functional>
#include <memory>
#include <queue>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "events/cards/CardData.h"
#include "engine/assets/BoundFields.h"

namespace engine {
class Animator;
class Button;
class Image;
class ScrollRect;
class Sprite;
class Text;
}  // namespace engine

namespace lexora {

enum class CardState { Lock = 0, Unlock = 1, Flip_Normal = 2, Flip_New = 3, Hide = 4 };

class CardItem : public engine::Component {
public:
    using ClickAction = std::function<void(CardItem*, bool isGoldenCard)>;
    void Init(const CardInfo& card, bool isGoldenCard, ClickAction onShowCardInfoButtonClick, bool isNewCard, bool grayBackground);
    void SetState(CardState state);
    void CheckCard();
    void ShowCard(bool isGoldenCard);

    int32_t CardId() const { return cardId_; }
    int32_t StarCount() const { return starCount_; }
    bool IsNewCard() const { return isNewCard_; }
    bool IsGoldenCard() const { return isGoldenCard_; }
    bool IsLocked() const { return locked_; }
    CardState CurrentState() const { return state_; }
    // The animator state last asked for ("card_BeiMian_R", ...).
    const std::string& StateName() const { return stateName_; }

    // Set on the template.
    engine::Handle<engine::GameObject> lock_StarRoot, lock_CardFrame, lock_CardBackground;
    engine::Handle<engine::GameObject> unLock_Root;  // the front side (shown face up)
    engine::Handle<engine::Image> unLock_CardPattern, unLock_CardFrame, unLock_BottomImage;
    engine::Handle<engine::GameObject> unLock_StarRoot;
    engine::Handle<engine::Text> unLock_CardName;
    engine::Handle<engine::GameObject> tip;
    engine::Handle<engine::Button> showCardInfoButton;
    std::vector<std::shared_ptr<engine::Sprite>> cardFrames, cardBottoms, cardBackgrounds;
    engine::Handle<engine::Animator> animator;

private:
    int32_t cardId_ = 0;
    int32_t starCount_ = 0;
    bool isNewCard_ = false;
    bool isGoldenCard_ = false;
    bool isInit_ = false;
    bool locked_ = false;
    bool grayBackground_ = false;
    CardState state_ = CardState::Lock;
    std::string stateName_;

    LEXORA_FIELDS(CardItem, lock_StarRoot, lock_CardFrame, lock_CardBackground, unLock_Root, unLock_CardPattern,
                  unLock_StarRoot, unLock_CardFrame, unLock_CardName, unLock_BottomImage, tip, showCardInfoButton,
                  cardFrames, cardBottoms, cardBackgrounds, animator);
};

struct DrawPackData {
    std::vector<int32_t> cardIds;
    std::vector<bool> cardIsRepeat;
    engine::Vec3 oriPosition;
    int32_t propId = 0;
};

struct CardPackPattern {
    std::shared_ptr<engine::Sprite> part00, part01, part02, part03, part04;
};

class DrawCardPanel : public engine::Component {
public:
    static constexpr const char* kTemplate = "UI/CollectionEvent/DrawCardPanel";
    static constexpr int kColumns = 3;

    // The page's close action and the gain id its reward was granted under.
    void Init(std::function<void()> closeAction, int32_t gainId);
    // One entry per pack item view (its item id and position); plays them in turn, then closes.
    struct PackItem {
        int32_t propId = 0;
        engine::Vec3 position;
    };
    void PlayCardCollectAnim(const std::vector<PackItem>& items);

    // For the driver and the tests.
    int32_t CurShowStarCount() const { return curShowStarCount_; }
    int32_t StartStarCount() const { return startStarCount_; }
    size_t QueuedEntries() const { return drawCardDatasQueue_.size(); }
    const std::vector<engine::Handle<CardItem>>& CardItems() const { return cardItems_; }
    bool ClaimEnabled() const { return claimEnabled_; }
    bool FullPageTapEnabled() const { return fullPageTap_; }
    int EntriesShown() const { return entriesShown_; }
    bool Finished() const { return finished_; }

    // Set on the template.
    engine::Handle<engine::Button> claimButton, claimFullPageButton;
    engine::Handle<engine::Text> claimButtonText, titleText;
    engine::Handle<engine::Animator> animator;
    engine::Handle<engine::GameObject> pack, animRoot, animMoveRoot, cardItemContainer, cardOriPos;
    engine::Handle<engine::ScrollRect> cardPosRoot;
    engine::Handle<engine::GameObject> starCollectRoot, starCollectIcon, starBadge;
    engine::Handle<CardItem> cardItem;
    std::vector<engine::Handle<engine::Image>> cardPackPatternImages;
    std::vector<std::shared_ptr<engine::Sprite>> packPart00, packPart01, packPart02, packPart03, packPart04;

private:
    void tryToDrawCards();
    engine::Routine PlayEntry(DrawPackData entry);
    engine::Routine ClaimStars(std::vector<bool> repeats);
    engine::Routine Finish();
    void setCardpackStyle(int32_t propId);
    void clearGrid();
    void prepareGrid(int n);
    void scrollToRow(int row, float duration);
    void scrollTo(float normalized, float duration);
    void enableClaim(bool enable);
    void writeStarCount();
    void playPack(const char* state);
    engine::GameObject* slot(size_t i) const;

    std::function<void()> Close;
    int32_t gainId_ = 0;
    float showingAreaHeight_ = 0;
    std::queue<DrawPackData> drawCardDatasQueue_;
    std::vector<engine::Handle<CardItem>> cardItems_;
    std::vector<bool> cardItemsIsRepeat_;
    int32_t curShowStarCount_ = 0;
    int32_t startStarCount_ = 0;
    bool claimEnabled_ = false;
    bool fullPageTap_ = false;
    bool claimPressed_ = false;
    int entriesShown_ = 0;
    bool finished_ = false;
    bool bound_ = false;

    LEXORA_FIELDS(DrawCardPanel, claimButton, claimFullPageButton, claimButtonText, titleText, animator, pack,
                  animRoot, animMoveRoot, cardPosRoot, cardItemContainer, cardOriPos, starCollectRoot, starCollectIcon,
                  starBadge, cardItem, cardPackPatternImages, packPart00, packPart01, packPart02, packPart03,
                  packPart04);
};

}  // namespace lexora
