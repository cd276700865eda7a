// A server reply record (code and game id).
#pragma once

#include <string>

namespace lexora {

class MesageReceive {
public:
    int code = 0;
    std::string gameId;
};

}  // namespace lexora
