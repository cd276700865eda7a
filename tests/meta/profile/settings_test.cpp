// The settings page's rules that need no page: the panel height by active menu buttons, the support
// code; the account deletion's step machine over fake services (which steps run, in which order, and
// what each failure leaves behind); the app recommendation's row check and visible height.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "meta/profile/AccountDeletion.h"
#include "meta/profile/AppRecommend.h"
#include "meta/profile/ProfileService.h"
#include "meta/profile/UINewSet.h"

namespace lexora::testing {
namespace {

TEST(SettingsPageTest, ThePanelKeepsItsHeightUpToFiveButtonsAndGrowsByAButtonFromSix) {
    // A panel of 1100 with buttons of 80: the column of five is (80 - 10) * 5 = 350 high.
    const UINewSet::PanelMeasures m = UINewSet::Measure(1100, 80);
    // The rest of the panel is what the button column leaves: 1100 - 350 = 750. Both figures feed
    // PanelHeight below, so a change to the column formula moves every height in the table.
    EXPECT_FLOAT_EQ(m.buttonsh, 350);
    EXPECT_FLOAT_EQ(m.minh, 750);
    const struct {
        int active;
        float height;
    } cases[] = {{1, 900}, {3, 900}, {5, 900}, {6, 80 * 6 + 750 - 200}, {7, 80 * 7 + 750 - 200}};
    // Up to five buttons the height stays at 750 + 350 - 200 = 900. From six the column counts the
    // full 80 for each button instead of 70, so the sixth adds 130 (80 * 6 + 750 - 200 = 1030) and
    // the seventh adds 80 (1110).
    for (const auto& c : cases) EXPECT_FLOAT_EQ(UINewSet::PanelHeight(m, c.active), c.height) << c.active << " buttons";
}

TEST(SettingsPageTest, TheSupportCodeNamesThePlayerWithoutShowingTheUserId) {
    const std::string code = UINewSet::SupportCode("a1b2c3d4e5f60718");
    // Three groups of four after the prefix: 3 + 4 + 1 + 4 + 1 + 4 = 17, which puts the dashes at
    // indexes 7 and 12.
    ASSERT_EQ(code.size(), 17u);
    EXPECT_EQ(code.substr(0, 3), "LX-");
    EXPECT_EQ(code[7], '-');
    EXPECT_EQ(code[12], '-');
    EXPECT_EQ(code.find("a1b2"), std::string::npos);
    EXPECT_EQ(code, UINewSet::SupportCode("a1b2c3d4e5f60718")) << "the same player, the same code";
    // The two ids differ in their last character only, so the code has to depend on the end of the
    // id too.
    EXPECT_NE(code, UINewSet::SupportCode("a1b2c3d4e5f60719"));
    // Without a user id there is no code at all, not a bare prefix.
    EXPECT_EQ(UINewSet::SupportCode(""), "");
}

// Services that answer at once as scripted and record what was asked.
class FakeServices : public AccountDeletionServices {
public:
    // The defaults script a run through the server branch in which each step succeeds, so a test
    // sets only the answer it is about.
    bool nameEffectOk = true;
    bool socialLoggedIn = false;
    bool socialRevokes = true;
    // In order: whether the server answered, its result code, and the text, which is the answer's
    // body or, when there was no answer, the transport error.
    RevokeReply revoke{true, 0, R"({"resultCode":0})"};
    bool cloudDeletes = true;
    // One result per local deletion, taken from the front; the last one stays and answers further
    // calls. The list must hold at least one entry, because LocalDataClear reads front()
    // unchecked.
    std::vector<std::string> localResults{AccountDeletion::kSuccessful};

    // The steps in the order they were asked for, across all runs on these services, so a retry's
    // steps follow those of the first run. The login and game id queries leave no entry, and
    // report rows go to their own list.
    std::vector<std::string> calls;
    struct Report {
        std::string gameId, server, client;
    };
    std::vector<Report> reports;

    void ClearNameEffect(Done done) override {
        calls.push_back("nameEffect");
        // Called before returning, as in the other fakes, so a whole deletion runs to its end
        // inside AccountDeletion::Run.
        done(nameEffectOk);
    }
    bool SocialLoggedIn() override { return socialLoggedIn; }
    void RevokeSocialPermissions(Done done) override {
        calls.push_back("socialRevoke");
        done(socialRevokes);
    }
    void SocialLogOut() override {
        calls.push_back("socialLogOut");
        // From here on SocialLoggedIn answers false, so a retry can't recognise the social branch
        // by asking again.
        socialLoggedIn = false;
    }
    void RevokeTokens(std::function<void(const RevokeReply&)> done) override {
        calls.push_back("revokeTokens");
        done(revoke);
    }
    void DeleteCloudAccount(Done done) override {
        calls.push_back("cloud");
        done(cloudDeletes);
    }
    std::string LocalDataClear() override {
        calls.push_back("local");
        // Copied before the erase, which moves the next result into the front slot.
        const std::string result = localResults.front();
        if (localResults.size() > 1) localResults.erase(localResults.begin());
        return result;
    }
    std::string GameId() override { return "100007"; }
    void ReportDeletion(const std::string& gameId, const std::string& server, const std::string& client) override {
        reports.push_back({gameId, server, client});
    }
    void LogEvent(const std::string& name) override { calls.push_back("event " + name); }
};

struct Outcome {
    // Tells a run that ended in failure from one that never reported an end; success is false in
    // both.
    bool called = false;
    bool success = false;
    std::string message;
};

Outcome RunOnce(AccountDeletion& deletion) {
    Outcome out;
    // The callback writes to a local through a reference. That holds only because the fakes answer
    // at once: a callback arriving after RunOnce returned would write to a dead object.
    deletion.Run([&out](bool success, const std::string& message) {
        out.called = true;
        out.success = success;
        out.message = message;
    });
    return out;
}

using Calls = std::vector<std::string>;

TEST(AccountDeletionTest, ASocialPlayerIsRevokedByTheSocialNetworkAloneThenTheCloudAndTheLocalDataGo) {
    auto services = std::make_shared<FakeServices>();
    services->socialLoggedIn = true;
    AccountDeletion deletion(services);
    const Outcome out = RunOnce(deletion);
    ASSERT_TRUE(out.called);
    EXPECT_TRUE(out.success);
    // On success the message is that of the revocation branch taken, not the local deletion's
    // result.
    EXPECT_EQ(out.message, AccountDeletion::kFbRevokeOk);
    // The list is compared whole, so it also proves that revokeTokens was not asked and that the
    // logout comes after the revocation.
    EXPECT_EQ(services->calls, (Calls{"nameEffect", "event disconnectFB_user", "socialRevoke", "socialLogOut", "cloud", "local"}));
    EXPECT_TRUE(services->reports.empty()) << "no report row in the social branch";
}

TEST(AccountDeletionTest, TheServerBranchReportsTheServersAnswerAndTheLocalResult) {
    auto services = std::make_shared<FakeServices>();
    AccountDeletion deletion(services);
    const Outcome out = RunOnce(deletion);
    EXPECT_TRUE(out.success);
    EXPECT_EQ(out.message, AccountDeletion::kRevokeOk);
    EXPECT_EQ(services->calls, (Calls{"nameEffect", "revokeTokens", "cloud", "local"}));
    ASSERT_EQ(services->reports.size(), 1u);
    EXPECT_EQ(services->reports[0].gameId, "100007");
    // The server field is the result code as text, here the scripted 0.
    EXPECT_EQ(services->reports[0].server, "0");
    EXPECT_EQ(services->reports[0].client, AccountDeletion::kSuccessful);
}

// Each failure before the local deletion ends with its reason and leaves the local data alone.
TEST(AccountDeletionTest, AFailureBeforeTheLocalDeletionEndsWithItsReasonAndDeletesNothingHere) {
    struct Case {
        const char* name;
        std::function<void(FakeServices&)> script;
        const char* message;
        std::vector<std::string> reportServer;  // the report rows' server fields
    };
    // An answer with code 5 is reported as "5"; with no answer the error text takes the code's
    // place. The cloud case still has a row with "0", because the revocation before it succeeded.
    // The first two cases stop before the server is asked and leave no row.
    const Case cases[] = {
        {"name effect", [](FakeServices& s) { s.nameEffectOk = false; }, AccountDeletion::kNameEffectFailed, {}},
        {"social revoke",
         [](FakeServices& s) {
             s.socialLoggedIn = true;
             s.socialRevokes = false;
         },
         AccountDeletion::kFbRevokeFailed, {}},
        {"server code", [](FakeServices& s) { s.revoke = {true, 5, R"({"resultCode":5})"}; }, AccountDeletion::kRevokeFailed2, {"5"}},
        {"transport", [](FakeServices& s) { s.revoke = {false, 0, "Couldn't connect to server"}; }, AccountDeletion::kRevokeFailed3,
         {"Couldn't connect to server"}},
        {"cloud", [](FakeServices& s) { s.cloudDeletes = false; }, AccountDeletion::kCloudFailed, {"0"}},
    };
    for (const Case& c : cases) {
        // Fresh objects per case: a deletion remembers how far it got, so a shared one would start
        // the next case partway through.
        auto services = std::make_shared<FakeServices>();
        c.script(*services);
        AccountDeletion deletion(services);
        const Outcome out = RunOnce(deletion);
        ASSERT_TRUE(out.called) << c.name;
        EXPECT_FALSE(out.success) << c.name;
        EXPECT_EQ(out.message, c.message) << c.name;
        EXPECT_EQ(std::count(services->calls.begin(), services->calls.end(), "local"), 0) << c.name;
        EXPECT_FALSE(deletion.LocalDeletionBegun()) << c.name;
        std::vector<std::string> servers;
        for (const auto& r : services->reports) servers.push_back(r.server);
        // Comparing the whole list checks the number of rows as well, so an empty expectation
        // means that nothing was reported.
        EXPECT_EQ(servers, c.reportServer) << c.name;
        if (!services->reports.empty() && std::string(c.name) != "cloud") {
            // The local deletion was never reached, so there is no client result to report.
            EXPECT_EQ(services->reports[0].client, "") << c.name;
        }
    }
}

TEST(AccountDeletionTest, ARetryAfterAServerFailureClearsTheServerEntriesAgain) {
    auto services = std::make_shared<FakeServices>();
    services->revoke = {true, 3, "{}"};
    AccountDeletion deletion(services);
    EXPECT_FALSE(RunOnce(deletion).success);
    services->revoke = {true, 0, "{}"};
    // The same deletion object runs again. A refused revocation counts as not done, so the second
    // run starts over from the name effect and asks the server once more.
    EXPECT_TRUE(RunOnce(deletion).success);
    EXPECT_EQ(services->calls, (Calls{"nameEffect", "revokeTokens", "nameEffect", "revokeTokens", "cloud", "local"}));
}

TEST(AccountDeletionTest, AFailedLocalDeletionIsRetriedAloneOnceTheDatabasesAreClosed) {
    auto services = std::make_shared<FakeServices>();
    services->socialLoggedIn = true;
    // The first run takes the failure, the second the success.
    services->localResults = {AccountDeletion::kPrefsDeleteFailed, AccountDeletion::kSuccessful};
    AccountDeletion deletion(services);
    const Outcome first = RunOnce(deletion);
    EXPECT_FALSE(first.success);
    EXPECT_EQ(first.message, AccountDeletion::kPrefsDeleteFailed);
    // This mark separates the two kinds of retry: once the local deletion has begun, the next run
    // goes straight to it, and the expected calls end in "local" twice with nothing between.
    EXPECT_TRUE(deletion.LocalDeletionBegun());
    const Outcome second = RunOnce(deletion);
    EXPECT_TRUE(second.success);
    EXPECT_EQ(services->calls,
              (Calls{"nameEffect", "event disconnectFB_user", "socialRevoke", "socialLogOut", "cloud", "local", "local"}));
}

TEST(AccountDeletionTest, ARetryAfterTheCloudFailedInTheSocialBranchDoesNotAskTheSocialNetworkAgain) {
    auto services = std::make_shared<FakeServices>();
    services->socialLoggedIn = true;
    services->cloudDeletes = false;
    AccountDeletion deletion(services);
    EXPECT_FALSE(RunOnce(deletion).success);
    services->cloudDeletes = true;
    EXPECT_TRUE(RunOnce(deletion).success);
    // The retry clears the name effect again and goes on to the cloud. Neither socialRevoke nor
    // revokeTokens appears a second time, although the player now counts as logged out, so the
    // deletion itself has to remember the finished revocation.
    EXPECT_EQ(services->calls, (Calls{"nameEffect", "event disconnectFB_user", "socialRevoke", "socialLogOut", "cloud", "nameEffect",
                                      "cloud", "local"}));
}

TEST(AppRecommendTest, OnlyPlainBannerNamesAndHttpsStoreAddressesAreOffered) {
    const struct {
        const char* banner;
        const char* link;
        bool ok;
    } cases[] = {
        {"AppBanner", "https://play.google.com/store/apps/details?id=com.example.two", true},
        {"App_Banner2", "https://apps.apple.com/app/id123", true},
        {"../Secret", "https://play.google.com/store/apps/details?id=x", false},
        {"UI/Other", "https://play.google.com/store/apps/details?id=x", false},
        {"", "https://play.google.com/store/apps/details?id=x", false},
        {"AppBanner", "http://play.google.com/store/apps/details?id=x", false},
        {"AppBanner", "https://play.google.com.evil.example/store", false},
        {"AppBanner", "https://user@play.google.com/store", false},
        {"AppBanner", "javascript:alert(1)", false},
        {"AppBanner", "intent://play.google.com", false},
    };
    // Each refused row breaks one rule while its other field would pass. The host must match as a
    // whole: play.google.com followed by more labels is refused, and so is the right host behind a
    // user name.
    for (const auto& c : cases) {
        AppRecommendConfig row;
        row.BannerIcon = c.banner;
        row.DownloadLink = c.link;
        EXPECT_EQ(AppRecommendManager::Acceptable(row), c.ok) << c.banner << " " << c.link;
    }
}

TEST(AppRecommendTest, TheHomePagesMoreGamesButtonNeedsAnOfferedRow) {
    // The manager is one instance shared by all tests, so the rows are emptied first and again at
    // the end; a row left behind would show up in later tests.
    AppRecommendManager* manager = AppRecommendManager::Instance();
    manager->SetConfigsForTest({});
    EXPECT_FALSE(ProfileService().HasRecommendItems());
    AppRecommendConfig row;
    row.Id = 1;
    row.Visiable = 0;
    manager->SetConfigsForTest({row});
    EXPECT_FALSE(ProfileService().HasRecommendItems()) << "a row that is not visible";
    row.Visiable = 1;
    manager->SetConfigsForTest({row});
    EXPECT_TRUE(ProfileService().HasRecommendItems());
    manager->SetConfigsForTest({});
}

TEST(AppRecommendTest, TheListShowsAtMostThreeBannersAndAReportNeedsAWholeBanner) {
    // The height is 70 plus, for each shown banner, its height and one spacing. With no banners 70
    // remains; 200 and 150 give 70 + 350 + 40 = 460.
    EXPECT_FLOAT_EQ(UIAppRecommend::VisibleHeight({}, 20), 70);
    EXPECT_FLOAT_EQ(UIAppRecommend::VisibleHeight({200, 150}, 20), 70 + 200 + 150 + 2 * 20);
    // Only the first three of the five count: 70 + 450 + 60 = 580.
    EXPECT_FLOAT_EQ(UIAppRecommend::VisibleHeight({200, 150, 100, 300, 400}, 20), 70 + 200 + 150 + 100 + 3 * 20);
    // Three banners of 200 with a padding of 10 and spacing of 20, seen through 500.
    const std::vector<float> heights = {200, 200, 200};
    // Arguments are the scroll offset, padding, spacing, heights, banner index and mask height.
    // The banners span 10 to 210, 230 to 430 and 450 to 650; unscrolled, the mask shows 0 to 500,
    // which holds the first two.
    EXPECT_TRUE(UIAppRecommend::WhollyVisible(0, 10, 20, heights, 0, 500));
    EXPECT_TRUE(UIAppRecommend::WhollyVisible(0, 10, 20, heights, 1, 500));
    EXPECT_FALSE(UIAppRecommend::WhollyVisible(0, 10, 20, heights, 2, 500)) << "its bottom lies below the mask";
    // Scrolled by 200 the mask shows 200 to 700: the third banner now fits, while the first starts
    // at 10, above the edge.
    EXPECT_TRUE(UIAppRecommend::WhollyVisible(200, 10, 20, heights, 2, 500));
    EXPECT_FALSE(UIAppRecommend::WhollyVisible(200, 10, 20, heights, 0, 500)) << "scrolled past its top";
}

}  // namespace
}  // namespace lexora::testing
