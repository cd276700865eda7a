/*
 * Init builds four parallel lists (icons, marks, collected flags and grey flags) with one entry
 * per reward in the caller's order, and the later calls index them together. The caller then feeds
 * the remaining time to UpdateCurrentTime, which moves the slider, writes the text and greys
 * icons; Restart takes the greying back. The freeze countdown runs on a tween of its own and does
 * not touch currentTime.
 */
#include "tile/engine2d/TimerComponent.h"

#include <cmath>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "app/resources/ResourcesManager.h"
#include "data/archive/UPlayerPrefs.h"
#include "engine/tween/Tweens.h"
#include "tile/TileGameManager.h"
#include "ui/framework/widgets/RewardItem.h"

namespace lexora {

// Walks from the last reward, so s holds the time of reward i and all later ones. Times 60, 40, 30
// (total 130) give s = 30, 70, 130 and marks 100, 60, 0. With times that are not negative the
// marks never fall along the list, and UpdateCurrentTime and GetTimeStage rely on that order.
std::vector<float> TimerComponent::Marks(const std::vector<RewardTime>& rewards) {
    float total = 0;
    for (const RewardTime& r : rewards) total += r.time;
    std::vector<float> marks(rewards.size());
    float s = 0;
    for (size_t i = rewards.size(); i-- > 0;) {
        s += rewards[i].time;
        marks[i] = total - s;
    }
    return marks;
}

std::string TimerComponent::FreezeText(float seconds) {
    const float t = std::max(0.0f, seconds);
    const int whole = static_cast<int>(t);
    // Rounding can reach 100, which would print three digits, so it is capped: 3.999 gives "03:99"
    // and 12.5 gives "12:50".
    const int hundredths = std::min(99, static_cast<int>(std::lround((t - static_cast<float>(whole)) * 100)));
    char text[32];
    std::snprintf(text, sizeof text, "%s%d:%02d", whole < 10 ? "0" : "", whole, hundredths);
    return text;
}

int TimerComponent::RewardsAlreadyGet(int levelIndex) {
    // Parsing without exceptions turns malformed or empty text into a value that is no object, so
    // it counts as nothing collected.
    const nlohmann::json j = nlohmann::json::parse(UPlayerPrefs::GetString(TileGameManager::kLevelRewards), nullptr, false);
    if (!j.is_object()) return 0;
    auto it = j.find(std::to_string(levelIndex));
    return it != j.end() && it->is_number_integer() ? it->get<int>() : 0;
}

void TimerComponent::Init(float pCurrentTime, float pTotalTime, const std::vector<RewardTime>& pRewardTimes, int levelIndex) {
    if (engine::Text* freeze = freezeCountDown.Get()) {
        freeze->SetText("00:00");
        if (engine::GameObject* parent = freeze->gameObject()->Parent()) parent->SetActive(false);
    }
    if (!m_slider.Get()) m_slider = GetComponentInChildren<engine::Slider>(true);
    if (!sliderRectTransform.Get() && m_slider.Get()) sliderRectTransform = engine::RectTransform::Of(m_slider.Get()->gameObject());
    totalTime = pTotalTime;
    currentTime = pCurrentTime;
    if (engine::Text* text = countdown.Get()) text->SetText(std::to_string(static_cast<int>(std::ceil(pCurrentTime))));
    for (auto& r : rewards) {
        if (RewardItem* item = r.Get()) engine::Destroy(item->gameObject());
    }
    rewards.clear();
    // A reward whose icon could not be made still takes an entry, which keeps the indexes in step
    // with the marks and flags.
    for (const RewardTime& r : pRewardTimes) rewards.emplace_back(CreateRewardSprite(r.rewardID, r.rewardCount));
    rewardTimes = Marks(pRewardTimes);
    collected_.assign(pRewardTimes.size(), false);
    gray_.assign(pRewardTimes.size(), false);
    const int got = RewardsAlreadyGet(levelIndex);
    float total = 0;
    for (const RewardTime& r : pRewardTimes) total += r.time;
    float s = 0;
    for (size_t i = pRewardTimes.size(); i-- > 0;) {
        s += pRewardTimes[i].time;
        if (RewardItem* item = rewards[i].Get()) {
            // s includes the reward's own time, so the icon lands at its mark as a share of the
            // bar. Times 60, 40, 30 on a bar 260 wide: for the second reward s = 70, and 260 - 70
            // / 130 * 260 = 120, the same as 60 / 130 * 260.
            if (auto* rect = engine::RectTransform::Of(item->gameObject())) rect->SetAnchoredPosition(CalculatePos(s, total));
            item->ShowStar();
            if (static_cast<int>(i) < got) item->SetGetState(true);
        }
        // Only a count is stored, so the first got rewards of the list are the collected ones.
        collected_[i] = static_cast<int>(i) < got;
    }
}

void TimerComponent::UpdateCurrentTime(float t) {
    currentTime = t;
    if (engine::Slider* slider = m_slider.Get(); slider && totalTime > 0) slider->SetValueWithoutNotify(t / totalTime);
    // Rounded up, so 0.2 seconds left still shows 1 and 0 appears only when the time is out.
    if (engine::Text* text = countdown.Get()) text->SetText(std::to_string(static_cast<int>(std::ceil(t))));
    for (size_t i = rewardTimes.size(); i-- > 0;) {
        // Marks are read from the highest down: once one lies below t, the earlier ones do too. A
        // mark equal to t is already lost.
        if (rewardTimes[i] < t) break;
        // A grey icon is not greyed again on each update.
        if (gray_[i] || collected_[i]) continue;
        gray_[i] = true;
        if (RewardItem* item = rewards[i].Get()) item->EnableGray();
    }
}

// The index of the last reward whose mark is still below the remaining time. With marks 0, 60,
// 100, a time of 75 gives 1 and exactly 60 gives 0; no time left also gives 0.
int TimerComponent::GetTimeStage() const {
    for (size_t i = rewardTimes.size(); i-- > 0;) {
        if (currentTime > rewardTimes[i]) return static_cast<int>(i);
    }
    return 0;
}

void TimerComponent::Restart() {
    // Only the field is set here; the slider and the text follow at the next UpdateCurrentTime.
    currentTime = totalTime;
    for (size_t i = 0; i < gray_.size(); ++i) {
        if (collected_[i]) continue;
        gray_[i] = false;
        if (RewardItem* item = rewards[i].Get()) item->DisableGray();
    }
}

bool TimerComponent::RewardGray(size_t i) const { return i < gray_.size() && gray_[i]; }

void TimerComponent::StartFreezeCountDown(float d) {
    engine::Text* text = freezeCountDown.Get();
    if (!text) return;
    engine::GameObject* parent = text->gameObject()->Parent();
    if (parent) parent->SetActive(true);
    // The callbacks hold handles rather than pointers, so a tick after the label or its holder is
    // destroyed finds null and does nothing.
    engine::Handle<engine::Text> label(text);
    // The earlier countdown is stopped first, or two tweens would write the same label.
    freeze_.Kill();
    text->SetText(FreezeText(d));
    // The value runs from d to 0 over d seconds, so it equals the seconds left.
    freeze_ = engine::Tweens::Float(d, 0, d, [label](float v) {
                  if (engine::Text* t = label.Get()) t->SetText(FreezeText(v));
              }).SetTarget(text);
    engine::Handle<engine::GameObject> holder(parent);
    freeze_.OnComplete([holder] {
        if (engine::GameObject* p = holder.Get()) p->SetActive(false);
    });
}

void TimerComponent::Show() { gameObject()->SetActive(true); }

void TimerComponent::Hide() { gameObject()->SetActive(false); }

RewardItem* TimerComponent::CreateRewardSprite(int itemId, int itemCount) {
    // Without a slider the icon hangs under the component's own object.
    engine::GameObject* parent = sliderRectTransform.Get() ? sliderRectTransform.Get()->gameObject() : gameObject();
    engine::GameObject* go = ResourcesManager::Instance()->Instantiate(RewardTemplate, parent, true);
    RewardItem* item = go ? go->GetComponent<RewardItem>() : nullptr;
    if (item) {
        item->SetData(itemId, itemCount);
        item->FitIconToHolder();
    }
    return item;
}

engine::Vec2 TimerComponent::CalculatePos(float pTime, float pTotal) const {
    const engine::RectTransform* rect = sliderRectTransform.Get();
    // Guards the division when there are no rewards or their times add up to zero.
    if (!rect || pTotal <= 0) return {};
    const float width = rect->SizeDelta().x;
    const engine::Vec2 at = rect->AnchoredPosition();
    return {width - pTime / pTotal * width + at.x, at.y + 130};
}

}  // namespace lexora
