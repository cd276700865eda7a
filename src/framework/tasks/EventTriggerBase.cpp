/*
 * Carries a firing from a trigger to its listeners and holds back the work they defer until the
 * event is handled. Trigger opens a TriggerBatch, walks a snapshot of the listener list, and the
 * end of the outermost batch runs the queue. Adding a listener starts a stopped trigger, and
 * removing the last one stops it. The batch depth and queue are static, so all triggers share
 * them.
 */
#include "framework/tasks/EventTriggerBase.h"

#include "app/core/EventDispatcher.h"
#include "app/helpers/CommonMethod.h"
#include "engine/Debug.h"
#include "framework/tasks/TaskDescriptionTool.h"
#include "app/core/ClassState.h"

namespace lexora {

TriggerBatch::~TriggerBatch() {
    // An inner batch only lowers the depth: from 2 it leaves 1, and the queue waits for the outer
    // one.
    if (--depth_ > 0) return;
    // Work deferred by the deferred work itself runs in the same pass.
    ++depth_;
    // Walks by index and moves the item out first, because the work may defer more and push_back
    // can reallocate the vector.
    for (size_t i = 0; i < deferred_.size(); ++i) {
        std::function<void()> work = std::move(deferred_[i]);
        // An exception leaving a destructor would end the program; catching it per item also lets
        // the later items run.
        try {
            work();
        } catch (...) {
            engine::Debug::LogException(std::current_exception(), "deferred trigger work");
        }
    }
    deferred_.clear();
    --depth_;
}

void TriggerBatch::Defer(std::function<void()> work) {
    if (depth_ > 0) {
        deferred_.push_back(std::move(work));
    } else {
        work();
    }
}

EventTriggerBase::EventTriggerBase(std::shared_ptr<const EventParams> params)
    : mParams(std::move(params)), mOnEventTriggered(std::make_shared<std::vector<Listener>>()) {}

std::string EventTriggerBase::GetSpecificParamsDescription() {
    if (!mParams || mParams->specificParams.empty()) return "";
    return TaskDescriptionTool::ConnectStrings(
        CommonMethod::TryParseListString(mParams->specificParams, EventParams::SPECIFIC_PARAM_SEPARATOR));
}

void EventTriggerBase::AddListener(const Listener& callback) {
    if (!callback) return;
    auto list = std::make_shared<std::vector<Listener>>(*mOnEventTriggered);
    list->push_back(callback);
    mOnEventTriggered = std::move(list);
    if (!mStarted) Start();
}

void EventTriggerBase::RemoveListener(const Listener& callback) {
    if (!callback) return;
    auto list = std::make_shared<std::vector<Listener>>(*mOnEventTriggered);
    for (auto it = list->rbegin(); it != list->rend(); ++it) {
        if (*it == callback) {
            // base() points one past the element, hence std::next. Removing A from A, B, A leaves
            // A, B.
            list->erase(std::next(it).base());
            break;
        }
    }
    mOnEventTriggered = std::move(list);
    if (mStarted && mOnEventTriggered->empty()) Stop();
}

void EventTriggerBase::Start() {
    mStarted = true;
    OnStart();
}

void EventTriggerBase::Stop() {
    mStarted = false;
    mOnEventTriggered = std::make_shared<std::vector<Listener>>();
    OnStop();
}

void EventTriggerBase::Trigger(int32_t times) {
    if (times < 1) return;
    TriggerBatch batch;
    // Listeners may add or remove others while being called; one removed during this firing is
    // still called by it.
    const std::shared_ptr<const std::vector<Listener>> listeners = mOnEventTriggered;
    for (const Listener& listener : *listeners) listener(times);
}

void EventTriggerBase::Announce() const {
    if (missionType != 0) EventDispatcher::TriggerEvent<EventKey::E_AfterTaskTrigger>(missionType);
}

bool EventTriggerBase::IsLevelModeValid() const {
    // Modes are bits: a mask of 5 accepts modes 1 and 4 but not 2, and a mask of 0 accepts none.
    return mParams && (mParams->levelMode & static_cast<int32_t>(CommonMethod::GetCurrentPlayLevelMode())) != 0;
}

bool EventTriggerBase::IsWordTypeValid(int32_t wordType) const {
    return mParams && (mParams->wordType & wordType) != 0;
}

namespace {
// Batches close with their scopes; the list only checks that none is left open.
const bool kBatchListed = (WatchStateBy("TriggerBatch::depth_", [] { return !TriggerBatch::Open(); }),
                           WatchStateBy("TriggerBatch::deferred_", [] { return !TriggerBatch::HasDeferred(); }), true);
}  // namespace

}  // namespace lexora
