// The tracking-permission pages. UIAppAdTrace explains the prompt before the platform asks (queued by
// the login manager with its prompt record); UIAppAdTrace3 offers a reward for allowing tracking later
// in the system settings (from the home page's tracking button).
#pragma once

#include <memory>

#include "engine/Object.h"
#include "ui/framework/pages/PageBase.h"
#include "engine/assets/BoundFields.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace lexora {

class TimerTrigger;

class UIAppAdTrace : public PageBase {
public:
    static constexpr int kTextId = 70313;
    static constexpr const char* kZeroAdvertisingId = "00000000-0000-0000-0000-000000000000";

    void OnAwake() override;
    void OnBeginOpen(bool pIsBack) override;
    void OnBeginClose() override;
    void OnAgreeClick();
    // A tap on a link of the text: "id_01" opens the privacy policy.
    void OnLinkClicked(const std::string& linkId);

    bool IsOpen = false;
    engine::Handle<engine::Text> textMeshPro;

    LEXORA_FIELDS(UIAppAdTrace, textMeshPro);
};

class UIAppAdTrace3 : public PageBase {
public:
    static constexpr float kCloseButtonDelay = 1.5f;

    void OnBeginOpen(bool pIsBack) override;
    void OnBeginClose() override;
    void OnClickClose();
    void OnAgreeClick();

    engine::Handle<engine::GameObject> closeBtn;

private:
    // Shows the close button again.
    std::shared_ptr<TimerTrigger> timerTrigger;

    LEXORA_FIELDS(UIAppAdTrace3, closeBtn);
};

}  // namespace lexora
