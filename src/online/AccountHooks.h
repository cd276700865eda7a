// What the game-server account asks of features that are not part of the game yet (championship,
// seasons, achievements, head icons, cloud sign-in, social sign-in,
// the cloud account's bound providers). An empty slot means the feature is
// absent and gives the stated default.
#pragma once

#include <functional>
#include <string>

#include "online/ServerMessages.h"

namespace lexora {

struct AccountHooks {
    // The crown level of the current season; 0 without one.
    std::function<int()> seasonCrownLevel;
    // The owned medal points; 0 when absent.
    std::function<int()> medalOwnedPoint;
    // The championship takes over the login reply.
    std::function<void(const ChampUserInfo&, const UnClaimedReward&)> champOnLogin;
    // Whether the id names a known head icon; absent: 1 <= id < UserProfile::MaxHeadIconNum.
    std::function<bool(int)> isHeadIcon;
    // The signed-in cloud user's id; "" when nobody is signed in.
    std::function<std::string()> cloudUserId;
    // The social network reports a signed-in user.
    std::function<bool()> socialLoggedIn;
    // The cloud account has a Facebook credential bound; false without a cloud account.
    std::function<bool()> cloudFbBound;

    static AccountHooks& Current() {
        static AccountHooks hooks;
        return hooks;
    }
    void Clear() { *this = AccountHooks(); }
};

}  // namespace lexora
