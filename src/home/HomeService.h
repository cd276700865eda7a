// The home folder's answers to the other folders (HomeApi): the home page, its tutorials and the activity
// scheduler. A test that changes one answer derives from it.
#pragma once

#include "home/HomeApi.h"

namespace lexora {

class HomeService : public HomeApi {
public:
    void OpenHome(const std::string& deepLink) override;
    engine::Vec3 HomeGuidePosition(const std::string& uiname) override;
    bool CrownFlightPending() override;
    void ClearCrownFlight() override;
    void SetCrownFlight(bool due) override;
    void CheckLevelGuideActive() override;
    bool TryShowBeeGuide() override;
    std::optional<int> ActivityRowId(ActivityName kind) override;
};

}  // namespace lexora
