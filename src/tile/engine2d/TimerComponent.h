// The countdown bar of a timed tile level: a slider that empties as the time runs down, one reward
// icon per reward placed along it and lost (greyed) as the remaining time passes its mark, and a freeze
// countdown shown while time is frozen. Rewards already collected on the level are marked collected
// and never grey.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/assets/BoundFields.h"

namespace lexora {

class RewardItem;

struct RewardTime {
    float time = 0;
    int rewardID = 0;
    int rewardCount = 0;
};

class TimerComponent : public engine::Component {
public:
    static constexpr const char* RewardTemplate = "UI/RewardPopup/RewardItem";

    // Per reward, the remaining time at or below which it is lost: the sum of the earlier rewards' times.
    static std::vector<float> Marks(const std::vector<RewardTime>& rewards);
    // "0S:HH" under ten seconds, "SS:HH" otherwise (whole seconds, hundredths).
    static std::string FreezeText(float seconds);
    // The rewards of the level already collected ("TileGameLevelRewards", a JSON map of level to count).
    static int RewardsAlreadyGet(int levelIndex);

    void Init(float pCurrentTime, float pTotalTime, const std::vector<RewardTime>& pRewardTimes, int levelIndex);
    void UpdateCurrentTime(float pCurrentTime);
    int GetTimeStage() const;
    void Restart();
    void StartFreezeCountDown(float pTotalTime);
    void Show();
    void Hide();
    RewardItem* CreateRewardSprite(int itemId, int itemCount);
    engine::Vec2 CalculatePos(float pTime, float pTotal) const;

    const std::vector<float>& RewardMarks() const { return rewardTimes; }
    bool RewardGray(size_t i) const;
    bool RewardCollected(size_t i) const { return i < collected_.size() && collected_[i]; }
    float CurrentTime() const { return currentTime; }

    engine::Handle<engine::Text> countdown;
    engine::Handle<engine::Text> freezeCountDown;
    engine::Handle<engine::Slider> m_slider;
    engine::Handle<engine::RectTransform> sliderRectTransform;
    float totalTime = 0;
    float currentTime = 0;
    std::vector<engine::Handle<RewardItem>> rewards;
    std::vector<float> rewardTimes;

private:
    std::vector<bool> collected_;
    std::vector<bool> gray_;
    engine::Tween freeze_;

    LEXORA_FIELDS(TimerComponent, countdown, freezeCountDown, m_slider, sliderRectTransform);
};

}  // namespace lexora
