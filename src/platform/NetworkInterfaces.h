// The device's network interfaces as the operating system lists them.
#pragma once

#include <string>
#include <vector>

namespace platform {

struct NetworkInterface {
    std::string name;         // "eth0", "wlan0", "lo"
    std::string description;  // the same as the name on this platform
    // Hardware address as upper-case hexadecimal digits without separators ("0A1B2C3D4E5F"); empty when
    // the interface has none (or only zeros, like the loopback interface).
    std::string physicalAddress;
};

class NetworkInterfaces {
public:
    static std::vector<NetworkInterface> List();
};

}  // namespace platform
