// The bee offer page at a level start: a bee for a rewarded video, or a refusal. The bee rule counts
// both; the bee itself comes with the video's reward.
#pragma once

#include "engine/Object.h"
#include "ui/framework/pages/PageBase.h"

namespace engine {
class Button;
}

namespace lexora {

class UIBeeAd : public PageBase {
public:
    void OnAwake() override;
    void OnBeginOpen(bool pIsBack) override;
    void PlayAd();
    void CloseUI();

    engine::Handle<engine::Button> adBtn, closeBtn;
};

}  // namespace lexora
