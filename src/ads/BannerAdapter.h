// Keeps an interface element clear of the banner: the element sits where its template puts it while a
// banner may show, and offset lower while none may; it moves once per change of that answer.
#pragma once

#include "engine/Component.h"
#include "engine/assets/BoundFields.h"

namespace lexora {

class BannerAdapter : public engine::Component {
public:
    static constexpr float OFFSET = 150.0f;
    void Awake() override;
    void OnDestroy() override;
    void RefreshAdapter();

    bool scale = false;  // a scaled element moves by 100 instead
    bool mCanShowBanner = false;
    float offset = OFFSET;

private:
    void OnMaxMainLevelChange(bool, bool) { RefreshAdapter(); }
    void Move(float dy);
    bool listening_ = false;

    LEXORA_FIELDS(BannerAdapter, scale);
};

}  // namespace lexora
