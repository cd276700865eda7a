// A nick-name effect as received from the server.
#pragma once

#include <string>

namespace lexora {

class EffectInfo {
public:
    std::string uuid;
    int id = 0;
};

}  // namespace lexora
