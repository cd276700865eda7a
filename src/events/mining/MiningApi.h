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

// The mining counters every mining report row carries.
struct MiningReportValues {
    int activityId = 0;
    int stage = 0;
    int finishedStageNum = 0;
    int leftLollipop = 0;
    int totalCandyNum = 0;
    int getCandyNum = 0;
    int totalMineNum = 0;
    int totalValidMineNum = 0;
    int digMineNum = 0;
    int digValidMineNum = 0;
};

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
    // The report rows' counters, read from the current board (which may be made by the call).
    virtual MiningReportValues ReportValues() = 0;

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
    MiningReportValues ReportValues() override { return {}; }
};

}  // namespace lexora
