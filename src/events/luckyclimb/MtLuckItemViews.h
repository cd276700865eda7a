// The lucky climb's small views: a face-down card of a level (CardItem), an icon with a count for one
// reward (MtLuckRewardItem), one level of the main page's level column (MtLuckProgressNode) and one
// portrait of the climb's album with its chips (MtLuckPortraitItem). The pages drive them; only the
// portrait view's use button touches the climb's data (it wears a completed portrait).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "events/luckyclimb/MtLuckRecords.h"
#include "engine/assets/BoundFields.h"

namespace engine {
class Button;
class CanvasGroup;
class Image;
class Sprite;
class Text;
}  // namespace engine

namespace lexora::luckyclimb {

// The icon template of a reward id by its item type; "" for an id without an item row.
std::string RewardResourcesPath(int rewardId, bool isShowLimitHintWithLimitIcon = false);
// The picture template of a portrait of the climb's album.
std::string PortraitTemplatePath(int portraitId);
// The text that marks a complete portrait's use button.
std::string UseText();

class MtLuckRewardItem : public engine::Component {
public:
    void SetData(const RewardData& reward) { SetData(reward.Id, reward.Count); }
    void SetData(int rewardId, int count);
    int RewardId() const { return rewardData.Id; }
    void AddCount(int n);
    // The template the icon was made from ("" for none); a chip shows its portrait's template.
    const std::string& IconPath() const { return iconPath; }

    engine::Handle<engine::GameObject> Icon;
    engine::Handle<engine::Text> Count;
    RewardData rewardData;

private:
    std::string iconPath;

    LEXORA_FIELDS(MtLuckRewardItem, Icon, Count);
};

enum class CardType : int { None = 0, Stone = 1, Target = 2, Other = 3 };

class CardItem : public engine::Component {
public:
    static constexpr float kHideDistance = 1500;
    static constexpr float kHideSeconds = 0.5f;

    void Awake() override;
    void Init(int index) { Index = index; }
    void Reset();
    void SetGoldenCard(bool isGolden);
    void SetData(const RewardData& reward, CardType type);
    void SetStone();
    void SetClickCallback(std::function<void(CardItem*)> action) { onclickAction = std::move(action); }
    void OnClick();
    void Flip(bool isTarget);
    void Hide();
    void HideReward();
    // The clip last played ("" before any).
    const std::string& LastClip() const { return lastClip; }

    engine::Handle<engine::GameObject> oriParent, hugePrize;
    engine::Handle<engine::Image> background, front;
    std::vector<std::shared_ptr<engine::Sprite>> backgroundSprites, frontSprites;
    engine::Handle<engine::Button> button;
    engine::Handle<MtLuckRewardItem> RewardItem;

    bool isHugePrize = false;
    RewardData rewardData;
    CardType cardType = CardType::None;
    bool IsFilped = false;
    int Index = 0;

private:
    void Play(const std::string& clip);
    void SetFront(size_t sprite);
    std::function<void(CardItem*)> onclickAction;
    std::string lastClip;

    LEXORA_FIELDS(CardItem, oriParent, hugePrize, background, front, backgroundSprites, frontSprites, button,
                  RewardItem);
};

enum class ProgressNodeState : int { UnReach = 0, InProgressing = 1, Finished = 2 };

class MtLuckProgressNode : public engine::Component {
public:
    void SetData(int level, ProgressNodeState state);
    void SetState(ProgressNodeState state);

    engine::Handle<engine::GameObject> unReach, inProgressing, finished, unReachGolden, inProgressingGolden, finishedGolden;
    engine::Handle<engine::Text> levelNum;
    ProgressNodeState CurState = ProgressNodeState::UnReach;
    bool isJackPoint = false;
    int Level = 0;

    LEXORA_FIELDS(MtLuckProgressNode, unReach, inProgressing, finished, unReachGolden, inProgressingGolden,
                  finishedGolden, levelNum);
};

enum class PortraitState : int { None = 0, InProgress = 1, Done = 2, InUsing = 3 };

class MtLuckPortraitItem : public engine::Component {
public:
    void Awake() override;
    void SetData(int portraitId, int existChip, int chipSynthetiseNum, bool inUsing, bool needBottom);
    void SetState(PortraitState state);
    void SetPortraitIcon(int portraitId, bool needBottom);
    void SetIconChips(int portraitChipId);
    void SetSpecialPortrait(int portraitId, bool isUnlock);
    void PlayAddChipsAnim();
    void SetClickCallback(std::function<void(MtLuckPortraitItem*)> action) { clickCallback = std::move(action); }
    void OnClickUseBtn();
    PortraitState CurState() const { return curState; }
    // Whether the use button takes taps.
    bool UseButtonOn() const;

    engine::Handle<engine::CanvasGroup> portraitCanvasGroup;
    engine::Handle<engine::Image> portraitIcon, portraitShadow, portraitHighlight, inProgressBottomImage;
    engine::Handle<engine::GameObject> doneFrame, inProgressFrame, inUsingFrame, specialFrame, bottomRoot, inUsingBottomObj;
    engine::Handle<engine::Text> progressText;

    int PortraitId = 0;
    int curChipCount = 0;
    int maxChipCount = 0;

private:
    void setIcon(int portraitId);
    void ShowFill(float fill);
    PortraitState curState = PortraitState::None;
    std::function<void(MtLuckPortraitItem*)> clickCallback;

    LEXORA_FIELDS(MtLuckPortraitItem, portraitCanvasGroup, portraitIcon, portraitShadow, portraitHighlight, doneFrame,
                  inProgressFrame, inUsingFrame, specialFrame, bottomRoot, inProgressBottomImage, inUsingBottomObj,
                  progressText);
};

}  // namespace lexora::luckyclimb
