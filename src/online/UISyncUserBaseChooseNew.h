// The sync choice page ("ProgressSync_ChooseNew"), queued by the sync manager when the cloud holds other
// progress than the device: it shows the cloud's level and coins; the cloud button takes the cloud data,
// the close button asks whether to keep this device's data instead (kept: pushed at the next change).
#pragma once

#include <functional>

#include <nlohmann/json.hpp>

#include "engine/GameObject.h"
#include "ui/framework/pages/PageBase.h"
#include "engine/assets/BoundFields.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace lexora {

class UISyncUserBaseChooseNew : public PageBase {
public:
    static constexpr const char* kPageName = "ProgressSync_ChooseNew";
    static constexpr int kKeepLocalContent = 70435, kKeepLocalConfirm = 70436, kKeepLocalBack = 70437;

    void OnAwake() override;
    // The parameter is the cloud user record (JSON).
    void OnBeginOpen(bool pIsBack) override;
    void Init(std::function<void()> cloudAction) { action = std::move(cloudAction); }
    void OnclickCloud();
    void OnclickClose();

    engine::Handle<engine::Button> cloudBtn;
    engine::Handle<engine::Button> closeBtn;
    engine::Handle<engine::Text> levelText;
    engine::Handle<engine::Text> coinText;
    std::function<void()> action;

private:
    nlohmann::json cloudRecord_ = nlohmann::json::object();

    LEXORA_FIELDS(UISyncUserBaseChooseNew, cloudBtn, closeBtn, levelText, coinText);
};

}  // namespace lexora
