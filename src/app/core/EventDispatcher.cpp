#include "app/core/EventDispatcher.h"

namespace lexora {

EventController& EventDispatcher::Controller() {
    static EventController controller;
    return controller;
}

}  // namespace lexora
