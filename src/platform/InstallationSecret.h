// The installation's secret: 32 random bytes (64 hexadecimal digits) made at the first start and kept in
// a file of the data folder readable by this user only. It proves to the game server's login and to the
// cloud's token exchange that a request comes from this installation, not from someone who only knows
// the device id; it is never logged and goes only over https or to this machine.
//
// The secret is kept twice, as the archive is: "cloud-installation-secret" and its second copy
// "cloud-installation-secret.bak", each written whole (a temporary file flushed and renamed into place).
// A first file that is missing, empty or not a secret is restored from the second copy; a second copy
// that is missing or differs is written again from the first. When neither holds a secret a new one is
// made: at a first start silently, after damage with one line on the terminal, because the servers do
// not know the new secret (the game server then refuses the device's logins until the player proves
// itself through a linked cloud sign-in, see GameAuthManager).
#pragma once

#include <string>

namespace platform {

class InstallationSecret {
public:
    static constexpr const char* kFileName = "cloud-installation-secret";
    static constexpr const char* kBackupFileName = "cloud-installation-secret.bak";
    // The kept secret of the folder (the data folder when empty), restored or made first as above; ""
    // when none can be kept.
    static std::string Get(const std::string& folder = "");
};

}  // namespace platform
