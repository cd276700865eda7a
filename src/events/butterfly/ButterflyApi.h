// What other folders may ask of the butterfly collection: the cocoons of word levels (how many to lay,
// their rewards' flights, the clear request), the home page's entrance and tutorials, the level-complete
// view's entry and pop-ups, and the report rows' ids. The butterfly collection installs it from its
// Register function; until then it is absent.
#pragma once

#include <string>

#include "app/core/Port.h"

namespace engine {
class GameObject;
}

namespace lexora {

// The scene counters the butterfly report rows carry.
struct ButterflyReportValues {
    int activityId = 0;              // the open season's configuration id
    int sceneId = 0;                 // the active scene
    int sceneBasicButterflyNum = 0;  // the scene's summed level-one worth
    int sceneButterflyNum = 0;       // its butterflies
    int readyPointNum = 0;           // its unlocked points
    int sceneLevel = 0;              // its level
};

class ButterflyApi : public Port<ButterflyApi> {
public:
    // Available to the player and unlocked.
    virtual bool IsSystemAvailibleAndUnlock() = 0;
    // A butterfly scene is active (running); it exists at all; it is active; it is valid (the top bar's
    // cup moves aside for it on the play page).
    virtual bool IsRunning() = 0;
    virtual bool HasActiveScene() = 0;
    virtual bool ActiveSceneIsActive() = 0;
    virtual bool IsValid() = 0;
    // A scene is active and its first cocoons have been laid; the first cocoons of a level were laid.
    virtual bool IsCollectable() = 0;
    virtual void FirstCocoonsLaid() = 0;
    // An activity that shows cocoons on the board's cells is open; cocoons for a level of that many answers.
    virtual bool ShowsCocoons() = 0;
    virtual int CocoonCount(int answers) = 0;
    // False while the cocoon rewards of a found word or combo are flying.
    virtual bool RewardAnimFinished() = 0;
    // The request to clear the cocoons of the level in play: whether there is one; asking takes it.
    virtual bool TakeClearRequest() = 0;
    // Whether the level in play earned cocoons (cleared at every board set-up).
    virtual void SetLevelGotCocoon(bool got) = 0;
    virtual bool LevelGotCocoon() = 0;
    // The level-complete view's cocoon counters: their flight has ended; cleared before it starts.
    virtual bool CocoonFlightDone() = 0;
    virtual void ClearCocoonFlightDone() = 0;
    // The level start is over: the play page's entry takes its counts and resets its guide flags.
    virtual void LevelStarted() = 0;
    // Hatching: a cocoon can hatch; one has hatched already.
    virtual bool CanHatch() = 0;
    virtual bool IsAlreadyHatched() = 0;
    // The activity last announced (-1 none), and whether the butterfly's own pop-up shows instead of
    // the level-complete view's announcement.
    virtual int ButterflyActiveId() = 0;
    virtual void SetButterflyActiveId(int id) = 0;
    virtual void SetShowPop(bool show) = 0;
    // The home page's tutorials and state.
    virtual bool ShowGuideStart() = 0;
    virtual void SetShowGuideStart(bool value) = 0;
    virtual bool GuideButterflyStart() = 0;
    virtual void SetGuideButterflyStart(bool value) = 0;
    virtual void SetShowGuideSeason(bool value) = 0;
    virtual void SetInHomePage(bool value) = 0;
    // The home page's entrance: the active scene's eggs, hatches and hatchable cocoons.
    virtual void RefreshEntrance(engine::GameObject* entrance) = 0;
    // The level-complete view's entry with its counts (animated or not; isRefresh as the event says).
    virtual void RefreshSucceedEntry(engine::GameObject* entry, bool animated, bool isRefresh) = 0;
    // The open activity's configuration id and the active scene's id, for the report rows ("" when none).
    virtual std::string ActivityIdText() = 0;
    virtual std::string SceneIdText() = 0;
    // The level-complete view was made: the play page's top cocoon counter hands its cocoons over to the
    // view's butterfly entry and gives its place back to the view's level number when done (the page's
    // combo-style counter, passed the same way, hands its cocoons to the same entry). The player
    // skipped the view's settle animations: the hand-over ends at once.
    virtual void LinkCounterToView(engine::GameObject* counter, engine::GameObject* entry, engine::GameObject* levelNumber) = 0;
    virtual void SkipCocoonHandOver() = 0;

    // Available, unlocked and running; and its first cocoons laid as well (what the board, the play page
    // and the report rows ask).
    bool ActiveForPlayer() { return IsSystemAvailibleAndUnlock() && IsRunning(); }
    // Hours from the server time to the active scene's end (the festival's butterfly tasks ask; 0 when
    // the collection does not tell).
    virtual double ActiveSceneHoursLeft() { return 0; }
    bool CollectableForPlayer() { return ActiveForPlayer() && IsCollectable(); }

    class Absent;
};

class ButterflyApi::Absent : public ButterflyApi {
public:
    bool IsSystemAvailibleAndUnlock() override { return false; }
    bool IsRunning() override { return false; }
    bool HasActiveScene() override { return false; }
    bool ActiveSceneIsActive() override { return false; }
    bool IsValid() override { return false; }
    bool IsCollectable() override { return false; }
    void FirstCocoonsLaid() override {}
    bool ShowsCocoons() override { return false; }
    int CocoonCount(int) override { return 0; }
    bool RewardAnimFinished() override { return true; }
    bool TakeClearRequest() override { return false; }
    void SetLevelGotCocoon(bool) override {}
    bool LevelGotCocoon() override { return false; }
    bool CocoonFlightDone() override { return true; }
    void ClearCocoonFlightDone() override {}
    void LevelStarted() override {}
    bool CanHatch() override { return false; }
    bool IsAlreadyHatched() override { return false; }
    int ButterflyActiveId() override { return -1; }
    void SetButterflyActiveId(int) override {}
    void SetShowPop(bool) override {}
    bool ShowGuideStart() override { return false; }
    void SetShowGuideStart(bool) override {}
    bool GuideButterflyStart() override { return false; }
    void SetGuideButterflyStart(bool) override {}
    void SetShowGuideSeason(bool) override {}
    void SetInHomePage(bool) override {}
    void RefreshEntrance(engine::GameObject*) override {}
    void RefreshSucceedEntry(engine::GameObject*, bool, bool) override {}
    std::string ActivityIdText() override { return ""; }
    std::string SceneIdText() override { return ""; }
    void LinkCounterToView(engine::GameObject*, engine::GameObject*, engine::GameObject*) override {}
    void SkipCocoonHandOver() override {}
};

}  // namespace lexora
