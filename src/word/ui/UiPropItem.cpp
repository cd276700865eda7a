/*
 * Binds one prop button to the player's stock, the item table and an action that performs the
 * prop. A press goes through OnPressed to UseProp, which decides between a free use, the stock and
 * coins, runs the action, and only then charges and reports it. When coins are short the action is
 * not run and OnShortOfCoins takes over. The display is kept separately: stock changes arrive
 * through a callback into UpdatePropCount, and RefreshCountObj turns the cached count, the price
 * and the current level into what the button shows.
 */
#include "word/ui/UiPropItem.h"

#include <cmath>

#include "ads/AdvertsApi.h"
#include "analytics/AnalyticsApi.h"
#include "app/core/EventDispatcher.h"
#include "app/core/Log.h"
#include "app/helpers/CommonMethod.h"
#include "data/archive/DataManager.h"
#include "data/archive/PlayerData.h"
#include "engine/GameObject.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "ui/framework/pages/PageManager.h"
#include "ui/framework/widgets/UGUIUtility.h"
#include "word/GameController.h"
#include "word/GameSceneController.h"
#include "word/LevelData.h"
#include "word/MapData.h"
#include "word/WordReports.h"
#include "shop/ShopApi.h"
#include "ui/framework/widgets/PageParts.h"

namespace lexora {

namespace {

// Each id is also the name of the button's object and the key to its stock and its item record, so
// a changed number has to change in those places too.
constexpr int kBoardHint = 10002;
constexpr int kShuffle = 10003;
constexpr int kAnswerListHint = 10011;

// What the shop's next visit is for.
constexpr int kBuyHint = 1;
constexpr int kBuySpyglass = 2;
constexpr int kBuyShuffle = 3;
constexpr int kBuyFromPlayPage = 1;

// The names one prop is reported under, by how the use was paid: flyIcon and free for the two
// kinds of free use, stock for one taken from the count, coins for a bought one.
struct ConsumeTypes {
    const char* flyIcon;
    const char* free;
    const char* stock;
    const char* coins;
};

ConsumeTypes TypesOf(int propId) {
    switch (propId) {
        case kShuffle: return {"beehint", "shuffleAD", "shuffle12", "shuffle"};
        case kAnswerListHint: return {"beehint", "hint2AD", "hint12", "hint2"};
        // The board hint lands here, and so would an id without a case of its own, which would
        // then be reported under the hint1 names.
        default: return {"beehint", "hint1AD", "hint11", "hint1"};
    }
}

// The cells of the level in play as they stand.
std::vector<MapCellData> LevelCells() {
    // The cells are returned as a copy, so a list taken before a use does not change with the
    // board. Without a scene, level or map it is empty.
    const GameSceneController* scene = GameSceneController::CurrentInstance();
    if (!scene || !scene->CurrentLevelData || !scene->CurrentLevelData->MapData) return {};
    return scene->CurrentLevelData->MapData->cellsData;
}

}  // namespace

UiPropItem::UiPropItem(engine::GameObject* InParent, int InPropPropId, UseAction InUsePropAction, int unlimitedUse)
    : propId(InPropPropId), usePropAction(std::move(InUsePropAction)), unlimitedUseOfLevel(unlimitedUse) {
    engine::GameObject* go = InParent ? InParent->FindChild(std::to_string(propId)) : nullptr;
    if (!go) {
        Log::Error("UiPropItem: the prop bar has no button " + std::to_string(propId));
        // The item stays usable as an empty shell: no listener and no count callback were
        // registered, the price is 0, and the destructor finds nothing to undo.
        return;
    }
    rectTrans = go;
    btn = go->GetComponent<engine::Button>();
    countGameObj = go->FindChild("Normal/Count");
    countText = UGUIUtility::FindComponent<engine::Text>(go, "Normal/Count/Text");
    coastGameObj = go->FindChild("Normal/Coast");
    coastText = UGUIUtility::FindComponent<engine::Text>(go, "Normal/Coast/Text");
    coastGoldObj = go->FindChild("Normal/Coast/Gold");
    freeObj = go->FindChild("Normal/Coast/Free");
    particleSystem = UGUIUtility::FindComponent<engine::ParticleSystem>(go, "EF_Clicked");
    propAnimtor = go->GetComponent<engine::Animator>();
    if (engine::Button* button = btn.Get()) {
        button->onClick.RemoveAllListeners();
        // The callback captures a raw this, so it first checks that the item's alive token still
        // exists. The weak pointer matters: a shared one would keep the token, and with it the
        // check, true forever.
        std::weak_ptr<bool> living = alive;
        clickListener = button->onClick.AddListener([this, living] {
            if (living.lock()) OnPressed();
        });
    }
    cfg = DataManager::Instance()->GetItemConfigById(propId);
    PlayerData* player = DataManager::Player.get();
    // Must come after the lookups above, because it draws into the widgets they found.
    UpdatePropCount(player ? player->GetPropCount(propId) : 0);
    if (player) {
        std::weak_ptr<bool> living = alive;
        countChanged = SyncBase::DlgtPropertyChanged([this, living](const Value&, const Value& now) {
            if (!living.lock()) return;
            // Takes the new count from the notification when it holds an int32, and otherwise asks
            // the player for it.
            const int32_t* count = std::get_if<int32_t>(&now);
            const PlayerData* p = DataManager::Player.get();
            UpdatePropCount(count ? *count : p ? p->GetPropCount(propId) : 0);
        });
        // The delegate is kept in a member because the destructor has to hand the same one back to
        // unregister it.
        player->RegisterPropCountChanged(propId, countChanged);
    }
}

UiPropItem::~UiPropItem() {
    if (PlayerData* player = DataManager::Player.get(); player && countChanged) player->UnRegisterPropCountChanged(propId, countChanged);
    if (engine::Button* button = btn.Get(); button && clickListener >= 0) button->onClick.RemoveListener(clickListener);
}

// --- A use -----------------------------------------------------------------------------------------------

void UiPropItem::OnPressed() {
    // A press made with a second finger on the screen is not a use.
    if (engine::EventSystem::Current().TouchCount() >= 2) return;
    UseProp(GetUnlimitedUse(), false);
}

void UiPropItem::UseProp(bool isFreeProp, bool isAdFlyIcon) {
    // The answer-list hint asks the board first: refused when no answer has a hidden letter left (a
    // toast says so) or while one is playing.
    if (propId == kAnswerListHint) {
        const GameSceneController* scene = GameSceneController::CurrentInstance();
        GameController* board = scene ? scene->GetGameController() : nullptr;
        // Returns before the particles start, so a refused hint gives no click effect.
        if (!board || !board->CanUseHint2()) return;
    }
    if (engine::ParticleSystem* particles = particleSystem.Get()) particles->Play();
    PlayerData* player = DataManager::Player.get();
    if (!player || !usePropAction) return;
    // Must be taken before the action runs, since a shuffle is judged by comparing the board
    // before and after.
    const std::vector<MapCellData> before = LevelCells();
    // Runs the use; a use that did nothing, or a shuffle that left every letter in place, ends here.
    auto used = [&] {
        if (!usePropAction()) return false;
        return propId != kShuffle || MapIsDifferent(before, LevelCells());
    };
    const ConsumeTypes types = TypesOf(propId);
    // Free uses come first, so they take nothing from the stock even when the player owns some.
    if (isFreeProp || propCount > 0) {
        if (!used()) return;
        // The stock falls only after the action has succeeded. The cached propCount is not changed
        // here; it moves only through UpdatePropCount.
        if (!isFreeProp) player->UseProp(propId, 1);
        PutPropConsume(!isFreeProp ? types.stock : isAdFlyIcon ? types.flyIcon : types.free);
        LogUseItem(false);
        return;
    }
    // Checked before the action, so a player who cannot pay gets no effect. At a price of 100, a
    // balance of 99 ends here and exactly 100 goes on.
    if (player->GetBalance() < PropPrice()) {
        OnShortOfCoins();
        return;
    }
    if (!used()) return;
    player->DebitBalance(PropPrice());
    if (propId == kBoardHint) wordreports::FirstReportPoint("gh_hint1_coin");
    if (propId == kShuffle) wordreports::FirstReportPoint("gh_shuffle_coin");
    PutPropConsume(types.coins);
    AnalyticsApi::Current().PutCoinConsumeNew(types.coins, PropPrice());
    LogUseItem(true);
    // Only uses bought with coins reach this line, so free uses and uses from the stock do not
    // advance the task, nor does a daily level.
    if (!CommonMethod::IsPlayDailyLevel()) EventDispatcher::TriggerEvent<EventKey::E_PropTaskProgress>(static_cast<int32_t>(propId), 1);
}

void UiPropItem::OnShortOfCoins() {
    const int address = propId == kAnswerListHint ? kBuyHint : propId == kShuffle ? kBuyShuffle : kBuySpyglass;
    // Set ahead of both ways out below, so the source is already in place when the debit opens the
    // shop.
    ShopApi::Current().SetPurchaseSource(address, kBuyFromPlayPage);
    wordreports::FirstReportPoint("gh_nocoin_first");
    const PlayerData* player = DataManager::Player.get();
    wordreports::LogFirstEvent("first_lackcoin", {{"userType", ShopApi::Current().UserTagName()},
                                                  {"normalLevel", std::to_string(player ? player->CurrentLevel : 0)}});
    if (AdvertsApi::Current().CanShowFreePropPanel(propId)) {
        PageManager::Instance()->OpenUI("UIAdFreeProp", cfg);
        return;
    }
    // Short of coins the debit opens the shop and counts the forced visit.
    if (PlayerData* p = DataManager::Player.get()) p->DebitBalance(PropPrice());
}

void UiPropItem::PutPropConsume(const std::string& type) const {
    if (CommonMethod::IsPlayNewMainLevelOrMasterLevel() || CommonMethod::IsPlayDailyLevel()) {
        // The item's price is sent for every kind of use, including free ones; the type tells them
        // apart.
        AnalyticsApi::Current().PutPropConsume(type, PropPrice());
    }
}

void UiPropItem::LogUseItem(bool isCostCoin) {
    // The amount is 0 for a free use or one from the stock.
    EventDispatcher::TriggerEvent<EventKey::E_UseProp>(static_cast<int32_t>(propId), static_cast<int32_t>(isCostCoin ? PropPrice() : 0));
}

bool UiPropItem::GetUnlimitedUse() const {
    const PlayerData* player = DataManager::Player.get();
    return player && unlimitedUseOfLevel == player->CurrentLevel;
}

// Cells are matched by column and row, not by position in the list, so the same grid in another
// order counts as unchanged. If one place held A and now holds B the answer is true; swapping two
// equal letters leaves it false.
bool UiPropItem::MapIsDifferent(const std::vector<MapCellData>& pOldCellsData, const std::vector<MapCellData>& pNewCellsData) {
    if (pOldCellsData.size() != pNewCellsData.size()) return true;
    for (const MapCellData& o : pOldCellsData) {
        for (const MapCellData& n : pNewCellsData) {
            if (o.column == n.column && o.row == n.row && o.letter != n.letter) return true;
        }
    }
    return false;
}

// --- The count -------------------------------------------------------------------------------------------

void UiPropItem::UpdatePropCount(int InCount) {
    propCount = InCount;
    RefreshCountObj();
}

void UiPropItem::RefreshCountObj() {
    // The item table is read again only when the databases change (the data manager reloads it then).
    cfg = DataManager::Instance()->GetItemConfigById(propId);
    const bool free = GetUnlimitedUse();
    // The free level wins over the stock. With 3 owned the button shows 3, on the free level it
    // shows the free label instead, and with 0 owned elsewhere it shows the price.
    const bool owned = propCount != 0 && !free;
    SetShown(countGameObj, owned);
    SetShown(coastGameObj, !owned);
    if (engine::Text* text = countText.Get(); text && owned) text->SetText(std::to_string(propCount));
    if (engine::Text* text = coastText.Get()) text->SetText(owned || free ? "" : std::to_string(PropPrice()));
    SetShown(coastGoldObj, !owned && !free);
    SetShown(freeObj, free);
}

void UiPropItem::RefreshCountWithAni(int sourceCount, int targetCount) {
    engine::Text* text = countText.Get();
    if (!text) {
        UpdatePropCount(targetCount);
        return;
    }
    // The count is forced visible for the run, even if the price was showing. UpdatePropCount at
    // the end picks the proper state again, for example the free label.
    SetShown(countGameObj, true);
    SetShown(coastGameObj, false);
    engine::Handle<engine::Text> shown(text);
    std::weak_ptr<bool> living = alive;
    // Ends an earlier run on the same text, so two runs do not write to it in turn.
    engine::Tweens::Kill(text);
    engine::Tweens::Float(static_cast<float>(sourceCount), static_cast<float>(targetCount), kCountRunTime,
                          [shown](float v) {
                              // Fractions are cut off, so 3.7 on the way from 2 to 5 shows as 3.
                              if (engine::Text* t = shown.Get()) t->SetText(std::to_string(static_cast<int>(std::trunc(v))));
                          })
        .SetTarget(text)
        .OnComplete([this, living, targetCount] {
            if (living.lock()) UpdatePropCount(targetCount);
        });
}

// --- The button ------------------------------------------------------------------------------------------

void UiPropItem::SetActive(bool InActive) {
    engine::GameObject* go = rectTrans.Get();
    if (!go) return;
    if (go->ActiveSelf() != InActive) go->SetActive(InActive);
    // Refreshed even if the button was already active, because the free label depends on the
    // player's current level, which may have moved on.
    if (InActive) RefreshCountObj();
}

bool UiPropItem::IsActive() const {
    const engine::GameObject* go = rectTrans.Get();
    return go && go->ActiveSelf();
}

void UiPropItem::PlayCollectAnimtion() {
    if (engine::Animator* a = propAnimtor.Get()) a->SetTrigger("Pressed");
}

}  // namespace lexora
