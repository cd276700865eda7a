// Frame-driven routines: C++20 coroutines started on a component and resumed by the frame loop.
//
// Rules (relied on by the start-up queue and the page stack):
// - A started routine runs at once, inside StartRoutine, up to its first wait.
// - co_await on another Routine runs that routine at once too; when it ends, the waiter continues
//   immediately, in the same frame.
// - co_await on a RoutineHandle (a routine started separately) resumes the waiter in the same frame the
//   awaited routine ends or is stopped; if it ended with an exception the waiter is ended as well.
// - Frame phases: Start hooks, Update hooks, then routines resume (NextFrame, WaitSeconds,
//   WaitRealSeconds, WaitUntil, WaitWhile), LateUpdate hooks, rendering, then EndOfFrame waits, then
//   deferred destruction and scene loads.
// - NextFrame, WaitSeconds and the predicate waits never resume in the frame they were entered; a wait of
//   zero or negative seconds resumes on the next frame. A seconds wait resumes on the first frame on which
//   the elapsed (scaled or real) time has reached the duration, within 1e-6 s.
// - Predicates of WaitUntil/WaitWhile are first tested on the frame after the wait began.
// - The routines of a component stop when its scene object is deactivated or destroyed (also when the
//   component itself is destroyed); disabling only the component does not stop them.
// - An exception that escapes a routine ends it (and everything awaiting it) and is written to the
//   log stream as an Exception entry.
#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

class Component;
class Routine;

namespace detail {

enum class WaitKind { None, Frame, GameSeconds, RealSeconds, Until, While, EndOfFrame, Task, Ready };

struct RoutineTask {
    uint64_t id = 0;
    Component* host = nullptr;
    std::coroutine_handle<> root;
    std::coroutine_handle<> leaf;  // innermost suspended coroutine: the one to resume
    WaitKind wait = WaitKind::None;
    int64_t suspendFrame = 0;
    bool suspendedAtEndOfFrame = false;
    double waitStart = 0;
    double waitSeconds = 0;
    std::function<bool()> predicate;
    int running = 0;
    bool finished = false;
    bool failed = false;
    bool stopRequested = false;
    std::vector<std::weak_ptr<RoutineTask>> waiters;
    std::weak_ptr<RoutineTask> self;

    void Suspend(WaitKind kind, std::coroutine_handle<> at);
};

}  // namespace detail

class Routine {
public:
    struct FinalAwaiter;

    struct promise_type {
        detail::RoutineTask* task = nullptr;
        std::coroutine_handle<> parent;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept;
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept {
            auto& p = h.promise();
            if (p.parent) {
                if (p.task) p.task->leaf = p.parent;
                return p.parent;
            }
            return std::noop_coroutine();
        }
        void await_resume() noexcept {}
    };

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    ~Routine() { Destroy(); }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;

    bool Valid() const { return static_cast<bool>(handle_); }
    Handle Release() { return std::exchange(handle_, {}); }

    // Awaiting a child routine runs it at once on the awaiting routine's host.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) {
        auto& p = handle_.promise();
        p.task = parent.promise().task;
        p.parent = parent;
        if (p.task) p.task->leaf = handle_;
        return handle_;
    }
    void await_resume() {
        if (handle_ && handle_.promise().error) std::rethrow_exception(handle_.promise().error);
    }

private:
    void Destroy() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

inline Routine::FinalAwaiter Routine::promise_type::final_suspend() noexcept { return {}; }

// A reference to a started routine: tests whether it still runs, stops it, and can be awaited.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<detail::RoutineTask> task) : task_(std::move(task)) {}
    bool IsRunning() const {
        auto t = task_.lock();
        return t && !t->finished;
    }
    explicit operator bool() const { return IsRunning(); }
    void Stop();
    bool operator==(const RoutineHandle& o) const { return task_.lock() == o.task_.lock(); }

    bool await_ready() const noexcept { return !IsRunning(); }
    void await_suspend(Routine::Handle waiter);
    void await_resume() const noexcept {}

    const std::weak_ptr<detail::RoutineTask>& Task() const { return task_; }

private:
    std::weak_ptr<detail::RoutineTask> task_;
};

// --- Waits -------------------------------------------------------------------------------------------

// Resumes on the next frame (after that frame's Update hooks).
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

// Resumes once this many seconds of game (scaled) time have passed.
struct WaitSeconds {
    float seconds;
    explicit WaitSeconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

// Resumes once this many seconds of real time have passed (the counter keeps counting while paused).
struct WaitRealSeconds {
    float seconds;
    explicit WaitRealSeconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

// Resumes on the first later frame on which the predicate holds.
struct WaitUntil {
    std::function<bool()> predicate;
    explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

// Resumes on the first later frame on which the predicate no longer holds.
struct WaitWhile {
    std::function<bool()> predicate;
    explicit WaitWhile(std::function<bool()> p) : predicate(std::move(p)) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

// Resumes at the end of the current frame, after rendering.
struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

// Runs routines for the frame loop. Owned by the engine.
class RoutineScheduler {
public:
    RoutineScheduler() = default;
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Starts the routine on the host and runs it to its first wait.
    std::shared_ptr<detail::RoutineTask> Start(Component* host, Routine routine);
    void Stop(const std::shared_ptr<detail::RoutineTask>& task);
    // Resumes the routines whose normal waits are over (after Update hooks).
    void ResumeNormal();
    // Resumes the routines waiting for the end of the frame.
    void ResumeEndOfFrame();
    // Ends every routine (engine shutdown).
    void StopAll();
    size_t RunningCount() const;
    bool InEndOfFrame() const { return inEndOfFrame_; }

private:
    void Resume(const std::shared_ptr<detail::RoutineTask>& task);
    void Finish(const std::shared_ptr<detail::RoutineTask>& task, bool failed);
    void Kill(const std::shared_ptr<detail::RoutineTask>& task, bool failed);
    void DrainReady();
    void Compact();
    bool Due(detail::RoutineTask& task);

    std::vector<std::shared_ptr<detail::RoutineTask>> tasks_;
    std::vector<std::weak_ptr<detail::RoutineTask>> ready_;
    uint64_t nextId_ = 1;
    size_t finishedCount_ = 0;
    bool inEndOfFrame_ = false;
};

}  // namespace engine
