// The object on which the frame-driven downloads run.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/core/MonoSingleton.h"

namespace lexora {

class NetAPI : public MonoSingleton<NetAPI> {
public:
    // One HTTP GET of the address. The HTTP client is not built yet: the callback receives (false, nothing).
    void DownLoadFile(const std::string& pURL, std::function<void(bool, const std::vector<uint8_t>&)> callback) {
        if (callback) callback(false, {});
    }
};

}  // namespace lexora
