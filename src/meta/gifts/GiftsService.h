// The home gifts' answers to the game (GiftsApi), and the return reward's record of a claimed row
// (ReturnRewardRecord, asked by the reward-box page).
#pragma once

#include "meta/gifts/GiftsApi.h"
#include "ui/framework/widgets/UIRewardBox.h"

namespace lexora {

class GiftsService : public GiftsApi {
public:
    PageParam GetCanReceiveConfig() override;
    PageParam CompensationToGive() override;
};

class GiftsReturnRewardRecord : public ReturnRewardRecord {
public:
    void Received(const ReturnRewardConfig& row) override;
};

}  // namespace lexora
