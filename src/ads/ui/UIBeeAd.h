// The bee offer page at a level start: a bee for a rewarded video, or a refusal. The bee rule counts
// both; the bee itself comes with the video's reward.
#pragma once

#include "engine/Object.h"
#include "engine/assets/BoundFields.h"
#include "ui/framework/pages/PageBase.h"

namespace engine {
class Button;
class Text;
}

namespace lexora {

class UIBeeAd : public PageBase {
public:
    void OnAwake() override;
    void OnBeginOpen(bool pIsBack) override;
    void PlayAd();
    void CloseUI();

    // The language text of what the bee does.
    static constexpr int kMessageText = 70901;

    engine::Handle<engine::Button> adBtn, closeBtn;
    engine::Handle<engine::Text> message;

    LEXORA_FIELDS(UIBeeAd, adBtn, closeBtn, message);
};

}  // namespace lexora
