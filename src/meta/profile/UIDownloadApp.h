// The retry page on the launch screen: its button opens the app's store page.
#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"

namespace lexora {

class UIDownloadApp : public engine::Component {
public:
    void Show() {
        isShown = true;
        gameObject()->SetActive(true);
    }
    void Hide() {
        isShown = false;
        gameObject()->SetActive(false);
    }
    void OnButtonClicked();
    bool isShown = false;
};

}  // namespace lexora
