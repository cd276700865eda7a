// A server reply record (code and game id).
#pragma once

#include <string>

namespace lexora {

class MesageReceive {
public:
    int code = 0;
    std::string gameId;
    // The record's fields by their JSON keys.
    template <class V>
    void Visit(V& v) {
        v("code", code), v("gameId", gameId);
    }
};

}  // namespace lexora
