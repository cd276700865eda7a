// What the server requests tell the game: a GET that failed, which the reports relay. The composition
// root answers from the analytics interface; absent, nothing is relayed.
#pragma once

#include <string>

#include "app/core/Port.h"

namespace lexora {

class NetHost : public Port<NetHost> {
public:
    virtual void RelayFailedGet(const std::string& url) = 0;

    class Absent;
};

class NetHost::Absent : public NetHost {
public:
    void RelayFailedGet(const std::string&) override {}
};

}  // namespace lexora
