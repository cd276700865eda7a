// The installation's secret: 32 random bytes (64 hexadecimal digits) made at the first start and kept in
// a file of the data folder readable by this user only. It proves to the game server's token exchange
// that a request comes from this installation, not from someone who only knows the device id; it is
// never logged and goes only over https or to this machine.
#pragma once

#include <string>

namespace platform {

class InstallationSecret {
public:
    static constexpr const char* kFileName = "cloud-installation-secret";
    // The kept secret of the folder (the data folder when empty), made and kept first when there is
    // none or it is not a secret of this form; "" when it cannot be kept.
    static std::string Get(const std::string& folder = "");
};

}  // namespace platform
