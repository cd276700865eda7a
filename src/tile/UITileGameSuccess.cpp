/*
 * Decides whether play goes straight on after a won or given-up level, and runs the page of a win
 * from grant to exit. OnBeginOpen turns the page parameter into the filtered list rewards_, has
 * ShowCells lay it out, and grants it unless the page returns from history. A tap then runs
 * ClaimRoutine, TryToClose and CloseAction in that order, with a card draw in between when packs
 * are shown. The steps share rewards_, the cells paired with it by index, and continueDirectly_,
 * which is settled at opening.
 */
#include "tile/UITileGameSuccess.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "ads/AdvertsApi.h"
#include "analytics/AnalyticsApi.h"
#include "app/audio/AudioManager.h"
#include "app/core/Log.h"
#include "app/helpers/CommonMethod.h"
#include "app/helpers/ConstantData.h"
#include "app/helpers/LocalLanguage.h"
#include "app/items/ItemIds.h"
#include "data/archive/DataManager.h"
#include "data/sqlite/SQLite3Operate.h"
#include "engine/Debug.h"
#include "engine/Object.h"
#include "engine/assets/Template.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "events/cards/CardCollectionApi.h"
#include "events/portrait/PortraitApi.h"
#include "tile/TileGameManager.h"
#include "tile/TilePropManager.h"
#include "tile/guide/UITileGameGuide.h"
#include "ui/framework/pages/InputLockManager.h"
#include "ui/framework/pages/PageManager.h"
#include "ui/framework/widgets/EffectLoader.h"
#include "ui/framework/widgets/RewardItem.h"

namespace lexora {

namespace {

constexpr int kAcorn = 19030;
constexpr int kAcornBig = 19031;

bool IsAcorn(int id) { return id == kAcorn || id == kAcornBig; }
bool IsCardPack(int id) { return CommonMethod::GetItemType(id) == ItemType::CollectionEvent_CardPack; }

// The rewards of the parameter: the engines' record, or an engine's {"level", "firstClear"} (the level's
// first-clear rewards, none on a replay); none without a parameter.
std::optional<std::vector<PropLocalData>> ReadRewards(const PageParam& param) {
    if (const auto* record = param.As<UITileGameSuccessParam>()) {
        std::vector<PropLocalData> rewards;
        for (const auto& [id, count] : record->rewards) rewards.emplace_back(id, count);
        return rewards;
    }
    if (const auto* j = param.As<nlohmann::json>(); j && j->is_object()) {
        // A mini-game's page names its rewards as [id, count] pairs, or asks for the level's own.
        if (const auto it = j->find("rewards"); it != j->end() && it->is_array()) {
            std::vector<PropLocalData> rewards;
            for (const auto& pair : *it) {
                // Entries of another shape are skipped without failing the rest: [[19030, 2],
                // ["x", 1], [5]] yields the single reward 19030 with count 2.
                if (pair.is_array() && pair.size() == 2 && pair[0].is_number_integer() && pair[1].is_number_integer()) {
                    rewards.emplace_back(pair[0].get<int>(), pair[1].get<int>());
                }
            }
            return rewards;
        }
        // A replay gives an empty list rather than no value, but OnBeginOpen handles both alike.
        if (!j->value("firstClear", false)) return std::vector<PropLocalData>{};
        return TileGameRuleBase::GetLevelTotalReward(j->value("level", 0)).value_or(std::vector<PropLocalData>{});
    }
    return std::nullopt;
}

}  // namespace

// --- The result flow --------------------------------------------------------------------------------

bool TileResultFlow::SuccessContinues(int constant26, bool allLevelFinished, bool canContinue) {
    // The two flags are never combined: with constant26 at 2 and all levels finished the answer is
    // false, even if canContinue is true.
    if (constant26 == 2) return !allLevelFinished;
    if (constant26 == 1) return canContinue;
    return false;
}

// Keeps the rule free of managers, so that FailureContinuesNow only has to collect the inputs.
// With constant27 at 2, one heart is enough to go on and canContinue is ignored; with 1, the
// hearts are ignored.
bool TileResultFlow::FailureContinues(int constant27, int hearts, bool canContinue) {
    if (constant27 == 2) return hearts > 0;
    if (constant27 == 1) return canContinue;
    return false;
}

bool TileResultFlow::SuccessContinuesNow() {
    TileGameManager* hub = TileGameManager::CurrentInstance();
    // Both hub questions below need an initialized activity, so without one the answer is a plain
    // no.
    if (!hub || !hub->IsActivityInitialize()) return false;
    const int constant = ConstantData::Instance()->GetConstantDataInt(ConstantID::E_TileGameSuccessContinue);
    // Only the value 1 asks the continue check.
    return SuccessContinues(constant, hub->AllLevelFinished(), constant == 1 && hub->CheckCanContinue());
}

bool TileResultFlow::FailureContinuesNow() {
    TileGameManager* hub = TileGameManager::CurrentInstance();
    if (!hub || !hub->IsActivityInitialize()) return false;
    const int constant = ConstantData::Instance()->GetConstantDataInt(ConstantID::E_TileGameFailureContinue);
    return FailureContinues(constant, TilePropManager::Instance()->GetPropCount(TilePropManager::kHeart),
                            constant == 1 && hub->CheckCanContinue());
}

// --- UITileGameSuccess ------------------------------------------------------------------------------

std::vector<PropLocalData> UITileGameSuccess::FilterRewards(const std::vector<PropLocalData>& rewards, bool acornCaseComplete,
                                                            bool cardsCollecting) {
    // The order of the kept rewards is preserved, and both tests apply independently. Given 19030
    // x2, a card pack x1 and coins x50, a complete acorn case with no card collection running
    // leaves just the coins.
    std::vector<PropLocalData> shown;
    for (const PropLocalData& r : rewards) {
        if (acornCaseComplete && IsAcorn(r.Id)) continue;
        if (!cardsCollecting && IsCardPack(r.Id)) continue;
        shown.push_back(r);
    }
    return shown;
}

int UITileGameSuccess::AcornCount(const std::vector<PropLocalData>& rewards) {
    int n = 0;
    // Both acorn ids weigh the same per unit: 19030 x2 and 19031 x1 make 3.
    for (const PropLocalData& r : rewards) n += IsAcorn(r.Id) ? r.Count : 0;
    return n;
}

void UITileGameSuccess::OnAwake() {
    PageBase::OnAwake();
    if (engine::Button* b = claimButton.Get()) b->onClick.AddListener(this, [this] { OnClickClaimButton(); });
    // The template is only a source for copies; ShowCells activates the copies it needs.
    if (RewardItem* cell = rewardTemplate.Get()) cell->gameObject()->SetActive(false);
}

void UITileGameSuccess::OnBeginOpen(bool pIsBack) {
    PageBase::OnBeginOpen(pIsBack);
    LocalLanguage* texts = LocalLanguage::Instance();
    if (engine::Text* t = title.Get()) t->gameObject()->SetActive(true);
    // A tap disables the button, and TryToClose hides the list and the button for a card draw, so
    // an opening has to restore them.
    if (engine::ScrollRect* s = scrollRect.Get()) s->gameObject()->SetActive(true);
    if (engine::Button* b = claimButton.Get()) {
        b->gameObject()->SetActive(true);
        b->SetInteractable(true);
    }
    acornCount = 0;
    const std::optional<std::vector<PropLocalData>> given = ReadRewards(pageParam);
    // A missing parameter and an empty list both end here, before the grant, the reset of
    // PlayingChessboardID and the guide. Old cells are hidden because rewards_ no longer matches
    // them.
    if (!given || given->empty()) {
        rewards_.clear();
        if (engine::GameObject* d = describe.Get()) d->SetActive(true);
        if (engine::Text* t = claimButtonText.Get()) t->SetText(texts->Item(95143));
        for (auto& cell : mUIPropItems) {
            if (RewardItem* c = cell.Get()) c->gameObject()->SetActive(false);
        }
        Log::Error("UiGameReward : Param wrong!");
        return;
    }
    if (engine::GameObject* d = describe.Get()) d->SetActive(false);
    // Asked once and kept, so that the button's text, the coin flight and the exit in CloseAction
    // follow the same answer even if the hub's state changes while the page is up.
    continueDirectly_ = TileResultFlow::SuccessContinuesNow();
    if (engine::Text* t = claimButtonText.Get()) t->SetText(texts->Item(continueDirectly_ ? 95143 : 95006));
    PortraitApi& portrait = PortraitApi::Current();
    CardCollectionApi& cards = CardCollectionApi::Current();
    // Filtering comes before the grant, so a dropped reward is neither shown nor added to the
    // player's items. The test looks at the whole given list; the filtered one may well be empty,
    // and the page then opens with no cells.
    rewards_ = FilterRewards(*given, portrait.MiniGameIsOpen() && portrait.MiniGameCaseComplete(), cards.IsOpening());
    ShowCells();

    TileGameManager* hub = TileGameManager::CurrentInstance();
    if (!pIsBack) {
        // Granted once, when the won level's page opens; a history re-opening shows them only.
        const int eventId = hub ? hub->EventId() : -1;
        const int level = hub ? hub->PlayingLevelIndex() : 0;
        const std::string source = CommonMethod::GetText("Tile-{0}-{1}", eventId, level);
        gainId_ = 0;  // the card collection names its own packs
        AnalyticsApi& analytics = AnalyticsApi::Current();
        DataManager* data = DataManager::CurrentInstance();
        // One archive write for the whole grant and the clearing of the win's record of it: a kill
        // grants all or nothing, and what the record still owes is paid when the week opens again.
        SQLite3Batch batch(data ? data->LocalSQLite3Operate.get() : nullptr);
        // The batch lives until the end of this block. The clearing and the loop must both stay
        // inside it, or one could be stored without the other.
        TileGameManager::ClearOwedLevelRewards();
        for (const PropLocalData& r : rewards_) {
            // The items are added here and not on the tap, so leaving the page early costs the
            // player nothing. The coins are only shown flying later, by FlyGold in ClaimRoutine.
            CommonMethod::AddItem({.id = r.Id, .count = r.Count, .from = PropFrom::TileGameSuccess,
                                   .refreshGoldCount = false, .customFrom = source, .gainId = gainId_});
            analytics.PutTileGetReward("TileGameSuccess", "TileLevel", static_cast<int>(CommonMethod::GetItemType(r.Id)), r.Id,
                                       r.Count, 0);
        }
        engine::Debug::Log("UITileGameSuccess: " + std::to_string(rewards_.size()) + " rewards granted for level " +
                           std::to_string(level));
    }
    if (hub) hub->PlayingChessboardID = "";
    // The first won level says that every level pays.
    if (hub && hub->Guides().CanGuideLevelPass()) {
        // The flag is cleared before the guide is created, so the hint is not tried again even
        // when Create returns null.
        hub->Guides().Set(TileGuide::LevelPass, false);
        if (UITileGameGuide* guide = UITileGameGuide::Create("UITileGameGuideLevelPass", gameObject())) {
            guide->AddFullScreenGuideStep("There're <color=#dd30f7>JUICY REWARDS</color> after <color=#dd30f7>EACH level</color>!", {}, 0);
            guide->StartGuide();
        }
    }
}

// Reuses the cells of earlier openings: the list grows when needed and never shrinks. With five
// old cells and three rewards nothing is copied, all five are hidden, and the first three are
// filled and shown. Cell i therefore belongs to rewards_[i], which ClaimRoutine relies on.
void UITileGameSuccess::ShowCells() {
    const size_t n = rewards_.size();
    engine::ScrollRect* scroll = scrollRect.Get();
    engine::RectTransform* content = scroll ? scroll->content.Get() : nullptr;
    if (content) {
        // A lone reward is shown at full size, several at 0.8.
        const float s = n == 1 ? 1.0f : 0.8f;
        content->gameObject()->SetLocalScale({s, s, 1});
    }
    RewardItem* cellTemplate = rewardTemplate.Get();
    while (cellTemplate && mUIPropItems.size() < n) {
        engine::GameObject* copy = engine::Instantiate(cellTemplate->gameObject(), content ? content->gameObject() : gameObject());
        // An entry is added even when the copy failed, since the loop ends on the size of the
        // list. That is why the readers of mUIPropItems test for null.
        mUIPropItems.emplace_back(copy ? copy->GetComponent<RewardItem>() : nullptr);
    }
    for (auto& cell : mUIPropItems) {
        if (RewardItem* c = cell.Get()) c->gameObject()->SetActive(false);
    }
    if (scroll && content) {
        // Ten rewards or more scroll from the top: pivot at the upper edge, y at 0. Fewer are
        // fixed around the middle: in a view 600 high, nine rewards get a centred pivot and y
        // -300. The position is reset here, so an earlier scroll offset does not carry over.
        const bool scrolls = n >= 10;
        scroll->vertical = scrolls;
        content->SetPivot(scrolls ? engine::Vec2{0.5f, 1} : engine::Vec2{0.5f, 0.5f});
        // Without a viewport the scroll object's own rectangle gives the height.
        const engine::RectTransform* view = scroll->viewport.Get() ? scroll->viewport.Get() : engine::RectTransform::Of(scroll->gameObject());
        content->SetAnchoredPosition(scrolls ? engine::Vec2{0, 0} : engine::Vec2{0, view ? -view->Height() * 0.5f : 0});
    }
    // The second bound matters when no template is bound: no cells are made then, while rewards_
    // still has entries.
    for (size_t i = 0; i < n && i < mUIPropItems.size(); ++i) {
        RewardItem* cell = mUIPropItems[i].Get();
        if (!cell) continue;
        cell->gameObject()->SetActive(true);
        cell->SetData(rewards_[i]);
        cell->FitIconToHolder();
    }
}

void UITileGameSuccess::OnOpened(bool) {
    AudioManager::Instance()->PlaySound(AudioName::Tile_Level_Succeed);
    // OnBeginClose takes the banner down again, so the two calls have to stay paired.
    AdvertsApi::Current().SetBannerActive(true, "UITileGameSuccess.OnOpened");
}

void UITileGameSuccess::OnBeginClose() { AdvertsApi::Current().SetBannerActive(false, "UITileGameSuccess.OnBeginClose"); }

void UITileGameSuccess::OnClickClaimButton() {
    engine::Debug::Log("UITileGameSuccess OnClickClaimButton");
    engine::Button* button = claimButton.Get();
    // The disabled button doubles as the mark of a claim under way: a second tap ends here, and
    // the coins fly once per opening. Only OnBeginOpen enables it again.
    if (button && !button->interactable()) return;
    if (button) button->SetInteractable(false);
    StartRoutine(ClaimRoutine());
}

engine::Routine UITileGameSuccess::ClaimRoutine() {
    {
        // The count is given back when the routine ends, also when the page goes first.
        InputLockGuard lock;
        // Counted from the filtered list, so a complete acorn case gives 0. CloseAction hands the
        // number to the map page.
        acornCount = AcornCount(rewards_);
        for (size_t i = 0; i < rewards_.size() && i < mUIPropItems.size(); ++i) {
            RewardItem* cell = mUIPropItems[i].Get();
            // Only coin rewards fly; acorns, packs and other items have no flight here.
            if (!cell || rewards_[i].Id != kCoinItemId) continue;
            EffectLoader::LoadEffect(EffectLoader::EffectType::ClaimGold, cell->gameObject());
            engine::GameObject* from = cell->icon.Get() ? cell->icon.Get() : cell->gameObject();
            PageManager::Instance()->FlyGold(from->Position(), rewards_[i].Count, PropFrom::ExtraWord, false, !continueDirectly_);
        }
        // Holds the input lock for 0.6 seconds while the coins fly.
        co_await engine::WaitSeconds(kClaimSeconds);
    }
    // Stands outside the lock's block on purpose of order: input is free again before the card
    // draw or the next page begins.
    TryToClose();
}

void UITileGameSuccess::TryToClose() {
    CardCollectionApi& cards = CardCollectionApi::Current();
    std::vector<engine::GameObject*> packs;
    if (cards.IsOpening()) {
        for (size_t i = 0; i < mUIPropItems.size(); ++i) {
            RewardItem* cell = mUIPropItems[i].Get();
            // ShowCells fills from the front, so the first hidden cell ends the shown ones: with
            // three of five in use the loop stops at index 3.
            if (!cell || !cell->gameObject()->ActiveSelf()) break;
            if (IsCardPack(cell->PropData.Id)) packs.push_back(cell->gameObject());
        }
    }
    // With no pack to draw, or no collection running any more, the page leaves at once.
    if (packs.empty()) return CloseAction();
    if (engine::ScrollRect* s = scrollRect.Get()) s->gameObject()->SetActive(false);
    if (engine::Button* b = claimButton.Get()) {
        // With the listener gone and the button hidden, no second claim can start during the draw.
        b->onClick.RemoveAllListeners();
        b->gameObject()->SetActive(false);
    }
    // The draw may outlast the page. The handle then yields null and the callback does nothing,
    // where a captured this would dangle.
    engine::Handle<UITileGameSuccess> self(this);
    cards.DrawCards(packs, gainId_, [self] {
        if (UITileGameSuccess* page = self.Get()) page->CloseAction();
    });
}

void UITileGameSuccess::CloseAction() {
    TileGameManager* hub = TileGameManager::CurrentInstance();
    // The hub is looked up afresh, because the activity may have gone since the page opened; the
    // home screen is the way out then.
    if (!hub || !hub->IsActivityInitialize()) {
        PageManager::Instance()->BackToHomeUI();
        return;
    }
    if (continueDirectly_) {
        hub->EnterLevel();
    } else {
        // Only this branch passes the acorns on: 19030 x2 and 19031 x1 arrive as 3.
        hub->OpenGameStartPage(TileGameStartParams(OpenReason::LevelPass, -1, acornCount));
    }
}

}  // namespace lexora
