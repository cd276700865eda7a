/*
 * Shows one timed mission as a cell and closes itself when that mission is over. OnBeginOpen picks
 * the task and makes or reuses the cell, OnOpened starts its refresh, and Update drives the
 * countdown of page and cell. The cell calls back into the page: a reward runs FlyMedalAni, an
 * expiry runs OnExpired. taskId ties these together, with 0 meaning no task. NotifyOpener gives a
 * waiting opener one answer per opening, whichever way the page closes.
 */
#include "meta/achievements/ui/UIMedalNewList.h"

#include <algorithm>

#include "ads/AdvertsApi.h"
#include "app/audio/AudioManager.h"
#include "app/core/EventDispatcher.h"
#include "app/core/ReportSink.h"
#include "app/helpers/CommonMethod.h"
#include "app/helpers/GameTools.h"
#include "app/resources/ResourcesManager.h"
#include "engine/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "meta/achievements/AchivimentManager.h"
#include "meta/achievements/ui/AchievementViewRules.h"
#include "meta/achievements/ui/UIAchivimentCell.h"
#include "meta/achievements/ui/UIMedal.h"
#include "meta/competition/CompetitionApi.h"
#include "ui/framework/pages/InputLockManager.h"
#include "ui/framework/pages/PageManager.h"
#include "word/WordGameApi.h"

namespace lexora {

namespace {

AchivimentManager* Manager() { return AchivimentManager::CurrentInstance(); }

engine::Handle<engine::GameObject> Child(engine::GameObject* root, std::string_view path) {
    return engine::Handle<engine::GameObject>(root ? root->FindChild(path) : nullptr);
}

// A missing node or one without a RectTransform counts as height 0, so the layout sum can go on.
float HeightOf(engine::GameObject* go) {
    auto* rect = go ? go->GetComponent<engine::RectTransform>() : nullptr;
    return rect ? rect->SizeDelta().y : 0.f;
}

void SetHeight(engine::GameObject* go, float height) {
    if (auto* rect = go ? go->GetComponent<engine::RectTransform>() : nullptr) rect->SetSizeDelta(engine::Vec2(rect->SizeDelta().x, height));
}

// Clears the refreshing flag however the routine ends (also when the page's close stops it).
struct FlagScope {
    // Held by reference: the flag has to outlive the scope, here as a member of the page that runs
    // the routine.
    bool& flag;
    explicit FlagScope(bool& f) : flag(f) { flag = true; }
    ~FlagScope() { flag = false; }
};

}  // namespace

// A path that is not found leaves an empty handle, so each use checks Get(). Mind that
// go_textMedalName holds the whole scroll view, not a text.
UIMedalNewListViewHelper::UIMedalNewListViewHelper(engine::GameObject* root) {
    trans_badgeCell = Child(root, "Panel/Scroll View/Viewport/Content/BadgeCell");
    go_textMedalName = Child(root, "Panel/Scroll View");
    go_rankContainer = Child(root, "Panel/RankContainer");
    uIC_championRankCell = Child(root, "Panel/RankContainer/RankItemsScroll/Viewport/Content/ChampionRankCell");
    uIC_selfRankItem = Child(root, "Panel/RankContainer/SelfRankItem");
    but_button = Child(root, "Panel/Scroll View/button");
    levelText = Child(root, "Panel/Scroll View/button/Text");
    engine::GameObject* left = root ? root->FindChild("Panel/Banner/Time/LeftTime") : nullptr;
    tex_leftTime = engine::Handle<engine::Text>(left ? left->GetComponent<engine::Text>() : nullptr);
}

void UIMedalNewList::OnAwake() {
    engine::GameObject* root = gameObject();
    viewHelper = UIMedalNewListViewHelper(root);
    if (engine::GameObject* button = viewHelper.but_button.Get()) {
        if (auto* b = button->GetComponent<engine::Button>()) b->onClick.AddListener(this, [this] { OnClickLevelBtn(); });
    }
    if (engine::GameObject* close = root->FindChild("Panel/CloseButton")) {
        if (auto* b = close->GetComponent<engine::Button>()) b->onClick.AddListener(this, [this] { Close(); });
    }
}

void UIMedalNewList::OnBeginOpen(bool) {
    // Both flags belong to one opening. Left set, they would keep a reopened page from answering
    // its opener and from closing on expiry.
    notified = false;
    expiring = false;
    ReportSink::Current().PutPageshow(2, "BadgeMission", "", "");
    WordGameApi::Current().SetLatestLevelText(viewHelper.levelText.Get());
    // Must run before ShowAchivement, which looks its task up by taskId.
    InitTask();
    if (engine::GameObject* rank = viewHelper.go_rankContainer.Get()) rank->SetActive(false);
    if (engine::GameObject* self = viewHelper.uIC_selfRankItem.Get()) self->SetActive(false);
    if (IsShowAchivement()) {
        if (engine::GameObject* view = viewHelper.go_textMedalName.Get()) view->SetActive(true);
        ShowAchivement();
    }
}

void UIMedalNewList::InitTask() {
    AchivimentManager* m = Manager();
    if (!m) return;
    std::vector<AchivimentTaskBase*> list = m->GetAchivimentTaskList2(TaskType::Task_LimitTime);
    // Invisible tasks are dropped and the first one left is taken. If none is left, taskId keeps
    // its value, which is 0 after an expiry.
    std::erase_if(list, [m](AchivimentTaskBase* t) { return !m->IsTaskVisiable(t->Id()); });
    if (!list.empty()) taskId = list.front()->Id();
}

bool UIMedalNewList::IsShowAchivement() const {
    AchivimentManager* m = Manager();
    if (!m) return false;
    const AchiveTaskState state = m->GetCurLimitTimeState();
    return state == AchiveTaskState::NotComplete || state == AchiveTaskState::OnReward;
}

void UIMedalNewList::ShowAchivement() {
    // The flag pairs this registration with the removal in OnBeginClose, so repeated calls add one
    // listener.
    if (!listening) {
        EventDispatcher::AddEventListener(EventKey::E_AchivimentSystemShutDown, this, &UIMedalNewList::OnAchivimentShutDown);
        listening = true;
    }
    AchivimentManager* m = Manager();
    AchivimentTaskBase* task = m && taskId ? m->GetAchivimentTask(taskId) : nullptr;
    if (!task) return;
    const std::vector<int>& fresh = m->NewOpenedTaskList();
    const bool isNew = std::find(fresh.begin(), fresh.end(), taskId) != fresh.end();
    // A newly opened task, or another task than the cell's, gets a fresh cell.
    if (uIAchivimentCell && (isNew || uIAchivimentCell->Id() != taskId)) uIAchivimentCell.reset();
    // A cell that gets this far belongs to the same, not newly opened task and is used again.
    if (uIAchivimentCell) return;
    // The cell keeps these callbacks and may be held by a running routine, so they carry a handle
    // and not the page's pointer: once the page is gone, a reward yields an empty routine and an
    // expiry does nothing.
    engine::Handle<UIMedalNewList> self(this);
    uIAchivimentCell = UIAchivimentCell::Create(
        this, true, viewHelper.trans_badgeCell.Get(), task,
        [self](UIAchivimentCell& cell, int stage) -> engine::Routine {
            UIMedalNewList* page = self.Get();
            return page ? page->OnReward(cell, stage) : engine::Routine();
        },
        [self](UIAchivimentCell& cell) {
            if (UIMedalNewList* page = self.Get()) page->OnExpired(cell);
        },
        isNew);
    if (engine::GameObject* cell = viewHelper.trans_badgeCell.Get()) cell->SetActive(true);
}

void UIMedalNewList::OnOpened(bool) {
    AdvertsApi::Current().SetBannerActive(true, "UIMedalNewList.OnOpened");
    // The badge championship's reward waits: its pop-up comes over this page.
    if (CompetitionApi::Current().HaveCurChampionUnclaimedReward()) PageManager::Instance()->AddOpenTask("UIMedalReward");
    // Fills in the time at once; otherwise the label would wait for the first second gathered in
    // Update.
    OnTimer();
    if (IsShowAchivement()) {
        // Keeps a second refresh from starting while one still works on the cell.
        if (!isRrefreshing) StartRoutine(RefreshAchivement());
    } else if (const AchivimentOpenParams* params = OpenParams(); params && params->needAutoClose) {
        // Nothing to refresh: an opener waiting for the automatic close is not kept waiting.
        NotifyOpener(false);
        Close();
        return;
    }
    ADBannerAdaptive();
}

engine::Routine UIMedalNewList::RefreshAchivement() {
    // The local shared pointer keeps the cell alive across the waits, even if ShowAchivement
    // resets the member meanwhile.
    std::shared_ptr<UIAchivimentCell> cell = uIAchivimentCell;
    if (cell) {
        // The lock is the routine's: it is given back when the routine ends or is stopped.
        InputLockGuard lock;
        // Lives in the inner block like the lock, so both are released before the opener is told
        // and the page closes.
        FlagScope refreshing(isRrefreshing);
        co_await cell->Refresh(false);
    }
    const AchivimentOpenParams* params = OpenParams();
    // isOpen is tested after the wait, because the page may have been closed during the refresh.
    if (params && params->needAutoClose && isOpen) {
        // Has to come before Close: OnBeginClose answers false, and the first answer is the one
        // that counts.
        NotifyOpener(true);
        Close();
    }
}

void UIMedalNewList::NotifyOpener(bool autoClosed) {
    if (notified) return;
    // Set before the callback runs, so a callback that closes the page does not get a second
    // answer through OnBeginClose.
    notified = true;
    const AchivimentOpenParams* params = OpenParams();
    if (params && params->autoCloseEventAfterRefresh) params->autoCloseEventAfterRefresh(autoClosed);
}

void UIMedalNewList::Update() {
    AchivimentManager* m = Manager();
    if (!isOpen || !m || !m->IsSuccessStartUp()) return;
    if (achievement_view::GatherSecond(interval, engine::Time::DeltaTime())) OnTimer();
}

void UIMedalNewList::OnTimer() {
    AchivimentManager* m = Manager();
    if (!m || !taskId) return;
    const engine::TimeSpan left = m->GetAchivimentTaskCountDown(taskId);
    // At zero or at the largest tick value the label keeps its last text.
    if (left.ticks > 0 && left.ticks < INT64_MAX) {
        if (engine::Text* text = viewHelper.tex_leftTime.Get()) text->SetText(GameTools::FormatLeftTime(left));
    }
    // Called even at zero, since the cell raises the expiry from its own timer. The local copy
    // keeps the cell alive if that closes the page.
    if (std::shared_ptr<UIAchivimentCell> cell = uIAchivimentCell) cell->OnTimer();
}

void UIMedalNewList::ADBannerAdaptive() {
    const float b = achievement_view::BannerOffset(AdvertsApi::Current().CanShowBanner(), CommonMethod::DeviceLikeIphonex());
    // Sizes are worked out again just when the banner offset differs from the last one applied.
    if (b == offset) return;
    offset = b;
    engine::GameObject* root = gameObject();
    engine::GameObject* scroll = viewHelper.go_textMedalName.Get();
    engine::GameObject* viewport = root->FindChild("Panel/Scroll View/Viewport");
    engine::GameObject* content = root->FindChild("Panel/Scroll View/Viewport/Content");
    engine::GameObject* button = viewHelper.but_button.Get();
    PageManager* pages = PageManager::CurrentInstance();
    const float pageHeight = pages ? pages->GetUIHeight() : 0.f;
    const achievement_view::ListLayout layout =
        achievement_view::LayoutFor(pageHeight, b, HeightOf(root->FindChild("Panel/Top")), HeightOf(root->FindChild("Panel/Banner")),
                                    HeightOf(button), HeightOf(content));
    // Scroll view and viewport get the same height, so the visible area fills the list exactly.
    SetHeight(viewport, layout.viewHeight);
    SetHeight(scroll, layout.viewHeight);
    if (auto* rect = button ? button->GetComponent<engine::RectTransform>() : nullptr) rect->SetAnchoredPosition(engine::Vec2(0, layout.buttonY));
}

void UIMedalNewList::OnClickLevelBtn() { WordGameApi::Current().PlayCurrentLevel(true, false); }

void UIMedalNewList::OnAchivimentShutDown() {
    if (isOpen) Close();
}

engine::Routine UIMedalNewList::OnReward(UIAchivimentCell& cell, int stage) { co_await FlyMedalAni(cell, stage); }

// Plays the flight of a claimed medal, then decides from the task's state whether the page stays.
// The flight is skipped when the stage gives no medal or the cell has no medal name or holder; the
// decision follows in either case. The input lock is held until the routine ends.
engine::Routine UIMedalNewList::FlyMedalAni(UIAchivimentCell& cellRef, int stage) {
    InputLockGuard lock;
    // Needs a cell owned by a shared pointer; this copy keeps it alive through all the waits
    // below.
    std::shared_ptr<UIAchivimentCell> cell = cellRef.shared_from_this();
    AchivimentManager* m = Manager();
    AchivimentTaskBase* task = cell->Task();
    engine::GameObject* root = gameObject();
    engine::GameObject* holder = cell->GetMedalTransform();
    if (task && m && holder && task->GetMedalCountInStage(stage) >= 1 && !cell->MedalName().empty()) {
        const int medalId = task->GetMedalRewardId();
        // The ring is chosen for the owned count plus this stage's medals: 4 owned and 1 from the
        // stage show the ring for 5.
        UIMedal* flying = UIMedal::CreateMedal(medalId, m->GetMedalCount(medalId) + task->GetMedalCountInStage(stage), root);
        if (flying && medalId == AchivimentManager::kLoginMedalId) {
            if (std::optional<MedalOwned> owned = m->GetMedalOwned(medalId)) flying->SetText(owned->Extral);
        }
        const engine::Vec3 s = holder->Position();
        const engine::Vec3 c = root->Position();
        PageManager* pages = PageManager::CurrentInstance();
        const float height = pages ? pages->GetUIHeight() : 0.f;
        // Straight up to half height, then over to the top middle of the page. From (200, -300),
        // with the centre at (0, 0) and a height of 1600, the points are (200, -150) and (0, 800).
        const std::vector<engine::Vec3> path{s, engine::Vec3(s.x, (s.y + c.y) / 2, c.z), engine::Vec3(c.x, c.y + height / 2, c.z)};
        engine::GameObject* trail = ResourcesManager::Instance()->Instantiate("Effect/EFF_XunZhang_PromptTrail", root, true);
        if (trail) trail->SetPosition(s);
        if (flying) {
            engine::GameObject* go = flying->gameObject();
            if (auto* rect = go->GetComponent<engine::RectTransform>()) {
                // Takes the holder's size, so that the flight starts with the medal as large as
                // its place in the cell.
                if (auto* holderRect = holder->GetComponent<engine::RectTransform>()) rect->SetSizeDelta(holderRect->SizeDelta());
            }
            go->SetPosition(s);
            // The page may be destroyed with the medal in mid-flight, so the tween's end looks it
            // up through a handle.
            engine::Handle<engine::GameObject> handle(go);
            engine::Tweens::Path(go, path, 1.f).SetEase(engine::Ease::InCubic).OnComplete([handle] {
                if (engine::GameObject* g = handle.Get()) engine::Destroy(g);
            });
            engine::Tweens::Scale(go, 0.3f, 1.f).SetEase(engine::Ease::InCubic);
        }
        // Shared on the heap, because the tween's callback can outlast this routine. It starts
        // true without a trail, which skips the waiting loop below.
        auto landed = std::make_shared<bool>(trail == nullptr);
        if (trail) {
            engine::Handle<engine::GameObject> trailHandle(trail);
            engine::Tweens::Path(trail, path, 1.f).SetEase(engine::Ease::InCubic).OnComplete([landed, trailHandle] {
                *landed = true;
                AudioManager::Instance()->PlaySound(AudioName::open_ui1, 1, false);
                // The trail stays a little after landing, so its effect can fade; the routine does
                // not wait for that.
                engine::Tweens::DelayedCall(delayDestroyEffectTime, [trailHandle] {
                    if (engine::GameObject* t = trailHandle.Get()) engine::Destroy(t);
                });
            });
        } else {
            // Without a trail this wait stands in for the one-second flight, so the sound still
            // comes at the landing.
            co_await engine::WaitSeconds(1.f);
            AudioManager::Instance()->PlaySound(AudioName::open_ui1, 1, false);
        }
        // A flight whose trail went with the page ends the wait too.
        for (float waited = 0; !*landed && waited < 3.f; waited += engine::Time::DeltaTime()) co_await engine::NextFrame();
    }
    // Read again, as the task may have changed during the flight.
    task = cell->Task();
    const bool finished = task && task->IsFinished();
    const bool unclaimed = task && task->IsHaveUnclaimReward();
    const bool outDate = !task || task->CheckOutDate();
    // Finished with nothing left to claim: the cell plays its leave animation and the page closes.
    if (finished && !unclaimed) {
        co_await engine::WaitSeconds(0.1f);
        cell->PlayLeaveAni();
        co_await engine::NextFrame();
        OnExpired(*cell);
        // Hidden before the next wait, since closing may stop the routine there.
        if (engine::GameObject* ui = cell->ui()) ui->SetActive(false);
        co_await engine::WaitSeconds(0.2f);
    } else if ((!finished && !outDate) || unclaimed) {
        // An unclaimed reward leads here even when the task is finished or out of date, so the
        // page stays open for the player to claim it.
        co_await engine::WaitSeconds(0.2f);
    } else {
        co_await engine::NextFrame();
        // Out of date, unfinished and nothing to claim, or no task at all: the page closes without
        // the leave animation.
        OnExpired(*cell);
        if (engine::GameObject* ui = cell->ui()) ui->SetActive(false);
        co_await engine::WaitSeconds(0.2f);
    }
}

void UIMedalNewList::OnExpired(UIAchivimentCell&) {
    // The cell raises it every second while the countdown stays at zero: the page closes once.
    if (expiring) return;
    expiring = true;
    CompetitionApi::Current().CheckSignUp();
    // With 0 OnTimer returns early and no longer drives the cell, and ShowAchivement finds no task
    // until InitTask sets one.
    taskId = 0;
    if (isOpen) Close();
}

void UIMedalNewList::OnBeginClose() {
    // The cell is told first, while the page still holds it and its listener.
    if (std::shared_ptr<UIAchivimentCell> cell = uIAchivimentCell) cell->OnBeginClose();
    if (listening) {
        EventDispatcher::RemoveEventListener(EventKey::E_AchivimentSystemShutDown, this, &UIMedalNewList::OnAchivimentShutDown);
        listening = false;
    }
    // Every close road tells a waiting opener: false unless the automatic close told it first.
    NotifyOpener(false);
}

void UIMedalNewList::OnClosed() {
    PageBase::OnClosed();
    // Takes back the banner that OnOpened switched on.
    AdvertsApi::Current().SetBannerActive(false, "UIMedalNewList.OnClosed");
}

}  // namespace lexora
