/*
 * Runs the daily check-in: it works out which reward row is due from a saved date and a saved
 * count, grants that row and shows the run as a list of day items. Build reads both values, lets
 * PlanCheckIn turn them into row states, and saves a restarted count before anything can be
 * tapped. The page's tap buttons and the rows' claim buttons all lead to OnCollect, where Collect
 * grants and stores before the reward page opens. When that page goes away, Build runs again, now
 * finds the day taken, and plays the closing animation. Collect uses the stored count as it
 * stands, so a restart after a missed day depends on Build having run first.
 */
#include "events/festival/UICheckInReward.h"

#include <algorithm>

#include "analytics/AnalyticsApi.h"
#include "app/audio/AudioManager.h"
#include "app/core/EventDispatcher.h"
#include "app/helpers/CommonMethod.h"
#include "app/helpers/LocalLanguage.h"
#include "app/time/TimeUtils.h"
#include "data/archive/DataManager.h"
#include "data/sqlite/SQLite3Operate.h"
#include "engine/assets/Template.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "events/festival/BingoConfigManager.h"
#include "events/festival/BingoGameDataManager.h"
#include "events/festival/FestivalOpenManager.h"
#include "events/festival/FestivalRewardIcon.h"
#include "events/festival/FestivalSync.h"
#include "platform/Reachability.h"
#include "ui/framework/pages/PageManager.h"
#include "ui/framework/widgets/GameRewardParam.h"
#include "ui/framework/widgets/UICountDown.h"

namespace lexora {

namespace {

// The round trip through the short date string drops the time of day, so differences count
// calendar days: 23:50 to 00:10 the next day is 1, not 0.
engine::DateTime Today() {
    return CommonMethod::TryParseShortDateTime(CommonMethod::DateTimeToShortString(TimeUtils::ServerTime()));
}

void SetActive(const engine::Handle<engine::GameObject>& h, bool on) {
    if (engine::GameObject* g = h.Get()) g->SetActive(on);
}

template <class T>
void SetActive(const engine::Handle<T>& h, bool on) {
    if (T* c = h.Get()) c->gameObject()->SetActive(on);
}

// Count writes go through here so that the archive and the synced copy change together.
void SaveRegister(int value) {
    DataManager::Instance()->SetInt(UICheckInReward::kTotalRegisterKey, value);
    FestivalTaskSync::UpdateBingoCheckInTotalRegister(value);
}

int TotalRegister() { return DataManager::Instance()->GetIntOrPrefs(UICheckInReward::kTotalRegisterKey, 0); }

}  // namespace

// Only a gap of exactly 1 continues the run; 0 means today is taken, and any other value, negative
// included, restarts at row 0. With days 1, count 3 and 7 rows, rows 0 to 2 are Claimed, row 3
// CanBeClaimed and rows 4 to 6 NotClaimed; with days 0, row 3 is NotClaimed too.
CheckInPlan PlanCheckIn(int days, int totalRegister, int rows) {
    CheckInPlan plan;
    plan.totalRegister = std::max(0, totalRegister);
    if (days == 1) {
        plan.collecting = true;
        // A full run of seven leaves the count at 7, which starts over at 0 the next day. This
        // bound is fixed and does not follow the rows argument.
        if (plan.totalRegister > 6) {
            plan.totalRegister = 0;
            plan.resetRegister = true;
        }
    } else if (days != 0) {
        plan.collecting = true;
        plan.totalRegister = 0;
        plan.resetRegister = true;
    }
    // Exactly one state is pushed per row, which lets Build index states with the row's own index.
    for (int i = 0; i < rows; ++i) {
        if (i == plan.totalRegister && days != 0) {
            plan.states.push_back(CheckInItemState::CanBeClaimed);
        } else if (i < plan.totalRegister) {
            plan.states.push_back(CheckInItemState::Claimed);
        } else {
            plan.states.push_back(CheckInItemState::NotClaimed);
        }
    }
    return plan;
}

// --- Day item ------------------------------------------------------------------------------------

std::vector<PropLocalData> CheckInItem::GetRewards(const std::string& rewards) { return BingoConfigManager::ParseRewardText(rewards); }

// Icons are added to propRoot without clearing it, so call this once on a fresh instance, and
// before SetState, which animates the icons it finds there.
void CheckInItem::Init(const std::string& rewards, int day, std::function<void()> onClaim) {
    if (engine::Button* b = claimBtn.Get()) {
        b->onClick.RemoveAllListeners();
        b->onClick.AddListener(this, [onClaim] {
            if (onClaim) onClaim();
        });
    }
    if (engine::Text* t = title.Get()) t->SetText(CommonMethod::GetText(LocalLanguage::Instance()->Item(70548), day));
    if (engine::GameObject* root = propRoot.Get()) {
        for (const PropLocalData& p : GetRewards(rewards)) MakeFestivalRewardIcon(p.Id, p.Count, root, 52);
    }
}

void CheckInItem::SetState(CheckInItemState pState) {
    state = pState;
    SetActive(mask, pState == CheckInItemState::Claimed);
    SetActive(checkIcon, pState == CheckInItemState::Claimed);
    SetActive(highlightBg, pState == CheckInItemState::CanBeClaimed);
    // The pulses loop forever, so the old ones must be killed before the state changes or they
    // would keep running beside new ones.
    for (engine::Tween& t : pulses_) t.Kill();
    pulses_.clear();
    engine::GameObject* root = propRoot.Get();
    if (pState != CheckInItemState::CanBeClaimed || !root) return;
    for (engine::GameObject* icon : root->Children()) {
        // A killed pulse can leave an icon at any size up to 1.2; starting from 1 keeps the swing
        // between 1 and 1.2.
        icon->SetLocalScale({1, 1, 1});
        pulses_.push_back(engine::Tweens::Scale(icon, 1.2f, 0.5f).SetEase(engine::Ease::InOutSine).SetLoops(-1, engine::LoopType::Yoyo));
    }
}

// --- Rules ---------------------------------------------------------------------------------------

int UICheckInReward::DaysSinceLastCheckIn() {
    const engine::DateTime last = CommonMethod::TryParseShortDateTime(DataManager::Instance()->GetStringOrPrefs(kLastGetTimeKey, ""));
    return (Today() - last).Days();
}

bool UICheckInReward::CanGetCheckInReward() {
    if (FestivalOpenManager::Instance()->EndTime() <= TimeUtils::ServerTime()) return false;
    // A negative difference, from a saved date later than today, also counts as collectable,
    // matching PlanCheckIn's restart.
    return DaysSinceLastCheckIn() != 0;
}

std::vector<PropLocalData> UICheckInReward::Collect() {
    const auto& rows = BingoConfigManager::Instance()->GetCheckInRewardConfig();
    // The empty-rows test must come before the clamp below, whose upper bound would otherwise be
    // -1. An empty result is how OnCollect learns that nothing was taken.
    if (platform::Reachability::NotReachable() || rows.empty() || DaysSinceLastCheckIn() == 0) return {};
    const int rowCount = static_cast<int>(rows.size());
    const int before = std::max(0, TotalRegister());
    const std::string today = CommonMethod::DateTimeToShortString(TimeUtils::ServerTime());
    // The count of days taken doubles as the index of the next row: a count of 2 picks rows[2], is
    // reported as day 3 and is stored as 3. A count beyond the table falls back to the last row.
    const int index = std::clamp(before, 0, rowCount - 1);
    std::vector<PropLocalData> rewards = CheckInItem::GetRewards(rows[index]->reward);
    const int day = before + 1;
    const std::string scene = BingoGameDataManager::SceneName(FestivalGameManager::Instance()->FestivalId());
    {
        // The day's date and count and its reward are one archive transaction: a kill keeps all of
        // them or none, so the day is taken once and never lost.
        SQLite3Batch batch(DataManager::Instance()->LocalSQLite3Operate.get());
        DataManager::Instance()->SetString(kLastGetTimeKey, today);
        // A count past the last row starts a new run; the date stays, so today cannot be taken twice.
        SaveRegister(before > rowCount - 1 ? 0 : before + 1);
        CommonMethod::AddItems(rewards, PropFrom::BingoCheckIn, true, false, true, "Festival-7Day-" + std::to_string(day), scene, true, 0);
    }
    // SaveRegister has already mirrored the count; this sends the matching date, the same string
    // the archive received.
    FestivalTaskSync::UpdateBingoLastCheckInTime(today);
    for (const PropLocalData& p : rewards) {
        AnalyticsApi::Current().PutBingoGetReward("7Day-" + std::to_string(day), p.Id, p.Count, nullptr, nullptr, 0);
    }
    return rewards;
}

// --- Page ----------------------------------------------------------------------------------------

void UICheckInReward::OnBeginOpen(bool pIsBack) {
    PageBase::OnBeginOpen(pIsBack);
    rewardShown_ = false;
    Build(pIsBack);
}

// Runs on opening and again after the reward page closes, so listeners are removed before being
// added and old rows are destroyed; otherwise one tap would fire several times and rows would pile
// up.
void UICheckInReward::Build(bool isBack) {
    if (engine::Button* b = backBtn.Get()) {
        b->onClick.RemoveAllListeners();
        b->onClick.AddListener(this, [this] { Close(); });
    }
    if (engine::Button* b = fullScreenBtn.Get()) {
        b->onClick.RemoveAllListeners();
        b->onClick.AddListener(this, [this] { OnCollect(); });
    }
    if (engine::Button* b = collectBtn.Get()) {
        b->onClick.RemoveAllListeners();
        b->onClick.AddListener(this, [this] { OnCollect(); });
    }
    if (engine::Text* t = tapText.Get()) t->SetText(LocalLanguage::Instance()->Item(70549));
    if (engine::Text* t = comebackText.Get()) t->SetText(LocalLanguage::Instance()->Item(70550));
    if (UICountDown* c = countDown.Get()) c->Show(FestivalOpenManager::Instance()->EndTime(), {}, true, "");
    for (auto& h : checkInItems) {
        if (CheckInItem* item = h.Get()) engine::Destroy(item->gameObject());
    }
    checkInItems.clear();
    const auto& rows = BingoConfigManager::Instance()->GetCheckInRewardConfig();
    const CheckInPlan plan =
        PlanCheckIn(DaysSinceLastCheckIn(), TotalRegister(), static_cast<int>(rows.size()));
    // Saved right away because Collect rereads the stored count instead of receiving this plan.
    if (plan.resetRegister) SaveRegister(plan.totalRegister);
    SetActive(tapText, plan.collecting);
    SetActive(fullScreenBtn, plan.collecting);
    SetActive(comebackText, !plan.collecting);
    // A page object opened again starts from the hints' resting sizes.
    if (engine::Text* t = tapText.Get()) t->gameObject()->SetLocalScale({1, 1, 1});
    if (engine::Text* t = comebackText.Get()) t->gameObject()->SetLocalScale({1, 1, 1});
    if (engine::Button* b = collectBtn.Get()) b->SetInteractable(plan.collecting);
    CheckInItem* templ = checkInItemTemplete.Get();
    for (size_t i = 0; templ && i < rows.size(); ++i) {
        CheckInItem* item = engine::Instantiate(templ, checkInItemRoot.Get() ? checkInItemRoot.Get() : templ->gameObject()->Parent());
        if (!item) continue;
        item->gameObject()->SetName("Day" + std::to_string(i + 1));
        item->gameObject()->SetActive(true);
        // Each row's button takes today's reward whichever day it shows, since the stored count
        // picks the row.
        item->Init(rows[i]->reward, rows[i]->dayCount, [this] { OnCollect(); });
        item->SetState(plan.states[i]);
        checkInItems.emplace_back(item);
    }
    // An ordinary opening on a day already taken stays on screen with the come-back hint; only a
    // return closes by itself.
    if (!plan.collecting && isBack) PlayComeback();
}

void UICheckInReward::PlayComeback() {
    constexpr float kStep = 0.3f;
    engine::Text* tap = tapText.Get();
    engine::Text* comeback = comebackText.Get();
    if (tap) {
        // Build has just hidden the tap hint because nothing is left to collect, so it is shown
        // again for its shrinking to be seen.
        tap->gameObject()->SetActive(true);
        engine::Tweens::Scale(tap->gameObject(), 0.0f, kStep);
    }
    // The close hangs on the come-back hint's tween, so without that text the page must close
    // here.
    if (!comeback) {
        Close();
        return;
    }
    comeback->gameObject()->SetLocalScale({0, 0, 0});
    // The tween may outlive the page, so the callback goes through a handle and does nothing once
    // the page is gone. Growth starts at 0.3 s and ends at 0.6 s, when the page closes.
    engine::Handle<UICheckInReward> self(this);
    engine::Tweens::Scale(comeback->gameObject(), 1.0f, kStep).SetDelay(kStep).OnComplete([self] {
        if (UICheckInReward* page = self.Get()) page->Close();
    });
}

void UICheckInReward::RegisterEvents() {
    PageBase::RegisterEvents();
    EventDispatcher::AddEventListener(EventKey::E_FestivalActivityClose, this, &UICheckInReward::OnFestivalClose);
}

void UICheckInReward::UnregisterEvents() {
    EventDispatcher::RemoveEventListener(EventKey::E_FestivalActivityClose, this, &UICheckInReward::OnFestivalClose);
    PageBase::UnregisterEvents();
}

void UICheckInReward::OnFestivalClose() { Close(); }

void UICheckInReward::OnCollect() {
    std::vector<PropLocalData> rewards = Collect();
    if (rewards.empty()) return;
    AudioManager::Instance()->PlaySound(AudioName::btn_click);
    // Set before opening the reward page so that its removal is recognised as the end of this
    // collection.
    rewardShown_ = true;
    GameRewardParam param(rewards, PropFrom::BingoCheckIn, 0);
    // Collect has already added the items, so the reward page is told not to add them.
    param.needAddProp = false;
    PageManager::Instance()->OpenUI("GameReward", param);
}

void UICheckInReward::OnCoverPageRemove(const std::string& pPageName) {
    // The flag limits the reaction to a reward page this page opened, and clearing it first makes
    // the rebuild happen once. With today's date now stored, Build(true) gets a gap of 0 and goes
    // on to PlayComeback.
    if (rewardShown_ && pPageName == "GameReward") {
        rewardShown_ = false;
        Build(true);
    }
}

}  // namespace lexora
