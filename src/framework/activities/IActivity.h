// The base of every timed activity object: its window and state. The activity scheduler creates one
// object per opening of a kind (never reusing one) and hands it to the kind's feature with the open
// notification; the feature derives its own activity class from this one.
#pragma once

#include <cstdint>
#include <string>

#include "framework/activities/ActivityName.h"
#include "framework/activities/TimeComponent.h"

namespace lexora {

// The state of an activity object: Opening inside its window, OpenByReActive when the butterfly
// feature re-activated it after new configuration, Settle after its end while rewards can be settled.
enum class ActiveType : int32_t { None = 0, Opening = 1, OpenByReActive = 2, Settle = 3 };

class IActivity {
public:
    IActivity() = default;
    virtual ~IActivity() = default;
    IActivity(const IActivity&) = delete;
    IActivity& operator=(const IActivity&) = delete;

    // Whether the window has ended on the server clock: latched, once true it stays true.
    bool CheckEnd();

    bool IsEnd = false;
    TimeComponent Time;
    ::lexora::ActiveType ActiveType = ::lexora::ActiveType::None;
};

}  // namespace lexora
