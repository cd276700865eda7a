// The settings page.
#pragma once


namespace lexora {

class UINewSet {
public:
    // Set by the consent step when a consent banner is required at the player's location.
    static inline bool CMPBANNERATLOCATION = false;
};

}  // namespace lexora
