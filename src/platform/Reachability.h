// Whether the device can reach the internet, as the phone reports it (here a switch tests can turn).
#pragma once

namespace platform {

class Reachability {
public:
    static bool NotReachable() { return notReachable; }
    static inline bool notReachable = false;
};

}  // namespace platform
