// The player's login and payment history.
#pragma once

#include <string>
#include <vector>

#include "app/core/Singleton.h"

namespace lexora {

class PlayerBehaiverData : public Singleton<PlayerBehaiverData> {
public:
    // Loads the history and records a login (start-up task 28).
    void Init();
    // Records today's server date ("yyyy-MM-dd") once.
    void PlayerLogin();
    std::vector<std::string> loginDays;
    bool initialized = false;
};

}  // namespace lexora
