// What the home page asks of the online services: the game-server login, the server configuration and
// its rank-list rule, the tracking prompt's button, whether the cloud account has Facebook bound and
// the cloud user record's single fields.
#pragma once

#include <string>

#include "home/HomeFeatures.h"

namespace lexora {

class OnlineForHome : public HomeOnline {
public:
    bool IsFbHadLogin() override;
    void StartLogin2() override;
    bool GetConfigSuccess() override;
    bool GetChampionshipConfigSuccess() override;
    void GetServerChampionshipConfig() override;
    bool IsShowATTInHomePage() override;
    bool CanOpenRankList() override;
    std::string RankMinVersion() override;
    void UpdateUserRecordField(const std::string& path, const std::string& value) override;
};

}  // namespace lexora
