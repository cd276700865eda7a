/*
 * Drives one task's cell in an achievement list: its stage bars, medal or chest icon, texts,
 * countdown and claims. The cell stores the task's id and asks the manager for the task whenever
 * it needs it, because claims and waits can outlast the task. Create must build it, since Init
 * needs shared ownership to be in place. Refresh then animates the bars and, when automatic
 * claiming is on, leads through DoReward and ShowReward to the reward pages. Payment itself
 * happens in settleReward alone, reached directly or through the reward page's callback, and
 * mDoubleRewardVideoWatched carries the doubling choice to it.
 */
#include "meta/achievements/ui/UIAchivimentCell.h"
#include "meta/achievements/ui/UIAchiviment.h"

#include <algorithm>

#include "ads/AdvertsApi.h"
#include "analytics/AnalyticsApi.h"
#include "app/audio/AudioManager.h"
#include "app/core/ReportSink.h"
#include "app/helpers/CommonMethod.h"
#include "app/helpers/GameTools.h"
#include "app/helpers/LocalLanguage.h"
#include "app/time/TimeUtils.h"
#include "app/resources/ResourcesManager.h"
#include "data/archive/DataManager.h"
#include "engine/anim/Animator.h"
#include "engine/assets/Template.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "meta/achievements/AchievementText.h"
#include "meta/achievements/AchivimentManager.h"
#include "meta/achievements/ui/AchievementViewRules.h"
#include "meta/achievements/ui/BadgeDetail.h"
#include "meta/achievements/ui/UIMedal.h"
#include "ui/framework/pages/InputLockManager.h"
#include "ui/framework/pages/PageBase.h"
#include "ui/framework/pages/PageManager.h"
#include "ui/framework/widgets/AnimatedSlider.h"
#include "ui/framework/widgets/GameRewardParam.h"
#include "ui/framework/widgets/UGUIUtility.h"

namespace lexora {

namespace {

// The item id under which a medal's points join the props on the reward page.
constexpr int kMedalPointsItem = 5000003;
// Used for both the stage gift's and the chest's opening; the claim goes on after this wait.
constexpr float kGiftOpenSeconds = 0.8f;
constexpr float kBurstSeconds = 0.5f;

AchivimentManager* Manager() { return AchivimentManager::CurrentInstance(); }

// Gives an empty handle when the object or its component is absent. Users of these handles test
// them, so a cell view without some part simply does not show that part.
template <class T>
engine::Handle<T> Find(engine::GameObject* root, std::string_view path) {
    engine::GameObject* go = root ? root->FindChild(path) : nullptr;
    return engine::Handle<T>(go ? go->GetComponent<T>() : nullptr);
}

engine::Handle<engine::GameObject> Child(engine::GameObject* root, std::string_view path) {
    return engine::Handle<engine::GameObject>(root ? root->FindChild(path) : nullptr);
}

void SetText(const engine::Handle<engine::Text>& text, const std::string& value) {
    if (engine::Text* t = text.Get()) t->SetText(value);
}

std::string TextOf(int id) { return LocalLanguage::Instance()->Item(id); }

// Ids of zero or below mean "no item" and are answered without a lookup.
std::shared_ptr<ItemConfig> ItemRow(int id) {
    DataManager* data = DataManager::CurrentInstance();
    return data && id > 0 ? data->GetItemConfigById(id) : nullptr;
}

// The points one medal is worth, read from its item row's first parameter; zero without a row.
int MedalPoints(int medalId) {
    std::shared_ptr<ItemConfig> item = ItemRow(medalId);
    return item ? CommonMethod::TryParseInt(item->Param1) : 0;
}

int OwnedCount(int medalId) {
    AchivimentManager* m = Manager();
    return m ? m->GetMedalCount(medalId) : 0;
}

// The first progress entry's current value (0 without one).
int FirstCur(const std::vector<AchivimentProgress>& progress) { return progress.empty() ? 0 : progress.front().Cur; }
// Without a progress entry the total is 1, not 0, so a bar never gets an empty range from here.
int FirstTotal(const std::vector<AchivimentProgress>& progress) { return progress.empty() ? 1 : progress.front().Total; }

// Waits, frame by frame, while the page is open (a page that did not open ends the wait at once).
engine::Routine WhileOpen(engine::Handle<PageBase> page) {
    // The handle is read again every frame, so the wait also ends when the page is destroyed
    // without having been marked closed.
    while (PageBase* p = page.Get()) {
        if (!p->isOpen) break;
        co_await engine::NextFrame();
    }
}

}  // namespace

UIAchivimentCell::UIAchivimentCell(PageBase* page, bool isAutoReward, engine::GameObject* obj, AchivimentTaskBase* task, OnReward onReward,
                                   OnExpiredAction onExpired, bool isNew)
    : page(page),
      ui_(obj),
      id(task ? task->Id() : 0),
      isAutoReward(isAutoReward),
      isNew(isNew),
      onReward(std::move(onReward)),
      OnExpired(std::move(onExpired)) {}

std::shared_ptr<UIAchivimentCell> UIAchivimentCell::Create(PageBase* page, bool isAutoReward, engine::GameObject* obj,
                                                           AchivimentTaskBase* task, OnReward onReward, OnExpiredAction onExpired,
                                                           bool isNew) {
    // Init is kept out of the constructor because it takes weak references to the cell and may
    // report an expiry, and both need the shared pointer to exist already.
    auto cell = std::make_shared<UIAchivimentCell>(page, isAutoReward, obj, task, std::move(onReward), std::move(onExpired), isNew);
    cell->Init();
    return cell;
}

// Null when the manager or the task is gone. Callers fetch the task again after each wait instead
// of keeping the pointer.
AchivimentTaskBase* UIAchivimentCell::Task() const {
    AchivimentManager* m = Manager();
    return m ? m->GetAchivimentTask(id) : nullptr;
}

// --- Set-up --------------------------------------------------------------------------------------------------

void UIAchivimentCell::Init() {
    engine::GameObject* root = ui_.Get();
    if (!root) return;
    title = Find<engine::Text>(root, "Title/TextTaskName");
    taskDesc = Find<engine::Text>(root, "MedalRoot/TextTaskDesc");
    medalNameText = Find<engine::Text>(root, "MedalRoot/TextMedalName");
    giftTips = Child(root, "MedalRoot/RewardTips");
    if (giftTips) giftTips->SetActive(false);
    explodeAni = Find<engine::Animator>(root, "MedalRoot/Medal");
    transform_medalIcon = Child(root, "MedalRoot/Medal/HD_Badge_Icon");
    timerRoot = Child(root, "MedalRoot/Medal/TimeRoot");
    timerText = Find<engine::Text>(root, "MedalRoot/Medal/TimeRoot/Time");
    newFlag = Child(root, "New");
    ani = engine::Handle<engine::Animator>(root->GetComponent<engine::Animator>());
    // Stages are claimed by the refresh routine; the claim button itself does nothing.
    if (auto* button = root->FindChild("Finish/Button")) {
        if (auto* b = button->GetComponent<engine::Button>()) {
            b->onClick.RemoveAllListeners();
            b->onClick.AddListener(root, [] {});
        }
    }
    // The order matters: ShowMedal creates the icon that SetText then writes the login number on.
    InitStage();
    ShowMedal();
    SetText();
    SetNewFlag();
    // Draws the countdown now instead of on the next tick. For an unfinished task already at zero
    // it also reports the expiry while the cell is still being created.
    OnTimer();
}

void UIAchivimentCell::InitStage() {
    AchivimentTaskBase* task = Task();
    engine::GameObject* root = ui_.Get();
    if (!task || !root) return;
    const bool endless = dynamic_cast<AchivimentEndlessTask*>(task) != nullptr;
    const int shown = achievement_view::ShownStageCount(endless, task->TotalStage());
    const bool widened = achievement_view::WidenedBar(endless, task->TotalStage());
    animatedSliderList.clear();
    giftAnimators.clear();
    stageIconList.clear();
    for (int i = 0; i < achievement_view::kStageSlots; ++i) {
        engine::GameObject* slot = root->FindChild("StageGroup/Stage" + std::to_string(i));
        if (!slot) continue;
        // Every slot is hidden first, so slots beyond the shown count stay off whatever state the
        // template had.
        slot->SetActive(false);
        if (i >= shown) continue;
        slot->SetActive(true);
        auto slider = Find<AnimatedSlider>(slot, "Slider");
        if (AnimatedSlider* s = slider.Get()) {
            const std::vector<AchivimentProgress> p = task->GetProgressInStage(i);
            s->SetProgress(FirstCur(p), FirstTotal(p));
        }
        engine::GameObject* gift = slot->FindChild("Gifts");
        if (gift) {
            gift->SetActive(!endless);
            if (auto* button = gift->GetComponent<engine::Button>()) {
                // A weak reference, so the button's listener does not keep a removed cell alive.
                std::weak_ptr<UIAchivimentCell> weak = weak_from_this();
                engine::Handle<engine::GameObject> giftHandle(gift);
                const int stage = i;
                // The copy may carry listeners already, and a second one would open the tip twice
                // for one click.
                button->onClick.RemoveAllListeners();
                button->onClick.AddListener(gift, [weak, stage, giftHandle] {
                    if (std::shared_ptr<UIAchivimentCell> cell = weak.lock()) cell->ShowGiftTips(stage, giftHandle.Get());
                });
            }
        }
        auto giftAnimator = Find<engine::Animator>(slot, "Gifts");
        // A stage paid before the cell was built gets the same trigger that UpdateProgress sends
        // for paid stages.
        if (task->IsRewardedInStage(i) && giftAnimator) giftAnimator->SetTrigger("Gift1");
        engine::GameObject* marker = slot->FindChild("Stage");
        auto markerImage = Find<engine::Image>(slot, "Stage/Ellipse");
        // The template's three slots sit 280 apart with 250-wide bars; a single bar is widened and centred.
        if (marker) marker->SetActive(!widened);
        if (auto* slotRect = slot->GetComponent<engine::RectTransform>()) {
            // Slots 0, 1 and 2 land at -280, 0 and 280; a widened bar sits at 0.
            slotRect->SetAnchoredPosition(engine::Vec2(widened ? 0.f : (i - 1) * 280.f, slotRect->AnchoredPosition().y));
        }
        if (engine::GameObject* bar = slot->FindChild("Slider")) {
            if (auto* rect = bar->GetComponent<engine::RectTransform>()) rect->SetSizeDelta(widened ? engine::Vec2(820, 62) : engine::Vec2(250, 40));
        }
        // Stages beyond the current one are dimmed; the others keep the template's colour.
        if (engine::Image* image = markerImage.Get()) {
            image->SetColor(i > task->CurStage() ? engine::Color(0, 0, 0, 100.f / 255.f) : engine::Color(240.f / 255.f, 176.f / 255.f, 48.f / 255.f, 1));
        }
        // The three lists grow together, with an empty handle where a part is absent, so one index
        // reaches the bar, the gift and the marker of the same slot.
        animatedSliderList.push_back(slider);
        giftAnimators.push_back(giftAnimator);
        stageIconList.push_back(markerImage);
    }
}

void UIAchivimentCell::ShowMedal() {
    AchivimentTaskBase* task = Task();
    AchivimentManager* m = Manager();
    engine::GameObject* holder = transform_medalIcon.Get();
    if (!task || !m || !holder) return;
    // The old icon is removed at once, so the holder is empty before the new icon is put into it.
    for (engine::GameObject* child : holder->Children()) engine::DestroyImmediate(child);
    // Reset before the early returns below, so a task without an icon leaves no handle to the
    // previous one.
    medal = {};
    chest = {};
    medalName_.clear();
    engine::GameObject* icon = nullptr;
    // A chest takes precedence over a medal, and with neither the holder stays empty. At most one
    // of the two handles gets set: the chest handle leads ShowReward to the opening animation, the
    // medal handle lets the count on the icon be updated.
    if (task->GetChestRewardId() < 1) {
        if (task->GetMedalRewardId() < 1) return;
        std::shared_ptr<ItemConfig> item = ItemRow(task->GetMedalRewardId());
        medalName_ = item ? item->Icon : "";
        icon = m->AchivimentIconInstance(id, holder, -1);
        medal = engine::Handle<engine::GameObject>(icon);
    } else {
        DataManager* data = DataManager::CurrentInstance();
        if (!data || !data->GetChestConfig(task->GetChestRewardId())) return;
        if (auto* rect = holder->GetComponent<engine::RectTransform>()) rect->SetSizeDelta(engine::Vec2(0, 0));
        icon = m->AchivimentIconInstance(id, holder, -1);
        chest = engine::Handle<engine::GameObject>(icon);
    }
    if (icon) icon->SetLocalScale(engine::Vec3(0.8f, 0.8f, 1));
}

void UIAchivimentCell::SetText() {
    AchivimentTaskBase* task = Task();
    AchivimentManager* m = Manager();
    if (!task || !m) return;
    // Kept in the cell because settleReward also sends it with the claim report.
    missionTitle = TextOf(CommonMethod::TryParseInt(task->Config->missionTitle));
    // The member function of the same name hides the helper, so the helper has to be called with
    // its namespace.
    lexora::SetText(title, missionTitle);
    lexora::SetText(medalNameText, TextOf(m->GetAchivimentRewardDesc(id)));
    if (task->GetType() == TaskType::Task_Login) {
        auto* endless = dynamic_cast<AchivimentEndlessTask*>(task);
        // The login text names the oldest threshold still to be claimed, or the next one to reach
        // when nothing is waiting.
        const int n = !endless ? 0 : endless->IsHaveUnclaimReward() ? endless->GetFirstCanRewardPosAtNow() : endless->GetNextRewardPos();
        lexora::SetText(taskDesc, task->GetTaskDesc(std::to_string(n), -1));
        if (engine::GameObject* icon = medal.Get()) {
            if (auto* login = icon->GetComponent<UILoginMedal>()) login->SetText(std::to_string(n));
        }
        return;
    }
    // An unclaimed stage takes precedence over the current one, so the text matches the reward
    // about to be paid: with stage 0 unclaimed and stage 1 current, it describes stage 0.
    const int unclaimed = task->GetUnClaimRewardIndex();
    lexora::SetText(taskDesc, task->GetTaskDesc("", unclaimed >= 0 ? unclaimed : task->CurStage()));
}

void UIAchivimentCell::SetNewFlag() {
    AchivimentManager* m = Manager();
    const std::vector<int>* list = m ? &m->NewOpenedTaskList() : nullptr;
    // Always worked out from the manager's list, so the mark goes out on the first call after the
    // page has cleared that list. The value given to the constructor holds only until Init gets
    // here.
    isNew = list && std::find(list->begin(), list->end(), id) != list->end();
    if (newFlag) newFlag->SetActive(isNew);
}

void UIAchivimentCell::OnTimer() {
    AchivimentManager* m = Manager();
    if (!m) return;
    const engine::TimeSpan left = m->GetAchivimentTaskCountDown(id);
    // The largest tick count stands for a task without a time limit, which shows no timer; neither
    // does a countdown at or below zero.
    const bool shown = left.ticks > 0 && left.ticks < INT64_MAX;
    // Scaling to zero hides the timer while its object stays active.
    if (engine::GameObject* root = timerRoot.Get()) root->SetLocalScale(shown ? engine::Vec3::One() : engine::Vec3(0, 0, 0));
    if (shown) lexora::SetText(timerText, GameTools::FormatLeftTime(left));
    AchivimentTaskBase* task = Task();
    // Exactly zero is the expiry mark, and finished tasks are exempt. The call repeats on every
    // tick while this holds, so the receiver has to cope with repeats.
    if (left.ticks == 0 && task && !task->IsFinished() && OnExpired) OnExpired(*this);
}

// True for a waiting reward, for a newly opened task, or when progress has passed what the bar
// shows: a bar at 3 with progress at 5 needs a refresh, a bar at 5 does not.
bool UIAchivimentCell::IsNeedRefresh() const {
    AchivimentTaskBase* task = Task();
    if (!task) return false;
    if (task->IsHaveUnclaimReward()) return true;
    if (AchivimentManager* m = Manager()) {
        const std::vector<int>& list = m->NewOpenedTaskList();
        if (std::find(list.begin(), list.end(), id) != list.end()) return true;
    }
    const int stage = task->CurStage();
    // Only the first few stages have bars; for a current stage without one there is nothing to
    // animate.
    if (stage < 0 || stage >= static_cast<int>(animatedSliderList.size())) return false;
    AnimatedSlider* slider = animatedSliderList[static_cast<size_t>(stage)].Get();
    return slider && static_cast<int>(slider->CurrentValue()) < FirstCur(task->GetProgress());
}

void UIAchivimentCell::PlayLeaveAni() {
    if (engine::Animator* a = ani.Get()) a->SetTrigger("FadeOut");
}

void UIAchivimentCell::OnBeginClose() {
    SetNewFlag();
    PageBase* p = page.Get();
    engine::GameObject* panel = p ? p->gameObject()->FindChild("Panel") : nullptr;
    // The tip hangs under the page's panel, not under the cell, so it would not go away with the
    // cell's own view.
    if (engine::GameObject* tip = panel ? panel->FindChild(kGiftTipsRoot) : nullptr) engine::Destroy(tip);
}

void UIAchivimentCell::ShowGiftTips(int stage, engine::GameObject* gift) {
    AchivimentTaskBase* task = Task();
    PageBase* p = page.Get();
    engine::GameObject* panel = p ? p->gameObject()->FindChild("Panel") : nullptr;
    // A stage that has been paid no longer shows what its gift holds.
    if (!task || !panel || !giftTips || task->IsRewardedInStage(stage)) return;
    engine::GameObject* tipRoot = engine::GameObject::Create(kGiftTipsRoot);
    engine::GameObject* tip = engine::Instantiate(giftTips.Get(), tipRoot);
    UGUIUtility::SetCusParent(tipRoot, panel, false, false, false);
    // Init switched the tip template off, so the copy has to be switched on.
    tip->SetActive(true);
    if (gift) tip->SetPosition(gift->Position());
    tip->SetLocalScale(engine::Vec3(0.5f, 0.5f, 1));
    engine::Handle<engine::GameObject> rootHandle(tipRoot);
    if (auto* close = Find<engine::Button>(tip, "CloseButton").Get()) {
        // Destroys the whole tip root, not just the tip, so no empty root stays behind on the
        // panel.
        close->onClick.AddListener(tipRoot, [rootHandle] {
            if (engine::GameObject* r = rootHandle.Get()) engine::Destroy(r);
        });
    }
    engine::GameObject* row = tip->FindChild("Rewards/Reward");
    if (row) {
        row->SetActive(false);
        // Item id 0 marks the medal row: it gets the badge with its number and no prop icon. A
        // stage with two props and 3 medals gives three rows, the last one reading "x1" with 3 on
        // the badge.
        auto addRow = [&](int itemId, const std::string& countText, int medalCount) {
            engine::GameObject* copy = engine::Instantiate(row, row->Parent());
            copy->SetActive(true);
            if (engine::GameObject* badge = copy->FindChild("RewardIcon/BadgeLevel")) badge->SetActive(medalCount > 0);
            if (medalCount > 0) lexora::SetText(Find<engine::Text>(copy, "RewardIcon/BadgeLevel/Gemstonetext"), std::to_string(medalCount));
            if (itemId > 0) ResourcesManager::Instance()->Instantiate("UI/Prop/" + std::to_string(itemId), copy->FindChild("RewardIcon/PropIconRoot"), true);
            lexora::SetText(Find<engine::Text>(copy, "Count"), countText);
        };
        for (const PropLocalData& prop : task->GetRewardListInStage(stage)) addRow(prop.Id, "x" + std::to_string(prop.Count), 0);
        const int medals = task->GetMedalCountInStage(stage);
        if (medals > 0) addRow(0, "x1", medals);
    }
    AudioManager::Instance()->PlaySound(AudioName::bubble_click, 1, false);
}

// --- Refresh and claims --------------------------------------------------------------------------------------

engine::Routine UIAchivimentCell::Refresh(bool isGuide) {
    SetNewFlag();
    co_await UpdateProgress(isGuide);
}

// An index without a gift animator is ignored, so callers need not check the range.
void UIAchivimentCell::SetGift(int stage, const char* trigger) {
    if (stage < 0 || stage >= static_cast<int>(giftAnimators.size())) return;
    if (engine::Animator* a = giftAnimators[static_cast<size_t>(stage)].Get()) a->SetTrigger(trigger);
}

void UIAchivimentCell::RefreshMedalBackground(int count) {
    // Tasks that show a chest or no icon leave this handle empty, and the call then does nothing.
    engine::GameObject* icon = medal.Get();
    if (UIMedal* widget = icon ? icon->GetComponent<UIMedal>() : nullptr) widget->Refresh(count);
}

engine::Routine UIAchivimentCell::UpdateProgress(bool guide) {
    AchivimentTaskBase* task = Task();
    if (!task) co_return;
    // Progress and medal id are taken before any claim, because the last step for an endless task
    // still needs them after the waits, when the task may have changed or gone.
    const std::vector<AchivimentProgress> progress = task->GetProgress();
    const int medalId = task->GetMedalRewardId();
    if (dynamic_cast<AchivimentEndlessTask*>(task) == nullptr) {
        for (int i = 0; i < static_cast<int>(animatedSliderList.size()); ++i) {
            task = Task();
            // Both the task and its current stage are read afresh on every pass, since the claim
            // in the previous pass may have altered them. Bars beyond the current stage are left
            // alone.
            if (!task || i > task->CurStage()) break;
            if (engine::Image* marker = stageIconList[static_cast<size_t>(i)].Get()) marker->SetColor(engine::Color(1, 1, 1, 1));
            SetText();
            if (AnimatedSlider* slider = animatedSliderList[static_cast<size_t>(i)].Get()) {
                const std::vector<AchivimentProgress> p = task->GetProgressInStage(i);
                co_await slider->ChangeProgress(FirstCur(p), static_cast<int>(AudioName::mission_progress));
            }
            task = Task();
            if (!task) break;
            if (task->IsRewardedInStage(i)) SetGift(i, "Gift1");
            // Without automatic claiming, as when the list is opened inside a level, the bars
            // still move but the reward stays waiting.
            if (task->IsHaveUnclaimRewardInStage(i) && isAutoReward) {
                // Read before the claim, because the task may be gone once DoReward returns.
                const int next = task->GetMedalCountInStage(i + 1);
                SetGift(i, "Gift2");
                co_await engine::WaitSeconds(kGiftOpenSeconds);
                co_await DoReward(false, i);
                if (next >= 1) {
                    if (engine::Animator* burst = explodeAni.Get()) burst->SetTrigger("On");
                    co_await engine::WaitSeconds(kBurstSeconds);
                    // Shows the count the next stage will bring: with 2 medals owned after this
                    // claim and 1 more in the next stage, the icon shows 3. With no medal ahead,
                    // the burst and this update are skipped.
                    RefreshMedalBackground(next + OwnedCount(medalId));
                }
            }
        }
        co_return;
    }
    // An endless task: one bar, run once per unclaimed reward from its previous threshold to the reward's.
    AnimatedSlider* slider = animatedSliderList.empty() ? nullptr : animatedSliderList.front().Get();
    // Counted once, so the loop is bounded even when a pass pays nothing, as for the login task.
    // The check inside ends it sooner when the rewards run out.
    const int unclaimed = task->GetUnclaimRewardCount();
    for (int n = 0; n < unclaimed; ++n) {
        auto* endless = dynamic_cast<AchivimentEndlessTask*>(Task());
        if (!endless || !endless->IsHaveUnclaimReward()) break;
        const int target = endless->GetFirstCanRewardPosAtNow();
        const std::vector<int> positions = endless->GetAllRawardPos(target);
        // The threshold before the target is the second to last entry: for 5, 10, 20 the bar runs
        // from 10 to 20. With a single entry it starts at 0.
        const int previous = positions.size() < 2 ? 0 : positions[positions.size() - 2];
        SetText();
        if (slider) slider->SetProgress(previous, target);
        // Shows the medal about to be earned as if already owned: 4 held shows 5.
        RefreshMedalBackground(OwnedCount(medalId) + 1);
        if (slider) co_await slider->ChangeProgress(target, static_cast<int>(AudioName::mission_progress));
        // Without automatic claiming only the first waiting reward is played; the bar then goes on
        // to the real progress below.
        if (!isAutoReward) break;
        co_await DoReward(guide, 0);
        if (engine::Animator* burst = explodeAni.Get()) burst->SetTrigger("On");
        co_await engine::WaitSeconds(kBurstSeconds);
    }
    SetText();
    // By now OwnedCount includes whatever the loop has paid, so this shows the number the next
    // medal will have.
    RefreshMedalBackground(OwnedCount(medalId) + 1);
    if (slider) {
        const int cur = FirstCur(progress), total = FirstTotal(progress);
        // The loop may have left the bar at an earlier threshold. It animates only upwards: from
        // 10 to a progress of 17, but from 20 to 17 it is set directly.
        if (cur > slider->CurrentValue()) {
            co_await slider->SetProgressWithAni(cur, total, static_cast<int>(AudioName::mission_progress), true);
        } else {
            slider->SetProgress(cur, total);
        }
    }
}

engine::Routine UIAchivimentCell::DoReward(bool isGuide, int stage) {
    // Cleared for each claim, so a video watched for an earlier stage cannot double this one.
    mDoubleRewardVideoWatched = false;
    AchivimentTaskBase* task = Task();
    if (!task || !task->IsHaveUnclaimReward()) co_return;
    // The login task's medals come with the sign-in gift: the cell does not claim them.
    if (task->GetType() == TaskType::Task_Login) co_return;
    // Holds the cell until the claim ends, because the page may drop it from its list while the
    // reward pages are open.
    std::shared_ptr<UIAchivimentCell> self = shared_from_this();
    // A guided claim opens no reward page: it runs the page's callback and pays the single amount.
    if (isGuide) {
        if (onReward) co_await onReward(*this, stage);
        settleReward(stage);
        co_return;
    }
    // The reward pages take touches: the page's lock is given back while they are open.
    InputLockRelease release;
    co_await ShowReward(stage);
}

engine::Routine UIAchivimentCell::ShowReward(int stage) {
    // The return from the reward pages keeps the older list page as it is.
    UIAchiviment::isNeedRebuild = false;
    AchivimentTaskBase* task = Task();
    if (!task) co_return;
    // Stays at zero on the chest path, so a chest reward shows neither the badge pop-up nor a
    // points row.
    int badgePoints = 0;
    const int medals = task->GetMedalCountInStage(stage);
    // Props, medal count and gain id are copied out before the first wait; the task pointer must
    // not be used after it.
    std::vector<PropLocalData> props = task->GetRewardListInStage(stage);
    const int gainId = task->GetGainId();
    if (task->GetChestRewardId() > 0 && chest) {
        InputLockGuard lock;
        if (auto* animator = chest->GetComponent<engine::Animator>()) animator->SetTrigger("open");
        co_await engine::WaitSeconds(kGiftOpenSeconds);
    } else if (medals > 0) {
        badgePoints = MedalPoints(task->GetMedalRewardId());
        co_await ShowMedalReward(medals);
    }
    // Runs before the payment, so the page's callback still sees this stage as unclaimed.
    if (onReward) co_await onReward(*this, stage);
    if (props.empty() && badgePoints < 1) {
        // Nothing to show: the stage is paid at once rather than left claimable for ever.
        settleReward(stage);
        co_return;
    }
    // The points are shown as one more item in the list: a medal worth 10 adds a row of 10.
    if (badgePoints > 0) props.emplace_back(kMedalPointsItem, badgePoints);
    co_await ShowPropReward(std::move(props), stage, gainId);
}

engine::Routine UIAchivimentCell::ShowMedalReward(int medalCount) {
    AchivimentTaskBase* task = Task();
    PageManager* pages = PageManager::CurrentInstance();
    if (!task || !pages) co_return;
    const int medalId = task->GetMedalRewardId();
    std::string extral;
    if (auto* endless = dynamic_cast<AchivimentEndlessTask*>(task); endless && task->GetType() == TaskType::Task_Login) {
        extral = std::to_string(endless->GetFirstCanRewardPosAtNow());
    }
    AchivimentManager* m = Manager();
    const std::optional<MedalOwned> owned = m ? m->GetMedalOwned(medalId) : std::nullopt;
    // The medal is not paid yet at this point, so it is added by hand: 2 owned and 1 earned show
    // 3.
    const int count = owned ? owned->Count + medalCount : medalCount;
    // The pick time is the present server time, and the last argument marks the pop-up as opened
    // by itself, which a favourite report made from this data records as 1.
    UIBadeDetailData data(medalId, {achievement::FormatRecordTime(TimeUtils::ServerTime().WithKind(engine::DateTimeKind::Unspecified))},
                          extral, count, true);
    engine::Handle<PageBase> opened(pages->OpenUI("UIBadgeShow", data));
    co_await WhileOpen(opened);
}

engine::Routine UIAchivimentCell::ShowPropReward(std::vector<PropLocalData> list, int stage, int gainId) {
    PageManager* pages = PageManager::CurrentInstance();
    if (!pages) co_return;
    auto param = std::make_shared<GameRewardParam>(std::move(list), PropFrom::Achievement, gainId);
    // The reward page must not add the props itself, because settleReward pays them through the
    // manager; otherwise they would be granted twice.
    param->needAddProp = false;
    param->canDouble = achievement_view::CanDouble(stage, AdvertsApi::Current().AchievementRewardsDouble());
    // The advert placement and the page-show report belong to the doubling offer, so stages from 2
    // on, or a closed advert row, get neither.
    if (param->canDouble) {
        param->address = AdAddress::doublebadge;
        ReportSink::Current().PutPageshow(1, "DoubleBadge", "", "");
    }
    // The reward page says whether its own doubling video, at this placement, was watched: a video of any
    // other placement doubles nothing.
    std::weak_ptr<UIAchivimentCell> weak = weak_from_this();
    // Captures the stage by value, since the routine's own parameters may be gone when the page
    // calls back.
    param->SettleCallBack = [weak, stage](bool doubled) {
        if (std::shared_ptr<UIAchivimentCell> cell = weak.lock()) {
            // Must be set before settleReward, which reads it to choose the multiplier and then
            // clears it.
            cell->mDoubleRewardVideoWatched = doubled;
            cell->settleReward(stage);
        }
    };
    engine::Handle<PageBase> opened(pages->OpenUI("GameReward", PageParam(param)));
    co_await WhileOpen(opened);
}

void UIAchivimentCell::settleReward(int stage) {
    AchivimentTaskBase* task = Task();
    AchivimentManager* m = Manager();
    // Paid once: a stage already paid (or a task gone) settles nothing.
    if (!task || !m || !task->IsHaveUnclaimRewardInStage(stage)) {
        mDoubleRewardVideoWatched = false;
        return;
    }
    // What the report needs is read before the payment, since paying may move the task to another
    // stage or remove it. The report thus describes the task as it was when claimed.
    const int badgeId = task->GetMedalRewardId();
    const int progress = FirstCur(task->GetProgress());
    const int medals = task->GetMedalCountInStage(stage);
    const int points = MedalPoints(badgeId);
    const std::string condition = task->GetTaskConditionStr();
    const int totalStage = task->TotalStage();
    // The multiplier is 2 after a watched doubling video, otherwise 1.
    const int paid = m->DoReward(id, mDoubleRewardVideoWatched ? 2 : 1);
    mDoubleRewardVideoWatched = false;
    // A negative result means nothing was paid, so no claim is reported.
    if (paid < 0) return;
    // A stage without medals reports -1 for points, badge id and medal count, which sets it apart
    // from a medal worth 0 points.
    const bool withMedal = medals >= 1;
    AnalyticsApi::Current().PutBadgeRewardClaim(id, missionTitle, achievement_view::ClaimAddressName(m->achivClaimAddress),
                                                withMedal ? points : -1, condition, stage, totalStage, withMedal ? badgeId : -1,
                                                withMedal ? medals : -1, progress, achievement_view::ClaimSourceText(id, stage));
}

}  // namespace lexora
