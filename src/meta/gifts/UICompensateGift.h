// The claim page of a server compensation ("UICompensateGift", parameter the held ServerCompensateData):
// its button ("Panel/Button") closes the page, applies the compensation once and shows what it gave on
// the reward page, which only displays it.
#pragma once

#include <optional>

#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "meta/gifts/CompensateManager.h"
#include "ui/framework/pages/PageBase.h"

namespace lexora {

class UICompensateGift : public PageBase {
public:
    void OnAwake() override;
    void OnBeginOpen(bool pIsBack) override;
    void OnClaimBtnClicked();

    // The parsed parts of the parameter; what the claim applied (none before it).
    const std::vector<PropLocalData>& Items() const { return items_; }
    const std::optional<CompensationApplied>& Applied() const { return applied_; }

    engine::Handle<engine::Button> button;

private:
    std::vector<PropLocalData> items_;
    std::vector<int> themes_;
    std::vector<MedalOwned> medals_;
    std::optional<CompensationApplied> applied_;
    bool claimed_ = false;
};

}  // namespace lexora
