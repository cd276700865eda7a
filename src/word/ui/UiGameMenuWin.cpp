// The play page's win sequence, its reward claim and its idle interstitial.
#include <algorithm>

#include "app/core/Log.h"
#include "app/helpers/CommonMethod.h"
#include "app/items/ItemGrantTable.h"
#include "app/items/ItemIds.h"
#include "data/archive/DataManager.h"
#include "data/archive/PlayerData.h"
#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/anim/Animator.h"
#include "engine/assets/Template.h"
#include "engine/ui/Canvas.h"
#include "ui/framework/pages/PageManager.h"
#include "word/GameController.h"
#include "app/core/IntertitialAdTriggerId.h"
#include "word/LevelData.h"
#include "word/LevelManager.h"
#include "word/ui/GameSucceedParam.h"
#include "ads/AdvertsApi.h"
#include "online/AccountApi.h"
#include "word/ui/UIComboEffects.h"
#include "word/ui/UIGameRewardNew.h"
#include "word/ui/UIProp.h"
#include "word/ui/UiAnswerNew.h"
#include "word/ui/UiGameMenu.h"
#include "word/ui/UiGameReward.h"
#include "word/ui/UiGameSucceed.h"

namespace lexora {

namespace {

// Item id with special handling in a claim: part of its count can be turned into answers on the
// board, and the stock then gets only the rest.
constexpr int kBee = 10013;

}  // namespace

// --- Win sequence ----------------------------------------------------------------------------------

engine::Routine UiGameMenu::GameSucceed(bool pIsNewMainLevel) {
    // The routine suspends several times and the page can be destroyed meanwhile, so this handle
    // is tested after a wait before any member is touched again.
    engine::Handle<UiGameMenu> self(this);
    RefreshPropCountObj();
    PageManager* pages = PageManager::Instance();
    pages->SetSettingButtonActive(false);
    pages->SetMapButtonActive(false);
    pages->SetBackButtonActvie(false);
    if (GameController* board = gameController.Get()) board->SetBlackSpotPage(3);
    co_await WaitChampFlyAni();
    if (!self) co_return;

    if (engine::Animator* a = animator.Get()) a->SetBool("Success", true);
    if (engine::GameObject* root = uiSucceedRoot.Get()) root->SetActive(true);
    if (GameController* board = gameController.Get()) board->SetGameAnimSuccess(true);
    if (UiAnswerNew* list = uiAnswer.Get()) list->ShowAllAnswer(false);
    if (UiGameSucceed* view = uiGameSucceed.Get(); view && levelData) {
        view->Init(GameSucceedParam(levelData->LevelConfig, pIsNewMainLevel));
        view->setCollectItemWorldPos(mCollectItemTarget.Get());
    }

    {
        // The braces end this object's life as soon as the account check returns, before the page
        // is tested and the view opened.
        InputLockRelease released;
        co_await AccountApi::Current().CheckAuthOnFinishLevel();
    }
    if (!self) co_return;
    if (UIComboEffects* effects = comboEffects.Get()) effects->HideCurrentEffect(true);
    // Looked up afresh, because the view and the level data seen before the wait may be gone by
    // now.
    UiGameSucceed* view = uiGameSucceed.Get();
    if (!view || !levelData) {
        // Without the view nothing could start the next level: it follows by itself.
        Log::Error("UiGameMenu.GameSucceed: the level-complete view is missing; the next level starts");
        CommonMethod::DoAfterTime(kWithoutViewDelay, [] { LevelManager::Instance()->PlayCurrentLevel(false, false); }, this);
        co_return;
    }
    co_await view->Open();
}

// --- Reward claim ----------------------------------------------------------------------------------

void UiGameMenu::GetGameRewards(GameRewardParam pParam, std::function<void()> callBack, bool isFromPayCallback,
                                bool isNeedGameRewardNew) {
    // Must run before the AddItems calls below, which change the stock.
    GetOldPropCount();
    // The reward page grants items itself when this flag is set. The grant is made here, so
    // leaving it on would pay the same reward twice. pParam is a copy, so the caller's value stays
    // as it was.
    pParam.needAddProp = false;
    std::vector<PropLocalData> records;
    // A separate list, because the bee count is reduced below while pParam.rewards keeps the full
    // amounts.
    for (const PropLocalData& item : pParam.rewards) records.emplace_back(item.Id, item.Count);
    // Registered before the page opens, so that its closing cannot be missed. A purchase callback
    // opens no page here, but its claim also starts when one of the two reward pages closes.
    ListenForRewardPage(true);
    if (!isFromPayCallback) {
        PageManager::Instance()->OpenUI(isNeedGameRewardNew ? UIGameRewardNew::kPageName : UiGameReward::kPageName, pParam);
    }
    beeWordAnswer.clear();
    int bees = 0;  // the bee reward as it came, for its report
    GameController* board = gameController.Get();
    // Bees first go to answers, and the record keeps the remainder. With a count of 3 and two
    // answers returned, beeWordAnswer holds 2 entries and the record drops to 1. Without a board
    // no answers are taken and the count stays whole.
    for (PropLocalData& record : records) {
        if (record.Id != kBee) continue;
        bees = record.Count;
        beeWordAnswer = board ? board->GetBeeAnswers(record.Count) : std::vector<WordAnswer>();
        record.SetCount(record.Count - static_cast<int>(beeWordAnswer.size()));
        if (board) board->SaveCurrentMapData();
    }
    const PropFrom from = pParam.propFrom;
    const bool hasBees = std::any_of(pParam.rewards.begin(), pParam.rewards.end(), [](const PropLocalData& r) { return r.Id == kBee; });
    if (isFromPayCallback) {
        // The purchase granted the bees; those that went to answers are taken back from the stock.
        if (PlayerData* player = DataManager::Player.get(); player && !beeWordAnswer.empty()) {
            // If 5 bees were bought and 2 became answers, this adds -2, leaving 3 from the
            // purchase.
            player->AddProp(kBee, -static_cast<int>(beeWordAnswer.size()), static_cast<int>(from), true, false, false, true);
        }
    } else if (hasBees) {
        // Differs from the call without bees only in the third argument. The bee report is built
        // by hand right after it, because the record now holds the reduced count: with 3 won and 2
        // used, the stock gets 1 but the report says 3.
        CommonMethod::AddItems(records, from, false, false, false, "", "", true, 0, false);
        if (std::unique_ptr<RewardReport> report = ItemGrantTable::MakeReport(from, "", "")) {
            report->AddProp(kBee, bees);
            report->Put();
        }
    } else {
        CommonMethod::AddItems(records, from, true, false, false, "", "", true, 0, false);
    }
    // Kept for ClaimRewardDone, which runs once the reward page has closed. The move comes last
    // because the grants above still read the records.
    oldRewardData = std::move(records);
    getRewardsCallBack = std::move(callBack);
}

// Repeating the current state does nothing, so the callback is registered at most once. It is held
// in a member because unregistering needs the same object that was registered.
void UiGameMenu::ListenForRewardPage(bool listen) {
    if (listen == mListeningForRewardPage) return;
    mListeningForRewardPage = listen;
    if (listen) {
        engine::Handle<UiGameMenu> self(this);
        mRewardPageClosed = Callback<std::string, PageBase*>::Make([self](const std::string& name, PageBase* page) {
            if (UiGameMenu* menu = self.Get()) menu->OnUIClosed(name, page);
        });
        PageManager::RegisterUiClosedEvent(mRewardPageClosed);
    } else {
        PageManager::UnRegisterUiClosedEvent(mRewardPageClosed);
    }
}

// Receives the close of any page and reacts to the two reward pages alone.
void UiGameMenu::OnUIClosed(const std::string& pUIName, PageBase* pUIBase) {
    const bool reward = pUIName == UiGameReward::kPageName;
    const bool rewardNew = pUIName == UIGameRewardNew::kPageName;
    if (!reward && !rewardNew) return;
    // Runs on the page manager, so that a new level's reset does not cut the claim short.
    PageManager::Instance()->StartRoutine(ClaimRewardDone(engine::Handle<PageBase>(pUIBase)));
    if (rewardNew) SetMainUIButtons("");
}

// Copies the closing page's icons under this menu, so that they can fly after that page is gone.
// The result maps item id to icon and is empty when there is no page or no content. If two icons
// share an id, the one with the lower child index is kept, since the loop runs downwards and later
// entries overwrite.
std::map<int, engine::GameObject*> UiGameMenu::CloneRewards(PageBase* pUIBase) {
    std::map<int, engine::GameObject*> icons;
    engine::GameObject* content = pUIBase ? pUIBase->gameObject()->FindChild(RewardPageBase::kContentPath) : nullptr;
    if (!content) return icons;
    if (engine::GameObject* old = cloneContentRewards.Get()) engine::Destroy(old);
    engine::GameObject* copy = engine::Instantiate(content, gameObject());
    if (!copy) return icons;
    copy->SetPosition(content->Position());
    copy->SetRotation(content->Rotation());
    cloneContentRewards = copy;
    // The first child is the page's item template.
    for (size_t i = copy->ChildCount(); i-- > 1;) {
        // Counting down keeps the remaining indices valid when a child is destroyed. With 4
        // children the loop visits 3, 2 and 1.
        engine::GameObject* child = copy->GetChild(i);
        UIProp* view = child->GetComponent<UIProp>();
        if (!view) continue;
        // Coins get no flight from here; ClaimRewardDone drops their records as well.
        if (view->curPropId == kCoinItemId) {
            engine::Destroy(child);
            continue;
        }
        icons[view->curPropId] = child;
        if (auto* a = child->GetComponent<engine::Animator>()) a->SetEnabled(false);
        for (const char* part : {"Count", "effect_jinbi_baodian"}) {
            if (engine::GameObject* go = child->FindChild(part)) go->SetActive(false);
        }
        // Gives each returned icon a canvas group, without adding a second one.
        if (!child->GetComponent<engine::CanvasGroup>()) child->AddComponent<engine::CanvasGroup>();
        if (engine::GameObject* effects = child->FindChild("EffectRoot")) {
            for (size_t k = effects->ChildCount(); k-- > 0;) {
                engine::GameObject* effect = effects->GetChild(k);
                if (effect->Name().find("Effect_GetReward") == std::string::npos) engine::Destroy(effect);
            }
        }
    }
    return icons;
}

// Plays the claim after the reward page has closed: copies the icons, starts one flight per
// record, then waits as a watchdog. The copying comes before the first wait because the closing
// page may not outlive it.
engine::Routine UiGameMenu::ClaimRewardDone(engine::Handle<PageBase> pUIBase) {
    engine::Handle<UiGameMenu> self(this);
    std::map<int, engine::GameObject*> icons = CloneRewards(pUIBase.Get());
    // Raw pointers could dangle after the wait, for instance when another claim destroys the
    // cloned row, so the icons are held by handle.
    std::map<int, engine::Handle<engine::GameObject>> copies(icons.begin(), icons.end());
    co_await engine::WaitSeconds(kClaimCopyWait);
    UiGameMenu* page = self.Get();
    if (!page) co_return;
    // The claim ends when the number of landings equals the size of this list. Coins never land,
    // so a coin record left in would keep that number out of reach: coins plus two items must
    // count as 2.
    std::erase_if(page->oldRewardData, [](const PropLocalData& r) { return r.Id == kCoinItemId; });
    if (page->oldRewardData.empty()) {
        // Nothing flies; an earlier claim still flying is replaced by this one and ends with it.
        page->ListenForRewardPage(false);
        // Comes after the listener is removed, because the callback run in here may start a new
        // claim that listens again.
        page->FinishClaim();
        co_return;
    }
    // Besides holding the lock, its presence marks a claim as flying: landings are counted only
    // while it is set.
    page->mClaimLock.emplace();
    page->aniCompletedCount = 0;
    // FinishClaim raises the number too, so a different value later means that this claim has
    // ended or been replaced.
    const int serial = ++page->mClaimSerial;
    // A flight may land at once (and so end the claim, whose callback may start another): the records
    // are visited as they are now.
    const std::vector<PropLocalData> records = page->oldRewardData;
    const float n = static_cast<float>(records.size());
    for (size_t i = 0; i < records.size(); ++i) {
        if (!(page = self.Get()) || page->mClaimSerial != serial) break;
        const PropLocalData& record = records[i];
        // Centres the row on zero. With three records the offsets are minus one spacing, zero and
        // plus one spacing; a single record starts at zero.
        const engine::Vec3 start{kClaimRowSpacing * static_cast<float>(i) + kClaimRowSpacing / 2 - kClaimRowSpacing / 2 * n, 0, 0};
        auto copy = copies.find(record.Id);
        engine::GameObject* icon = copy == copies.end() ? nullptr : copy->second.Get();
        auto flight = page->rewardFlights.find(record.Id);
        // A record with a flight is not counted here; its landing has to be reported through
        // RewardMoveToTargetPositonEnd.
        if (flight != page->rewardFlights.end() && flight->second) {
            flight->second(record, icon, start);
            continue;
        }
        // Without a flight: bees still land on their answers, and the record has landed.
        if (record.Id == kBee && !page->beeWordAnswer.empty()) {
            page->UseFreeBeeProp(icon ? icon->Position() : page->gameObject()->Position(), static_cast<int>(page->beeWordAnswer.size()),
                                 page->beeWordAnswer);
        }
        page->RewardMoveToTargetPositonEnd();
    }
    if ((page = self.Get())) page->ListenForRewardPage(false);
    // The watchdog: flights that never report end the claim all the same.
    co_await engine::WaitSeconds(kClaimFlightLimit);
    page = self.Get();
    // A claim that ended normally has already moved the serial on. If this one ran as 7,
    // FinishClaim made it 8 and the watchdog leaves quietly.
    if (!page || page->mClaimSerial != serial || !page->mClaimLock) co_return;
    Log::Error("UiGameMenu.ClaimRewardDone: " + std::to_string(page->aniCompletedCount) + " of " +
               std::to_string(page->oldRewardData.size()) + " reward flights landed within " +
               std::to_string(static_cast<int>(kClaimFlightLimit)) + " s; the claim ends");
    page->FinishClaim();
}

// Counts one landing; with three records the third call ends the claim.
void UiGameMenu::RewardMoveToTargetPositonEnd() {
    if (!mClaimLock) return;  // no claim is flying
    ++aniCompletedCount;
    if (aniCompletedCount == static_cast<int>(oldRewardData.size())) FinishClaim();
}

// Shared end of a claim, whether by the last landing, the watchdog or an empty list. The callback
// is taken out first, so it runs at most once, and is called last, because it may start another
// claim whose lock and callback would otherwise be wiped here.
void UiGameMenu::FinishClaim() {
    ++mClaimSerial;
    std::function<void()> callBack = std::exchange(getRewardsCallBack, nullptr);
    if (engine::GameObject* clone = cloneContentRewards.Get()) engine::Destroy(clone);
    cloneContentRewards = nullptr;
    mClaimLock.reset();
    if (callBack) callBack();
}

// --- Idle interstitial -----------------------------------------------------------------------------

engine::Routine UiGameMenu::TryShowInterstitial() {
    engine::Handle<UiGameMenu> self(this);
    while (UiGameMenu* page = self.Get()) {
        // If the system clock was set back, the difference is negative; clamping it to zero keeps
        // the wait from exceeding the full limit.
        const double idle = std::max(0.0, (engine::Clock::UtcNow() - page->mLastOperationTime).TotalSeconds());
        // Sleeps just for the remainder instead of polling: after 20 idle seconds the wait is the
        // limit minus 20. An operation in the meantime simply gives the next pass a new remainder.
        double wait = kIdleInterstitialSeconds - idle;
        if (idle >= kIdleInterstitialSeconds) {
            if (AdvertsApi::Current().TryShowInterstitial(static_cast<int>(IntertitialAdTriggerId::LongTimeNoOperation))) {
                page->RefreshLastOperationTime();
            }
            // Applies whether or not an ad was shown. After a refusal the operation time is
            // unchanged, so the next attempt follows one full interval later unless the player
            // acts.
            wait = kIdleInterstitialSeconds;
        }
        // Idle time is measured on the real clock, so the wait has to be in real seconds as well.
        co_await engine::WaitRealSeconds(static_cast<float>(wait));
    }
}

// Stops the previous routine first, so that repeated starts do not leave two loops asking for ads.
void UiGameMenu::StartIdleInterstitial() {
    StopIdleInterstitial();
    // On the page manager: a level's reset stops the page's own routines, not this one.
    mIdleInterstitial = PageManager::Instance()->StartRoutine(TryShowInterstitial());
}

void UiGameMenu::StopIdleInterstitial() { mIdleInterstitial.Stop(); }

}  // namespace lexora
