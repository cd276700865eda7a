// The fly-icon panel: one prop for a rewarded video during a word level. The prop is used for free once
// the video has paid and closed; a video closed early leaves the panel open.
#pragma once

#include <optional>

#include "ads/FlyIconADLogic.h"
#include "app/core/AdAddress.h"
#include "ui/framework/pages/PageBase.h"

namespace lexora {

class UIAdFlyIconPanel : public PageBase {
public:
    void OnBeginOpen(bool pIsBack) override;
    void RegisterEvents() override;
    void UnregisterEvents() override;
    void OnClickUseButton();
    void OnClickCloseButton();

    std::optional<AdFlyIconParam> mParam;
    bool mADVideoWatched = false;

private:
    void OnVideoReward(AdAddress placement);
    void OnVideoClosed(AdAddress placement);
};

}  // namespace lexora
