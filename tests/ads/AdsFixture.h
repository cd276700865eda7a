// The adverts on a fresh engine: the real advert configuration database, a fake shared configuration,
// the stand-in advert library with no time on screen, and a recording analytics side.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ads/ADManager.h"
#include "ads/AdEvents.h"
#include "analytics/AnalyticsApi.h"
#include "app/core/EventDispatcher.h"
#include "app/core/Registrations.h"
#include "app/helpers/ConstantData.h"
#include "data/archive/UPlayerPrefs.h"
#include "engine/Clock.h"
#include "platform/AdLibrary.h"
#include "shop/ShopService.h"
#include "support/HelpersFixture.h"
#include "tile/TileApi.h"

namespace lexora::testing {

class RecordingAnalytics : public AnalyticsApi::Absent {
public:
    explicit RecordingAnalytics(std::vector<std::string>* sequence) : sequence(sequence) {}
    std::string AttributionId() override { return attributionId; }
    void PutAdRow(const AdReportRow& row) override {
        rows.push_back(row);
        sequence->push_back("row:" + row.table);
    }
    bool IsInhour(int hours) override { return hoursSinceInstall < hours; }
    std::vector<std::pair<std::string, std::vector<EcpmEvent>>> EcpmEventGroups() override { return groups; }
    const EcpmEvent* FindEvent(const std::string& name) override {
        for (const auto& e : named)
            if (e.eventName == name) return &e;
        return nullptr;
    }
    void FirebaseEvent(const std::string& name, const std::string& json) override { sends.push_back("fb:" + name + json); }
    void AttributionEvent(const std::string& name, const std::map<std::string, std::string>& p) override {
        sends.push_back("af:" + name + ":" + p.at("af_revenue"));
    }
    void FacebookEvent(const std::string& name, double value) override { sends.push_back("fa:" + name); }
    void AttributionAdRevenue(const std::string& network, double revenue, const std::string&,
                              const std::map<std::string, std::string>&) override {
        revenues.push_back(revenue);
    }
    void LogCustomEventForNewUser(const std::string& name, const std::map<std::string, std::string>& firebase,
                                  const std::map<std::string, std::string>&) override {
        newUser.push_back(name + ":" + firebase.at("value") + ":" + firebase.at("adtype"));
    }

    std::vector<std::string>* sequence;
    std::string attributionId;
    std::vector<AdReportRow> rows;
    double hoursSinceInstall = 0;
    std::vector<std::pair<std::string, std::vector<EcpmEvent>>> groups;
    std::vector<EcpmEvent> named;
    std::vector<std::string> sends;
    std::vector<double> revenues;
    std::vector<std::string> newUser;
};

// The shop as the adverts see it here: its segment tag is the test's (unknown, 999, until it gives one).
struct TaggedShop : ShopService {
    const int* tagSource = nullptr;
    int GetUserTag() override { return tagSource ? *tagSource : 999; }
};

// The tile activity's level in play, as the test sets it.
struct TilePlaying : TileApi::Absent {
    int levelIndex = 0;
    std::function<void(AdAddress placement, int propId)> videoWatched;
    int PlayingLevelIndex() override { return levelIndex; }
    void VideoWatched(AdAddress placement, int propId) override {
        if (videoWatched) videoWatched(placement, propId);
    }
};

class AdsTest : public EngineTest {
protected:
    AdsTest() : db(std::make_shared<FakeConfigDatabase>()) {
        options_.assetsDir = LEXORA_BUILD_ASSETS;
        // Not the 1st of a month: the day test compares the day of the month only, and the zero time of a
        // trigger never shown falls on a 1st.
        options_.virtualUtc = engine::DateTime(2026, 3, 10, 12, 0, 0, 0, engine::DateTimeKind::Utc);
        Restart();
        StartData();
        platform::AdLibrary::SetDisplaySeconds(0);
        analytics = std::make_shared<RecordingAnalytics>(&sequence);
        AnalyticsApi::Install(analytics);
        shop = std::make_shared<TaggedShop>();
        ShopApi::Install(shop);
        tile = std::make_shared<TilePlaying>();
        TileApi::Install(tile);
        SetLevel(21);
        for (EventKey key : {EventKey::E_ADVideoStartPlay, EventKey::E_ADVideoGetReward, EventKey::E_AD_Video_Closed}) {
            EventDispatcher::AddEventListener(key, Callback<AdAddress>::Make([this, key](AdAddress a) {
                sequence.push_back(Name(key) + "(" + AdAddressName(a) + ")");
            }));
        }
        for (EventKey key : {EventKey::E_ADVideoStateChange, EventKey::E_ADInterStartShow}) {
            EventDispatcher::AddEventListener(key, Callback<>::Make([this, key] { sequence.push_back(Name(key)); }));
        }
    }
    // Fresh managers and bus over the data folder; the shared configuration is the fake one.
    void StartData() {
        Registrations::ResetPlayState();
        DataManager::Instance()->Init();
        ConfigDatabase::Install(db);
    }
    static std::string Name(EventKey key) {
        switch (key) {
            case EventKey::E_ADVideoStartPlay: return "E_ADVideoStartPlay";
            case EventKey::E_ADVideoGetReward: return "E_ADVideoGetReward";
            case EventKey::E_AD_Video_Closed: return "E_AD_Video_Closed";
            case EventKey::E_ADVideoStateChange: return "E_ADVideoStateChange";
            case EventKey::E_ADInterStartShow: return "E_ADInterStartShow";
            default: return "?";
        }
    }
    // The player's latest level number (the current level's shown number).
    void SetLevel(int number) {
        DataManager::Player->CurrentLevel = 40000 + number - 1;
        db->levelNumbers[40000 + number - 1] = number;
    }
    void SetConstant(int id, const std::string& value) {
        for (auto& row : db->constants)
            if (row.Id == id) row.Value = value;
        bool present = false;
        for (const auto& row : db->constants) present = present || row.Id == id;
        if (!present) db->constants.push_back({id, value});
        ConstantData::Instance()->RefreshConstantConfigs();
    }
    // The manager started with stored attribution data (initialised at once) and the session started.
    ADManager* StartAds() {
        UPlayerPrefs::SetString("AppsflyerCallBack", R"({"af_status":"Organic"})");
        ADManager* m = ADManager::Instance();
        m->Init();
        ADManager::Session()->Start();
        sequence.clear();
        return m;
    }
    void Advance(double seconds) {
        Eng().Virtual()->Advance(seconds);
        Frames(1);
    }

    std::shared_ptr<FakeConfigDatabase> db;
    std::vector<std::string> sequence;
    std::shared_ptr<RecordingAnalytics> analytics;
    std::shared_ptr<TaggedShop> shop;
    std::shared_ptr<TilePlaying> tile;
};

}  // namespace lexora::testing
