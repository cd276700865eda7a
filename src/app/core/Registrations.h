// The one reset of the game's registration points: every port (app/core/Port.h) and every registry adds
// its reset here the first time it is touched, so start-up and the tests put all of them back with one
// call and no registration can be left out of it.
//
// Class-wide variables say what they hold: each joins the list of states with its name and a check of
// whether it holds its default, so a walk over StatesOffDefault() after the reset names every one that
// the reset left changed (WatchState, app/core/ClassState.h, declares one).
//
// Two kinds of reset: the class-wide play state (the singletons and their pools, the event bus'
// listeners, the clock, the loaded player) joins with AddPlayReset, everything else (the ports, the
// registries, the features' Unregister functions) with AddReset. ResetPlayState is a restart of the game
// on the same device with the same wiring; ResetAll is ResetPlayState and then the wiring too.
//
// Ports also say who they are: each port joins the list of ports with its interface's name, so a walk
// over Ports() sees every interface touched so far (all those a Register function installs) and whether
// something is installed in it.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace lexora {

class Registrations {
public:
    struct PortState {
        std::string name;  // the interface's class name, without the namespace
        // What is installed, null when nothing is (shared, so a caller holding it can tell a later object
        // from this one).
        std::shared_ptr<const void> object;
        bool Installed() const { return object != nullptr; }
    };

    // Adds a registration point's reset to the list (once per point).
    static void AddReset(void (*reset)());
    // Adds a reset of class-wide play state to the play resets (once per reset).
    static void AddPlayReset(void (*reset)());
    // Adds a port to the list of ports and its reset to the resets (once per port).
    static void AddPort(const std::type_info& interface, std::shared_ptr<const void> (*installed)(), void (*reset)());
    // Every port listed so far, in the order they joined.
    static std::vector<PortState> Ports();
    // Adds a class-wide variable to the list of states (once per name; a later call keeps the first check).
    static void AddState(const std::string& name, std::function<bool()> atDefault);
    // The names of the listed states that do not hold their default now, in the order they joined.
    static std::vector<std::string> StatesOffDefault();
    // How many states are listed.
    static size_t StateCount();
    // The class-wide play state back to its defaults (no managers, no listeners, an unsynchronised clock);
    // the ports and registries stay as they are.
    static void ResetPlayState();
    // The play state reset, then every port back to absent, every registry empty and every class-wide
    // state at its default.
    static void ResetAll();
};

}  // namespace lexora
