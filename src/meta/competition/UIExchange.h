// The prop exchange's page "UIExchange": one cell per offered prop (cloned from "Panel/Icon" into
// "Panel/Group", named by the item id), up to GetSelectNum() of them selected (a further pick drops the
// oldest), the price on "Panel/Button/Text", the confirm button "Panel/Button" (reacting only with a
// selection) and the close button "Panel/Close", which also ends an end-of-championship offer.
//
// Confirming without enough coins opens the shop and changes nothing; otherwise the exchange is charged
// and its items are granted (through the play page's reward flow while it shows, else here with
// "GameReward" showing them), in one archive transaction with the charge.
#pragma once

#include <vector>

#include "engine/GameObject.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "ui/framework/pages/PageBase.h"

namespace lexora {

class UIExchange : public PageBase {
public:
    static constexpr const char* kPageName = "UIExchange";

    void OnAwake() override;
    void OnBeginOpen(bool pIsBack) override {}
    void OnOpened(bool pIsBack) override {}
    void OnDestroy() override;

    void RefreshList();
    void Select(int id);
    void OnConfirm();
    void OnClickClose();

    const std::vector<int>& Selected() const { return selected_; }

private:
    void UpdateConfirmButton();
    void SetMarked(int id, bool marked);

    engine::Handle<engine::GameObject> cellTemplate_;
    engine::Handle<engine::GameObject> group_;
    engine::Handle<engine::Text> price_;
    engine::Handle<engine::Button> confirm_;
    engine::Handle<engine::Button> close_;
    std::vector<int> selected_;
    bool listening_ = false;
};

}  // namespace lexora
