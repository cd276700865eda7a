// The one reset of the game's registration points: every port (app/core/Port.h) and every registry adds
// its reset here the first time it is touched, so start-up and the tests put all of them back with one
// call and no registration can be left out of it.
//
// Ports also say who they are: each port joins the list of ports with its interface's name, so a walk
// over Ports() sees every interface touched so far (all those a Register function installs) and whether
// something is installed in it.
#pragma once

#include <string>
#include <typeinfo>
#include <vector>

namespace lexora {

class Registrations {
public:
    struct PortState {
        std::string name;  // the interface's class name, without the namespace
        bool installed = false;
    };

    // Adds a registration point's reset to the list (once per point).
    static void AddReset(void (*reset)());
    // Adds a port to the list of ports and its reset to the resets (once per port).
    static void AddPort(const std::type_info& interface, bool (*installed)(), void (*reset)());
    // Every port listed so far, in the order they joined.
    static std::vector<PortState> Ports();
    // Every port back to absent and every registry empty.
    static void ResetAll();
};

}  // namespace lexora
