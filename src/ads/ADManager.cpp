#include "ads/ADManager.h"

#include <cmath>
#include <cstdio>

#include "ads/ADUtil.h"
#include "ads/AdEventsHost.h"
#include "ads/AdReports.h"
#include "analytics/AnalyticsApi.h"
#include "online/AccountApi.h"
#include "shop/ShopApi.h"
#include "app/core/EventDispatcher.h"
#include "app/core/Log.h"
#include "app/helpers/CommonMethod.h"
#include "app/startup/GApplication.h"
#include "data/archive/DataManager.h"
#include "data/archive/UPlayerPrefs.h"
#include "engine/Debug.h"
#include "engine/Time.h"
#include "app/core/IntertitialAdTriggerId.h"

namespace lexora {

namespace {

constexpr const char* kAttributionKey = "AppsflyerCallBack";
constexpr double kAttributionWaitSeconds = 10;
// The value the attribution service uses for our advert mediation.
constexpr const char* kMediationNetwork = "custom_mediation";

// The eCPM as invariant text, the given text when it is 0.
std::string EcpmText(double ecpm, const char* whenZero) {
    if (ecpm == 0) return whenZero;
    return AdReports::EcpmReal(ecpm);
}

std::string Decimal(double value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.15g", value);
    return buffer;
}

}  // namespace

std::string AdAddressName(AdAddress address) {
    static const char* const names[] = {
        "AdIcon",         "BuyHint",        "BuySpyglass",      "BuyShuffle",          "BuyCoin",         "LevelPass",
        "DailyDouble",    "Bee",            "BeeECPM",          "shuffleAD",           "hint1AD",         "hint2AD",
        "levelcomplete",  "endlessgift",    "beginbee",         "wheelprocess",        "doublewheel",     "solorewards",
        "doublebadge",    "TileBuyUndo",    "TileBuyMagnetite", "TileShuffle",         "TileFlipHint",    "TileTimeFreeze",
        "TileFlipShowBlock", "TileRestore", "TileMagnetNew",    "TileHintNew",         "FestivalTaskAd",  "Tile3dMagnet",
        "Tile3dRevert",   "Tile3dShuffle",  "Tile3dFrozen",     "BlockShuffle",        "BlockRotate",     "BlockBomb",
        "Jam3dShuffle",   "Jam3dRevert",    "Jam3dReplace",     "ShopFree",            "DailyAdFree",     "PebblixBuyUndo",
        "PebblixBuyMagnetite", "PebblixShuffle", "Pebblix",     "Jam",                 "MtLuckEvent",     "ScrewBuyExtraSlot",
        "ScrewBuyHammer", "ScrewBuyExtraBox"};
    int i = static_cast<int>(address);
    return i >= 0 && i < static_cast<int>(std::size(names)) ? names[i] : std::to_string(i);
}

ADManager::~ADManager() { Subscribe(false); }

void ADManager::Dispose() {
    Subscribe(false);
    Singleton<ADManager>::Dispose();
}

void ADManager::Init() {
    if (!session_ || !session_->isInitialized) session_ = std::make_unique<ADSession>();
    mShopVideoADLogic.Init();
    mLevelFinishVideoLogic.Init();
    mInterADLogic.Init();
    mBannerADLogic.Init();
    mFlyIconADLogic.Init();
    mFreePropADLogic.Init();
    mTVVideoADLogic.Init();
    mBeeADLogic.Init();
    mInterADLogicNew.Init();
    Subscribe(true);
    AdEventsHost::Instance();
    RefreshADConfigs();
    GApplication::Instance()->StartRoutine(StartUp());
}

void ADManager::Subscribe(bool on) {
    if (on == listening_) return;
    listening_ = on;
    if (!refreshListener_) {
        refreshListener_ = Callback<>(this, [this] { RefreshADConfigs(); });
        hideListener_ = Callback<>(this, [this] { HideBanner(); });
        finishListener_ = Callback<IntertitialAdTriggerId>(
            this, [this](IntertitialAdTriggerId t) { OnInterFinishShow(static_cast<int>(t)); });
    }
    if (on) {
        EventDispatcher::AddEventListener(EventKey::E_PlayerTagChange, refreshListener_);
        EventDispatcher::AddEventListener(EventKey::E_ADConfigChange, refreshListener_);
        EventDispatcher::AddEventListener(EventKey::E_FIREBASE_SYNC_SUCCESS, refreshListener_);
        EventDispatcher::AddEventListener(EventKey::E_RemoveAD, hideListener_);
        EventDispatcher::AddEventListener(EventKey::E_ADInterFinishShow, finishListener_);
    } else {
        EventDispatcher::RemoveEventListener(EventKey::E_PlayerTagChange, refreshListener_);
        EventDispatcher::RemoveEventListener(EventKey::E_ADConfigChange, refreshListener_);
        EventDispatcher::RemoveEventListener(EventKey::E_FIREBASE_SYNC_SUCCESS, refreshListener_);
        EventDispatcher::RemoveEventListener(EventKey::E_RemoveAD, hideListener_);
        EventDispatcher::RemoveEventListener(EventKey::E_ADInterFinishShow, finishListener_);
    }
    if (on) {
        AdEvents::OnVideoAdRewardedEvent.Add({this, &ADManager::OnVideoAdRewarded});
        AdEvents::OnAdClosedEvent.Add({this, &ADManager::OnVideoAdClosed});
        AdEvents::OnInterstitialAdClosedEvent.Add({this, &ADManager::OnInterstitialAdClosed});
        AdEvents::OnInterstitialAdShownEvent.Add({this, &ADManager::OnInterstitialAdShown});
        AdEvents::OnAdDisplayFailedEvent.Add({this, &ADManager::OnAdShowFailed});
        AdEvents::OnTapjoyViewOpenEvent.Add({this, &ADManager::OnTapjoyViewOpen});
        AdEvents::OnTapjoyEarnedTapjoyCurrencyEvent.Add({this, &ADManager::OnTapjoyEarnedTapjoyCurrency});
        AdEvents::OnAdLoadedEvent.Add({this, &ADManager::OnAdLoadedEvent});
        AdEvents::OnDidPayRevenueForAdEvent.Add({this, &ADManager::OnDidPayRevenueForAdEvent});
    } else {
        AdEvents::OnVideoAdRewardedEvent.Remove({this, &ADManager::OnVideoAdRewarded});
        AdEvents::OnAdClosedEvent.Remove({this, &ADManager::OnVideoAdClosed});
        AdEvents::OnInterstitialAdClosedEvent.Remove({this, &ADManager::OnInterstitialAdClosed});
        AdEvents::OnInterstitialAdShownEvent.Remove({this, &ADManager::OnInterstitialAdShown});
        AdEvents::OnAdDisplayFailedEvent.Remove({this, &ADManager::OnAdShowFailed});
        AdEvents::OnTapjoyViewOpenEvent.Remove({this, &ADManager::OnTapjoyViewOpen});
        AdEvents::OnTapjoyEarnedTapjoyCurrencyEvent.Remove({this, &ADManager::OnTapjoyEarnedTapjoyCurrency});
        AdEvents::OnAdLoadedEvent.Remove({this, &ADManager::OnAdLoadedEvent});
        AdEvents::OnDidPayRevenueForAdEvent.Remove({this, &ADManager::OnDidPayRevenueForAdEvent});
    }
}

engine::Routine ADManager::StartUp() {
    // The routine runs on the application object; the manager may be disposed meanwhile.
    ADManager* self = this;
    std::string stored = UPlayerPrefs::GetString(kAttributionKey, "");
    if (stored.empty()) {
        attributionCame_ = false;
        Callback<std::string> listener(this, &ADManager::OnAfCallBack);
        EventDispatcher::AddEventListener(EventKey::E_AfCallBack, listener);
        double waited = 0;
        while (true) {
            co_await engine::NextFrame();
            if (CurrentInstance() != self) co_return;
            waited += engine::Time::DeltaTime();
            if (attributionCame_ || waited >= kAttributionWaitSeconds) break;
        }
        EventDispatcher::RemoveEventListener(EventKey::E_AfCallBack, listener);
    }
    std::vector<std::pair<std::string, std::string>> map = {
        {"facebook_id", DataManager::Instance()->GetString("FbId", "")},
        {"firebase_id", AccountApi::Current().CloudUserId()},
        {"stage", std::to_string(DataManager::Player ? DataManager::Player->CurrentLevel : 0)},
        {"af_id", AnalyticsApi::Current().AttributionId()},
    };
    ADUtil::InitAdlib(map, UPlayerPrefs::GetString(kAttributionKey, ""));
    mInitialized = true;
}

void ADManager::RefreshADConfigs() {
    const int tag = ShopApi::Current().GetUserTag();
    engine::Debug::Log("<color> tPlayerTag </color>" + std::to_string(tag));
    SQLite3Operate* db = DataManager::Instance()->ADSQLite3Operate.get();
    std::shared_ptr<ADConfig> row;
    if (db) {
        if (CommonMethod::IsNewADConfigPlayer()) {
            engine::Debug::Log("Loaded the new adconfig configuration");
            row = db->SelectTbyId<ADConfig>(Value(tag), ADConfig::kNewInstallSuffix);
        } else {
            row = db->SelectTbyId<ADConfig>(Value(tag));
        }
    }
    // Without a row the rules keep what they had.
    if (!row) return;
    ADConfigRow = row;
    shopVideoType_ = row->ShopAdType;
    mShopVideoADLogic.RefreshConfig(*row, shopVideoType_);
    mLevelFinishVideoLogic.RefreshConfig(*row);
    mInterADLogic.RefreshConfig(*row);
    mBannerADLogic.RefreshConfig(*row);
    mFlyIconADLogic.RefreshConfig(*row);
    mFreePropADLogic.RefreshConfig(*row);
    mTVVideoADLogic.RefreshConfig(*row);
    mBeeADLogic.RefreshConfig(*row, tag);
    mPersonalChestADLogic.RefreshConfig(*row);
    mOfferWallLogic.RefreshConfig(*row);
    if (session_) session_->RefreshAdConfig(row);
    mInterADLogicNew.RefreshConfig(*row);
    if (!CanShowBanner()) HideBanner();
    EventDispatcher::TriggerEvent<EventKey::E_ADVideoStateChange>();
}

// --- Rewarded videos ----------------------------------------------------------------------------------

bool ADManager::IsRewardedVideoReady() { return mInitialized && ADUtil::IsRewardVideoReady(); }

bool ADManager::CanShowShopVideo() { return mInitialized && mShopVideoADLogic.CanShowShopVideo() && IsRewardedVideoReady(); }

bool ADManager::CanShowTVIcon() { return mInitialized && mTVVideoADLogic.CanShowTVIcon(); }

std::optional<PropLocalData> ADManager::GetVideoTVReward() {
    if (!mInitialized) return std::nullopt;
    return mTVVideoADLogic.GetReward();
}

void ADManager::ShowRewardVideo(AdAddress placement) {
    ADShowReason = placement;
    if (!IsRewardedVideoReady()) return;
    EventDispatcher::TriggerEvent<EventKey::E_ADVideoStartPlay>(placement);
    videoOpen_ = true;
    videoRewarded_ = false;
    ADUtil::ShowRewardVideo();
}

void ADManager::OnVideoAdRewarded(const std::string& platform, const std::string& id, const std::string& videoId) {
    if (!videoOpen_ || videoRewarded_) {
        Log::Error("Advert reward without an open rewarded video, ignored");
        return;
    }
    videoRewarded_ = true;
    ShownAdECPM = VideoECPM();
    EcpmFrom = "video";
    EventDispatcher::TriggerEvent<EventKey::E_ADVideoGetReward>(ADShowReason);
    EventDispatcher::TriggerEvent<EventKey::E_ADVideoStateChange>();
    AnalyticsApi::Current().FinishedWatchRewardVideo();
    AdReports::PutAd_video_complete(AdAddressName(ADShowReason), platform, id, ShownAdECPM, EcpmText(ShownAdECPM, "3.3"),
                                    videoId, 0);
    SendEcpmEvents();
}

void ADManager::OnVideoAdClosed(const std::string&, const std::string&, const std::string&) {
    if (!videoOpen_) return;
    videoOpen_ = false;
    EventDispatcher::TriggerEvent<EventKey::E_AD_Video_Closed>(ADShowReason);
}

// --- Interstitials ------------------------------------------------------------------------------------

bool ADManager::IsInterstitialReady() { return mInitialized && ADUtil::IsInterstitialReady(); }

bool ADManager::CanShowInter(int trigger) {
    return mInitialized && !CommonMethod::HaveRemoveAdsProp() && mInterADLogic.CanShowInter(trigger) && IsInterstitialReady();
}

bool ADManager::CanShowInterNew(int trigger) {
    return mInitialized && !CommonMethod::HaveRemoveAdsProp() && mInterADLogicNew.CanShowInter(trigger) && IsInterstitialReady();
}

bool ADManager::CanShowTileGameInter() { return mInitialized && !CommonMethod::HaveRemoveAdsProp() && IsInterstitialReady(); }

bool ADManager::TryShowInterstitial(int trigger) {
    ADSession* session = session_.get();
    if (!session || !session->isStarted || session->isPlayingInterstitialAd) return false;
    if (!session->CanTriggerInter(trigger, IsUseNewInterConfig())) return false;
    const bool newRules = trigger == AdTrigger::LevelPass_New || trigger == AdTrigger::EnterLevel_New;
    if (newRules ? !CanShowInterNew(trigger) : !CanShowInter(trigger)) return false;
    session->isPlayingInterstitialAd = true;
    session->InterShowAddress = trigger;
    EventDispatcher::TriggerEvent<EventKey::E_ADInterStartShow>();
    AnalyticsApi::Current().LogOnce("gh_first_interstitial");
    ADUtil::ShowInterstitial();
    return true;
}

void ADManager::OnInterstitialAdClosed(const std::string&, const std::string& platform, const std::string& id,
                                       const std::string& videoId) {
    ADSession* session = session_.get();
    if (!session || !session->isPlayingInterstitialAd) return;
    const int trigger = session->InterShowAddress;
    ShownAdECPM = InterECPM();
    EcpmFrom = "interstitial";
    EventDispatcher::TriggerEvent<EventKey::E_ADInterFinishShow>(static_cast<IntertitialAdTriggerId>(trigger));
    AdReports::PutAd_interstitial_complete(ShowInterAddressName(trigger), ShowInterReasonName(InterShowReason()), platform, id,
                                           ShownAdECPM, EcpmText(ShownAdECPM, "3.5"), videoId);
    SendEcpmEvents();
    AnalyticsApi::Current().FinishedWatchInterVideo();
    session->InterFinishShow();
}

void ADManager::OnInterFinishShow(int trigger) {
    mInterADLogic.RecordShowData(trigger);
    mInterADLogicNew.RecordShowData(trigger);
}

void ADManager::OnAdShowFailed(const std::string& adType, const AdError& error, const std::string& platform,
                               const AdEvents::Param& param) {
    const std::string code = std::to_string(error.getErrorCode());
    if (adType == AdEvents::Param_AdTypeInterstitial) {
        ADSession* session = session_.get();
        const int trigger = session ? session->InterShowAddress : 0;
        AdReports::PutAd_inter_fail(ShowInterAddressName(trigger), platform, param.id, param.videoId, code,
                                    ShowInterReasonName(InterShowReason()));
        // A failed interstitial never closes: without this no later interstitial could show.
        if (session) session->isPlayingInterstitialAd = false;
        return;
    }
    AdReports::PutAd_video_fail(AdAddressName(ADShowReason), platform, param.id, param.videoId, code);
    videoOpen_ = false;
}

void ADManager::OnTapjoyEarnedTapjoyCurrency(const std::string& text) {
    // The offer wall never opens on this platform, so no currency message is one the game asked for.
    Log::Error("Offer-wall currency without an open offer wall, ignored: " + text);
}

// --- Banner -------------------------------------------------------------------------------------------

bool ADManager::CanShowBanner() { return !CommonMethod::HaveRemoveAdsProp() && mBannerADLogic.CanShowBanner(); }

void ADManager::SetBannerActive(bool active, const std::string&) {
    if (active && CanShowBanner()) {
        ADUtil::ShowBanner();
    } else {
        ADUtil::HideBanner();
    }
}

// --- eCPM and revenue ---------------------------------------------------------------------------------

double ADManager::InterECPM() const { return ADUtil::FetchInterAdEcpmDouble(); }
double ADManager::VideoECPM() const { return ADUtil::FetchVideoAdEcpmDouble(); }
double ADManager::BannerEcpm() const { return ADUtil::FetchBannerAdEcpmDouble(); }

void ADManager::SendEcpmEvents() {
    if (UPlayerPrefs::HasKey("EcpmLoopSum")) {
        UPlayerPrefs::SetDouble("DoubleEcpmLoopSum", UPlayerPrefs::GetInt("EcpmLoopSum", 0));
        UPlayerPrefs::DeleteKey("EcpmLoopSum");
    }
    if (ShownAdECPM >= 1000) return;
    AnalyticsApi& analytics = AnalyticsApi::Current();
    for (const auto& [key, events] : analytics.EcpmEventGroups()) {
        for (const EcpmEvent& e : events) {
            if (!analytics.IsInhour(e.limitTime)) continue;
            if (e.targetValue <= 0) {
                Log::Error("eCPM event without a target: " + e.eventName);
                continue;
            }
            const double target = e.targetValue;
            const double sum = UPlayerPrefs::GetDouble(key, 0) + ShownAdECPM;
            const double n = std::floor(sum / target);
            if (n >= 1 && n <= 999) {
                const double value = target / 1000;
                for (int i = 0; i < static_cast<int>(n); ++i) {
                    // A one-shot event is tested once: the flag is cleared at every test.
                    if (!e.loopTrack) {
                        const std::string flag = "ecpm" + e.eventName;
                        const bool may = UPlayerPrefs::GetBool(flag, true);
                        UPlayerPrefs::SetBool(flag, false);
                        if (!may) break;
                    }
                    if (e.platforms & 1)
                        analytics.FirebaseEvent(e.eventName, "{\"value\":" + Decimal(value) + ",\"currency\":\"USD\"}");
                    if (e.platforms & 4)
                        analytics.AttributionEvent(e.eventName, {{"af_revenue", Decimal(value)}, {"af_currency", "USD"}});
                    if (e.platforms & 2) analytics.FacebookEvent(e.eventName, value);
                }
            }
            // The remainder carries over whether or not anything was sent.
            UPlayerPrefs::SetDouble(key, std::fmod(sum, target));
        }
    }
}

void ADManager::OnDidPayRevenueForAdEvent(const std::string& adType, const std::string& revenue, const std::string& platform,
                                          const std::string& id, const std::string& videoId, const std::string& country) {
    ecpmLogParam = {country, id, adType, platform, revenue};
    const std::string text = CommonMethod::ReplaceAll(revenue, ",", ".");
    double value = 0;
    size_t used = 0;
    try {
        value = std::stod(text, &used);
    } catch (...) {
        return;
    }
    if (used != text.size() || !(value > 0) || value > 1) return;
    AnalyticsApi& analytics = AnalyticsApi::Current();
    if (analytics.IsInhour(216)) {
        analytics.AttributionAdRevenue(platform, value, "USD",
                                       {{"mediation_network", kMediationNetwork}, {"country", country}, {"ad_unit", id},
                                        {"ad_type", adType}, {"placement", platform}, {"ecpm_payload", "encrypt"}});
    }
    if (const EcpmEvent* adview = analytics.FindEvent("ads_adview_7d"); adview && analytics.IsInhour(adview->limitTime)) {
        analytics.LogCustomEventForNewUser(adview->eventName, {{"value", revenue}, {"currency", "USD"}, {"adtype", EcpmFrom}},
                                           {{"af_revenue", revenue}, {"af_currency", "USD"}, {"af_adType", EcpmFrom}});
    }
    if (adType == AdEvents::Param_AdTypeBanner) {
        ShownAdECPM = BannerEcpm();
        EcpmFrom = "banner";
        SendEcpmEvents();
    }
    (void)videoId;
}

}  // namespace lexora
