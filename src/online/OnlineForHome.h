// What the home page asks of the online services: the game-server login, the server configuration and
// its rank-list rule, the tracking prompt's button and whether the cloud account has Facebook bound.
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
};

}  // namespace lexora
