// The endless mode's introduction page ("UIEndlessLevelBegin"), opened by the level selection while the
// introduction is pending: its step panels are shown one at a time; its home button marks the
// introduction done and goes back to the home page; when it has closed the endless theme becomes the
// theme in use.
#pragma once

#include <vector>

#include "engine/GameObject.h"
#include "ui/framework/pages/PageBase.h"
#include "engine/assets/BoundFields.h"

namespace lexora {

class UIEndlessLevelBegin : public PageBase {
public:
    void OnBeginOpen(bool pIsBack) override;
    void OnClosed() override;

    // Exactly the panel of the index is active.
    void ShowStep(int pIndex);
    void BackToHomePage();

    // Set on the template.
    std::vector<engine::Handle<engine::GameObject>> steps;

    LEXORA_FIELDS(UIEndlessLevelBegin, steps);
};

}  // namespace lexora
