// The tracking-permission panel on the launch screen.
#pragma once

#include "app/startup/LaunchPanel.h"
#include "engine/GameObject.h"
#include "platform/NativeBridge.h"

namespace lexora {

class UIAppAdTrace2 : public LaunchPanel {
public:
    void Show() override {
        isOpen = true;
        gameObject()->SetActive(true);
    }
    void Hide() override {
        isOpen = false;
        gameObject()->SetActive(false);
    }
    // The panel's button: asks for tracking permission and closes.
    void OnButtonClicked() {
        platform::NativeBridge::GetIDFA(true);
        Hide();
    }
    bool IsOpen() const override { return isOpen; }
    bool isOpen = false;
};

}  // namespace lexora
