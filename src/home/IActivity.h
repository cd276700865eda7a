// The base of every timed activity object: its window and state. The activity scheduler creates one
// object per opening of a kind (never reusing one) and hands it to the kind's feature with the open
// notification; the feature derives its own activity class from this one.
#pragma once

#include <cstdint>
#include <string>

#include "home/TimeComponent.h"

namespace lexora {

// The kinds of timed activity; the member names appear in log texts.
enum class ActivityName : int32_t {
    None = 0,
    Butterfly = 1,
    TileGame = 2,
    Festival = 3,
    MiniBP = 4,
    MiningGame = 5,
    Portrait = 6,
    CollectionEvent = 7,
    MtLuckEvent = 8,
};

// "Butterfly", "TileGame", ...; the number for a value outside the enumeration.
std::string ActivityNameText(ActivityName name);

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
