// The butterfly collection's answers to the rest of the game (ButterflyApi), over the scene manager and
// the flags.
#pragma once

#include "engine/GameObject.h"
#include "events/butterfly/ButterflyApi.h"

namespace lexora {

// Apart from counter_ the object holds no state, so what callers read here can change whenever
// other code writes to the scene manager or the flags.
class ButterflyService : public ButterflyApi {
public:
    bool IsSystemAvailibleAndUnlock() override;
    bool IsRunning() override;
    bool HasActiveScene() override;
    bool ActiveSceneIsActive() override;
    double ActiveSceneHoursLeft() override;
    bool IsValid() override;
    bool IsCollectable() override;
    void FirstCocoonsLaid() override;
    bool ShowsCocoons() override;
    int CocoonCount(int answers) override;
    bool RewardAnimFinished() override;
    // Not a plain getter: asking lowers the flag, so one caller should take the answer and act on
    // it.
    bool TakeClearRequest() override;
    void SetLevelGotCocoon(bool got) override;
    bool LevelGotCocoon() override;
    bool CocoonFlightDone() override;
    void ClearCocoonFlightDone() override;
    void LevelStarted() override;
    bool CanHatch() override;
    bool IsAlreadyHatched() override;
    int ButterflyActiveId() override;
    void SetButterflyActiveId(int id) override;
    void SetShowPop(bool show) override;
    bool ShowGuideStart() override;
    void SetShowGuideStart(bool value) override;
    bool GuideButterflyStart() override;
    void SetGuideButterflyStart(bool value) override;
    void SetShowGuideSeason(bool value) override;
    void SetInHomePage(bool value) override;
    void RefreshEntrance(engine::GameObject* entrance) override;
    void RefreshSucceedEntry(engine::GameObject* entry, bool animated, bool isRefresh) override;
    std::string ActivityIdText() override;
    std::string SceneIdText() override;
    // Call this before the hand-over starts, because the entry given here is the target that the
    // cocoons fly to.
    void LinkCounterToView(engine::GameObject* counter, engine::GameObject* entry, engine::GameObject* levelNumber) override;
    void SkipCocoonHandOver() override;

private:
    // Does not own the counter. It is looked up again at each skip and tested for null, so a
    // counter that has gone away in the meantime is simply ignored.
    engine::Handle<engine::GameObject> counter_;
};

}  // namespace lexora
