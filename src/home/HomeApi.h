// What other folders may ask of the home folder: the home page itself (opening it, the positions its
// tutorials point at, the crown flight it shows), the tutorials the play page asks before its props,
// and the activity scheduler's current activities. The home folder installs it from its Register
// function.
#pragma once

#include <optional>
#include <string>

#include "app/core/Port.h"
#include "engine/Math.h"
#include "framework/activities/ActivityName.h"

namespace lexora {

class HomeApi : public Port<HomeApi> {
public:
    // Opens the home page for a returning player, with the deep-link value.
    virtual void OpenHome(const std::string& deepLink) = 0;
    // The world position of the home page's part a tutorial points at (zero without one).
    virtual engine::Vec3 HomeGuidePosition(const std::string& uiname) = 0;
    // The crown flight of a new crown is due on the page that shows next; it was shown.
    virtual bool CrownFlightPending() = 0;
    virtual void ClearCrownFlight() = 0;
    // The crown flight is due (a crown gain ended with levels gained) or not.
    virtual void SetCrownFlight(bool) {}
    // The tutorial levels end for good once the current level is past the tutorial (the key
    // "GuideLevelsActive" is cleared); opens the bee tutorial when it is still to show and the player
    // owns a bee (true when it takes over).
    virtual void CheckLevelGuideActive() = 0;
    virtual bool TryShowBeeGuide() = 0;
    // The row id of the scheduler's live activity of the kind; none while none is live.
    virtual std::optional<int> ActivityRowId(ActivityName kind) = 0;

    class Absent;
};

class HomeApi::Absent : public HomeApi {
public:
    void OpenHome(const std::string&) override {}
    engine::Vec3 HomeGuidePosition(const std::string&) override { return {}; }
    bool CrownFlightPending() override { return false; }
    void ClearCrownFlight() override {}
    void CheckLevelGuideActive() override {}
    bool TryShowBeeGuide() override { return false; }
    std::optional<int> ActivityRowId(ActivityName) override { return std::nullopt; }
};

}  // namespace lexora
