// A gift box (page "UICommonGiftBox", parameter a GameRewardParam) whose close button hands the reward
// on to the reward page "GameReward"; that parameter's own settings decide whether the page grants.
#pragma once

#include <memory>

#include "ui/framework/pages/PageBase.h"
#include "ui/framework/widgets/GameRewardParam.h"

namespace lexora {

class UICommonGiftBox : public PageBase {
public:
    void OnBeginOpen(bool pIsBack) override;
    void OnCloseClick();

private:
    std::shared_ptr<GameRewardParam> param;
};

}  // namespace lexora
