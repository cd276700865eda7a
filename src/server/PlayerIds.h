// How the server shows a player in another player's lists: under an opaque id derived from the device
// id, never the device id itself; the caller sees its own.
#pragma once

#include <string>

#include "server/Crypto.h"

namespace lexora::server {

inline std::string ShownId(const std::string& caller, const std::string& uuid) {
    return uuid == caller ? uuid : "p-" + Crypto::Sha256Hex(uuid).substr(0, 16);
}

}  // namespace lexora::server
