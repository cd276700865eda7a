#include "app/core/EventDispatcher.h"

#include "app/core/ClassState.h"

namespace lexora {

EventController& EventDispatcher::Controller() {
    static EventController controller;
    // Every listener goes with the one reset.
    static const bool listed = (Registrations::AddPlayReset(&EventDispatcher::Cleanup),
                                WatchStateBy("EventDispatcher listeners", [] { return controller.TheRouter().empty(); }), true);
    (void)listed;
    return controller;
}

}  // namespace lexora
