// The lucky climb's main page "UIMtLuckEventMain": one climb played level by level. Four face-down
// cards per level; the tapped card shows the level's drawn reward, which flies into the reward bar and
// moves the climb up, or a stone that stops it until the player pays to go on or gives up. The page
// plays the stored climb (MtLuckEventManager's "MtLuckEventGameStateCache") and stores every step that
// pays or credits before its animation starts, so that a page opened again after the game was killed
// replays the pending animation once and never credits or pays twice.
#pragma once

#include <optional>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "events/luckyclimb/MtLuckItemViews.h"
#include "events/luckyclimb/MtLuckPageParams.h"
#include "ui/framework/pages/PageBase.h"
#include "engine/assets/BoundFields.h"

namespace engine {
class Button;
class ScrollRect;
class Sprite;
class Text;
}  // namespace engine

namespace lexora {

class InputLockGuard;

class UIMtLuckEventMain : public PageBase {
public:
    static constexpr const char* kPageName = "UIMtLuckEventMain";
    static constexpr float kRewardSlotWidth = 150;
    static constexpr float kNodeHeight = 140;
    static constexpr float kSectionWidth = 1080;
    static constexpr float kSectionHeight = 1970;
    static constexpr float kJackpotSectionHeight = 1410;
    static constexpr float kFinalSectionHeight = 1120;

    // Where the level marker and the column's content stand for a level, the column's visible height h.
    struct TargetPos {
        float marker = 0;
        float content = 0;
    };
    static TargetPos getTargetPos(int level, float viewHeight, int maxLevel);

    void OnAwake() override;
    void OnBeginOpen(bool pIsBack) override;
    void OnClosed() override;
    void RegisterEvents() override;
    void UnregisterEvents() override;

    void drawCardCallBack(luckyclimb::CardItem* card);
    void onClickContinue();
    void onClickGiveUp();
    void onClickExit();
    void finish(bool isSuccess);
    // Moves the climb up one level (paying a climb not yet started); false on the last level, or when
    // the climb's payment failed (the climb stays where it is, not started).
    bool levelUp();
    void presetBackground();

    const luckyclimb::MtLuckEventGameState& GameState() const { return gameStateCache; }
    bool Animating() const { return animating > 0; }
    const std::vector<engine::Handle<luckyclimb::MtLuckRewardItem>>& RewardItems() const { return rewardItems; }
    const std::vector<engine::Handle<luckyclimb::MtLuckProgressNode>>& ProgressNodes() const { return progressNodes; }

    // Template fields.
    std::vector<engine::Handle<luckyclimb::CardItem>> cardItems;
    engine::Handle<engine::ScrollRect> rewardsScrollView, progress;
    engine::Handle<engine::GameObject> rewardItemRoot, rewardCollectTarget, progressArrow, animRoot, shadow, cardCentre;
    engine::Handle<luckyclimb::MtLuckRewardItem> rewardItemTemplate;
    engine::Handle<luckyclimb::MtLuckProgressNode> progressNodeTemplate;
    engine::Handle<engine::Button> giveupButton, continueButton, closeButton, exitWithRewardButton;
    engine::Handle<engine::Text> continueCostText;
    engine::Handle<engine::GameObject> part1, part2, finalPart, uiHead, normalPos, finalPos;
    // Per stage (0 to 4): the section of an ordinary level and of a jackpot level; the summit's picture.
    std::vector<std::shared_ptr<engine::Sprite>> mapMiddleSprites, mapEndSprites;
    std::shared_ptr<engine::Sprite> finalSprite;

private:
    void initUI();
    void refreshRewardScroll(int n);
    void refreshCards();
    void initProgressNodes();
    void playEnterAnimation();
    void setSprite(int level, engine::GameObject* section);
    void clearRewardCache();
    void showStoneOverlay(luckyclimb::CardItem* card);
    luckyclimb::MtLuckRewardItem* findRewardView(int id) const;
    engine::GameObject* newRewardSlot();
    void scrollBarTo(float target, float seconds);
    void scrollToRightPos(int id);
    void save();
    void startAnim(engine::Routine routine);

    engine::Routine drawRewardAnimation(engine::Handle<luckyclimb::CardItem> card, luckyclimb::LotteryRewardData result);
    engine::Routine drawStoneAnimation(engine::Handle<luckyclimb::CardItem> card);
    engine::Routine scrollToNextLevel();
    engine::Routine successAnimation();
    void OnNextLevel();

    std::vector<engine::Handle<luckyclimb::MtLuckRewardItem>> rewardItems;
    std::vector<engine::Handle<luckyclimb::MtLuckProgressNode>> progressNodes;
    luckyclimb::MtLuckEventGameState gameStateCache;
    std::optional<UIMtLuckEventMainParam> mParam;
    int animating = 0;

    LEXORA_FIELDS(UIMtLuckEventMain, cardItems, rewardsScrollView, progress, rewardItemRoot, rewardCollectTarget,
                  progressArrow, animRoot, shadow, cardCentre, rewardItemTemplate, progressNodeTemplate, giveupButton,
                  continueButton, closeButton, exitWithRewardButton, continueCostText, part1, part2, finalPart, uiHead,
                  normalPos, finalPos, mapMiddleSprites, mapEndSprites, finalSprite);
};

}  // namespace lexora
