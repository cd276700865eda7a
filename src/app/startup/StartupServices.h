// What start-up and the game manager ask of the features: the composition root installs the answers,
// taken from the features' interfaces. Absent, every step does the least it can: no server answers (the
// configuration step ends without success), no notice, no attribution, no patches to wait for, no
// adverts, no first level and no home page.
#pragma once

#include <string>

#include "app/core/Port.h"
#include "app/startup/StartupTasks.h"
#include "engine/Routine.h"

namespace lexora {

class GApplication;
class LevelConfig;

class StartupServices : public Port<StartupServices> {
public:
    // --- The application's creation ---
    // Features that start with the application object (after the native bridge and the analytics
    // service); the consent allowed install attribution; the consent step found that a consent banner is
    // required where the player is.
    virtual void OnCreate(GApplication& app) = 0;
    virtual void StartAttribution() = 0;
    virtual void ConsentBannerRequired() = 0;

    // --- The server step ---
    // Sends the start-up and championship configuration requests; what the server said; waits while a
    // code-patch download runs.
    virtual void RequestServerConfig() = 0;
    virtual ServerConfigState ServerConfig() = 0;
    virtual engine::Routine WaitForPatches() = 0;
    // The start routine finished the queue (the advert session starts).
    virtual void OnStarted() = 0;

    // --- The game manager ---
    // The first level for a new player; the home page for a returning player, with the deep-link value.
    virtual void EnterFirstLevel(const LevelConfig& row) = 0;
    virtual void OpenHome(const std::string& deepLink) = 0;
    // On resume: the interstitial of a return to the app, the banner, the login record.
    virtual engine::Routine ShowFocusInterstitial() = 0;
    virtual void SetBannerActive(bool active, const std::string& info) = 0;
    virtual void RecordLogin() = 0;

    class Absent;
};

class StartupServices::Absent : public StartupServices {
public:
    void OnCreate(GApplication&) override {}
    void StartAttribution() override {}
    void ConsentBannerRequired() override {}
    void RequestServerConfig() override {}
    ServerConfigState ServerConfig() override {
        ServerConfigState none;
        none.done = true;
        return none;
    }
    engine::Routine WaitForPatches() override { return {}; }
    void OnStarted() override {}
    void EnterFirstLevel(const LevelConfig&) override {}
    void OpenHome(const std::string&) override {}
    engine::Routine ShowFocusInterstitial() override { return {}; }
    void SetBannerActive(bool, const std::string&) override {}
    void RecordLogin() override {}
};

}  // namespace lexora
