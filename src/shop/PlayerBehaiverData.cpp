#include "shop/PlayerBehaiverData.h"

#include <algorithm>

#include "app/time/TimeUtils.h"

namespace lexora {

void PlayerBehaiverData::Init() {
    initialized = true;
    PlayerLogin();
}

void PlayerBehaiverData::PlayerLogin() {
    std::string day = TimeUtils::ServerTime().ToString().substr(0, 10);
    if (std::find(loginDays.begin(), loginDays.end(), day) == loginDays.end()) loginDays.push_back(day);
}

}  // namespace lexora
