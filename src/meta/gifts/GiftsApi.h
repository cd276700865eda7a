// What other folders may ask of the home gifts (the sign-in gift, the return reward, the server
// compensation and the welcome gift): the return reward due now and the compensation waiting to be
// claimed, each as the parameter of its page. The feature installs it from its Register function; until
// then it is absent.
#pragma once

#include "app/core/Port.h"
#include "ui/framework/pages/PageParam.h"

namespace lexora {

class GiftsApi : public Port<GiftsApi> {
public:
    // The return reward the player can receive now, as the parameter of "UIRewardBox"; none when none is
    // due (the absence then starts again).
    virtual PageParam GetCanReceiveConfig() = 0;
    // The compensation held and not claimed, as the parameter of "UICompensateGift"; none when none.
    virtual PageParam CompensationToGive() = 0;

    class Absent;
};

class GiftsApi::Absent : public GiftsApi {
public:
    PageParam GetCanReceiveConfig() override { return {}; }
    PageParam CompensationToGive() override { return {}; }
};

}  // namespace lexora
