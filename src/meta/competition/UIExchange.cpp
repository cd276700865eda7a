/*
 * Builds a row of prop cells from the current ExchangeManager, tracks which ones the player picks
 * and turns the picks into a paid exchange. The vector selected_ is the state the handlers share:
 * RefreshList empties it, Select appends to it in pick order, and OnConfirm reads it. The cells
 * hold no state beyond their marks and are found again by name. An E_RefreshExchangeProp event
 * rebuilds everything from the manager, so a refresh also drops the player's picks.
 */
#include "meta/competition/UIExchange.h"

#include <algorithm>
#include <string>

#include "app/core/EventDispatcher.h"
#include "app/helpers/CommonMethod.h"
#include "app/items/ItemIds.h"
#include "data/archive/DataManager.h"
#include "data/archive/PlayerData.h"
#include "engine/assets/Template.h"
#include "engine/ui/Image.h"
#include "meta/competition/ExchangeManager.h"
#include "ui/framework/pages/PageManager.h"
#include "ui/framework/widgets/GameRewardParam.h"
#include "ui/framework/widgets/PageParts.h"
#include "ui/framework/widgets/UGUIUtility.h"
#include "word/WordGameApi.h"

namespace lexora {

namespace {

constexpr const char* kShopPage = "LexoraShop";

}  // namespace

void UIExchange::OnAwake() {
    engine::GameObject* root = gameObject();
    cellTemplate_ = root->FindChild("Panel/Icon");
    group_ = root->FindChild("Panel/Group");
    price_ = UGUIUtility::FindComponent<engine::Text>(root, "Panel/Button/Text");
    confirm_ = UGUIUtility::FindComponent<engine::Button>(root, "Panel/Button");
    close_ = UGUIUtility::FindComponent<engine::Button>(root, "Panel/Close");
    SetShown(cellTemplate_.Get(), false);
    // The listeners hold a handle and test it before use, so a click that arrives after the page
    // is gone does nothing.
    engine::Handle<UIExchange> self(this);
    if (engine::Button* button = confirm_.Get()) {
        button->onClick.AddListener(this, [self] {
            if (self) self->OnConfirm();
        });
    }
    if (engine::Button* button = close_.Get()) {
        button->onClick.AddListener(this, [self] {
            if (self) self->OnClickClose();
        });
    }
    RefreshList();
    EventDispatcher::AddEventListener(EventKey::E_RefreshExchangeProp, this, &UIExchange::RefreshList);
    listening_ = true;
}

void UIExchange::OnDestroy() {
    // The flag keeps the removal paired with the registration at the end of OnAwake, in case the
    // page is destroyed without having got that far.
    if (listening_) EventDispatcher::RemoveEventListener(EventKey::E_RefreshExchangeProp, this, &UIExchange::RefreshList);
    listening_ = false;
}

void UIExchange::RefreshList() {
    // The selection goes first because the new cells all start unmarked; a kept id would leave the
    // confirm button active with nothing highlighted.
    selected_.clear();
    UpdateConfirmButton();
    ExchangeManager* exchange = ExchangeManager::CurrentInstance();
    if (engine::Text* text = price_.Get()) text->SetText(std::to_string(exchange ? exchange->GetNeedCoin() : 0));
    engine::GameObject* group = group_.Get();
    engine::GameObject* cell = cellTemplate_.Get();
    if (!group || !cell) return;
    for (engine::GameObject* child : group->Children()) engine::Destroy(child);
    // Without a manager the page stays empty, with a price of 0 and a disabled confirm button.
    if (!exchange) return;
    engine::Handle<UIExchange> self(this);
    for (int id : exchange->ExchangeIds()) {
        engine::GameObject* copy = engine::Instantiate(cell, group);
        if (!copy) continue;
        copy->SetActive(true);
        // SetMarked looks the cell up by this name, so it must stay the plain decimal id.
        copy->SetName(std::to_string(id));
        const auto count = exchange->PropDic().find(id);
        if (auto* number = UGUIUtility::FindComponent<engine::Text>(copy, "Number")) {
            number->SetText(std::to_string(count != exchange->PropDic().end() ? count->second : 0));
        }
        if (auto* image = UGUIUtility::FindComponent<engine::Image>(copy, "10011")) image->SetSprite(CommonMethod::LoadPropIcon(id));
        SetShown(copy->FindChild("ChoiceBg/Choice"), false);
        SetShown(copy->FindChild("Choose"), false);
        SetShown(copy->FindChild("ChooseGlow"), false);
        if (auto* button = copy->GetComponent<engine::Button>()) {
            button->onClick.AddListener(this, [self, id] {
                if (self) self->Select(id);
            });
        }
    }
}

void UIExchange::SetMarked(int id, bool marked) {
    engine::GameObject* cell = gameObject()->FindChild("Panel/Group/" + std::to_string(id));
    if (!cell) return;
    SetShown(cell->FindChild("ChoiceBg/Choice"), marked);
    SetShown(cell->FindChild("Choose"), marked);
    SetShown(cell->FindChild("ChooseGlow"), marked);
}

// Picking a selected prop again changes nothing; it does not deselect it. With a limit of 2,
// picking 5, 8 and 9 gives {5, 8}, then {5, 8, 9}, and the front entry 5 is unmarked and erased,
// leaving {8, 9}.
void UIExchange::Select(int id) {
    if (std::find(selected_.begin(), selected_.end(), id) != selected_.end()) return;
    selected_.push_back(id);
    SetMarked(id, true);
    ExchangeManager* exchange = ExchangeManager::CurrentInstance();
    // A missing manager or a negative limit counts as 0, in which case the new pick is itself the
    // front entry and is dropped again at once.
    const size_t most = static_cast<size_t>(std::max(0, exchange ? exchange->GetSelectNum() : 0));
    if (selected_.size() > most) {
        SetMarked(selected_.front(), false);
        selected_.erase(selected_.begin());
    }
    UpdateConfirmButton();
}

void UIExchange::UpdateConfirmButton() {
    engine::Button* button = confirm_.Get();
    if (!button) return;
    SetShown(button->gameObject()->FindChild("Highlight"), !selected_.empty());
    button->SetInteractable(!selected_.empty());
}

void UIExchange::OnClickClose() {
    if (ExchangeManager* exchange = ExchangeManager::CurrentInstance(); exchange && exchange->TourFinish()) exchange->SetTourFinish(false);
    Close();
}

void UIExchange::OnConfirm() {
    ExchangeManager* exchange = ExchangeManager::CurrentInstance();
    if (!exchange) return;
    // The offer is copied and the rewards are worked out before DoExchange, so they do not depend
    // on what the exchange does to the manager's offer.
    const std::map<int, int> offered = exchange->PropDic();
    std::vector<PropLocalData> rewards;
    for (int id : selected_) {
        if (auto it = offered.find(id); it != offered.end()) rewards.emplace_back(id, it->second);
    }
    PlayerData* player = DataManager::Player.get();
    // The coin check comes before the selection and CanExchange checks, so a player who is short
    // of coins gets the shop whatever those would say.
    if (!player || player->GetPropCount(kCoinItemId) < exchange->GetNeedCoin()) {
        PageManager::Instance()->OpenUI(kShopPage);
        return;
    }
    if (offered.empty() || selected_.empty() || !exchange->CanExchange()) return;
    const PropFrom from = exchange->TourFinish() ? PropFrom::ExchangeEnd : PropFrom::Exchange;
    // A copy, because a RefreshList triggered during the exchange would clear selected_.
    const std::vector<int> chosen = selected_;
    // The charge and the grant are one archive transaction.
    SQLite3Batch batch(DataManager::Instance()->LocalSQLite3Operate.get());
    if (!exchange->DoExchange(chosen)) return;
    Close();
    GameRewardParam param(rewards, from, 0);
    WordGameApi& word = WordGameApi::Current();
    // If the play page accepts the rewards, the method ends here; granting them below as well
    // would pay them twice.
    if (word.IsInGameMenu() && word.GameRewards(param, nullptr, false, false)) return;
    CommonMethod::AddItems(rewards, from, true, true, true, "", "", true);
    // AddItems has already granted the items, so the reward page is told not to add them.
    param.needAddProp = false;
    PageManager::Instance()->OpenUI("GameReward", std::move(param));
}

}  // namespace lexora
