// The adverts' answers to the other folders (AdvertsApi), from the advert manager, its session and its
// placements' rules. A test that changes one answer derives from it.
#pragma once

#include "ads/AdvertsApi.h"

namespace lexora {

// Carries no fields, so all state stays in the advert manager and its session, and every instance
// gives the same answers. Since each method is virtual, a derived class can replace one answer and
// inherit the others unchanged.
class AdvertsService : public AdvertsApi {
public:
    void StartSession() override;
    void SetFirstEnterTime() override;
    // Has no effect while there is no advert session, as with StartSession and QuitLevel.
    void LevelEntered() override;
    void QuitLevel() override;
    void SetBeeCount(int bees) override;
    bool CanShowBanner() override;
    void SetBannerActive(bool active, const std::string& info) override;
    void RemoveBanner() override;
    bool TryShowInterstitial(int trigger) override;
    bool UseNewInterConfig() override;
    bool CanShowTileGameInter() override;
    bool IsRewardedVideoReady() override;
    void ShowRewardVideo(AdAddress placement) override;
    std::vector<int> PersonalChestCanDoubleRewardData() override;
    bool AchievementRewardsDouble() override;
    void AdClicked(AdAddress placement) override;
    // AdClicked reports through this method, so an override here also sees the action "click".
    void AdAction(const std::string& placement, const std::string& action) override;
    void RefreshTVIcon(engine::GameObject* icon) override;
    bool CanShowFreePropPanel(int propId) override;
    bool CanShowLevelFinishVideo() override;
    int LevelFinishVideoGoldCount() override;
    void CountLevelFinishVideoButton() override;
    int ShopVideoType() override;
    bool CanShowShopVideo() override;
    bool CanShowCloseShopRewardVideo() override;
    int VideoShopUnlockLevel() override;
    int VideoShopGoldCount() override;
    int VideosToday() override;
    int InterstitialsToday() override;
    int NewInterstitialsToday() override;
    int RewardVideoPlacement() override;
    std::string InterstitialReason() override;
    // Empty until the manager holds a configuration row; callers must test it before reading the
    // settings.
    std::optional<WheelAdSettings> WheelAdRow() override;
};

}  // namespace lexora
