// The treasure chest's widget: the current stage's bar, its container (a gift box, a treasure chest or a
// single reward), the tip list of the stage's rewards, the chest's symbol and the countdown to the
// chest's end. It takes over a host node of the home page, the level-complete view or the description
// page (On), whose object it shows and hides.
//
// In the level-complete view it also plays the won level's gain: the symbol flies in with the gained
// count, the bar fills, the container of every filled stage opens and its reward page "GameRewardNew"
// shows what the manager granted already (the page grants nothing, except one more copy for a watched
// doubling video), then the next stage's container flies in and the walk goes on. While a reward page
// is up the view gives back its own input-lock hold; the widget takes none of its own. The skip button
// (HandleUIImmediately) draws the state the gain ends in, and the gain then stops.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/archive/ArchiveRecords.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Routine.h"

namespace engine {
class Animator;
class Button;
class Image;
class Sprite;
class SpriteAtlas;
class Text;
}  // namespace engine

namespace lexora {

class AnimatedSlider;
class MissionAmountToRewardsData;
class PageBase;
class UICountDown;
class LevelCompleteView;

enum class ChestType : int { None = 0, Gift = 1, Chest = 2, Single = 3 };

class UIPersonalTreasureChest : public engine::Component {
public:
    static constexpr const char* kTemplate = "UI/PersonalTreasureChest/UIPersonalTreasureChest";
    static constexpr const char* kFlyTemplate = "UI/PersonalTreasureChest/PersonalChestFly";
    static constexpr const char* kViewName = "PersonalChest";
    static constexpr const char* kDescriptionPage = "UIPersonalTreasureChestDescription";
    static constexpr const char* kRewardPage = "GameRewardNew";
    static constexpr float PERSONAL_CHEST_SYMBOL_FLY_TIME = 0.5f;
    static constexpr float PERSONAL_CHEST_SYMBOL_STAT_TIME = 0.5f;
    static constexpr float PERSONAL_CHEST_SYMBOL_FLY_INTERVAL_TIME = 0.2f;
    static constexpr float flyGoOffsetY = 150;
    static constexpr float SINGLE_REWARD_GOLD_AND_BEE_WH = 160;
    static constexpr float SINGLE_REWARD_BEE_HEIGHT = 150;
    static constexpr float SINGLE_REWARD_DEFAULT_WH = 220;
    static const engine::Vec3 bornScale;
    // Item id to its sprite in the prop atlas.
    static const std::map<int, std::string>& propIdToPropName();

    // The widget of the host (made from its template the first time).
    static UIPersonalTreasureChest* On(engine::GameObject* host);

    // (new chest started, widget shown).
    std::pair<bool, bool> Refresh(bool needRefreshConfig, bool isFromGameSucceed, bool HandleProgress);
    // The word game's level-complete view the widget lies in (none elsewhere).
    void SetGameSucceed(LevelCompleteView* pGameSucceed);
    LevelCompleteView* GameSucceed() const;
    // The level's gain; ends when it has played (or was skipped).
    engine::Routine SettleInSucceed();
    engine::Routine FlyNewRewardToSlider();
    bool LevelPassHasReward();
    // The won level filled at least one stage (what LevelPassHasReward answers).
    static bool LevelFilledStage();
    void HandleUIImmediately();

    // The single reward shown for a stage: the item and its count text.
    static PropLocalData ChooseSingleReward(const std::vector<std::pair<int, int>>& rewards, bool collecting);
    // Minutes of item 20002 as the hours and minutes texts (70217, 70218).
    static std::string DurationText(int minutes);
    static ChestType TypeOfIcon(const std::string& chestIcon);
    // The rewards a stage's page shows (card packs as the card event allows).
    static std::vector<PropLocalData> ShownRewards(ChestType type, const std::vector<PropLocalData>& props, bool collecting);

    void OnDisable() override;
    void OnDestroy() override;

    bool isInit = false;
    bool isShowRewards = false;
    bool IsShowingChestReward = false;
    ChestType currentChestType = ChestType::None;
    // The page object that hosts the widget.
    engine::Handle<engine::GameObject> dependUIGo;
    // How many reward pages the gain of the last level opened (read by the driver).
    int rewardPagesOpened = 0;

private:
    void Build(engine::GameObject* view);
    void Initialise();
    void RemoveListeners();
    void OnCollectionEventChanged();
    bool InsideDescriptionPage() const;
    bool OnHomePage() const;
    bool PlaysSettle() const;
    engine::Routine Wait(float seconds);

    void RefreshProgress(bool isFromGameSucceed, bool refreshedConfig, int stage);
    void SetBarToStage(int current, int total);
    void RefreshChestBody(int stage);
    void RefreshRewardTips(int stage);
    void DrawSingleReward(int stage);
    void RefreshCountDown();
    void RefreshSymbol();
    void SetShowRewards(bool shown);
    void OnClickChest();
    void OnClickDescription();
    void OnCountDownOver();
    void SetControllerBool(const std::string& name, bool value);
    void ShowAddAmount();
    engine::GameObject* ContainerObject() const;

    // The gain's steps.
    engine::Routine SettleBody();
    engine::Routine FlySymbol();
    engine::Routine RefreshPersonalChestProgressBar(int stage, int remain);
    engine::Routine IncreaseLevelGiftSlider(int stage, int remain);
    engine::Routine ClaimRewardsCallBack(int nextStage, int remain);
    engine::Routine FlyContainerIn();
    void OnUIClosed(const std::string& pUIName, PageBase* pPage);
    // The end of the gain at once (skip, or a walk that found the view skipped).
    void ShowEndState();

    engine::Handle<engine::Component> gameSucceed;  // the view's component
    std::vector<MissionAmountToRewardsData>* totalData = nullptr;
    int totalCount = 0;
    bool mGainStopped = false;
    bool mListening = false;

    std::shared_ptr<engine::SpriteAtlas> giftAtlas;
    std::shared_ptr<engine::SpriteAtlas> propAtlas;

    engine::Handle<engine::GameObject> view;
    engine::Handle<engine::GameObject> timeLimitBg, noTimeLimitBg, timeParentGo;
    engine::Handle<UICountDown> remainTimeCountDown;
    engine::Handle<engine::Button> ShowDescriptonBtn, giftBtn, chestBox, closeButton;
    engine::Handle<engine::GameObject> rewardRoot, rewardTips, cellTemplate;
    engine::Handle<AnimatedSlider> progress;
    engine::Handle<engine::Image> symbolIcon;
    engine::Handle<engine::Animator> giftAnimator, chestAnimator;
    engine::Handle<engine::Image> giftOpen, giftClose, giftHead, chestOpen, chestClose;
    engine::Handle<engine::GameObject> singeleBg, giftGo, chestGo;
    engine::Handle<engine::Image> singleReward;
    engine::Handle<engine::Text> singleRewardNum, addAmount;
};

}  // namespace lexora
