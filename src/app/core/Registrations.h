// The one reset of the game's registration points: every port (app/core/Port.h) and every registry adds
// its reset here the first time it is touched, so start-up and the tests put all of them back with one
// call and no registration can be left out of it.
#pragma once

namespace lexora {

class Registrations {
public:
    // Adds a registration point's reset to the list (once per point).
    static void AddReset(void (*reset)());
    // Every port back to absent and every registry empty.
    static void ResetAll();
};

}  // namespace lexora
