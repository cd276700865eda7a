// The cloud sync manager over the in-memory cloud with a test module: the sign-in with the installation's
// secret, the first upload of a new cloud user, the decision table, the write queue (pace, state, data
// and version together, retries, dropped keys) and the owning-device watch.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

#include "analytics/BQAnalyReport.h"
#include "app/core/Registrations.h"
#include "app/core/EventDispatcher.h"
#include "data/archive/DataManager.h"
#include "data/archive/PlayerData.h"
#include "data/archive/UPlayerPrefs.h"
#include "events/festival/FestivalSync.h"
#include "meta/achievements/AchivimentSyncHelper.h"
#include "meta/daily/DailySyncHelper.h"
#include "meta/passes/minipass/MiniBPSyncHelper.h"
#include "meta/competition/TourSeasonSyncHelper.h"
#include "online/AccountApi.h"
#include "online/OnlineFixture.h"
#include "framework/sync/FirebaseSyncManager.h"
#include "framework/sync/SyncHelper.h"
#include "framework/sync/SyncModuleRegistry.h"
#include "platform/CloudAuth.h"
#include "platform/InstallationSecret.h"
#include "platform/NativeBridge.h"
#include "support/PageStubs.h"
#include "ui/framework/pages/PageManager.h"

namespace lexora::testing {
namespace {

using nlohmann::json;

struct MedalRecord : SyncDataBase {
    int Points = 0;
    std::string Name;
};
// A key missing from the JSON takes the member's default, but a value of the wrong type makes the
// conversion throw. The test that chooses the cloud gives Points a text to see how the helper
// copes with that.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(MedalRecord, Points, Name)

// The local archive of the test module.
MedalRecord gLocalMedals;

// Takes the place of the game's achievements module under the same key, so its data lies at
// "AchivimentData" in the cloud. LocalRecord supplies what an upload sends, and the other override
// copies a chosen cloud record into gLocalMedals, where the tests look for it.
class MedalSyncHelper : public SyncHelper<MedalRecord> {
public:
    MedalSyncHelper() : SyncHelper<MedalRecord>(FirebaseRemoteMoudleName::ACHIVIMENT_DATA) {}
    MedalRecord LocalRecord() override { return gLocalMedals; }
    void OnComfirmUseRemoteData() override {
        // Without a downloaded record there is nothing to apply, and the local one stays as it is.
        if (remoteData) gLocalMedals = *remoteData;
    }
};

// The record of the second module. No helper reads it from anywhere, so its upload is the default
// {"Count": 2}, which tells its write apart from that of the medals.
struct DailyRecord : SyncDataBase {
    int Count = 2;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(DailyRecord, Count)

int gSyncSuccess = 0;
// Counts the sync's success events. Rows that reuse the fixture set the counter back to 0
// themselves.
void OnSyncSuccess() { ++gSyncSuccess; }

// A user record the sync accepts as complete. A record with Level alone counts as incomplete and
// leads to a push of the local data, so rows about something else start from this one.
json CompleteUser(int level) {
    return {{"InstallDay", 1}, {"Level", level}, {"Daily", 0},  {"Coin", 10}, {"Hint", 1},
            {"Shuffle", 1},   {"Spyglass", 1},  {"Date", "x"}, {"UserType", {{"userType", 1001}}},
            {"DailyReward", {{"TotalSignCount", 1}}}};
}

// Takes the record by value, so the caller's one is untouched. It changes or adds a single field
// in a complete record, which makes that field the only reason for a refusal.
json With(json record, const char* key, const json& value) {
    record[key] = value;
    return record;
}

class CloudSyncTest : public OnlineTest {
protected:
    // The reply's token and the minted one must be the same text: the exchange hands out "tok",
    // and the auth object knows it as user u1. The installed auth is shared by the whole process,
    // so the destructor takes it out again for the next test.
    CloudSyncTest() : server(dir_.Str()), auth(std::make_shared<platform::MemoryCloudAuth>()) {
        platform::CloudAuth::Install(auth);
        server.SetReply("common-getToken", {200, R"({"code":0,"token":"tok"})"});
        auth->Mint("tok", platform::CloudUser{"u1", {}});
        // Only the test module: the game's own modules stay out of these tables.
        SyncModuleRegistry::Clear();
        SyncModuleRegistry::Register(FirebaseRemoteMoudleName::ACHIVIMENT_DATA, [] { return std::make_unique<MedalSyncHelper>(); });
        gLocalMedals = MedalRecord{{}, 5, "local"};
        gSyncSuccess = 0;
        EventDispatcher::AddEventListener(EventKey::E_FIREBASE_SYNC_SUCCESS, &OnSyncSuccess);
        // The id the manager writes as the owner of the cloud data. Tests put it under
        // PreCheck/Device to play the same device and some other text to play another one.
        device = platform::NativeBridge::GetUserId();
    }
    ~CloudSyncTest() override { platform::CloudAuth::Install(nullptr); }

    // Sets the level that the sync compares with the cloud's Level, and makes the player's record
    // first if the archive has not been loaded.
    void SetLocalLevel(int level) {
        if (!DataManager::Player) DataManager::Player = std::make_unique<PlayerData>();
        DataManager::Player->CurrentLevel = level;
    }
    // Runs the sign-in and the pre-check. The wait ends once the state is past PreCheck or a
    // second read was issued, the first being that of the pre-check record. Where the sign-in
    // fails or the pre-check is held, neither happens and the wait runs out by its own limit. The
    // five frames after it let queued completions run.
    FirebaseSyncManager& Start() {
        FirebaseSyncManager* sync = FirebaseSyncManager::Instance();
        sync->Init(nullptr);
        sync->StartUp();
        RunUntil([&] { return sync->state() > SyncState::PreCheck || cloud->Reads().size() > 1; });
        Frames(5);
        return *sync;
    }
    // Runs virtual time in frames of 1/60 s.
    void Seconds(float s) { Frames(static_cast<int>(s * 60 + 0.5f)); }
    // The writes that the upload queue sent: one PATCH each at the user's own path. Writes by
    // another method or to a deeper path are left out. The records are copied, so a list taken
    // earlier does not grow while more frames run.
    std::vector<platform::MemoryCloudDatabase::WriteRecord> QueueWrites() const {
        std::vector<platform::MemoryCloudDatabase::WriteRecord> out;
        for (auto& w : cloud->Writes()) {
            if (w.method == "PATCH" && w.path == user) out.push_back(w);
        }
        return out;
    }

    // Declared before the server because members are built in the order of declaration and the
    // server is given this folder's path.
    TempDir dir_;
    LoopbackGameServer server;
    std::shared_ptr<platform::MemoryCloudAuth> auth;
    std::string device;
    // Has to name the uid minted in the constructor; with another one the tests would watch a path
    // that nobody writes.
    const std::string user = "Product/Users/u1/Android";
};

TEST_F(CloudSyncTest, TheReportRowsCarryTheSignedInCloudUser) {
    // Before the sign-in the report's value is an empty text; afterwards it follows the manager's
    // user id.
    EXPECT_EQ(BQAnalyReport::VALUE_FIREBASE_ID(), "");
    FirebaseSyncManager& sync = Start();
    ASSERT_EQ(sync.FirebaseUserId(), "u1");
    EXPECT_EQ(BQAnalyReport::VALUE_FIREBASE_ID(), "u1");
}

TEST_F(CloudSyncTest, SignsInWithTheInstallationSecretAndHandsTheUserOn) {
    FirebaseSyncManager& sync = Start();
    auto exchanges = server.RequestsTo("common-getToken");
    ASSERT_EQ(exchanges.size(), 1u);
    // Called without a folder, Get must give the very secret the manager sent, so both read the
    // same installation. The body is searched for both fields because the exchange needs the
    // device and its secret together.
    const std::string secret = platform::InstallationSecret::Get();
    EXPECT_NE(exchanges[0].body.find("deviceId="), std::string::npos);
    EXPECT_NE(exchanges[0].body.find("installSecret=" + secret), std::string::npos);
    EXPECT_EQ(auth->Tokens(), std::vector<std::string>{"tok"});
    EXPECT_EQ(sync.userBasePath(), user);
    EXPECT_EQ(sync.FirebaseUserId(), "u1");
    ASSERT_TRUE(AccountApi::Installed());
    EXPECT_EQ(AccountApi::Current().CloudUserId(), "u1");
    // The game id's registration repeats with the cloud user id.
    ASSERT_TRUE(RunUntil([&] {
        // Goes through all the registrations received, because one sent before the sign-in carries
        // no cloud user id and may stand first.
        for (auto& r : server.RequestsTo("reg-getGameIdAndroid")) {
            if (r.body.find("firebaseId=u1") != std::string::npos) return true;
        }
        return false;
    }));
}

TEST_F(CloudSyncTest, FailedExchangeOrSignInLeavesTheGameLocal) {
    struct Case {
        const char* name;
        LoopbackGameServer::Reply reply;
        platform::CloudSignIn::Status outcome;
    };
    // The first three rows break the exchange. Their sign-in outcome is Ok, so a sign-in attempted
    // in spite of the bad reply would not fail by itself and hide the mistake. The last two rows
    // pass the exchange and fail in the sign-in.
    const std::vector<Case> cases = {{"refused", {200, R"({"code":1,"token":""})"}, platform::CloudSignIn::Status::Ok},
                                     {"not json", {200, "<html>"}, platform::CloudSignIn::Status::Ok},
                                     {"server error", {500, ""}, platform::CloudSignIn::Status::Ok},
                                     {"sign-in fails", {200, R"({"code":0,"token":"tok"})"}, platform::CloudSignIn::Status::Failed},
                                     {"sign-in cancelled", {200, R"({"code":0,"token":"tok"})"}, platform::CloudSignIn::Status::Cancelled}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Registrations::ResetPlayState();
        server.SetReply("common-getToken", c.reply);
        auth->SetOutcome(c.outcome);
        FirebaseSyncManager& sync = Start();
        EXPECT_EQ(sync.state(), SyncState::InitOk);
        EXPECT_TRUE(cloud->Reads().empty());
        // A change made without a signed-in user must not reach the cloud. One second is several
        // times the queue's pause of 0.2 s, so a write waiting for its turn would have left by
        // then.
        sync.UploadLocalUserBaseData("Coin", 3);
        Seconds(1);
        EXPECT_TRUE(cloud->Writes().empty());
    }
}

TEST_F(CloudSyncTest, NewCloudUserGetsEveryModuleThenThePreCheckWithTheFinalVersion) {
    // A plain helper without overrides is enough here: it uploads the default record.
    SyncModuleRegistry::RegisterDaily([] { return std::make_unique<SyncHelper<DailyRecord>>(FirebaseRemoteMoudleName::DAILY_DATA); });
    UPlayerPrefs::SetInt(FirebaseSyncManager::LocalVerKey, 4);
    FirebaseSyncManager& sync = Start();
    EXPECT_EQ(sync.state(), SyncState::SyncPreparedOk);
    // A first upload for a new cloud user raises no success event, unlike the push of local data
    // over existing cloud data in the decision table.
    EXPECT_EQ(gSyncSuccess, 0);
    Seconds(1);
    auto writes = QueueWrites();
    ASSERT_EQ(writes.size(), 3u);
    // Each module's write raises the version by one and carries it along: the stored 4 becomes 5
    // with the medals and 6 with the daily data. The cloud thus never names a version whose data
    // it lacks.
    EXPECT_EQ(writes[0].value, json({{"AchivimentData", {{"Points", 5}, {"Name", "local"}}}, {"PreCheck/GlobalVersion", 5}}));
    EXPECT_EQ(writes[1].value, json({{"DailyData", {{"Count", 2}}}, {"PreCheck/GlobalVersion", 6}}));
    // The record goes last, as one object with the version inside, and repeats 6 because it brings
    // no new module data. Device arrives only with it, so a Device in the cloud means that the
    // modules were written before.
    const json preCheck = writes[2].value.at("PreCheck");
    EXPECT_EQ(writes[2].value.size(), 1u) << "the record carries its version";
    EXPECT_EQ(preCheck["GlobalVersion"], 6);
    EXPECT_EQ(preCheck["Device"], device);
    // The list's order is not the order of the uploads: DailyData stands first here though its
    // write came second.
    EXPECT_EQ(preCheck["ModuleVersion"], "DailyData:1;AchivimentData:1");
    EXPECT_EQ(cloud->Get(user + "/PreCheck/GlobalVersion"), 6);
    EXPECT_EQ(UPlayerPrefs::GetInt(FirebaseSyncManager::LocalVerKey), 6);
}

// A first upload cut short leaves only the version under PreCheck: no device owns it, so the next start
// uploads everything again, with no choice page and no download.
TEST_F(CloudSyncTest, APreCheckWithoutADeviceIsAnUnfinishedFirstUpload) {
    // Local and cloud version are both 1. With this device named as owner, equal versions would
    // mean that there is nothing to do, so it is the missing Device alone that leads to the new
    // upload.
    UPlayerPrefs::SetInt(FirebaseSyncManager::LocalVerKey, 1);
    cloud->Set(user + "/AchivimentData", json({{"Points", 1}, {"Name", "half"}}));
    cloud->Set(user + "/PreCheck/GlobalVersion", 1);
    FirebaseSyncManager& sync = Start();
    EXPECT_EQ(sync.state(), SyncState::SyncPreparedOk);
    Seconds(1);
    EXPECT_EQ(cloud->Get(user + "/PreCheck/Device"), device);
    EXPECT_EQ(cloud->Get(user + "/AchivimentData"), json({{"Points", 5}, {"Name", "local"}}));
    // A read of exactly the user's path is the full download. The read of the pre-check has a
    // longer path and is not counted.
    EXPECT_EQ(std::count(cloud->Reads().begin(), cloud->Reads().end(), user), 0) << "nothing is downloaded";
    EXPECT_TRUE(sync.CanSync());
}

TEST_F(CloudSyncTest, AModuleMissingFromTheCloudListIsUploadedAtOnceOnlyByTheOwner) {
    for (bool owner : {true, false}) {
        SCOPED_TRACE(owner ? "owner" : "other device");
        Registrations::ResetPlayState();
        // A new database and a new auth object per row, so that neither data nor recorded reads
        // and writes of the owner's row reach the other one.
        cloud = std::make_shared<platform::MemoryCloudDatabase>();
        platform::CloudDatabase::Install(cloud);
        auth = std::make_shared<platform::MemoryCloudAuth>();
        auth->Mint("tok", platform::CloudUser{"u1", {}});
        platform::CloudAuth::Install(auth);
        UPlayerPrefs::SetInt(FirebaseSyncManager::LocalVerKey, 3);
        // The versions agree and the list lacks AchivimentData; the two rows differ in Device
        // alone, so any difference in the result comes from the ownership.
        cloud->Set(user + "/PreCheck", json{{"GlobalVersion", 3}, {"ModuleVersion", "DailyData:1"}, {"Device", owner ? device : "other"}});
        cloud->Hold(user);  // the other device's download waits: only the immediate upload is seen
        Start();
        // The default json is null, which is what the database gives for an absent path: the other
        // device must have written nothing, and the next line checks that the module list is
        // unchanged too.
        EXPECT_EQ(cloud->Get(user + "/AchivimentData"), owner ? json({{"Points", 5}, {"Name", "local"}}) : json());
        EXPECT_EQ(cloud->Get(user + "/PreCheck/ModuleVersion"), owner ? "DailyData:1;AchivimentData:1" : "DailyData:1");
    }
}

// The decision table: what the pre-check and the download find, and the outcome.
TEST_F(CloudSyncTest, DecisionTable) {
    // NoDownload leaves the cloud data unread. SilentDownload reads it and neither applies it nor
    // asks. LocalPush overwrites it with the local data and raises the success event. ChoicePage
    // stops until the player decides.
    enum class Outcome { NoDownload, SilentDownload, LocalPush, ChoicePage };
    struct Case {
        const char* name;
        bool sameDevice;
        int cloudVersion;  // the local version is 7
        json userData;     // null: none
        int localLevel;
        Outcome outcome;
    };
    // With the same device and version nothing is read. After a download on the same device the
    // level decides: 40003 against 40003 is silent, a higher 40010 asks, a lower 40001 is
    // overwritten. Another device's complete record leads to the choice page even when its level
    // is lower or its version equal. A missing, incomplete or refused user record leads to a local
    // push on either device.
    const std::vector<Case> cases = {
        {"same device, same version", true, 7, CompleteUser(40003), 40003, Outcome::NoDownload},
        {"same device, other version, equal level", true, 9, CompleteUser(40003), 40003, Outcome::SilentDownload},
        {"same device, cloud level higher", true, 9, CompleteUser(40010), 40003, Outcome::ChoicePage},
        {"same device, cloud level lower", true, 9, CompleteUser(40001), 40003, Outcome::LocalPush},
        {"other device, cloud level lower", false, 9, CompleteUser(40001), 40003, Outcome::ChoicePage},
        {"other device, same version", false, 7, CompleteUser(40003), 40003, Outcome::ChoicePage},
        {"incomplete user record", true, 9, json{{"Level", 40010}}, 40003, Outcome::LocalPush},
        // A record with a number outside its field's range is refused whole: this device's data stays.
        {"coins below 0", false, 9, With(CompleteUser(40010), "Coin", -1000), 40003, Outcome::LocalPush},
        {"coins at INT_MAX", true, 9, With(CompleteUser(40010), "Coin", INT_MAX), 40003, Outcome::LocalPush},
        {"a level below the first", false, 9, With(CompleteUser(40010), "Level", INT_MIN), 40003, Outcome::LocalPush},
        {"an endless index past any count", false, 9, With(CompleteUser(40010), "EndlessLevelIndex", 1e12), 40003,
         Outcome::LocalPush},
        {"no user record", false, 9, nullptr, 40003, Outcome::LocalPush},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Registrations::ResetPlayState();
        // Added again because the play state was reset just before; a push of local data must
        // raise the event exactly once.
        EventDispatcher::AddEventListener(EventKey::E_FIREBASE_SYNC_SUCCESS, &OnSyncSuccess);
        gSyncSuccess = 0;
        cloud = std::make_shared<platform::MemoryCloudDatabase>();
        platform::CloudDatabase::Install(cloud);
        auth = std::make_shared<platform::MemoryCloudAuth>();
        auth->Mint("tok", platform::CloudUser{"u1", {}});
        platform::CloudAuth::Install(auth);
        UPlayerPrefs::SetInt(FirebaseSyncManager::LocalVerKey, 7);
        SetLocalLevel(c.localLevel);
        gLocalMedals = MedalRecord{{}, 5, "local"};
        cloud->Set(user + "/PreCheck", json{{"GlobalVersion", c.cloudVersion},
                                            {"ModuleVersion", "DailyData:1;AchivimentData:1"},
                                            {"Device", c.sameDevice ? device : "other-device"},
                                            {"AppVer", "1.0"}});
        // The cloud's medals differ from the local ones in both fields, so a download that applied
        // them without asking would show in the last check of the row.
        cloud->Set(user + "/AchivimentData", json{{"Points", 99}, {"Name", "cloud"}});
        if (!c.userData.is_null()) cloud->Set(user + "/UserData", c.userData);

        FirebaseSyncManager& sync = Start();
        const bool downloaded = std::count(cloud->Reads().begin(), cloud->Reads().end(), user) > 0;
        EXPECT_EQ(downloaded, c.outcome != Outcome::NoDownload);
        EXPECT_EQ(sync.choicePagesQueued(), c.outcome == Outcome::ChoicePage ? 1 : 0);
        EXPECT_EQ(gSyncSuccess, c.outcome == Outcome::LocalPush ? 1 : 0);
        // While the choice page is pending the state stays at ModuleDataCheck, before the prepared
        // state, and nothing is written.
        EXPECT_EQ(sync.state(), c.outcome == Outcome::ChoicePage ? SyncState::ModuleDataCheck : SyncState::SyncPreparedOk);
        Seconds(1);
        auto writes = QueueWrites();
        if (c.outcome == Outcome::LocalPush) {
            // The local module, then the pre-check record; this device owns the data again.
            ASSERT_EQ(writes.size(), 2u);
            EXPECT_EQ(cloud->Get(user + "/AchivimentData/Name"), "local");
            EXPECT_EQ(cloud->Get(user + "/PreCheck/Device"), device);
            // The version comes from this device: the local 7 plus one for the module's write
            // gives 8. The cloud's own 9 is replaced, not counted on from.
            EXPECT_EQ(cloud->Get(user + "/PreCheck/GlobalVersion"), 8);
        } else {
            EXPECT_TRUE(writes.empty());
        }
        // Holds for every row: a silent download changes nothing locally, and a choice page that
        // has not been answered does not either.
        EXPECT_EQ(gLocalMedals.Name, "local");
    }
}

TEST_F(CloudSyncTest, ChoosingTheCloudAppliesItAndTakesItsVersion) {
    UPlayerPrefs::SetInt(FirebaseSyncManager::LocalVerKey, 2);
    SetLocalLevel(40001);
    cloud->Set(user + "/PreCheck", json{{"GlobalVersion", 12}, {"ModuleVersion", "DailyData:1;AchivimentData:1"}, {"Device", device}});
    // Points holds a text where a number belongs, so the record cannot be converted.
    cloud->Set(user + "/AchivimentData", json{{"Points", "not a number"}, {"Name", "cloud"}});
    cloud->Set(user + "/UserData", CompleteUser(40020));
    FirebaseSyncManager& sync = Start();
    ASSERT_EQ(sync.choicePagesQueued(), 1);
    EXPECT_EQ(sync.remoteUser()["Level"], 40020);
    // false chooses the cloud's data; the out-of-range test below calls it in the same way.
    sync.ConfirmUseUserData(false);
    // The record did not fit: its defaults were kept rather than half a record.
    EXPECT_EQ(gLocalMedals.Name, "");
    EXPECT_EQ(gLocalMedals.Points, 0);
    // The local version jumps from 2 to the cloud's 12 without another step up. This device
    // already owns the record, so the next start finds equal versions and has no reason to
    // download.
    EXPECT_EQ(UPlayerPrefs::GetInt(FirebaseSyncManager::LocalVerKey), 12);
    EXPECT_EQ(gSyncSuccess, 1);
    EXPECT_EQ(sync.state(), SyncState::SyncPreparedOk);
    Seconds(1);
    EXPECT_TRUE(QueueWrites().empty());
    // Keeping local data instead applies at the next local change.
    sync.needLocalToReplaceCloudData = true;
    // With the flag set, an ordinary change sets off the replacement of the cloud data. The second
    // success event shows it, and the flag is cleared so that later changes go the normal way.
    sync.UploadLocalUserBaseData("Coin", 1);
    EXPECT_EQ(gSyncSuccess, 2);
    EXPECT_FALSE(sync.needLocalToReplaceCloudData);
}

// A player can write their own cloud record: a module's record with a number outside its range is
// refused whole with a log line, never reaches the module, and choosing the cloud keeps and uploads the
// module's local record instead; a module whose numbers fit is taken.
TEST_F(CloudSyncTest, AModuleRecordWithANumberOutOfRangeIsRefusedWhole) {
    // The test module is taken out because the ranges under test belong to the game's own helpers.
    SyncModuleRegistry::Clear();
    SyncModuleRegistry::Register(TourSeasonSyncHelper::kModule, [] { return std::make_unique<TourSeasonSyncHelper>(); });
    SyncModuleRegistry::Register(AchivimentSyncHelper::kModule, [] { return std::make_unique<AchivimentSyncHelper>(); });
    struct Case {
        const char* module;
        json record;
        const char* problem;  // the refusal's text; null: taken
    };
    // Builds a valid season and overlays the row's fields, so a row breaks one number and the rest
    // fits. An empty {} arrives as null and not as an object; update would throw on it, so it is
    // skipped and the valid season is used as it is.
    auto season = [](const json& fields) {
        json s = {{"SeasonId", 3}, {"CrownLevel", 1}, {"CrownPoint", 20}, {"SeasonState", 1}};
        if (fields.is_object()) s.update(fields);
        return json{{"Seasons", {{"ID_3", s}}}};
    };
    // The same for one mission's progress. The row about MedalOwned is written out in full because
    // it leaves the progresses away altogether.
    auto progress = [](const json& fields) {
        json p = {{"MissionId", 4}, {"stage", 1}, {"CompleteNum", 3}, {"RewardedNum", 1}, {"LoginDays", 2}, {"IsOutDate", 0}};
        if (fields.is_object()) p.update(fields);
        return json{{"Progresses", {{"ID_4", p}}}, {"MedalOwned", json::object()}};
    };
    // The expected text is the path to the number, its value and, in some rows, the allowed range.
    // 2147483647 lies above the limit of 1000000000, negative counts lie below 0, and 2.5 is
    // refused as a stage though it lies between allowed values.
    const std::vector<Case> cases = {
        {"TournamentSeasonData", season({{"CrownPoint", INT_MAX}}), "Seasons/ID_3/CrownPoint = 2147483647 (0 to 1000000000)"},
        {"TournamentSeasonData", season({{"CrownLevel", -7}}), "Seasons/ID_3/CrownLevel = -7"},
        {"TournamentSeasonData", season({{"SeasonState", 9}}), "Seasons/ID_3/SeasonState = 9 (0 to 3)"},
        {"TournamentSeasonData", season({}), nullptr},
        {"AchivimentData", progress({{"RewardedNum", INT_MAX}}), "Progresses/ID_4/RewardedNum = 2147483647 (0 to 1000000000)"},
        {"AchivimentData", progress({{"CompleteNum", -1}}), "Progresses/ID_4/CompleteNum = -1"},
        {"AchivimentData", progress({{"stage", 2.5}}), "Progresses/ID_4/stage = 2.5"},
        {"AchivimentData", json{{"MedalOwned", {{"ID_2", {{"Id", 2}, {"Count", -4}}}}}}, "MedalOwned/ID_2/Count = -4"},
        {"AchivimentData", progress({}), nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record.dump());
        Registrations::ResetPlayState();
        cloud = std::make_shared<platform::MemoryCloudDatabase>();
        platform::CloudDatabase::Install(cloud);
        auth = std::make_shared<platform::MemoryCloudAuth>();
        auth->Mint("tok", platform::CloudUser{"u1", {}});
        platform::CloudAuth::Install(auth);
        UPlayerPrefs::SetInt(FirebaseSyncManager::LocalVerKey, 2);
        // Level 40001 against the cloud's 40020 on the same device leads to the choice page, so
        // each row gets as far as choosing the cloud.
        SetLocalLevel(40001);
        cloud->Set(user + "/PreCheck", json{{"GlobalVersion", 12}, {"ModuleVersion", "TournamentSeasonData:1;AchivimentData:1"}, {"Device", device}});
        cloud->Set(user + "/UserData", CompleteUser(40020));
        cloud->Set(user + "/" + c.module, c.record);
        // Capturing starts before the sync so that a refusal logged during the download is caught
        // as well as one logged at the choice.
        LogCapture log;
        FirebaseSyncManager& sync = Start();
        ASSERT_EQ(sync.choicePagesQueued(), 1);
        const std::string refusal = std::string("The cloud record ") + c.module + " is refused, out of range: ";
        sync.ConfirmUseUserData(false);
        // The queue is looked at right after the choice, with no frame in between, so the upload
        // is still waiting there. Only the row's own module counts; the other registered module
        // has no cloud record in this test.
        bool uploaded = false;
        for (const UploadData& write : sync.uploadQueue()) uploaded = uploaded || write.key == c.module;
        if (c.problem) {
            EXPECT_TRUE(log.Contains(refusal + c.problem));
            EXPECT_TRUE(uploaded);
        } else {
            EXPECT_FALSE(log.Contains(refusal));
            EXPECT_FALSE(uploaded);
        }
    }
}

// The other modules' numbers, inside their texts of JSON too, each against its range.
TEST_F(CloudSyncTest, EveryModuleChecksTheNumbersOfItsRecord) {
    // The helper is owned by its row. The rows are added one by one because an initializer list
    // copies its elements, and a unique_ptr cannot be copied.
    struct Case {
        std::unique_ptr<SyncHelperBase> helper;
        json record;
        const char* problem;  // null: the record fits
    };
    std::vector<Case> cases;
    // The field's value is a text that holds JSON itself. The check goes into it, so the reported
    // path runs on from the field's name to the key 7 inside the text.
    cases.push_back({std::make_unique<MiniBPSyncHelper>(), json{{"MiniBP_TokenCounts", "{\"7\":2147483647}"}}, "MiniBP_TokenCounts/7 = 2147483647"});
    // In an array the path takes the index: the -2 is the second element, so it is reported under
    // 1, while 70001 before it fits.
    cases.push_back({std::make_unique<MiniBPSyncHelper>(), json{{"MiniBP_BasicRewardCollected_Records", "[70001,-2]"}},
                     "MiniBP_BasicRewardCollected_Records/1 = -2"});
    cases.push_back({std::make_unique<MiniBPSyncHelper>(), json{{"MiniBP_TokenCounts", "{\"7\":30}"}, {"MiniBP_PayedRecord", "{}"}}, nullptr});
    cases.push_back({MakeFestivalTaskSyncHelper(), json{{"FestivalTaskDatas", "[{\"placementId\":1,\"stage\":-5}]"}},
                     "FestivalTaskDatas/0/stage = -5"});
    cases.push_back({MakeFestivalTaskSyncHelper(), json{{"totalRegister", INT_MAX}}, "totalRegister = 2147483647"});
    // A text that is not JSON has no numbers to check and is no range problem. recordID accepts
    // -1, so not every negative number is refused.
    cases.push_back({MakeFestivalTaskSyncHelper(), json{{"FestivalTaskDatas", "not json"}, {"recordID", -1}}, nullptr});
    cases.push_back({MakeBingoSyncHelper(), json{{"BingoGameDatas", {{"1", {{"totalSpinCount", -1}}}}}}, "BingoGameDatas/1/totalSpinCount = -1"});
    cases.push_back({MakeBingoSyncHelper(), json{{"BingoGameTempDatas", json::array({{{"sizeType", 9}}})}}, "BingoGameTempDatas/0/sizeType = 9"});
    cases.push_back({std::make_unique<DailySyncHelper>(), json{{"RandomIndex", -3}}, "RandomIndex = -3"});
    cases.push_back({std::make_unique<DailySyncHelper>(), json{{"RandomIndex", 4}, {"IsPay", true}}, nullptr});
    for (const Case& c : cases) {
        // The ranges are applied directly to the record, with no cloud or sign-in involved, so a
        // failing row points at the helper's ranges or at the check itself.
        const std::optional<std::string> problem = CloudRangeProblem(c.record, c.helper->RemoteRanges());
        if (!c.problem) {
            EXPECT_EQ(problem, std::nullopt) << c.record.dump();
        } else {
            ASSERT_TRUE(problem) << c.record.dump();
            // Compares the beginning only: the message may go on with the allowed range, which the
            // rows do not repeat.
            EXPECT_EQ(problem->rfind(c.problem, 0), 0u) << *problem;
        }
    }
}

// The choice page waits while the reward page is current and is queued over the home page after it.
TEST_F(CloudSyncTest, TheChoicePageWaitsForTheRewardPageToClose) {
    PageStubs pages;
    pages.Add("UIHomePage", true);
    pages.Add("GameReward");
    pages.Add(FirebaseSyncManager::ChoosePage, false, -999);
    PageManager::Instance()->OpenUI("UIHomePage");
    Frames(30);
    // Opened over the home page so that the choice page becomes due while a reward is shown. The
    // frames after each opening let the page become the current one.
    PageManager::Instance()->OpenUI("GameReward");
    Frames(30);
    ASSERT_EQ(PageManager::Instance()->GetCurrentUIName(), "GameReward");
    SetLocalLevel(40001);
    cloud->Set(user + "/PreCheck", json{{"GlobalVersion", 9}, {"ModuleVersion", "DailyData:1;AchivimentData:1"}, {"Device", device}});
    cloud->Set(user + "/UserData", CompleteUser(40020));
    FirebaseSyncManager& sync = Start();
    // The decision has been made but the page is held back: the wait is noted and nothing has been
    // queued. The same cloud data without a reward page would have queued it at once, as in the
    // decision table.
    EXPECT_TRUE(sync.waitToOpenSyncUI());
    EXPECT_EQ(sync.choicePagesQueued(), 0);
    PageManager::Instance()->CloseCurrentPage();
    Frames(60);
    EXPECT_FALSE(sync.waitToOpenSyncUI());
    EXPECT_EQ(sync.choicePagesQueued(), 1);
    ASSERT_FALSE(pages.OpenedPages().empty());
    EXPECT_EQ(pages.OpenedPages().back().name, FirebaseSyncManager::ChoosePage);
    // The page is given the cloud's user record as its parameter. As returns a null pointer when
    // the parameter is of another type, so it is checked before the level is read.
    const json* shown = pages.OpenedPages().back().param.As<json>();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ((*shown)["Level"], 40020);
}

TEST_F(CloudSyncTest, WriteQueuePaceStateVersionAndRetries) {
    FirebaseSyncManager& sync = Start();
    Seconds(1);
    const size_t first = QueueWrites().size();  // the first upload
    const int v0 = sync.localGlobalVer();
    // A key outside the user record raises the version and writes nothing.
    sync.UploadLocalUserBaseData("Bee", 3);
    EXPECT_EQ(sync.localGlobalVer(), v0 + 1);
    EXPECT_TRUE(sync.uploadQueue().empty());
    // Three changes of one key stay three entries; a later value does not replace one that is
    // still waiting.
    for (int coin = 1; coin <= 3; ++coin) sync.UploadLocalUserBaseData("Coin", coin);
    ASSERT_EQ(sync.uploadQueue().size(), 3u);
    // One write per 0.2 s.
    Seconds(0.25f);
    EXPECT_EQ(QueueWrites().size(), first + 1);
    // The first step was 15 frames and the next two are 12 each. The extra 0.05 s at the start
    // keeps the checks away from the moment of a send, so each step sees exactly one more write.
    Seconds(0.2f);
    EXPECT_EQ(QueueWrites().size(), first + 2);
    Seconds(0.2f);
    auto writes = QueueWrites();
    ASSERT_EQ(writes.size(), first + 3);
    // Data and version in one update.
    const json& last = writes.back().value;
    EXPECT_EQ(last["UserData/Coin"], 3);
    EXPECT_TRUE(last["UserData/Date"].is_string());
    // Versions are given out when the change is made: "Bee" took v0 + 1, the three coins v0 + 2 to
    // v0 + 4. The last coin's write therefore carries v0 + 4.
    EXPECT_EQ(last["PreCheck/GlobalVersion"], v0 + 4);
    EXPECT_EQ(cloud->Get(user + "/PreCheck/GlobalVersion"), v0 + 4);

    // A failed write is not lost: it goes back to the head and is retried after a pause, in order.
    cloud->FailWrites(true);
    sync.UploadLocalUserBaseData("Coin", 10);
    sync.UploadLocalUserBaseData("Level", 40002);
    // Long enough for the first write to be tried and to fail. Both entries are still in the
    // queue, and the cloud keeps the coin value 3 from before.
    Seconds(1.5f);
    EXPECT_EQ(sync.uploadQueue().size(), 2u);
    EXPECT_EQ(cloud->Get(user + "/UserData/Coin"), 3);
    cloud->FailWrites(false);
    // Leaves time for the pause after a failure and for both writes. Coin and Level then arrive,
    // and the cloud's version catches up with the local one.
    Seconds(8);
    EXPECT_TRUE(sync.uploadQueue().empty());
    EXPECT_EQ(cloud->Get(user + "/UserData/Coin"), 10);
    EXPECT_EQ(cloud->Get(user + "/UserData/Level"), 40002);
    EXPECT_EQ(cloud->Get(user + "/PreCheck/GlobalVersion"), sync.localGlobalVer());
}

TEST_F(CloudSyncTest, NothingLeavesBeforeTheSyncIsPrepared) {
    // With the pre-check's answer held back, the wait in Start runs out and the state stays at
    // PreCheck.
    cloud->Hold(user + "/PreCheck");
    FirebaseSyncManager& sync = Start();
    EXPECT_EQ(sync.state(), SyncState::PreCheck);
    sync.UploadLocalUserBaseData("Coin", 1);
    Seconds(2);
    EXPECT_TRUE(cloud->Writes().empty());
    EXPECT_EQ(sync.uploadQueue().size(), 1u);
    // The first upload clears what waited and writes the whole local record instead.
    cloud->Release(user + "/PreCheck");
    Seconds(2);
    EXPECT_EQ(sync.state(), SyncState::SyncPreparedOk);
    EXPECT_TRUE(sync.uploadQueue().empty());
    // One registered module and the pre-check record make two writes. The waiting coin would have
    // been a third if the first upload had not cleared it.
    EXPECT_EQ(QueueWrites().size(), 2u);
}

TEST_F(CloudSyncTest, AnotherDeviceTakingOverStopsAllWrites) {
    FirebaseSyncManager& sync = Start();
    Seconds(1);
    const size_t before = QueueWrites().size();
    // Written straight into the database, as another device would do it. The manager learns of it
    // by its periodic watch, hence the wait of one interval and a margin.
    cloud->Set(user + "/PreCheck/Device", "phone-2");
    Seconds(FirebaseSyncManager::kDeviceWatchInterval + 0.5f);
    EXPECT_EQ(sync.curRemoteDeviceId(), "phone-2");
    EXPECT_FALSE(sync.CanSync());
    // Tries both ways into the cloud, a single user field and a whole module table. Once the owner
    // is another device, neither may add a write to the count taken before.
    sync.UploadLocalUserBaseData("Coin", 1);
    sync.InsertTableToDB("AchivimentData", json{{"Points", 1}});
    Seconds(2);
    EXPECT_EQ(QueueWrites().size(), before);
}

TEST_F(CloudSyncTest, ModuleVersionTextsAndRegistration) {
    EXPECT_EQ(FirebaseSyncManager::FormatModuleVer({{"DailyData", "1"}, {"UserData", "2"}}), "DailyData:1;UserData:2");
    EXPECT_TRUE(FirebaseSyncManager::ParseModuleVer("").empty());
    // "broken" has no colon and is skipped without spoiling the rest. A appears twice, and the
    // first entry wins: 1, not 3.
    EXPECT_EQ(FirebaseSyncManager::ParseModuleVer("A:1;broken;A:3;B:2"), (FirebaseSyncManager::ModuleVer{{"A", "1"}, {"B", "2"}}));
    FirebaseSyncManager* sync = FirebaseSyncManager::Instance();
    sync->Init(nullptr);
    ASSERT_NE(sync->GetSyncHelper("AchivimentData"), nullptr);
    EXPECT_EQ(sync->GetSyncHelper("UserData"), nullptr) << "a module not part of the game has no helper";
    // Registering a module that already has a helper throws instead of replacing it.
    EXPECT_THROW(sync->RigsterHelper(sync->GetSyncHelper("AchivimentData")), std::logic_error);
}

}  // namespace
}  // namespace lexora::testing
