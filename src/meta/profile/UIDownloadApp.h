// The retry page on the launch screen: its button opens the app's store page.
#pragma once

#include "app/startup/LaunchPanel.h"
#include "engine/GameObject.h"

namespace lexora {

class UIDownloadApp : public LaunchPanel {
public:
    void Show() override {
        isShown = true;
        gameObject()->SetActive(true);
    }
    void Hide() override {
        isShown = false;
        gameObject()->SetActive(false);
    }
    void OnButtonClicked();
    bool IsOpen() const override { return isShown; }
    bool isShown = false;
};

}  // namespace lexora
