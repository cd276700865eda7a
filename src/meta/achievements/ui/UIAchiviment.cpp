/*
 * Runs a scrolling list page that holds one cell per listed task. Opening first matches the
 * existing cells against the manager's tasks, then a routine walks the cells that need attention,
 * scrolls to each and awaits its refresh. Cells answer through the two callbacks given in
 * MakeCell: one is awaited during a claim, the other queues the cell as expired. Queued cells are
 * deleted by the one-second tick, and only while no refresh runs, so isRrefreshing decides when
 * the list may shrink.
 */
#include "meta/achievements/ui/UIAchiviment.h"

#include <algorithm>
#include <cmath>

#include "ads/AdvertsApi.h"
#include "app/audio/AudioManager.h"
#include "app/core/EventDispatcher.h"
#include "engine/Time.h"
#include "engine/anim/Animator.h"
#include "engine/assets/Template.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "meta/achievements/AchivimentManager.h"
#include "meta/achievements/ui/AchievementViewRules.h"
#include "meta/achievements/ui/UIAchivimentCell.h"
#include "ui/framework/pages/InputLockManager.h"
#include "ui/framework/pages/PageManager.h"
#include "ui/framework/widgets/PageParts.h"

namespace lexora {

namespace {

AchivimentManager* Manager() { return AchivimentManager::CurrentInstance(); }

engine::Handle<engine::GameObject> Child(engine::GameObject* root, std::string_view path) {
    return engine::Handle<engine::GameObject>(root ? root->FindChild(path) : nullptr);
}

engine::Button* ButtonOf(engine::GameObject* go) { return go ? go->GetComponent<engine::Button>() : nullptr; }

float HeightOf(engine::GameObject* go) {
    auto* rect = go ? go->GetComponent<engine::RectTransform>() : nullptr;
    return rect ? rect->SizeDelta().y : 0.f;
}

// Clears the refreshing flag however the routine ends (also when the page's close stops it).
struct FlagScope {
    bool& flag;
    explicit FlagScope(bool& f) : flag(f) { flag = true; }
    ~FlagScope() { flag = false; }
};

}  // namespace

void UIAchiviment::OnAwake() {
    engine::GameObject* root = gameObject();
    btn_bag = Child(root, "MedalBag");
    content = Child(root, "Panel/Viewport/Content");
    ui_cell = Child(root, "Panel/Viewport/Content/Panel");
    viewPort = Child(root, "Panel/Viewport");
    giftTips = Child(root, "RewardTips");
    // The listeners capture a handle and test it before use, so a click that comes after the page
    // is gone does nothing.
    engine::Handle<UIAchiviment> self(this);
    if (engine::Button* close = ButtonOf(root->FindChild("RewardTips/CloseButton"))) {
        close->onClick.AddListener(this, [self] {
            if (self) SetShown(self->giftTips, false);
        });
    }
    if (engine::Button* bag = ButtonOf(btn_bag.Get())) {
        bag->onClick.AddListener(this, [self] {
            if (self) self->OnClickBag();
        });
    }
    if (engine::Button* close = ButtonOf(root->FindChild("CloseButton"))) {
        close->onClick.AddListener(this, [self] {
            if (self) self->Close();
        });
    }
    // The template stays hidden; MakeCell activates the copies it makes of it.
    SetShown(ui_cell, false);
}

AchivimentOpenParams UIAchiviment::Params() const {
    // Opened without its parameter, the page acts as opened from outside a level.
    const AchivimentOpenParams* p = pageParam.As<AchivimentOpenParams>();
    return p ? *p : AchivimentOpenParams();
}

// Copies the template beside itself and wraps the copy in a cell, or returns null when the
// template or the task is gone, which callers must check. Both callbacks look the page up through
// a handle; once the page is gone, the reward callback hands back an empty routine.
std::shared_ptr<UIAchivimentCell> UIAchiviment::MakeCell(AchivimentTaskBase* task, bool isNew) {
    engine::GameObject* templ = ui_cell.Get();
    if (!templ || !task) return nullptr;
    engine::GameObject* copy = engine::Instantiate(templ, templ->Parent());
    copy->SetName("Cell" + std::to_string(task->Id()));
    copy->SetActive(true);
    engine::Handle<UIAchiviment> self(this);
    return UIAchivimentCell::Create(
        this, isAutoReward, copy, task,
        [self](UIAchivimentCell& cell, int stage) -> engine::Routine {
            UIAchiviment* page = self.Get();
            return page ? page->OnReward(cell, stage) : engine::Routine();
        },
        [self](UIAchivimentCell& cell) {
            if (UIAchiviment* page = self.Get()) page->OnExpired(cell);
        },
        isNew);
}

void UIAchiviment::OnBeginOpen(bool) {
    const AchivimentOpenParams params = Params();
    // Cells claim by themselves only when the page was opened from outside a level. This must be
    // set before the loop below, because MakeCell passes it to the new cells.
    isAutoReward = params.entryFrom == UIAchivementEnterForm::OutGame;
    AchivimentManager* m = Manager();
    // When the flag was cleared before this opening, the cells, their order and the scroll
    // position are left alone. The flag is set again further down, so one clearing skips one
    // rebuild.
    if (isNeedRebuild && m) {
        std::vector<achievement_view::ListTask> tasks;
        for (AchivimentTaskBase* t : m->GetAchivimentTaskList2(TaskType::Task_Unknow)) {
            tasks.push_back({t->Id(), t->GetType() == TaskType::Task_Login, m->IsTaskVisiable(t->Id())});
        }
        const achievement_view::ListPlan plan = achievement_view::PlanList(tasks, CellTaskIds());
        const std::vector<int>& fresh = m->NewOpenedTaskList();
        std::vector<std::shared_ptr<UIAchivimentCell>> ordered;
        // Matching cells are moved out of taskList as they are found, so the remainder is what
        // must go. With cells 3, 5, 7 and the order 5, 9, 3, cells 5 and 3 are reused, 9 is
        // created, and 7 is left over and deleted.
        for (int id : plan.order) {
            auto it = std::find_if(taskList.begin(), taskList.end(), [id](const auto& c) { return c && c->Id() == id; });
            std::shared_ptr<UIAchivimentCell> cell;
            if (it != taskList.end()) {
                cell = *it;
                taskList.erase(it);
            } else {
                cell = MakeCell(m->GetAchivimentTask(id), std::find(fresh.begin(), fresh.end(), id) != fresh.end());
            }
            if (!cell) continue;
            // The template stays the content's first child.
            if (engine::GameObject* ui = cell->ui()) ui->SetSiblingIndex(static_cast<int>(ordered.size()) + 1);
            ordered.push_back(std::move(cell));
        }
        // What is left are the cells of tasks no longer listed.
        for (const auto& left : taskList) {
            if (left) DeleteCell(*left);
        }
        taskList = std::move(ordered);
        // Drops queued cells that the rebuild has just deleted, so the queue refers only to cells
        // still in the list.
        std::erase_if(expiredRemoveList, [this](const auto& c) { return std::find(taskList.begin(), taskList.end(), c) == taskList.end(); });
        // A rebuilt list starts scrolled to the top.
        if (engine::GameObject* c = content.Get()) c->SetLocalPosition(engine::Vec3(c->LocalPosition().x, 0, 0));
    }
    SetShown(giftTips, false);
    SetShown(btn_bag, params.entryFrom == UIAchivementEnterForm::OutGame);
    isNeedRebuild = true;
    // Guards against registering the shutdown listener twice when the page opens again before it
    // has closed; OnBeginClose clears the flag together with the listener.
    if (!listening) {
        EventDispatcher::AddEventListener(EventKey::E_AchivimentSystemShutDown, this, &UIAchiviment::OnAchivimentShutDown);
        listening = true;
    }
}

void UIAchiviment::OnBeginShow(bool) { SetShown(btn_bag, false); }

void UIAchiviment::OnOpened(bool) {
    // Opening again during a refresh must not start a second routine over the same cells.
    if (!isRrefreshing) StartRoutine(RefreshTask(Params().isTrigerByGuide));
    AdvertsApi::Current().SetBannerActive(false, "UIAchiviment.OnOpened");
}

engine::Routine UIAchiviment::RefreshTask(bool isGuide) {
    FlagScope refreshing(isRrefreshing);
    {
        InputLockGuard lock;
        // The routine is suspended many times below, and taskList can gain cells meanwhile.
        // Walking a copy keeps the iteration valid and the cells alive; cells appended during the
        // walk are not visited by it.
        const std::vector<std::shared_ptr<UIAchivimentCell>> cells = taskList;
        for (const std::shared_ptr<UIAchivimentCell>& cell : cells) {
            if (!cell || !cell->IsNeedRefresh()) continue;
            engine::GameObject* ui = cell->ui();
            engine::GameObject* c = content.Get();
            if (ui && c) {
                // Scrolls the cell into view: cut at the top, or below the view's bottom edge.
                const float height = HeightOf(ui);
                // The cell's distance below the view's top edge. With a height of 200, a cell at
                // -300 and the content at 250, d is 50, so the content moves to 100 and d becomes
                // 200. With a view of 800, a cell at -1000 and the content at 100, d is 900, so
                // the content moves to 200 and d becomes 800.
                const float d = std::fabs(ui->LocalPosition().y) - c->LocalPosition().y;
                float target = c->LocalPosition().y;
                if (d < height) {
                    target = c->LocalPosition().y - (height - d);
                } else if (d > HeightOf(viewPort.Get())) {
                    target = d - HeightOf(viewPort.Get()) + c->LocalPosition().y;
                }
                if (target != c->LocalPosition().y) engine::Tweens::LocalMoveY(c, target, 0.5f);
            }
            // As long as the scroll tween, so the cell's own animation starts once the cell is in
            // place. The wait runs even when no scrolling was needed.
            co_await engine::WaitSeconds(0.5f);
            co_await cell->Refresh(isGuide);
        }
        // This pause is still under the input lock, so the player can see the result but not touch
        // the page before it closes.
        if (Params().needAutoClose) co_await engine::WaitSeconds(0.8f);
        // Lowered by hand before the callback and Close run below, which would otherwise still see
        // the page as refreshing; the scope object merely clears it again.
        isRrefreshing = false;
    }
    // Cleared only after the walk, because the cells read this list to decide whether they need a
    // refresh and whether to show their new mark.
    if (AchivimentManager* m = Manager()) m->ClearNewTaskList();
    const AchivimentOpenParams params = Params();
    // The page may have been closed during the waits, for instance by the shutdown event; then
    // neither the callback nor a second Close runs.
    if (params.needAutoClose && isOpen) {
        if (params.autoCloseEventAfterRefresh) params.autoCloseEventAfterRefresh(true);
        Close();
    }
}

void UIAchiviment::Update() {
    AchivimentManager* m = Manager();
    if (!isOpen || !m || !m->IsSuccessStartUp()) return;
    if (achievement_view::GatherSecond(interval, engine::Time::DeltaTime())) OnTimer();
}

// Cells are matched by identity, not by task id, and a queued cell that has already left taskList
// is skipped.
void UIAchiviment::RemoveExpired() {
    for (const auto& cell : expiredRemoveList) {
        auto it = std::find(taskList.begin(), taskList.end(), cell);
        if (it == taskList.end()) continue;
        DeleteCell(*cell);
        taskList.erase(it);
    }
    expiredRemoveList.clear();
}

void UIAchiviment::OnTimer() {
    // A running refresh may be awaiting one of these cells, so removal waits for a tick after it
    // has ended.
    if (!isRrefreshing) RemoveExpired();
    const std::vector<std::shared_ptr<UIAchivimentCell>> cells = taskList;
    for (const auto& cell : cells) {
        if (cell) cell->OnTimer();
    }
}

void UIAchiviment::OnExpired(UIAchivimentCell& cell) {
    std::shared_ptr<UIAchivimentCell> shared = cell.shared_from_this();
    // A cell reports its expiry on each tick for as long as its countdown stays at zero, so
    // repeats must not be queued again.
    if (std::find(expiredRemoveList.begin(), expiredRemoveList.end(), shared) == expiredRemoveList.end()) expiredRemoveList.push_back(shared);
}

// Removes the cell's view but leaves taskList alone; the caller erases or replaces the entry
// itself.
void UIAchiviment::DeleteCell(UIAchivimentCell& cell) {
    cell.OnRemove();
    if (engine::GameObject* ui = cell.ui()) {
        // Detached first, so the view stops being a child of the content before its destruction.
        ui->SetParent(nullptr, false);
        engine::Destroy(ui);
    }
}

UIAchivimentCell* UIAchiviment::GetCell(int taskId) const {
    for (const auto& cell : taskList) {
        if (cell && cell->Id() == taskId) return cell.get();
    }
    return nullptr;
}

std::vector<int> UIAchiviment::CellTaskIds() const {
    std::vector<int> ids;
    for (const auto& cell : taskList) {
        if (cell) ids.push_back(cell->Id());
    }
    return ids;
}

engine::Routine UIAchiviment::OnReward(UIAchivimentCell& cell, int stage) { co_await FlyMedalAni(cell, stage); }

engine::Routine UIAchiviment::FlyMedalAni(UIAchivimentCell& cellRef, int) {
    InputLockGuard lock;
    // Owning the cell keeps it alive across the waits below, which the reference alone would not
    // do.
    std::shared_ptr<UIAchivimentCell> cell = cellRef.shared_from_this();
    AchivimentTaskBase* task = cell->Task();
    // A task the manager no longer has counts as finished. A finished task that still holds a
    // reward keeps its cell, because the reward has yet to be claimed.
    const bool finished = !task || task->IsFinished();
    const bool unclaimed = task && task->IsHaveUnclaimReward();
    if (finished && !unclaimed) {
        co_await engine::WaitSeconds(0.1f);
        cell->PlayLeaveAni();
        co_await ShiftViewPort(*cell);
    }
    // Fetched again because the task may have gone during the animation. This second test also
    // catches a task that ran out of time, which leaves without the animation.
    task = cell->Task();
    if ((!task || task->IsFinished() || task->CheckOutDate()) && !(task && task->IsHaveUnclaimReward())) {
        OnExpired(*cell);
        // Hidden at once, while the actual deletion waits for the tick to empty the queue.
        if (engine::GameObject* ui = cell->ui()) ui->SetActive(false);
    }
    co_await engine::WaitSeconds(0.2f);
    co_await CheckTrigerNewTask();
}

engine::Routine UIAchiviment::ShiftViewPort(UIAchivimentCell& removeCell) {
    auto it = std::find_if(taskList.begin(), taskList.end(), [&removeCell](const auto& c) { return c.get() == &removeCell; });
    // With no cell below the leaving one there is nothing to move, so neither the sound nor the
    // wait takes place.
    if (it == taskList.end() || it + 1 == taskList.end()) co_return;
    // The cells below rise by the leaving cell's height plus 10: a cell 200 high moves them up by
    // 210.
    const float rise = HeightOf(removeCell.ui()) + 10.f;
    // The tweens start together and last equally long, so waiting for the last one covers them
    // all.
    std::vector<engine::Tween> moves;
    for (auto next = it + 1; next != taskList.end(); ++next) {
        engine::GameObject* ui = (*next) ? (*next)->ui() : nullptr;
        if (!ui) continue;
        const engine::Vec3 from = ui->LocalPosition();
        moves.push_back(engine::Tweens::LocalMove(ui, engine::Vec3(from.x, from.y + rise, 0), cellFadeOutTime).SetEase(engine::Ease::Linear));
    }
    AudioManager::Instance()->PlaySound(AudioName::mission_removed, 1, false);
    while (!moves.empty() && moves.back().IsActive() && !moves.back().IsComplete()) co_await engine::NextFrame();
}

engine::Routine UIAchiviment::CheckTrigerNewTask() {
    if (!Params().isTrigerByGuide) co_return;
    AchivimentManager* m = Manager();
    if (!m) co_return;
    m->CheckOpenNewTaskOnUIAchiviment();
    // Copied because the manager's own list can change while the loop below waits between cells.
    const std::vector<int> fresh = m->NewOpenedTaskList();
    if (fresh.empty()) co_return;
    std::vector<achievement_view::NewTask> opened;
    for (int id : fresh) {
        AchivimentTaskBase* task = m->GetAchivimentTask(id);
        if (!task) continue;
        // A countdown of exactly zero means expired only while the task is unfinished; a finished
        // task may also read zero.
        opened.push_back({id, m->GetAchivimentTaskCountDown(id).ticks == 0 && !task->IsFinished(), m->IsTaskVisiable(id)});
    }
    for (int id : achievement_view::PlanGuideAppends(opened, CellTaskIds())) {
        // The manager and the task are looked up on every pass, since either may have gone during
        // the previous wait. The list is checked again too, so a task never gets two cells here.
        AchivimentTaskBase* task = (m = Manager()) ? m->GetAchivimentTask(id) : nullptr;
        if (!task || IsContainTask(id)) continue;
        std::shared_ptr<UIAchivimentCell> cell = MakeCell(task, true);
        if (!cell) continue;
        if (engine::GameObject* ui = cell->ui()) {
            if (auto* animator = ui->GetComponent<engine::Animator>()) animator->SetTrigger("FadeIn");
        }
        taskList.push_back(cell);
        // Spaces the appended cells 0.3 seconds apart, so they fade in one after another.
        co_await engine::WaitSeconds(0.3f);
    }
    if ((m = Manager())) m->ClearNewTaskList();
}

void UIAchiviment::OnClickBag() { PageManager::Instance()->OpenUI("UIInfoNew"); }

void UIAchiviment::OnAchivimentShutDown() {
    if (isOpen) Close();
}

void UIAchiviment::OnBeginClose() {
    // Closing lets each cell refresh its new mark and take down an open gift tip before the
    // shutdown listener is dropped.
    const std::vector<std::shared_ptr<UIAchivimentCell>> cells = taskList;
    for (const auto& cell : cells) {
        if (cell) cell->OnBeginClose();
    }
    SetShown(giftTips, false);
    if (listening) {
        EventDispatcher::RemoveEventListener(EventKey::E_AchivimentSystemShutDown, this, &UIAchiviment::OnAchivimentShutDown);
        listening = false;
    }
}

}  // namespace lexora
