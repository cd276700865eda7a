// The gift box of the return reward (page "UIRewardBox", parameter a ReturnRewardConfig). Its gift
// button grants the row's rewards once, marks the row received, lets the box open and closes the page;
// the reward page "GameReward" then shows what was granted without granting it again. Closed without
// claiming, it opens no reward page.
#pragma once

#include <functional>
#include <vector>

#include "app/core/Port.h"
#include "data/archive/ArchiveRecords.h"
#include "engine/Routine.h"
#include "engine/anim/Animator.h"
#include "engine/assets/BoundFields.h"
#include "engine/ui/Selectable.h"
#include "data/records/ReturnRewardConfig.h"
#include "ui/framework/pages/PageBase.h"

namespace lexora {

// The return reward's record of the rows received: the return-reward feature installs it; absent, a
// granted row is recorded nowhere.
class ReturnRewardRecord : public Port<ReturnRewardRecord> {
public:
    virtual void Received(const ReturnRewardConfig& row) = 0;

    class Absent;
};

class ReturnRewardRecord::Absent : public ReturnRewardRecord {
public:
    void Received(const ReturnRewardConfig&) override {}
};

class UIRewardBox : public PageBase {
public:
    static constexpr const char* OPEN_ANIM_NAME = "DailyRewardBOXGift";

    void OnAwake() override;
    void OnBeginOpen(bool pIsBack) override;
    void OnBeginClose() override;
    // The gift button's handler.
    void OpenBox();

    const std::vector<PropLocalData>& Rewards() const { return mPropsData; }
    bool Claimed() const { return mClaimed; }
    engine::Handle<engine::Animator> mAnimator;
    engine::Handle<engine::Button> gift;

private:
    engine::Routine OpenBoxTask();

    std::vector<PropLocalData> mPropsData;
    std::shared_ptr<ReturnRewardConfig> mReturnRewardConfig;
    bool mClaimed = false;
    bool mOpening = false;

    LEXORA_FIELDS(UIRewardBox, mAnimator);
};

}  // namespace lexora
