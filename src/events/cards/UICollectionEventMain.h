// The card event's home screen "UICollectionEventMain": the themes of the current stage as tiles (three a
// row) with their progress, completion reward and new-card mark; the stage's card progress, the stage
// reward and the time left. A complete theme's tile claims its reward; any other tile opens the theme
// page. The stage reward button claims the stage (with every complete unclaimed theme) once every card
// is held, else shows what it holds. The page also chooses which of the event's guides comes next.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "events/cards/CardData.h"
#include "ui/framework/pages/PageBase.h"
#include "engine/assets/BoundFields.h"

namespace engine {
class Button;
class Image;
class ScrollRect;
class Slider;
class Sprite;
class Text;
}  // namespace engine

namespace lexora {

class RewardItem;
class UICountDown;

enum class CollectionEventOpenType { Normal = 0, Guide = 1 };

struct UICollectionEventMainParam {
    CollectionEventOpenType OpenType = CollectionEventOpenType::Normal;
};

struct UICollectionEventThemeParams {
    int32_t themeId = 0;
};

// One theme's tile.
class CollectionItem : public engine::Component {
public:
    void Init(std::shared_ptr<engine::Sprite> pattern, const std::string& name, std::shared_ptr<engine::Sprite> frame,
              std::shared_ptr<engine::Sprite> bottom, int total, int progress, const std::optional<PropLocalData>& propData,
              std::function<void()> onClick, bool hasNewCard, bool claimed);
    void SetProgress(int progress);
    void SetNewCard(bool hasNewCard);
    void SetClaimed(bool claimed);

    engine::Handle<engine::Image> themePattern, imageFrame, imageBottom;
    engine::Handle<engine::Text> themeName, collectionProgressText;
    engine::Handle<engine::Slider> collectionSlider;
    engine::Handle<RewardItem> rewardItem;
    engine::Handle<engine::Button> button;
    engine::Handle<engine::GameObject> tip, claimedObj;

private:
    int total_ = 0;

    LEXORA_FIELDS(CollectionItem, themePattern, themeName, imageFrame, imageBottom, collectionSlider,
                  collectionProgressText, rewardItem, button, tip, claimedObj);
};

class UICollectionEventMain : public PageBase {
public:
    static constexpr const char* kPageName = "UICollectionEventMain";
    static constexpr int kCardScene = 7;
    static constexpr const char* kGuideActivityOpen = "CollectionEventGuideActivityOpen";
    static constexpr const char* kGuideHelp = "CollectionEventGuideHelp";
    static constexpr const char* kGuideReward = "CollectionEventGuideReward";
    // 1 while the stage-reward guide's pack is owed: set with the guide's second step, cleared with the
    // pack's grant in one archive transaction; the guide opens again at its second step while it is 1.
    static constexpr const char* kGuidePackOwed = "CollectionEventGuidePackOwed";
    static constexpr const char* kGuideStarExchange = "CollectionEventGuideStarExchange";

    // The cards shown as new during this visit (shared with the theme pages and the card manager).
    static std::vector<int32_t>& NewCardIdsCache();
    // A complete, unclaimed theme's reward granted under a new gain id, the theme claimed and the stage
    // moved on in one transaction, then shown on "GameReward". False (nothing done) for any other theme.
    static bool ClaimTheme(int32_t themeId);

    void OnAwake() override;
    void OnBeginOpen(bool pIsBack) override;
    void OnOpened(bool pIsBack) override;
    void OnBeginClose() override;
    void RegisterEvents() override;
    void UnregisterEvents() override;
    void OnCoveredByOtherPage() override;
    void OnCoverPageRemove(const std::string& pPageName) override;

    void OnHelpClick();
    void OnExchangeClick();
    void OnTipsClick();
    void OnCollectRewardClick();
    void OnClickCollection(int32_t themeId);

    const std::vector<engine::Handle<CollectionItem>>& Tiles() const { return m_ItemList; }

    // Set on the template.
    engine::Handle<engine::ScrollRect> m_ScrollRect;
    engine::Handle<engine::Slider> m_Slider;
    engine::Handle<engine::Text> m_SliderText;
    engine::Handle<UICountDown> m_CountDown;
    engine::Handle<engine::Button> m_BtnExchange, CollectionRewardButton, popupButton, tipsButton, helpButton, closeButton;
    std::vector<std::shared_ptr<engine::Sprite>> itemBackgrounds, itemBottoms;  // by CollectionItemColor
    engine::Handle<engine::GameObject> rewardRoot, rewardTips, rewardPopup, tipsPopup;
    engine::Handle<engine::Text> giftText;
    std::shared_ptr<engine::Sprite> propIcon;
    engine::Handle<CollectionItem> tileTemplate;

private:
    void initData();
    void fitPanel();
    void refreshUI();
    void hidePopups();
    void chooseGuideOnOpen();
    void chooseGuideOnReturn();
    // Opens a guide over this page once it stands. A guide chosen on return waits for this page to be the
    // top one: a page opened over it meanwhile (the reward page the stage-reward guide opens as it closes)
    // puts the choice off to that page's closing. `onOpen` runs right before the guide opens.
    void openGuide(const char* page, engine::GameObject* target, bool onReturn = false, std::function<void()> onOpen = {});
    engine::Routine OpenGuideOnTop(std::string page, PageParam param, bool onReturn, std::function<void()> onOpen);

    std::vector<CardCollection> m_CollectionList;
    std::vector<engine::Handle<CollectionItem>> m_ItemList;
    std::vector<engine::Handle<RewardItem>> m_RewardList;
    bool bound_ = false;

    LEXORA_FIELDS(UICollectionEventMain, m_ScrollRect, m_Slider, m_SliderText, m_CountDown, m_BtnExchange,
                  CollectionRewardButton, popupButton, tipsButton, helpButton, closeButton, itemBackgrounds,
                  itemBottoms, rewardRoot, rewardTips, rewardPopup, tipsPopup, giftText, propIcon, tileTemplate);
};

}  // namespace lexora
