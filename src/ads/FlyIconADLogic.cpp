/*
 * Watches play events for a moment to offer a prop, and shows the icon on the play page. Init
 * restores the day's counts and registers the listeners, which call TryShowFlyIcon; that checks
 * the limits and hands over to Show, which counts the appearance and creates or reuses the icon. A
 * click opens the panel with the prop and the reason, and the reward event later counts the
 * watched video. Appearances and watched videos have separate limits.
 */
#include "ads/FlyIconADLogic.h"

#include "ads/ADManager.h"
#include "ads/AdDayTests.h"
#include "ads/AdPlacement.h"
#include "ads/VideoRuleSupport.h"
#include "app/core/EventDispatcher.h"
#include "app/core/ReportSink.h"
#include "app/helpers/CommonMethod.h"
#include "app/resources/ResourcesManager.h"
#include "data/archive/DataManager.h"
#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/ui/Selectable.h"
#include "ui/framework/pages/PageBase.h"
#include "ui/framework/pages/PageManager.h"
#include "ui/framework/widgets/UGUIUtility.h"
#include "app/core/FinishLevelParam.h"
#include "word/WordGameApi.h"

namespace lexora {

namespace {

constexpr const char* kPlayPage = "UIGameMenu";
constexpr const char* kButtonPath = "WatchButton_Pos/WatchButton_A";


}  // namespace

void FlyIconADLogic::Init() {
    mLastAppearTime = videorules::StoredTime(kLastAppearKey);
    // Only at start-up: the day's counts are not reset while the game runs.
    if (addaytests::KeepStartupCounts(mLastAppearTime, engine::Clock::LocalNow())) {
        mAppearedTimesToday = videorules::StoredInt(kAppearedKey, 0);
        mPlayedTimesToday = videorules::StoredInt(kPlayedKey, 0);
    } else {
        mAppearedTimesToday = 0;
        mPlayedTimesToday = 0;
    }
    // The counts above are reloaded on each call, but the listeners are added once; twice would
    // count a reward double.
    if (listening_) return;
    listening_ = true;
    EventDispatcher::AddEventListener(EventKey::E_ADVideoGetReward, Callback<AdAddress>(this, [this](AdAddress a) { OnReward(a); }));
    EventDispatcher::AddEventListener(EventKey::E_UseProp, Callback<int32_t, int32_t>(this, [this](int32_t prop, int32_t coins) {
                                          // Either a prop that cost coins or any use of the
                                          // offered prop is a reason to try; -1 stands for no
                                          // eCPM.
                                          if (coins > 0 || prop == propID) TryShowFlyIcon(-1);
                                      }));
    EventDispatcher::AddEventListener(EventKey::E_SwipeWrongWord, Callback<int32_t>(this, [this](int32_t wrong) {
                                          if (wrong >= conditionSwipeWrongCount) TryShowFlyIcon(-1);
                                      }));
    // The one attempt that passes the video's real eCPM, so in practice a high eCPM shows the icon
    // at the start of a level.
    EventDispatcher::AddEventListener(EventKey::E_LevelStartAnimFinish,
                                      Callback<>(this, [this] { TryShowFlyIcon(ADManager::Instance()->VideoECPM()); }));
    // The icon must not stay over the page once the level is finished.
    EventDispatcher::AddEventListener(EventKey::FinishLevel,
                                      Callback<FinishLevelParam>(this, [this](const FinishLevelParam&) { HideFlyIcon(); }));
}

void FlyIconADLogic::RefreshConfig(const ADConfig& row) {
    propID = row.FlyIconConditionPropID;
    conditionPropCount = row.FlyIconConditionPropCount;
    conditionGoldCount = row.FlyIconConditionGoldCount;
    conditionSwipeWrongCount = row.FlyIconConditionSwipeWrongCount;
    ECPM = row.FlyIconECPM;
    appearMaxTimes = row.FlyIconAppearTimes;
    playMaxTimes = row.FlyIconPlayCount;
}

bool FlyIconADLogic::TryShowFlyIcon(double pECPM) {
    // ">" on purpose: a count equal to its limit still lets one more through.
    if (!CommonMethod::IsPropUnlocked(propID) || mAppearedTimesToday > appearMaxTimes || mPlayedTimesToday > playMaxTimes) {
        return false;
    }
    const int playLevel = DataManager::Player ? DataManager::Player->PlayLevel : 0;
    // A new level clears the once-per-level mark. On the same level the mark blocks further tries,
    // but a try that failed leaves it unset, so a later event can still succeed.
    if (playLevel != mCurrentPlayLevel) {
        mCurrentPlayLevel = playLevel;
        mCurrentLevelAppeared = false;
    } else if (mCurrentLevelAppeared) {
        return false;
    }
    ADManager* adverts = ADManager::Instance();
    // A well-paid video needs no sign that the player is stuck. With the default limit of 60, an
    // eCPM of 75 passes, while -1 falls through to the conditions below.
    if (pECPM >= ECPM && adverts->IsRewardedVideoReady()) return Show(true);
    const PlayerData* player = DataManager::Player.get();
    WordGameApi& word = WordGameApi::Current();
    // All conditions must hold together. With the defaults the player has none of the prop, at
    // most 100 coins and at least 3 wrong swipes in a row on an existing board.
    if (player && player->GetPropCount(propID) <= conditionPropCount && player->GetBalance() <= conditionGoldCount && word.HasBoard() &&
        word.ContinueWrongTimes() >= conditionSwipeWrongCount && adverts->IsRewardedVideoReady()) {
        return Show(false);
    }
    return false;
}

bool FlyIconADLogic::Show(bool byEcpm) {
    PageBase* page = PageManager::Instance()->GetCurrentFullPage();
    // Tested before anything is counted, so an attempt while another page is in front uses up
    // neither the level nor the daily limit.
    if (!page || page->PageName() != kPlayPage) return false;
    mShowByECPM = byEcpm;
    mCurrentLevelAppeared = true;
    ++mAppearedTimesToday;
    // Stored at once, so that the count survives if the game is closed while the icon is showing.
    videorules::StoreInt(kAppearedKey, mAppearedTimesToday);
    // The icon is reused while the handle holds it, and the click listener is added just on
    // creation; adding it on each show would open several panels per click.
    if (!mFlyIcon) {
        mFlyIcon = ResourcesManager::Instance()->Instantiate(FLY_ICON_PATH, page->gameObject(), true);
        if (auto* button = mFlyIcon ? UGUIUtility::FindComponent<engine::Button>(mFlyIcon.Get(), kButtonPath) : nullptr) {
            button->onClick.AddListener([this, life = LifetimeState()] {
                // The button can outlive this object, so the shared lifetime state is asked before
                // the object is touched.
                if (life->alive) OnClickFlyIcon();
            });
        }
    }
    ReportSink::Current().PutPageshow(1, "Bee", "", "");
    if (!mFlyIcon) return true;
    mFlyIcon->SetActive(true);
    // The timer captures the handle and not this object, and tests it when the time is up, as the
    // icon may be gone by then.
    engine::Handle<engine::GameObject> icon = mFlyIcon;
    CommonMethod::DoAfterTime(kShowSeconds, [icon] {
        if (icon) icon->SetActive(false);
    });
    return true;
}

void FlyIconADLogic::OnClickFlyIcon() {
    HideFlyIcon();
    PageManager::Instance()->OpenUI("UIAdFlyIconPanel", AdFlyIconParam(propID, mShowByECPM));
    ReportSink::Current().PutPageshow(2, "Bee", "", "");
}

void FlyIconADLogic::HideFlyIcon() {
    if (mFlyIcon) mFlyIcon->SetActive(false);
}

void FlyIconADLogic::OnReward(AdAddress placement) {
    // The icon's video has two placements, one for each reason to show it; both count against the
    // same daily limit.
    if (placement != adplacement::Bee && placement != adplacement::BeeECPM) return;
    ++mPlayedTimesToday;
    videorules::StoreInt(kPlayedKey, mPlayedTimesToday);
    // Appearances alone never move this time.
    mLastAppearTime = engine::Clock::LocalNow();
    videorules::StoreTime(kLastAppearKey, mLastAppearTime);
}

}  // namespace lexora
