/*
 * Builds the head frame shop page from the frame manager's tasks and runs a purchase from the tap
 * to the reward page. Opening the page clears the old entries, copies one template for the owned
 * frames and another for those picked by FramesOnSale, and lets Init fill in each cell. A tap on a
 * sale cell buys first and animates afterwards, so the coins in flight carry no game state. Cells
 * and coins can outlive one another, so the callbacks hold handles and test them before use.
 */
#include "meta/profile/UIHeadFrameShop.h"

#include <algorithm>
#include <set>

#include "analytics/AnalyticsApi.h"
#include "app/helpers/CommonMethod.h"
#include "app/resources/ResourcesManager.h"
#include "app/startup/GameManager.h"
#include "data/archive/DataManager.h"
#include "data/archive/PlayerData.h"
#include "data/sqlite/SQLite3Operate.h"
#include "engine/GameObject.h"
#include "engine/assets/Template.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "meta/profile/HeadFramePurchase.h"
#include "meta/profile/HeadViews.h"
#include "ui/framework/pages/PageManager.h"
#include "ui/framework/widgets/GameRewardParam.h"

namespace lexora {

// --- Cell -----------------------------------------------------------------------------------------------

void UIHeadFrameShopCell::Init(const TaskInfoCell& info, engine::GameObject* go) {
    mFrom = go;
    frameId = info.taskFrameId;
    if (frame) frame->SetSprite(headviews::LoadHeadFrame(CommonMethod::TryParseInt(info.taskFrameId)));
    // An owned frame stops here with mBuyChipID still 0, which SaleCells relies on to tell the two
    // kinds of cell apart.
    if (info.taskState != HeadFrameTaskState::E_NotUnlocked) return;
    HeadFrameManager* frames = HeadFrameManager::Instance();
    mBuyChipID = CommonMethod::TryParseInt(info.taskChipId);
    const int id = frames->GetFrameIDByChipID(mBuyChipID);
    mBuyCount = frames->GetLeftNumByFrameID(std::to_string(id));
    // With 4 chips missing the price is 4 * 150 = 600 frame coins.
    mCost = mBuyCount * kPricePerChip;
    if (price) price->SetText(std::to_string(mCost));
    const int coins = DataManager::Player ? DataManager::Player->GetFrameGold() : 0;
    // Without a player the balance counts as 0, so the button stays locked.
    if (theme) theme->SetInteractable(mBuyCount > 0 && coins >= mCost);
}

void UIHeadFrameShopCell::OnclickBuyButton() {
    // Locked before the purchase, so that a second tap while the coins fly cannot buy again.
    if (theme) theme->SetInteractable(false);
    if (mBuyCount <= 0 || !HeadFramePurchase::Buy(mBuyChipID, mBuyCount, mCost)) return;
    // Reached after a successful Buy, so a refused purchase is not reported as coins spent.
    AnalyticsApi::Current().PutPropConsume("bluecoin", mCost);
    FlyCoins(10, 0.3f);
}

void UIHeadFrameShopCell::FlyCoins(int count, float durationForEveryone) {
    engine::GameObject* from = mFrom.Get();
    engine::GameObject* to = icon ? icon->gameObject() : nullptr;
    auto showReward = [chip = mBuyChipID, bought = mBuyCount] {
        // The chips are granted already: the page only shows them.
        GameRewardParam param(chip, bought, PropFrom::HeadFrame, 0);
        param.needAddProp = false;
        PageManager::Instance()->OpenUI("GameReward", param);
    };
    // With no start, target or parent for the coins there is nothing to animate, and the reward
    // page opens at once.
    if (!from || !to || !from->Parent()) return showReward();
    // The holders are scaled by 1 / s, so a zero scale is replaced by 1 to avoid dividing by zero;
    // a target scale of 0.5 gives holders of scale 2.
    const float s = to->LocalScale().x != 0 ? to->LocalScale().x : 1;
    flying_ = count;
    // The page may close and destroy this cell while coins are in the air, so the callbacks reach
    // it through a handle.
    engine::Handle<UIHeadFrameShopCell> self(this);
    for (int i = 0; i < count; ++i) {
        engine::GameObject* holder = engine::GameObject::Create("CoinFly", from->Parent());
        holder->SetLocalPosition({0, 0, 0});
        engine::GameObject* effect = ResourcesManager::Instance()->Instantiate("Effect/UIHeadFrameShop_fly", holder, true);
        holder->SetPosition(from->Position());
        holder->SetLocalScale({1 / s, 1 / s, 1 / s});
        std::vector<engine::Vec3> path = {from->Position(), to->Position()};
        engine::Handle<engine::GameObject> holderHandle(holder), effectHandle(effect);
        // The starts are staggered by 0.1: with ten coins of 0.3 each, the last leaves at 0.9 and
        // lands at 1.2.
        engine::Tweens::Path(holder, path, durationForEveryone)
            .SetDelay(0.1f * static_cast<float>(i))
            .SetEase(engine::Ease::Linear)
            .OnComplete([self, holderHandle, effectHandle, showReward] {
                if (engine::GameObject* e = effectHandle.Get()) engine::Destroy(e);
                // The holders are not in entries_, so Clear does not remove them; this timer does,
                // even when the cell has gone.
                CommonMethod::DoAfterTime(5.0f, [holderHandle] {
                    if (engine::GameObject* h = holderHandle.Get()) engine::Destroy(h);
                });
                UIHeadFrameShopCell* cell = self.Get();
                if (!cell) return;
                // The last coin to land opens the reward page. If the cell was destroyed first,
                // the page is skipped but the chips are already granted.
                if (--cell->flying_ == 0) showReward();
            });
    }
}

// --- Page -----------------------------------------------------------------------------------------------

std::vector<const TaskInfoCell*> UIHeadFrameShop::FramesOnSale(const HeadFrameManager& frames) {
    std::vector<const HeadFrameConfig*> rows;
    const int64_t now = GameManager::ServerTime().Ticks();
    for (const HeadFrameConfig& row : frames.HeadFrameTaskConfigs()) {
        // A start time of "-1" keeps the row out of the shop, as does one that cannot be parsed
        // below.
        if (row.StartTime == "-1") continue;
        std::optional<engine::DateTime> start = HeadFrameManager::ParseStartTime(row.StartTime);
        if (start && start->Ticks() < now) rows.push_back(&row);
    }
    std::stable_sort(rows.begin(), rows.end(), [](const HeadFrameConfig* a, const HeadFrameConfig* b) { return a->Id < b->Id; });
    std::vector<const TaskInfoCell*> out;
    // Several rows may name the same frame; the one with the lowest row Id wins. An id is entered
    // here after its task has passed the other tests.
    std::set<int> shown;
    for (const HeadFrameConfig* row : rows) {
        const int id = CommonMethod::TryParseInt(row->FrameID);
        auto task = std::find_if(frames.Tasks().begin(), frames.Tasks().end(), [id](const TaskInfoCell& t) {
            return t.taskState == HeadFrameTaskState::E_NotUnlocked && CommonMethod::TryParseInt(t.taskFrameId) == id;
        });
        // Only chip frames can be bought; a milestone frame given a release time is not for sale.
        if (task == frames.Tasks().end() || task->taskType != HeadFrameTaskType::E_CHIP || !shown.insert(id).second) continue;
        // The result points into the manager's task list, so use it before that list changes.
        out.push_back(&*task);
    }
    return out;
}

// Runs before a rebuild as well as on closing. Entries destroyed elsewhere read as null through
// their handles and are skipped.
void UIHeadFrameShop::Clear() {
    for (auto& entry : entries_) {
        if (engine::GameObject* go = entry.Get()) engine::Destroy(go);
    }
    entries_.clear();
    onSale_.clear();
    owned_.clear();
}

void UIHeadFrameShop::OnAwake() {
    engine::GameObject* close = gameObject()->FindChild("Panel/BG/BtnClose");
    if (auto* button = close ? close->GetComponent<engine::Button>() : nullptr) button->onClick.AddListener(this, [this] { OnclickCancleButton(); });
}

void UIHeadFrameShop::OnBeginOpen(bool pIsBack) {
    PageBase::OnBeginOpen(pIsBack);
    Clear();
    HeadFrameManager* frames = HeadFrameManager::Instance();
    auto make = [this](engine::GameObject* templ, const TaskInfoCell& task, engine::GameObject* from) {
        if (!templ) return;
        engine::GameObject* go = engine::Instantiate(templ, templ->Parent());
        if (!go) return;
        // The templates are hidden at the end of an open, so copies made on the next open must be
        // switched on.
        go->SetActive(true);
        go->SetName("Frame_" + task.taskFrameId);
        entries_.emplace_back(go);
        if (auto* cell = go->GetComponent<UIHeadFrameShopCell>()) {
            cell->Init(task, from);
            if (cell->theme) {
                engine::Handle<UIHeadFrameShopCell> handle(cell);
                cell->theme->onClick.AddListener(cell, [handle] {
                    if (UIHeadFrameShopCell* c = handle.Get()) c->OnclickBuyButton();
                });
            }
        }
    };
    for (const TaskInfoCell& task : frames->Tasks()) {
        if (task.taskState == HeadFrameTaskState::E_NotUnlocked) continue;
        // An owned frame cannot be bought, so it gets no starting point for flying coins.
        make(ownedTemplate.Get(), task, nullptr);
        owned_.push_back(task.taskFrameId);
    }
    // Hidden after the copies are made, so that the template itself does not appear as an entry.
    if (ownedTemplate) ownedTemplate->SetActive(false);
    engine::GameObject* coins = FrameGoldText ? FrameGoldText->gameObject() : nullptr;
    for (const TaskInfoCell* task : FramesOnSale(*frames)) {
        make(saleTemplate.Get(), *task, coins);
        onSale_.push_back(task->taskFrameId);
    }
    if (saleTemplate) saleTemplate->SetActive(false);
    if (hotGroup) hotGroup->SetActive(!onSale_.empty());
    if (FrameGoldText) FrameGoldText->SetText(std::to_string(DataManager::Player ? DataManager::Player->GetFrameGold() : 0));
    // The filler shows with 6 or fewer frames owned and nothing on sale; a seventh owned frame or
    // a single offer hides it.
    if (P_Fill) P_Fill->SetActive(owned_.size() < 7 && onSale_.empty());
}

void UIHeadFrameShop::OnClosed() {
    PageBase::OnClosed();
    Clear();
}

std::vector<UIHeadFrameShopCell*> UIHeadFrameShop::SaleCells() const {
    std::vector<UIHeadFrameShopCell*> out;
    for (const auto& entry : entries_) {
        engine::GameObject* go = entry.Get();
        auto* cell = go ? go->GetComponent<UIHeadFrameShopCell>() : nullptr;
        // entries_ mixes owned and sale cells, so both the chip id and the frame id are checked.
        if (cell && cell->mBuyChipID != 0 && std::find(onSale_.begin(), onSale_.end(), cell->frameId) != onSale_.end()) out.push_back(cell);
    }
    return out;
}

}  // namespace lexora
