/*
 * Keeps one task per started routine, holding the innermost suspended coroutine and what it waits
 * for. The await_suspend functions write that record, and ResumeNormal and ResumeEndOfFrame read
 * it to choose the tasks to resume. A routine that ends or is stopped goes through Finish, which
 * destroys its coroutine and moves its waiters to ready_, from where DrainReady continues them.
 * Finished tasks stay in tasks_ until Compact drops them.
 */
#include "engine/Routine.h"

#include <algorithm>

#include "engine/Component.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"

namespace engine {

namespace {
// A wait of 0.5 s is over from 0.499999 s on, so a rounding error in the time difference does not
// cost an extra frame.
constexpr double kTimeEpsilon = 1e-6;

// Start sets the task on the root and Routine::await_suspend copies it to awaited children, so
// null means that nothing started the chain.
detail::RoutineTask& TaskOf(Routine::Handle h) {
    auto* task = h.promise().task;
    if (!task) throw std::logic_error("a routine awaited outside of a started routine");
    return *task;
}
}  // namespace

// Clears the predicate, so WaitUntil and WaitWhile must store theirs after this call.
void detail::RoutineTask::Suspend(WaitKind kind, std::coroutine_handle<> at) {
    wait = kind;
    leaf = at;
    TimeState& t = Engine::Current().TimeData();
    suspendFrame = t.frameCount;
    predicate = nullptr;
}

void NextFrame::await_suspend(Routine::Handle h) { TaskOf(h).Suspend(detail::WaitKind::Frame, h); }

void WaitSeconds::await_suspend(Routine::Handle h) {
    auto& task = TaskOf(h);
    task.Suspend(detail::WaitKind::GameSeconds, h);
    task.waitStart = Engine::Current().TimeData().time;
    task.waitSeconds = seconds;
}

void WaitRealSeconds::await_suspend(Routine::Handle h) {
    auto& task = TaskOf(h);
    task.Suspend(detail::WaitKind::RealSeconds, h);
    task.waitStart = Engine::Current().Clock().RealtimeSinceStartup();
    task.waitSeconds = seconds;
}

void WaitUntil::await_suspend(Routine::Handle h) {
    auto& task = TaskOf(h);
    task.Suspend(detail::WaitKind::Until, h);
    task.predicate = std::move(predicate);
}

void WaitWhile::await_suspend(Routine::Handle h) {
    auto& task = TaskOf(h);
    task.Suspend(detail::WaitKind::While, h);
    task.predicate = std::move(predicate);
}

void EndOfFrame::await_suspend(Routine::Handle h) {
    auto& task = TaskOf(h);
    task.Suspend(detail::WaitKind::EndOfFrame, h);
    // Entered during this frame's end phase: resume at the end of the next frame.
    task.suspendedAtEndOfFrame = Engine::Current().Routines().InEndOfFrame();
}

void RoutineHandle::await_suspend(Routine::Handle waiter) {
    auto& task = TaskOf(waiter);
    task.Suspend(detail::WaitKind::Task, waiter);
    // Only a weak reference is kept: a waiter that is gone by the time the target ends is skipped
    // in Finish.
    if (auto target = task_.lock()) target->waiters.push_back(task.self);
}

void RoutineHandle::Stop() {
    if (auto t = task_.lock()) Engine::Current().Routines().Stop(t);
}

RoutineScheduler::~RoutineScheduler() { StopAll(); }

std::shared_ptr<detail::RoutineTask> RoutineScheduler::Start(Component* host, Routine routine) {
    auto task = std::make_shared<detail::RoutineTask>();
    task->id = nextId_++;
    task->host = host;
    task->self = task;
    Routine::Handle root = routine.Release();
    root.promise().task = task.get();
    task->root = root;
    task->leaf = root;
    // Registered before the first Resume, because the body runs at once and may already stop its
    // own routines or start others.
    tasks_.push_back(task);
    host->routines_.push_back(task);
    Resume(task);
    DrainReady();
    return task;
}

void RoutineScheduler::Resume(const std::shared_ptr<detail::RoutineTask>& task) {
    // A coroutine that is already on the call stack must not be resumed again.
    if (task->finished || task->running > 0) return;
    task->wait = detail::WaitKind::None;
    ++task->running;
    task->leaf.resume();
    --task->running;
    // The stored handle is untyped; the typed one is rebuilt to reach the promise's error. The
    // frame still exists here because final_suspend suspends.
    auto root = Routine::Handle::from_address(task->root.address());
    if (root.done()) {
        bool failed = static_cast<bool>(root.promise().error);
        if (failed) {
            Debug::LogException(root.promise().error,
                                "routine of " + (task->host ? task->host->TypeName() : std::string("?")));
        }
        Finish(task, failed);
    } else if (task->stopRequested) {
        Kill(task, false);
    }
}

void RoutineScheduler::Finish(const std::shared_ptr<detail::RoutineTask>& task, bool failed) {
    if (task->finished) return;
    // Set before destroy(), whose local destructors may stop this same routine and must then find
    // it finished.
    task->finished = true;
    task->failed = failed;
    ++finishedCount_;
    if (task->root) {
        task->root.destroy();
        task->root = {};
        task->leaf = {};
    }
    auto waiters = std::move(task->waiters);
    for (auto& weak : waiters) {
        auto w = weak.lock();
        if (!w || w->finished || w->wait != detail::WaitKind::Task) continue;
        // Failure spreads along the chain: if A awaits B and B awaits C, an exception in C ends B
        // and then A.
        if (failed) {
            Kill(w, true);
        } else {
            w->wait = detail::WaitKind::Ready;
            ready_.push_back(w);
        }
    }
}

void RoutineScheduler::Kill(const std::shared_ptr<detail::RoutineTask>& task, bool failed) {
    if (task->finished) return;
    // A routine that stops itself is still executing, and destroying it here would free the frame
    // in use.
    if (task->running > 0) {
        task->stopRequested = true;  // destroyed once it suspends
        return;
    }
    Finish(task, failed);
}

void RoutineScheduler::Stop(const std::shared_ptr<detail::RoutineTask>& task) { Kill(task, false); }

void RoutineScheduler::DrainReady() {
    while (!ready_.empty()) {
        // Taken out as a batch because a resumed routine can end and add further waiters to
        // ready_; the outer loop picks those up.
        auto batch = std::move(ready_);
        ready_.clear();
        for (auto& weak : batch) {
            auto t = weak.lock();
            if (t && !t->finished && t->wait == detail::WaitKind::Ready) Resume(t);
        }
    }
}

bool RoutineScheduler::Due(detail::RoutineTask& task) {
    Engine& engine = Engine::Current();
    const TimeState& time = engine.TimeData();
    if (task.wait == detail::WaitKind::Ready) return true;
    // A wait entered in frame 7 is first tested in frame 8. Ready is handled above, so awaited
    // routines are not held to this.
    if (time.frameCount <= task.suspendFrame) return false;
    switch (task.wait) {
        case detail::WaitKind::Frame: return true;
        case detail::WaitKind::GameSeconds: return time.time - task.waitStart >= task.waitSeconds - kTimeEpsilon;
        case detail::WaitKind::RealSeconds:
            return engine.Clock().RealtimeSinceStartup() - task.waitStart >= task.waitSeconds - kTimeEpsilon;
        case detail::WaitKind::Until: return task.predicate && task.predicate();
        // An empty predicate ends a While wait, whereas it leaves an Until wait pending.
        case detail::WaitKind::While: return !task.predicate || !task.predicate();
        default: return false;
    }
}

void RoutineScheduler::ResumeNormal() {
    // Routines started during the pass lie beyond count and wait for the next one; the second
    // bound covers a list that shrinks meanwhile.
    size_t count = tasks_.size();
    for (size_t i = 0; i < count && i < tasks_.size(); ++i) {
        // A copy, since the resumed routine may start others and reallocate tasks_.
        auto task = tasks_[i];
        if (task->finished || task->running > 0) continue;
        if (task->wait == detail::WaitKind::EndOfFrame || task->wait == detail::WaitKind::Task) continue;
        bool due = false;
        try {
            due = Due(*task);
        } catch (...) {
            Debug::LogException(std::current_exception(), "routine wait condition");
            Kill(task, true);
            continue;
        }
        if (due) Resume(task);
        DrainReady();
    }
    Compact();
}

void RoutineScheduler::ResumeEndOfFrame() {
    inEndOfFrame_ = true;
    int64_t frame = Engine::Current().TimeData().frameCount;
    size_t count = tasks_.size();
    for (size_t i = 0; i < count && i < tasks_.size(); ++i) {
        auto task = tasks_[i];
        if (task->finished || task->running > 0 || task->wait != detail::WaitKind::EndOfFrame) continue;
        // A wait entered in the end phase of frame 12 is passed over until frame 13, even if this
        // loop reaches its task later in the same pass.
        if (task->suspendedAtEndOfFrame && task->suspendFrame == frame) continue;
        Resume(task);
        DrainReady();
    }
    inEndOfFrame_ = false;
    Compact();
}

void RoutineScheduler::StopAll() {
    // Works on a copy because destroying coroutines runs destructors that may change tasks_.
    auto all = tasks_;
    for (auto& t : all) Kill(t, false);
    ready_.clear();
    Compact();
}

size_t RoutineScheduler::RunningCount() const {
    size_t n = 0;
    for (auto& t : tasks_) n += t->finished ? 0 : 1;
    return n;
}

void RoutineScheduler::Compact() {
    if (finishedCount_ == 0) return;
    tasks_.erase(std::remove_if(tasks_.begin(), tasks_.end(), [](auto& t) { return t->finished; }), tasks_.end());
    finishedCount_ = 0;
}

}  // namespace engine
