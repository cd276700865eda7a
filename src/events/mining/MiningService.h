// The mining event's answers to the other folders (MiningApi), from its manager.
#pragma once

#include "events/mining/MiningApi.h"

namespace lexora {

class MiningService : public MiningApi {
public:
    bool ActivityIsRunning() override;
    bool FirstOpenActivity() override;
    void SetLollipopCount(int count) override;
    // The entrance on the page's host node (made the first time) and its settlement.
    void RefreshEntryState(engine::GameObject* entrance) override;
    void SettleEntry(engine::GameObject* entrance) override;
    int ActivityId() override;
    int Stage() override;
    std::vector<std::pair<bool, bool>> RewardClaims() override;
    MiningReportValues ReportValues() override;
};

}  // namespace lexora
