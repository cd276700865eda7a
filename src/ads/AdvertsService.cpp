/*
 * Forwards each call of the adverts interface to the object that owns the answer. Starting a
 * session and entering or leaving a level go to the ADSession, which may be absent; the rules,
 * counts and banner calls go to the ADManager, and reports go to AdReports. The configuration row
 * is read from the manager on each call, so a refreshed row takes effect with the next question.
 * Nothing is cached here.
 */
#include "ads/AdvertsService.h"

#include "ads/ADManager.h"
#include "ads/AdPlacementsRegistration.h"
#include "ads/AdReports.h"
#include "ads/InterADLogic.h"

namespace lexora {

namespace {

// The result is dereferenced without a test throughout this file, so Instance() has to return an
// object whenever a service method runs.
ADManager* Manager() { return ADManager::Instance(); }

}  // namespace

void AdvertsService::StartSession() {
    // Without a session the call does nothing. With one, Start() runs before the session receives
    // the manager's current configuration row.
    if (ADSession* session = ADManager::Session()) {
        session->Start();
        session->RefreshAdConfig(Manager()->ADConfigRow);
    }
}

void AdvertsService::SetFirstEnterTime() { Manager()->SetFirstEnterTime(); }

void AdvertsService::LevelEntered() {
    if (ADSession* session = ADManager::Session()) session->EnterLevel();
}

void AdvertsService::QuitLevel() {
    if (ADSession* session = ADManager::Session()) session->QuitLevel();
}

void AdvertsService::SetBeeCount(int bees) { Manager()->BeeCount = bees; }

bool AdvertsService::CanShowBanner() { return Manager()->CanShowBanner(); }

void AdvertsService::SetBannerActive(bool active, const std::string& info) { Manager()->SetBannerActive(active, info); }

void AdvertsService::RemoveBanner() { Manager()->RemoveBanner(); }

bool AdvertsService::TryShowInterstitial(int trigger) { return Manager()->TryShowInterstitial(trigger); }

bool AdvertsService::UseNewInterConfig() { return Manager()->IsUseNewInterConfig(); }

bool AdvertsService::CanShowTileGameInter() { return Manager()->CanShowTileGameInter(); }

bool AdvertsService::IsRewardedVideoReady() { return Manager()->IsRewardedVideoReady(); }

void AdvertsService::ShowRewardVideo(AdAddress placement) { Manager()->ShowRewardVideo(placement); }

std::vector<int> AdvertsService::PersonalChestCanDoubleRewardData() { return Manager()->GetPersonalChestCanDoubleRewardData(); }
bool AdvertsService::AchievementRewardsDouble() {
    const std::shared_ptr<ADConfig>& row = Manager()->ADConfigRow;
    // No row yet means no doubling, and of the column's values just 1 turns it on.
    return row && row->DoubleRewards == 1;
}

// Goes through the virtual AdAction, so a derived class that overrides AdAction receives clicks
// too.
void AdvertsService::AdClicked(AdAddress placement) { AdAction(AdAddressName(placement), "click"); }

void AdvertsService::AdAction(const std::string& placement, const std::string& action) {
    // The three remaining report fields are sent empty.
    AdReports::PutAd_action(placement, action, "", "", "");
}

// The qualification is needed: an unqualified RefreshTVIcon would find this member first and call
// itself without end.
void AdvertsService::RefreshTVIcon(engine::GameObject* icon) { lexora::RefreshTVIcon(icon); }

bool AdvertsService::CanShowFreePropPanel(int propId) { return Manager()->CanShowFreePropPanel(propId); }

bool AdvertsService::CanShowLevelFinishVideo() { return Manager()->CanShowLevelFinishVideo(); }

int AdvertsService::LevelFinishVideoGoldCount() { return Manager()->LevelFinishVideoGoldCount(); }

void AdvertsService::CountLevelFinishVideoButton() { Manager()->ShowLevelFinishVideoButton(); }

int AdvertsService::ShopVideoType() { return Manager()->ShopVideoType(); }

bool AdvertsService::CanShowShopVideo() { return Manager()->CanShowShopVideo(); }

bool AdvertsService::CanShowCloseShopRewardVideo() { return Manager()->CanShowCloseShopRewardVideo(); }

int AdvertsService::VideoShopUnlockLevel() { return Manager()->VideoShopUnlockLevel(); }

int AdvertsService::VideoShopGoldCount() { return Manager()->VideoShopGoldCount(); }

// The report rows' counts (0 before the manager is initialised).
int AdvertsService::VideosToday() { return Manager()->VideoWatchedToday(); }

int AdvertsService::InterstitialsToday() { return Manager()->InterShowedToday(); }

int AdvertsService::NewInterstitialsToday() { return Manager()->InterNewShowedToday(); }

// The enum value is handed out as a plain number, so renumbering the enum changes what callers
// receive.
int AdvertsService::RewardVideoPlacement() { return static_cast<int>(Manager()->ADShowReason); }

std::string AdvertsService::InterstitialReason() { return ShowInterReasonName(Manager()->InterShowReason()); }

std::optional<AdvertsApi::WheelAdSettings> AdvertsService::WheelAdRow() {
    // The shared pointer is copied so that the row stays alive while its four fields are read,
    // even if the manager replaces its own pointer.
    std::shared_ptr<ADConfig> row = Manager()->ADConfigRow;
    // An empty result means that no configuration is loaded, which differs from a row whose
    // settings are all 0.
    if (!row) return std::nullopt;
    return WheelAdSettings{row->FreePool, row->CoinPool, row->SuperPool, row->Skip};
}

}  // namespace lexora
