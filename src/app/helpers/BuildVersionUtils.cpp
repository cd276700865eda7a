/*
 * Awake hides the label and routes button clicks to OnClick, which only counts them; Update reads
 * that count each frame and shows or hides the label.
 */
#include "app/helpers/BuildVersionUtils.h"

#include "app/helpers/CommonMethod.h"
#include "app/helpers/GameExtensions.h"
#include "engine/ui/Selectable.h"

#ifndef LEXORA_BUILD_REVISION
#define LEXORA_BUILD_REVISION "unknown"
#endif

namespace lexora {

const std::string BuildVersion::Version = LEXORA_BUILD_REVISION;

void BuildVersionUtils::Awake() {
    if (!version) version = GetComponentInChildren<engine::Text>(true);
    if (engine::Text* label = version.Get()) {
        label->SetText(BuildVersion::Version);
        label->gameObject()->SetActive(false);
    }
    engine::Handle<BuildVersionUtils> self(this);
    // The listener holds a handle, not this, so a click after the component is gone does nothing.
    GameExtensions::AddListener(GetComponent<engine::Button>(), [self] {
        if (BuildVersionUtils* utils = self.Get()) utils->OnClick();
    });
}

void BuildVersionUtils::OnClick() {
    int64_t now = CommonMethod::GetCurTickInMilliSecond();
    clickTimes = now - clickTick <= 300 ? clickTimes + 1 : 1;
    clickTick = now;
}

void BuildVersionUtils::Update() {
    engine::Text* label = version.Get();
    // The count stays above 4 until a slow click resets it to 1; the label then stays for 59 more
    // updates.
    if (clickTimes > 4) {
        if (label) label->gameObject()->SetActive(true);
        show = 59;
    } else if (show > 0) {
        --show;
        if (show == 0 && label) label->gameObject()->SetActive(false);
    }
}

}  // namespace lexora
