// What start-up and the game manager ask of the features: the composition root hands the start-up
// task list and fills these slots from the features that are part of the game. A slot left empty is a
// feature that is absent, and its step does the least it can: no server answers (the configuration
// step ends without success), no notice, no tracking prompt, no patches to wait for, no adverts.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Routine.h"

namespace engine {
class Component;
class GameObject;
}  // namespace engine

namespace lexora {

class GApplication;
class LevelConfig;

// A task's wait: the queue waits for the routine it returns after the task's action ran.
class InitWaittingInterface {
public:
    virtual ~InitWaittingInterface() = default;
    virtual engine::Routine WattingInit() = 0;
};

// A task's pre-check: the task waits, a frame at a time, until it returns true.
using PreWaitingForPerformInitAction = std::function<bool()>;

// One task of the start-up queue: its name (the manager step it runs), its action, the optional
// pre-check and wait, and its weight on the progress bar.
struct StartupTask {
    std::string name;
    std::function<void()> act;
    PreWaitingForPerformInitAction preCheck;
    InitWaittingInterface* wait = nullptr;
    int weight = 1;
    // The resource initialisation: its failure offers the retry-download page.
    bool resourceInit = false;
};

// What the server said at start-up, as the start-up steps read it.
struct ServerConfigState {
    bool done = false;
    bool success = false;
    int64_t serverTime = 0;  // milliseconds since 1970
    bool needUpdateApp = false;
    std::string announcement;
    std::string adTraceTipMode;
};

struct StartupHooks {
    // The 66 tasks in their fixed order, made for the application that runs them.
    std::function<std::vector<StartupTask>(GApplication&)> taskList;

    // --- The application's creation ---
    // Features that start with the application object (the attribution object), after the native
    // bridge and the analytics service.
    std::function<void(GApplication&)> onCreate;
    // The consent allowed install attribution.
    std::function<void()> startAttribution;
    // The consent step found that a consent banner is required where the player is.
    std::function<void()> consentBannerRequired;

    // --- The server step ---
    // Sends the start-up and championship configuration requests.
    std::function<void()> requestServerConfig;
    std::function<ServerConfigState()> serverConfig;

    // --- Entering the game ---
    // Waits while a code-patch download runs.
    std::function<engine::Routine()> waitForPatches;
    // The start routine finished the queue (the advert session starts).
    std::function<void()> onStarted;
    // Ticked every 5 s once start-up is done, in registration order.
    std::vector<std::function<void()>> everyFiveSeconds;

    // --- The game manager ---
    // The first level for a new player (the word game's level start).
    std::function<void(const LevelConfig& row)> enterFirstLevel;
    // The home page for a returning player, with the deep-link value.
    std::function<void(const std::string& deepLink)> openHome;
    // On resume: the interstitial of a return to the app, the banner, the login record.
    std::function<engine::Routine()> showFocusInterstitial;
    std::function<void(bool active, const std::string& info)> setBannerActive;
    std::function<void()> recordLogin;

    // The installed hooks (one set for the whole game).
    static StartupHooks& Current();
};

}  // namespace lexora
