/*
 * Runs the reward page from opening to claim. Opening takes the parameter into mParam, lays out
 * its items and, when the page has to pay them itself, writes a recovery record before anything is
 * granted. The claim button, the automatic claim and the doubled reward all lead to Claim, which
 * starts ClaimRoutine if BeginClaim agrees. That routine plays the effects, grants the items and
 * clears the record together, unlocks themes and closes the page. A refused grant leaves the
 * record in place.
 */
#include "word/ui/UiGameReward.h"

#include <optional>

#include <nlohmann/json.hpp>

#include "app/audio/AudioManager.h"
#include "app/core/Log.h"
#include "app/helpers/CommonMethod.h"
#include "app/helpers/ConstantData.h"
#include "app/helpers/LocalLanguage.h"
#include "app/items/ItemGrantException.h"
#include "app/items/ItemIds.h"
#include "app/items/RewardRecovery.h"
#include "data/archive/DataManager.h"
#include "data/sqlite/SQLite3Operate.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "app/helpers/ThemeCatalog.h"
#include "ui/framework/pages/InputLockManager.h"
#include "ui/framework/pages/PageManager.h"
#include "ui/framework/widgets/EffectLoader.h"
#include "ads/AdvertsApi.h"
#include "shop/ShopApi.h"
#include "word/ui/UIProp.h"

namespace lexora {

namespace {

constexpr int kTileScene = 4;
// Value of the configured constant at which a tower reward is granted floor by floor instead of in
// one call.
constexpr int kTowerFloorsOneByOne = 2;

// Falls back to the item's own object when it has no effect root, so the result is usable as a
// parent. The view must not be null.
engine::GameObject* EffectRootOf(UIProp* view) {
    engine::GameObject* root = view->gameObject()->FindChild("EffectRoot");
    return root ? root : view->gameObject();
}

void SetBanner(bool shown, const char* note) {
    AdvertsApi::Current().SetBannerActive(shown, note);
}

}  // namespace

// --- Opening ------------------------------------------------------------------------------------------

void UiGameReward::OnBeginOpen(bool pIsBack) {
    if (engine::Button* claim = claimButton.Get()) {
        claim->SetInteractable(true);
        // Opening the page again would otherwise stack listeners, and one click would call the
        // handler several times.
        claim->onClick.RemoveAllListeners();
        engine::Handle<UiGameReward> self(this);
        claim->onClick.AddListener(this, [self] {
            if (UiGameReward* page = self.Get()) page->OnClickClaimButton();
        });
    }
    if (engine::Text* label = claimButtonText.Get()) label->SetText(LocalLanguage::Instance()->Item(kClaimLabel));
    // Everything below dereferences mParam, so without a parameter the opening stops here.
    if (!TakeParam()) return;
    GameRewardParam& param = *mParam;
    // A page whose whole content is a single theme claims by itself. Two themes, or a theme beside
    // an item or badge, leave the flag as the caller set it.
    if (param.rewards.empty() && param.badgeInfos.empty() && param.themeRewards.size() == 1) param.autoClaim = true;
    AudioManager::Instance()->PlaySound(param.openSound, 1, false);
    rewards.clear();
    FilterCardPacks(param.ForceGetCard);
    if (title) title->SetText(param.title);
    if (tips) tips->SetText(param.tips);
    LayoutItems();
    if (param.needAddProp) {
        // Entries with the same id are summed: counts of 2 and 3 for one item are recorded as 5.
        for (const PropLocalData& item : param.rewards) rewards[item.Id] += item.Count;
        // A filled owedRecord means the reward already has a record, so no second one is written;
        // the claim forgets that one instead.
        if (param.owedRecord.empty()) WriteRecoveryRecord(rewards, param.propFrom, param.gainId);
    }
    // A fixed row shows the items right under the title; a scrolling list puts the claim button there.
    engine::GameObject* moved = ShownCount() < kScrollFrom ? ScrollView() : (claimButton ? claimButton->gameObject() : nullptr);
    if (engine::GameObject* parent = moved ? moved->Parent() : nullptr) {
        moved->SetSiblingIndex(1);
        if (auto* rect = parent->GetComponent<engine::RectTransform>()) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
    }
    FillItems();
    ShowButtons(!param.autoClaim);
    // The buttons were hidden just above, so this routine makes the claim in place of a click.
    if (param.autoClaim) StartRoutine(AutoClaim());
}

// The banner goes on once the page is fully open and off again as soon as closing begins.
void UiGameReward::OnOpened(bool pIsBack) {
    PageBase::OnOpened(pIsBack);
    SetBanner(true, "UiGameReward.OnOpened");
}

void UiGameReward::OnBeginClose() {
    PageBase::OnBeginClose();
    SetBanner(false, "UiGameReward.OnBeginClose");
}

engine::Routine UiGameReward::AutoClaim() {
    co_await engine::WaitSeconds(kAutoClaimDelay);
    Claim();
}

// --- The recovery record ------------------------------------------------------------------------------

void UiGameReward::WriteRecoveryRecord(const std::map<int, int>& items, PropFrom from, int gainId) {
    RewardRecovery::Write(items, from, gainId);
}

void UiGameReward::ClearRecoveryRecord() { RewardRecovery::Clear(); }

// --- Claiming -----------------------------------------------------------------------------------------

void UiGameReward::OnClickClaimButton() {
    // Further clicks are shut out while the claim runs; OnBeginOpen enables the button again.
    if (engine::Button* claim = claimButton.Get()) claim->SetInteractable(false);
    Claim();
}

void UiGameReward::Claim() {
    if (!BeginClaim()) return;
    if (ShopApi::Current().Scene() == kTileScene) AudioManager::Instance()->PlaySound(AudioName::Tile_Prop_Gain, 1, false);
    StartRoutine(ClaimRoutine());
}

// Returns false when the grant is refused with an ItemGrantException, which tells ClaimRoutine to
// keep the recovery record. Other exceptions pass through to the caller.
bool UiGameReward::GrantItems() {
    const GameRewardParam& p = *mParam;
    try {
        const bool byFloor = p.propFrom == PropFrom::TowerTop && p.propDic &&
                             ConstantData::Instance()->GetConstantDataInt(ConstantID::E_TileGameSuccessContinue) == kTowerFloorsOneByOne;
        if (byFloor) {
            // Each floor gets its own grant and source name, such as TowerTop_3 for floor 3.
            for (const auto& [floor, items] : *p.propDic) {
                CommonMethod::AddItems(items, p.propFrom, true, false, true, "TowerTop_" + std::to_string(floor), p.sceneName, true,
                                       p.gainId, p.ForceGetCard);
            }
        } else {
            CommonMethod::AddItems(p.rewards, p.propFrom, true, false, true, p.customSource, p.sceneName, true, p.gainId, p.ForceGetCard);
        }
    } catch (const ItemGrantException& e) {
        Log::Error(std::string("UiGameReward: the reward was refused and stays recorded: ") + e.what());
        return false;
    }
    return true;
}

engine::Routine UiGameReward::ClaimRoutine() {
    // Own reference to the parameter, so it stays alive across the wait even if the page lets go
    // of it.
    std::shared_ptr<GameRewardParam> param = mParam;
    // Optional, so that the lock can be dropped before the page closes rather than when the
    // routine ends.
    std::optional<InputLockGuard> shadow;
    shadow.emplace();
    // Views and rewards are paired by index, and the shorter list sets the limit.
    const size_t items = std::min(param->rewards.size(), mUIPropItems.size());
    for (size_t i = 0; i < items; ++i) {
        UIProp* view = mUIPropItems[i].Get();
        if (!view) continue;
        const PropLocalData& item = param->rewards[i];
        if (item.Id == kCoinItemId) {
            EffectLoader::LoadEffect(EffectLoader::EffectType::ClaimGold, view->gameObject());
            engine::GameObject* from = view->propIconRoot ? view->propIconRoot.Get() : view->gameObject();
            PageManager::Instance()->FlyGold(from->Position(), item.Count, param->propFrom, false, true);
        } else {
            EffectLoader::LoadEffect(EffectLoader::EffectType::ClaimProp, EffectRootOf(view));
        }
    }
    // The page either pays the items itself or, if the caller does, reports through SettleCallBack
    // whether the doubling video was watched.
    if (param->needAddProp) {
        // The grant and the clearing of its record are one archive transaction: a kill in between
        // leaves both undone, and the next start pays the record once.
        SQLite3Batch batch(DataManager::Instance()->LocalSQLite3Operate.get());
        // The record is cleared only after a successful grant; after a refusal it remains to be
        // paid later.
        if (GrantItems()) {
            if (param->owedRecord.empty()) {
                ClearRecoveryRecord();
            } else {
                RewardRecovery::Forget(param->owedRecord);
            }
        }
    } else if (param->SettleCallBack) {
        param->SettleCallBack(mDoubleRewardVideoWatched);
    }
    // Badges are separate from the item rewards and are granted here whatever needAddProp says,
    // unless medalsGranted shows that this was done before.
    if (!param->badgeInfos.empty() && !param->medalsGranted) {
        CommonMethod::AddItems(MedalItems(), param->propFrom, true, true, true, "", "", true, param->gainId, param->ForceGetCard);
    }
    // Views after the item rewards may hold themes: with 2 rewards and 4 views, indices 2 and 3
    // are checked. Hidden views and those without theme data are skipped.
    for (size_t i = param->rewards.size(); i < mUIPropItems.size(); ++i) {
        UIProp* view = mUIPropItems[i].Get();
        if (!view || !view->IsShow() || !view->themeInfo()) continue;
        EffectLoader::LoadEffect(EffectLoader::EffectType::ClaimTheme, EffectRootOf(view));
        ThemeCatalog::Current().UnlockTheme(view->themeInfo()->themeID, true);
    }
    // Leaves the effects time to play while input is still locked; the lock is then released ahead
    // of closing.
    co_await engine::WaitSeconds(kClaimWait);
    shadow.reset();
    CloseAfterClaim(param->ForceGetCard);
}

// --- Doubling -----------------------------------------------------------------------------------------

AdAddress UiGameReward::VideoPlacement() const { return mParam ? mParam->address : AdAddress::DailyDouble; }

// After a claim a doubled amount could no longer reach the grant, so no video is requested.
void UiGameReward::OnClickDoubleButton() {
    if (!mParam || mClaimed) return;
    RequestVideo(mParam->address);
}

engine::Routine UiGameReward::DoubleReward(int factor) {
    if (!mParam) {
        Close();
        co_return;
    }
    // Has to come before Claim, because the grant reads the amounts from the parameter at that
    // moment.
    MultiplyItems(factor);
    co_await engine::WaitSeconds(kDoubleWait);
    Claim();
}

}  // namespace lexora
