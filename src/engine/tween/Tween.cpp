/*
 * Runs tweens and sequences once per frame and resolves the handles callers hold on them. The
 * manager keeps cores in slots; a handle is an index plus a generation and finds its core only
 * while both match and the core is not killed. Update calls Advance, which spends the delay and
 * starts the tween, then GotoElapsed turns elapsed time into loop and position, applies the eased
 * value and runs the callbacks. A sequence is a core too, and its Apply drives its children
 * through GotoLocal. Killing only marks a core; Update frees marked ones at its end, so pointers
 * survive callbacks. Sequences must be built before they start.
 */
#include "engine/tween/Tween.h"

#include <algorithm>

#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/Time.h"

namespace engine {

namespace detail {

namespace {

// Runs a callback; false when it killed the tween.
bool Call(TweenCore* core, const std::function<void()>& fn) {
    if (!fn) return !core->killed;
    try {
        fn();
    } catch (...) {
        // The exception ends here, so a throwing callback does not stop its tween.
        Debug::LogException(std::current_exception(), "tween callback");
    }
    return !core->killed;
}

}  // namespace

// A core whose value is a position on a timeline of elements. Each element is a tween, a callback,
// or, with neither, a gap that only adds to the duration. Children are held by index and
// generation, so one that was killed simply no longer resolves.
class SequenceCore final : public TweenCore {
public:
    struct Element {
        float start = 0;
        float length = 0;
        uint32_t index = 0, generation = 0;  // a tween (index 0: none)
        std::function<void()> callback;
        bool fired = false;
    };
    std::vector<Element> elements;
    // Where Join and JoinCallback put the next element.
    float lastAddStart = 0;
    // The loop the fired flags belong to; -1 before the first Apply.
    int currentLoop = -1;

    // The duration is the furthest end, not the sum: elements covering 0 to 2 and 1 to 1.5 give 2.
    void Recompute() {
        float d = 0;
        for (auto& e : elements) d = std::max(d, e.start + e.length);
        duration = d;
    }
    bool Startup() override { return true; }
    void Apply(float eased, int loop) override;
    void Rewind() override;
    std::vector<TweenCore*> Children() const;
    // Keeps the elements in order of their start (equal starts in the order added).
    void Place(Element e, bool front) {
        // With <= the search stops at the first start that is not smaller, so a front element goes
        // before its equals. Adding a start of 0 to starts 0, 0, 1 gives position 0 with front and
        // position 2 without. The order matters because Apply walks it forwards and Rewind
        // backwards.
        auto at = front ? std::upper_bound(elements.begin(), elements.end(), e.start,
                                           [](float t, const Element& x) { return t <= x.start; })
                        : std::upper_bound(elements.begin(), elements.end(), e.start,
                                           [](float t, const Element& x) { return t < x.start; });
        elements.insert(at, std::move(e));
    }
};

// Leaves out the delay; negative loops mean endless.
float TweenCore::FullDuration() const {
    if (loops < 0) return std::numeric_limits<float>::infinity();
    return duration * static_cast<float>(std::max(1, loops));
}

float TweenCore::Eased(float t) const {
    if (easeCurve) return easeCurve->Evaluate(t);
    // The default is looked up at each evaluation, so changing it also affects running tweens that
    // have no ease of their own.
    Ease e = ease == Ease::Unset ? TweenManager::Get().defaultEase : ease;
    return EaseValue(e, t, easeParam1, easeParam2);
}

// Starts the tween once; later calls just return true. The flag is set before onStart, so the
// callback already sees a started tween. False means a dead target, a failed Startup or a kill
// from onStart.
bool TweenCore::Begin() {
    if (started) return true;
    if (!TargetAlive()) return false;
    if (!Startup()) return false;
    started = true;
    return Call(this, onStart);
}

void TweenCore::Advance(float dt) {
    // One step long enough to pass the delay and every loop, with a second to spare; GotoElapsed
    // cuts the excess. A delay of 1 and three loops of 2 seconds give 8. Endless tweens keep their
    // normal step, as they have no end to jump to.
    if (TweenManager::Get().instant && loops >= 0) dt = delay + FullDuration() + 1;
    if (!delayDone) {
        delayElapsed += dt;
        if (delayElapsed < delay) return;
        // Only the time beyond the delay counts as play: with a delay of 0.5 and 0.45 already
        // waited, a step of 0.1 plays 0.05.
        dt = delayElapsed - delay;
        delayDone = true;
    }
    if (!started) {
        if (!TargetAlive()) {
            TweenManager::Get().KillCore(this, true);
            return;
        }
        if (!Begin()) return;
    }
    GotoElapsed(elapsed + dt);
}

// Moves the tween to e seconds after its delay, counted over all loops, forwards or backwards. The
// value is applied first, then come onUpdate, onStepComplete, onComplete and onKill. A callback
// may kill the tween, so each step checks for that before going on.
void TweenCore::GotoElapsed(float e) {
    if (killed) return;
    bool infinite = loops < 0;
    int loopCount = std::max(1, loops);
    if (e < 0) e = 0;
    bool final = false;
    int loop = 0;
    float pos = 0;
    // Nothing to divide by: a tween without length is complete at once, even an endless one, and t
    // is taken as 1 below.
    if (duration <= 0) {
        final = true;
        loop = infinite ? 0 : loopCount - 1;
        pos = 0;
        e = 0;
    } else if (!infinite && e >= duration * loopCount) {
        // The end belongs to the last loop, not to the start of another. With three loops of 2
        // seconds, e = 6 gives loop 2 at position 2, while e = 5 gives loop 2 at position 1.
        final = true;
        e = duration * loopCount;
        loop = loopCount - 1;
        pos = duration;
    } else {
        loop = static_cast<int>(std::floor(e / duration));
        pos = e - static_cast<float>(loop) * duration;
    }
    // elapsed and complete must be stored before Apply, because SequenceCore::Apply reads both.
    elapsed = e;
    int done = final ? (infinite ? 1 : loopCount) : loop;
    // Loops finished by this step: going from 1 to 5 seconds with a duration of 2 finishes two. A
    // step backwards gives none but lowers the count, so those loops are reported again on the way
    // forward.
    int crossings = std::max(0, done - completedLoops);
    completedLoops = done;
    bool wasComplete = complete;
    complete = final;
    float t = duration > 0 ? pos / duration : 1;
    bool backward = loopType == LoopType::Yoyo && (loop % 2 == 1);
    if (!TargetAlive()) {
        TweenManager::Get().KillCore(this, true);
        return;
    }
    try {
        // On a backward yoyo loop the progress is turned round before easing, so the curve is
        // retraced exactly. The loop number is passed on for Incremental alone.
        Apply(Eased(backward ? 1 - t : t), loopType == LoopType::Incremental ? loop : 0);
    } catch (...) {
        Debug::LogException(std::current_exception(), "tween");
        TweenManager::Get().KillCore(this, true);
        return;
    }
    if (killed || !Call(this, onUpdate)) return;
    // The cap bounds the work after a very large jump over short loops.
    for (int i = 0; i < crossings && i < 1000; ++i) {
        if (!Call(this, onStepComplete)) return;
    }
    if (final && !wasComplete) {
        if (!Call(this, onComplete)) return;
        // A child stays alive after completing, since its sequence may rewind and play it again.
        if (!parent && autoKill) TweenManager::Get().KillCore(this, false);
    }
}

// Here time includes the child's own delay: with a delay of 1, local 1.5 plays 0.5 seconds. A
// child that has not started waits for its delay, and at local 0 only one without length starts.
// Once started, times inside the delay are clamped to the beginning by GotoElapsed.
void TweenCore::GotoLocal(float local) {
    if (killed) return;
    if (!started) {
        if (local < delay || (local <= 0 && duration > 0)) return;
        if (!Begin()) return;
    }
    GotoElapsed(local - delay);
}

// Resets the clock only. The started flag stays, so Startup and onStart do not run again; putting
// values back is Rewind's part, called before this.
void TweenCore::Reset() {
    elapsed = 0;
    completedLoops = 0;
    complete = false;
    delayDone = delay <= 0;
    delayElapsed = 0;
}

// The eased value is a position on the timeline, already turned round for backward yoyo loops, so
// the elements only need placing against it.
void SequenceCore::Apply(float eased, int) {
    float pos = eased * duration;
    // The loop we are in, from the elapsed time (sequences loop through TweenCore like any tween).
    int loop = duration > 0 ? std::min(static_cast<int>(std::floor(elapsed / duration)), std::max(0, loops < 0 ? 1 << 30 : loops - 1))
                            : 0;
    // At the very end elapsed / duration equals the loop count, for example 6 / 2 = 3; the cap at
    // loops - 1 above keeps that from looking like a new loop. Only Restart rewinds the children,
    // as yoyo brings them back by its falling position.
    if (loop != currentLoop) {
        if (currentLoop >= 0 && loopType == LoopType::Restart) Rewind();
        for (auto& e : elements) e.fired = false;
        currentLoop = loop;
    }
    bool backward = loopType == LoopType::Yoyo && (loop % 2 == 1);
    bool final = complete;
    TweenManager& mgr = TweenManager::Get();
    for (size_t i = 0; i < elements.size() && !killed; ++i) {
        Element& e = elements[i];
        if (e.callback) {
            // A callback fires once per loop and not on the way back. Standing exactly on its
            // start is enough only at 0 or in the last step; otherwise the position must be past
            // it.
            if (!backward && !e.fired && (pos > e.start || (pos >= e.start && (e.start == 0 || final)))) {
                // Marked before the call, so a callback that moves the sequence within this loop
                // does not fire itself again.
                e.fired = true;
                std::function<void()> fn = e.callback;
                if (!Call(this, fn)) return;
            }
            continue;
        }
        if (e.index == 0) continue;
        TweenCore* child = mgr.Resolve(e.index, e.generation);
        if (!child) continue;
        if (!child->TargetAlive()) {
            // A destroyed target ends the whole sequence quietly.
            mgr.KillCore(this, true);
            return;
        }
        float local = std::clamp(pos - e.start, 0.0f, e.length);
        // Children not reached yet stay unstarted, while started ones go on and are taken back to
        // local 0.
        if (!child->started && pos < e.start) continue;
        // The exact length is used because pos - e.start may round to slightly less and leave the
        // child unfinished.
        if (final && pos >= e.start + e.length) local = e.length;
        // GotoLocal ignores an unstarted child below its delay, so the last step gives it at least
        // that much.
        child->GotoLocal(final && !child->started ? std::max(local, child->delay) : local);
    }
}

void SequenceCore::Rewind() {
    TweenManager& mgr = TweenManager::Get();
    // Last to first, so where two children change the same value, the earliest has the final word.
    for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
        it->fired = false;
        if (it->index == 0) continue;
        if (TweenCore* child = mgr.Resolve(it->index, it->generation)) {
            if (child->started) child->Rewind();
            child->Reset();
        }
    }
}

std::vector<TweenCore*> SequenceCore::Children() const {
    std::vector<TweenCore*> out;
    TweenManager& mgr = TweenManager::Get();
    for (auto& e : elements) {
        if (e.index == 0) continue;
        if (TweenCore* c = mgr.Resolve(e.index, e.generation)) out.push_back(c);
    }
    return out;
}

}  // namespace detail

// --- Manager --------------------------------------------------------------------------------------------

TweenManager::TweenManager() {
    slots_.emplace_back();  // index 0 stands for "no tween"
    systemId_ = Engine::Current().AddSystem(FramePhase::PostUpdate, [this] { Update(); });
}

TweenManager::~TweenManager() {
    // The engine may be gone already, and then there is nothing to unregister from.
    if (Engine::HasCurrent()) Engine::Current().RemoveSystem(systemId_);
}

TweenManager& TweenManager::Get() { return Engine::Current().GetService<TweenManager>(); }

// Reserves room only; it is no limit, and Add grows past it. One more slot is counted for index 0,
// so 200 tweens and 50 sequences reserve 251.
void TweenManager::SetCapacity(int tweens, int sequences) {
    tweenCapacity_ = std::max(0, tweens);
    sequenceCapacity_ = std::max(0, sequences);
    size_t want = static_cast<size_t>(tweenCapacity_ + sequenceCapacity_) + 1;
    if (slots_.capacity() < want) slots_.reserve(want);
    if (active_.capacity() < want) active_.reserve(want);
}

Tween TweenManager::Add(std::unique_ptr<detail::TweenCore> core) {
    uint32_t index;
    if (!free_.empty()) {
        // A reused slot had its generation raised by Release, so handles to its former tween do
        // not reach the new one.
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    Slot& slot = slots_[index];
    core->delayDone = core->delay <= 0;
    core->serial = nextSerial_++;
    if (core->hasTarget && core->target) byTarget_[core->target.get()].push_back({index, slot.generation});
    slot.core = std::move(core);
    active_.push_back(index);
    Tween t;
    t.index_ = index;
    t.generation_ = slot.generation;
    return t;
}

Sequence TweenManager::NewSequence() {
    auto core = std::make_unique<detail::SequenceCore>();
    core->isSequence = true;
    // Linear, so that the default ease does not bend the timeline of the children.
    core->ease = Ease::Linear;
    Tween t = Add(std::move(core));
    Sequence s;
    s.index_ = t.index_;
    s.generation_ = t.generation_;
    return s;
}

detail::TweenCore* TweenManager::Resolve(uint32_t index, uint32_t generation) const {
    if (index == 0 || index >= slots_.size()) return nullptr;
    const Slot& slot = slots_[index];
    if (slot.generation != generation || !slot.core || slot.core->killed) return nullptr;
    return slot.core.get();
}

void TweenManager::KillCore(detail::TweenCore* core, bool quiet) {
    if (!core || core->killed) return;
    // Set before anything else, so an onKill that kills the same tween again returns at once.
    // Children are always killed quietly; quiet suppresses this core's own onKill.
    core->killed = true;
    if (auto* seq = dynamic_cast<detail::SequenceCore*>(core)) {
        for (auto& e : seq->elements) {
            if (e.index == 0 || e.index >= slots_.size()) continue;
            Slot& s = slots_[e.index];
            if (s.generation == e.generation && s.core) KillCore(s.core.get(), true);
        }
    }
    if (!quiet && core->onKill) {
        try {
            core->onKill();
        } catch (...) {
            Debug::LogException(std::current_exception(), "tween kill callback");
        }
    }
}

// Finds the list by the core's present target, so it must run before that target is replaced or
// the core destroyed.
void TweenManager::Unindex(const detail::TweenCore* core, uint32_t index) {
    if (!core || !core->hasTarget || !core->target) return;
    auto it = byTarget_.find(core->target.get());
    if (it == byTarget_.end()) return;
    auto& list = it->second;
    list.erase(std::remove_if(list.begin(), list.end(), [&](const Entry& e) { return e.index == index; }), list.end());
    if (list.empty()) byTarget_.erase(it);
}

void TweenManager::Retarget(uint32_t index, uint32_t generation, std::shared_ptr<detail::ObjectState> target) {
    detail::TweenCore* core = Resolve(index, generation);
    if (!core) return;
    Unindex(core, index);
    core->hasTarget = target != nullptr;
    core->target = std::move(target);
    if (core->hasTarget) byTarget_[core->target.get()].push_back({index, generation});
}

std::vector<TweenManager::Entry> TweenManager::OfTarget(const detail::ObjectState* target) const {
    std::vector<Entry> out;
    auto it = byTarget_.find(target);
    if (it == byTarget_.end()) return out;
    for (const Entry& e : it->second) {
        const Slot& slot = slots_[e.index];
        const detail::TweenCore* core = slot.core.get();
        if (slot.generation != e.generation || !core || core->killed || core->parent || core->target.get() != target) continue;
        out.push_back(e);
    }
    // Oldest first. The list itself may be out of that order, because Retarget appends tweens at
    // its end.
    std::sort(out.begin(), out.end(),
              [&](const Entry& a, const Entry& b) { return slots_[a.index].core->serial < slots_[b.index].core->serial; });
    return out;
}

int TweenManager::KillEntries(std::vector<Entry> entries, bool complete) {
    int n = 0;
    for (const Entry& e : entries) {
        // Killing an earlier one may have run callbacks that killed or replaced this one.
        const Slot& slot = slots_[e.index];
        if (slot.generation != e.generation || !slot.core || slot.core->killed) continue;
        Tween t;
        t.index_ = e.index;
        t.generation_ = e.generation;
        t.Kill(complete);
        ++n;
    }
    return n;
}

void TweenManager::Release(uint32_t index) {
    Slot& slot = slots_[index];
    Unindex(slot.core.get(), index);
    slot.core.reset();
    // From here on every handle to the old tween is stale.
    ++slot.generation;
    free_.push_back(index);
}

void TweenManager::Update() {
    if (updating_) return;
    updating_ = true;
    size_t n = active_.size();
    for (size_t i = 0; i < n; ++i) {
        detail::TweenCore* core = slots_[active_[i]].core.get();
        if (!core || core->killed) continue;
        // Checked before the playing flag, so paused tweens of destroyed targets go too. Children
        // are not in active_; their sequence checks them in Apply.
        if (!core->TargetAlive()) {
            KillCore(core, true);
            continue;
        }
        // A completed tween without auto-kill rests here until it is restarted or moved.
        if (!core->playing || (core->complete && !core->autoKill)) continue;
        float dt = core->unscaled ? Time::UnscaledDeltaTime() : Time::DeltaTime();
        try {
            core->Advance(dt);
        } catch (...) {
            Debug::LogException(std::current_exception(), "tween");
            KillCore(core, true);
        }
    }
    // Free what was killed (nested tweens of killed sequences included).
    active_.erase(std::remove_if(active_.begin(), active_.end(),
                                 [&](uint32_t idx) { return !slots_[idx].core || slots_[idx].core->killed; }),
                  active_.end());
    // Walks all slots rather than active_, since children of sequences are found only here.
    for (uint32_t i = 1; i < slots_.size(); ++i) {
        if (slots_[i].core && slots_[i].core->killed) Release(i);
    }
    updating_ = false;
}

int TweenManager::KillWhere(const std::function<bool(const detail::TweenCore&)>& match, bool complete) {
    int n = 0;
    // A copy, because Kill may run callbacks that change active_. Children are not in it, so they
    // fall only with their sequence.
    auto list = active_;
    for (uint32_t idx : list) {
        detail::TweenCore* core = slots_[idx].core.get();
        if (!core || core->killed || !match(*core)) continue;
        Tween t;
        t.index_ = idx;
        t.generation_ = slots_[idx].generation;
        t.Kill(complete);
        ++n;
    }
    return n;
}

int TweenManager::Kill(const Object* target, bool complete) { return KillEntries(OfTarget(target->State().get()), complete); }

int TweenManager::Kill(const std::string& id, bool complete) {
    return KillWhere([&](const detail::TweenCore& c) { return c.id == id; }, complete);
}

int TweenManager::KillAll(bool complete) {
    return KillWhere([](const detail::TweenCore&) { return true; }, complete);
}

// Paused tweens do not count, nor do those inside a sequence, which OfTarget leaves out.
bool TweenManager::IsTweening(const Object* target) const {
    for (const Entry& e : OfTarget(target->State().get())) {
        if (slots_[e.index].core->playing) return true;
    }
    return false;
}

// Counts slots, so sequences and their children are each counted.
int TweenManager::ActiveCount() const {
    int n = 0;
    for (auto& s : slots_) n += s.core && !s.core->killed ? 1 : 0;
    return n;
}

// --- Handles --------------------------------------------------------------------------------------------

detail::TweenCore* Tween::Core() const {
    if (!Engine::HasCurrent()) return nullptr;
    TweenManager* mgr = Engine::Current().FindService<TweenManager>();
    return mgr ? mgr->Resolve(index_, generation_) : nullptr;
}

bool Tween::IsActive() const { return Core() != nullptr; }
bool Tween::IsPlaying() const {
    auto* c = Core();
    return c && c->playing && !c->complete;
}
bool Tween::IsComplete() const {
    auto* c = Core();
    return c && c->complete;
}

// On a dead handle the change is dropped silently and the chain goes on.
template <class F>
Tween& Tween::Configure(F&& f) {
    if (auto* c = Core()) f(*c);
    return *this;
}

Tween& Tween::SetEase(Ease ease) {
    return Configure([&](detail::TweenCore& c) {
        c.ease = ease;
        // Eased prefers a curve, so it must go for the new ease to count. Parameters from an
        // earlier call stay in force.
        c.easeCurve.reset();
    });
}
Tween& Tween::SetEase(Ease ease, float p1) {
    return Configure([&](detail::TweenCore& c) {
        c.ease = ease;
        c.easeParam1 = p1;
        c.easeCurve.reset();
    });
}
Tween& Tween::SetEase(Ease ease, float p1, float p2) {
    return Configure([&](detail::TweenCore& c) {
        c.ease = ease;
        c.easeParam1 = p1;
        c.easeParam2 = p2;
        c.easeCurve.reset();
    });
}
Tween& Tween::SetEase(const AnimationCurve& curve) {
    return Configure([&](detail::TweenCore& c) { c.easeCurve = curve; });
}
// Delay, loops and relative values are settled once the tween has started.
Tween& Tween::SetDelay(float seconds) {
    return Configure([&](detail::TweenCore& c) {
        if (c.started) return;
        c.delay = std::max(0.0f, seconds);
        c.delayDone = c.delay <= 0;
    });
}
Tween& Tween::SetLoops(int loops, LoopType type) {
    return Configure([&](detail::TweenCore& c) {
        if (c.started) return;
        // Zero counts as one loop; negative means endless.
        c.loops = loops == 0 ? 1 : loops;
        c.loopType = type;
    });
}
Tween& Tween::SetRelative(bool relative) {
    return Configure([&](detail::TweenCore& c) {
        if (!c.started) c.relative = relative;
    });
}
Tween& Tween::SetUpdate(bool unscaledTime) {
    return Configure([&](detail::TweenCore& c) { c.unscaled = unscaledTime; });
}
Tween& Tween::SetAutoKill(bool autoKill) {
    return Configure([&](detail::TweenCore& c) { c.autoKill = autoKill; });
}
Tween& Tween::SetTarget(const Object* target) {
    // Goes through Retarget so that byTarget_ stays in step; null detaches the tween from any
    // target.
    if (Core()) TweenManager::Get().Retarget(index_, generation_, target ? target->State() : nullptr);
    return *this;
}
Tween& Tween::SetId(std::string id) {
    return Configure([&](detail::TweenCore& c) { c.id = std::move(id); });
}
Tween& Tween::OnStart(std::function<void()> fn) {
    return Configure([&](detail::TweenCore& c) { c.onStart = std::move(fn); });
}
Tween& Tween::OnUpdate(std::function<void()> fn) {
    return Configure([&](detail::TweenCore& c) { c.onUpdate = std::move(fn); });
}
Tween& Tween::OnStepComplete(std::function<void()> fn) {
    return Configure([&](detail::TweenCore& c) { c.onStepComplete = std::move(fn); });
}
Tween& Tween::OnComplete(std::function<void()> fn) {
    return Configure([&](detail::TweenCore& c) { c.onComplete = std::move(fn); });
}
Tween& Tween::OnKill(std::function<void()> fn) {
    return Configure([&](detail::TweenCore& c) { c.onKill = std::move(fn); });
}

// Does nothing to a child, which belongs to its sequence. Completing may already have killed the
// tween by auto-kill or a callback, so the core is looked up again and onKill does not run twice.
void Tween::Kill(bool complete) {
    auto* c = Core();
    if (!c || c->parent) return;
    if (complete) Complete();
    if ((c = Core())) TweenManager::Get().KillCore(c, false);
}

void Tween::Complete() {
    auto* c = Core();
    if (!c || c->parent || c->complete) return;
    if (!c->started && !c->Begin()) {
        TweenManager::Get().KillCore(c, true);
        return;
    }
    if (c->killed) return;
    c->delayDone = true;
    // An endless tween ends with its current loop: after two finished loops it gets a count of 3.
    // Its full duration would otherwise be infinite.
    if (c->loops < 0) c->loops = c->completedLoops + 1;
    c->GotoElapsed(c->FullDuration());
}

void Tween::Pause() {
    if (auto* c = Core(); c && !c->parent) c->playing = false;
}

void Tween::Play() {
    if (auto* c = Core(); c && !c->parent) c->playing = true;
}

// Plays again from the delay onwards without a second onStart. Rewind puts the values back before
// Reset clears the clock, and currentLoop = -1 keeps the next Apply from rewinding once more.
void Tween::Restart() {
    auto* c = Core();
    if (!c || c->parent) return;
    if (c->started) c->Rewind();
    c->Reset();
    if (auto* seq = dynamic_cast<detail::SequenceCore*>(c)) seq->currentLoop = -1;
    c->playing = true;
}

// Seconds count from the end of the delay, which is skipped, and run over all loops. Without
// andPlay the tween stays paused or playing as it was.
void Tween::Goto(float seconds, bool andPlay) {
    auto* c = Core();
    if (!c || c->parent) return;
    if (!c->started && !c->Begin()) return;
    c->delayDone = true;
    c->GotoElapsed(seconds);
    if (andPlay) c->playing = true;
}

float Tween::Duration(bool includeLoops) const {
    auto* c = Core();
    if (!c) return 0;
    return includeLoops ? c->FullDuration() : c->duration;
}

float Tween::Elapsed(bool includeLoops) const {
    auto* c = Core();
    if (!c) return 0;
    if (includeLoops || c->duration <= 0) return c->elapsed;
    // The finished loops are capped at one less than the count, so a finished tween shows a full
    // loop instead of 0: three loops of 2 seconds at 6 give 6 - 4 = 2.
    return c->elapsed - static_cast<float>(std::min(c->completedLoops, std::max(0, c->loops - 1))) * c->duration;
}

int Tween::CompletedLoops() const {
    auto* c = Core();
    return c ? c->completedLoops : 0;
}

const std::string& Tween::Id() const {
    static const std::string none;
    auto* c = Core();
    return c ? c->id : none;
}

// --- Sequences ------------------------------------------------------------------------------------------

namespace {
detail::SequenceCore* AsSequence(detail::TweenCore* c) { return dynamic_cast<detail::SequenceCore*>(c); }
}  // namespace

// Takes a top-level tween that has not started into the sequence at a place; false when it cannot.
static bool Adopt(detail::SequenceCore* seq, detail::TweenCore* child, uint32_t index, uint32_t generation, float start,
                  std::vector<uint32_t>& active, bool front) {
    if (!seq || !child || child == seq || child->parent || child->started || seq->started) return false;
    if (child->loops < 0) child->loops = 1;  // a sequence cannot hold an endless element
    child->parent = seq;
    // From now on the sequence alone drives the child; left in active_, it would be advanced twice
    // per frame.
    active.erase(std::remove(active.begin(), active.end(), index), active.end());
    detail::SequenceCore::Element e;
    e.start = start;
    // Measured once, so the child's delay and loops must be set before it is added.
    e.length = child->delay + child->FullDuration();
    e.index = index;
    e.generation = generation;
    seq->Place(e, front);
    seq->lastAddStart = start;
    seq->Recompute();
    return true;
}

// Starts at the furthest end so far, not at the end of the element added last: after 0 to 3 with a
// joined 0 to 1, the next one starts at 3.
Sequence& Sequence::Append(const Tween& t) {
    auto* seq = AsSequence(Core());
    if (seq) Adopt(seq, t.Core(), t.index_, t.generation_, seq->duration, TweenManager::Get().active_, false);
    return *this;
}

Sequence& Sequence::Join(const Tween& t) {
    auto* seq = AsSequence(Core());
    if (seq) Adopt(seq, t.Core(), t.index_, t.generation_, seq->lastAddStart, TweenManager::Get().active_, false);
    return *this;
}

Sequence& Sequence::Insert(float at, const Tween& t) {
    auto* seq = AsSequence(Core());
    if (seq) Adopt(seq, t.Core(), t.index_, t.generation_, std::max(0.0f, at), TweenManager::Get().active_, false);
    return *this;
}

Sequence& Sequence::Prepend(const Tween& t) {
    auto* seq = AsSequence(Core());
    detail::TweenCore* child = t.Core();
    // Adopt's conditions are tested here first, because the elements are shifted before it runs
    // and a refusal would leave them moved.
    if (!seq || !child || child->parent || child->started || seq->started || child == seq) return *this;
    // An endless child counts as one loop, matching what Adopt makes of it. A delay of 0.5 with
    // two loops of 1 second shifts by 2.5.
    float shift = child->delay + (child->loops < 0 ? child->duration : child->FullDuration());
    for (auto& e : seq->elements) e.start += shift;
    Adopt(seq, child, t.index_, t.generation_, 0, TweenManager::Get().active_, true);
    return *this;
}

// The gap has neither tween nor callback and works through its length alone: 1 second after a
// 2-second sequence makes the next Append start at 3.
Sequence& Sequence::AppendInterval(float seconds) {
    if (auto* seq = AsSequence(Core()); seq && !seq->started) {
        detail::SequenceCore::Element e;
        e.start = seq->duration;
        e.length = std::max(0.0f, seconds);
        seq->Place(e, false);
        seq->lastAddStart = e.start;
        seq->Recompute();
    }
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    if (auto* seq = AsSequence(Core()); seq && !seq->started) {
        float shift = std::max(0.0f, seconds);
        for (auto& e : seq->elements) e.start += shift;
        detail::SequenceCore::Element e;
        e.length = shift;
        seq->Place(e, true);
        seq->Recompute();
    }
    return *this;
}

// A callback has no length, but one placed beyond the end extends the sequence: at 5 in a 3-second
// sequence the duration becomes 5. An empty function is ignored.
Sequence& Sequence::InsertCallback(float at, std::function<void()> fn) {
    if (auto* seq = AsSequence(Core()); seq && !seq->started && fn) {
        detail::SequenceCore::Element e;
        e.start = std::max(0.0f, at);
        e.callback = std::move(fn);
        seq->Place(e, false);
        seq->lastAddStart = e.start;
        seq->Recompute();
    }
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
    auto* seq = AsSequence(Core());
    return seq ? InsertCallback(seq->duration, std::move(fn)) : *this;
}

Sequence& Sequence::JoinCallback(std::function<void()> fn) {
    auto* seq = AsSequence(Core());
    return seq ? InsertCallback(seq->lastAddStart, std::move(fn)) : *this;
}

// Needs no shift, as it takes no time; it goes before the other elements at 0 and so runs ahead of
// them in the first step.
Sequence& Sequence::PrependCallback(std::function<void()> fn) {
    if (auto* seq = AsSequence(Core()); seq && !seq->started && fn) {
        detail::SequenceCore::Element e;
        e.callback = std::move(fn);
        seq->Place(e, true);
        seq->Recompute();
    }
    return *this;
}

}  // namespace engine
