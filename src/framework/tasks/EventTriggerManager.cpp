/*
 * Finds or creates the trigger of a condition and passes listener changes on to it. Each lookup
 * uses the serialised form as its key, so separate EventParams objects with the same row ID and
 * parameters reach the same trigger. Creation happens only when a listener is added; the other
 * methods just look.
 */
#include "framework/tasks/EventTriggerManager.h"

#include "app/core/Log.h"
#include "framework/tasks/EventTriggers.h"

namespace lexora {

void EventTriggerManager::AddListener(int32_t configId, const std::string& specificParams, const Listener& callback) {
    AddListener(std::make_shared<const EventParams>(configId, specificParams), callback);
}

void EventTriggerManager::AddListener(const std::shared_ptr<const EventParams>& params, const Listener& callback) {
    if (!params) {
        Log::Error("EventTriggerManager.AddListener param is null!");
        return;
    }
    // operator[] inserts a null entry for a new key, which the reference lets the next line fill.
    // A later condition with the same key keeps the existing trigger and the EventParams it was
    // built from.
    std::unique_ptr<EventTriggerBase>& trigger = mEventTriggers[params->Serialize()];
    if (!trigger) trigger = EventTriggerFactory::CreateEventTrigger(params);
    trigger->AddListener(callback);
}

void EventTriggerManager::RemoveListener(int32_t configId, const std::string& specificParams, const Listener& callback) {
    RemoveListener(std::make_shared<const EventParams>(configId, specificParams), callback);
}

void EventTriggerManager::RemoveListener(const std::shared_ptr<const EventParams>& params, const Listener& callback) {
    if (!params) {
        Log::Error("EventTriggerManager.RemoveListener param is null!");
        return;
    }
    const std::string key = params->Serialize();
    auto it = mEventTriggers.find(key);
    if (it == mEventTriggers.end()) {
        Log::Error("EventTriggerManager.RemoveListener: not contains eventType ——" + key);
        return;
    }
    // The entry stays when its last listener leaves: the trigger is merely stopped, and a later
    // AddListener starts it again.
    it->second->RemoveListener(callback);
}

std::string EventTriggerManager::GetEventSpecificParamsDescription(const std::shared_ptr<const EventParams>& params) {
    if (!params) {
        Log::Error("EventTriggerManager.GetEventSpecificParamsDescription param is null!");
        return "";
    }
    const std::string key = params->Serialize();
    auto it = mEventTriggers.find(key);
    if (it == mEventTriggers.end()) {
        Log::Error("EventTriggerManager.GetEventSpecificParamsDescription not contains event:  " + key);
        return "";
    }
    // This text was stored at creation, so it is available while the trigger is stopped too.
    return it->second->specificParamsDescription;
}

EventTriggerBase* EventTriggerManager::GetTriggerBase(const std::shared_ptr<const EventParams>& params) {
    // Uses find so that asking leaves no null entry behind. The map keeps ownership of the
    // returned trigger.
    if (!params) return nullptr;
    auto it = mEventTriggers.find(params->Serialize());
    return it == mEventTriggers.end() ? nullptr : it->second.get();
}

}  // namespace lexora
