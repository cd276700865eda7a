// Whether the device can reach the internet.
#pragma once


namespace lexora {

class NetworkCheckUtility {
public:
    static bool NotReachable() { return notReachable; }
    static inline bool notReachable = false;
};

}  // namespace lexora
