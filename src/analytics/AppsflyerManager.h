// The attribution service's manager.
#pragma once

#include "engine/Component.h"

namespace lexora {

class AppsflyerManager : public engine::Component {
public:
    // Sets the customer user id and starts the attribution service.
    static void StartAf() { started = true; }
    static inline bool started = false;
    bool IsReceivedDeepLink = false;
};

}  // namespace lexora
