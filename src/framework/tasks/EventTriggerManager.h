// The shared triggers, one per distinct condition, keyed by the condition's serialised form: the first
// listener of a condition creates its trigger, which then lives for the whole run. Main thread only.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "app/core/Singleton.h"
#include "framework/tasks/EventTriggerBase.h"

namespace lexora {

class EventTriggerManager : public Singleton<EventTriggerManager> {
public:
    using Listener = EventTriggerBase::Listener;

    void AddListener(int32_t configId, const std::string& specificParams, const Listener& callback);
    void AddListener(const std::shared_ptr<const EventParams>& params, const Listener& callback);
    void RemoveListener(int32_t configId, const std::string& specificParams, const Listener& callback);
    void RemoveListener(const std::shared_ptr<const EventParams>& params, const Listener& callback);
    // The trigger's description of its specific parameters; "" (logged) without a condition or trigger.
    std::string GetEventSpecificParamsDescription(const std::shared_ptr<const EventParams>& params);
    // The trigger of the condition; nullptr when none was created.
    EventTriggerBase* GetTriggerBase(const std::shared_ptr<const EventParams>& params);

private:
    std::map<std::string, std::unique_ptr<EventTriggerBase>> mEventTriggers;
};

}  // namespace lexora
