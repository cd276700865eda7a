// What other folders may ask of the mining event: whether it runs, its start pop-up and lollipops, its
// entrance on the home page and the level-complete view, and the report rows' mining fields. The mining
// event installs it from its Register function; until then it is absent.
#pragma once

#include <utility>
#include <vector>

#include "app/core/Port.h"

namespace engine {
class GameObject;
}

namespace lexora {

class MiningApi : public Port<MiningApi> {
public:
    virtual bool ActivityIsRunning() = 0;
    // The start pop-up is due for the first time; gives the start lollipops (count and report).
    virtual bool FirstOpenActivity() = 0;
    virtual void SetLollipopCount(int count) = 0;
    // The entrance's state, and its settlement in the level-complete view.
    virtual void RefreshEntryState(engine::GameObject* entrance) = 0;
    virtual void SettleEntry(engine::GameObject* entrance) = 0;
    // The running event's id; the board's current stage (1..5); its reward boxes as (unlocked, claimed).
    virtual int ActivityId() = 0;
    virtual int Stage() = 0;
    virtual std::vector<std::pair<bool, bool>> RewardClaims() = 0;

    class Absent;
};

class MiningApi::Absent : public MiningApi {
public:
    bool ActivityIsRunning() override { return false; }
    bool FirstOpenActivity() override { return false; }
    void SetLollipopCount(int) override {}
    void RefreshEntryState(engine::GameObject*) override {}
    void SettleEntry(engine::GameObject*) override {}
    int ActivityId() override { return 0; }
    int Stage() override { return 0; }
    std::vector<std::pair<bool, bool>> RewardClaims() override { return {}; }
};

}  // namespace lexora
