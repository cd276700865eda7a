// The tracking-permission panel on the launch screen.
#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "online/NativeBridge.h"

namespace lexora {

class UIAppAdTrace2 : public engine::Component {
public:
    void Show() {
        isOpen = true;
        gameObject()->SetActive(true);
    }
    void Hide() {
        isOpen = false;
        gameObject()->SetActive(false);
    }
    // The panel's button: asks for tracking permission and closes.
    void OnButtonClicked() {
        NativeBridge::GetIDFA(true);
        Hide();
    }
    bool IsOpen() const { return isOpen; }
    bool isOpen = false;
};

}  // namespace lexora
