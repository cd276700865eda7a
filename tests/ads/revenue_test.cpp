/*
 * Exercises how advert revenue and eCPM figures turn into analytics events and report rows.
 * ADManager is driven either directly, by setting ShownAdECPM and calling SendEcpmEvents, or
 * through JSON messages given to Lib::Send, whose effects are checked after two frames have run.
 * The results are read back from the lists on the fixture's analytics object and from the running
 * sums in UPlayerPrefs, so the tests clear those lists and reseed the sums between steps that
 * share them. The last two tests call AdEvents and AdReports without starting the manager.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "ads/AdReports.h"
#include "AdsFixture.h"

namespace lexora::testing {
namespace {

using Lib = platform::AdLibrary;

// The shown eCPM joins a stored sum, each full target amount in that sum is worth one send, and
// what is left is stored for next time. With 900 stored and 250 shown the sum is 1150, which holds
// 500 twice and leaves 150. With 499 and 0.5 the target is not reached, so 499.5 is simply stored.
TEST_F(AdsTest, EcpmThresholdsSendPerTargetAndCarryTheRemainder) {
    ADManager* m = StartAds();
    struct Case {
        bool loop;
        bool alreadySent;
        double stored, ecpm;
        int sends;
        double remainder;
    } cases[] = {
        {true, false, 900, 250, 2, 150},   // two sends of 0.5
        {false, false, 900, 250, 1, 150},  // the once-only flag stops the second
        {false, true, 900, 250, 0, 150},   // sent before: nothing, the remainder still carried
        {true, false, 900, 1000, 0, 900},  // 1000 or more is not accumulated
        {true, false, 499, 0.5, 0, 499.5},
    };
    for (const Case& c : cases) {
        analytics->groups = {{"DoubleEcpmLoopSum500", {{"ecpm_500", 500, 48, 1 | 2 | 4, c.loop}}}};
        analytics->sends.clear();
        UPlayerPrefs::SetDouble("DoubleEcpmLoopSum500", c.stored);
        // The stored flag has the opposite sense to alreadySent: true means the event may still go
        // out. Its key is "ecpm" followed by the event name, hence the doubled prefix.
        UPlayerPrefs::SetBool("ecpmecpm_500", !c.alreadySent);
        m->ShownAdECPM = c.ecpm;
        m->SendEcpmEvents();
        // The mask 1 | 2 | 4 names three targets, so one send adds three entries to the list.
        EXPECT_EQ(analytics->sends.size(), static_cast<size_t>(c.sends * 3)) << c.loop << " " << c.ecpm;
        EXPECT_DOUBLE_EQ(UPlayerPrefs::GetDouble("DoubleEcpmLoopSum500", -1), c.remainder);
    }
    // Dropping 2 from the mask leaves two entries per send, which pins their exact text and order.
    // The value 0.5 is the 500 target divided by 1000.
    analytics->groups = {{"DoubleEcpmLoopSum500", {{"ecpm_500", 500, 48, 1 | 4, true}}}};
    analytics->sends.clear();
    UPlayerPrefs::SetDouble("DoubleEcpmLoopSum500", 900);
    m->ShownAdECPM = 250;
    m->SendEcpmEvents();
    std::vector<std::string> expected = {"fb:ecpm_500{\"value\":0.5,\"currency\":\"USD\"}", "af:ecpm_500:0.5",
                                         "fb:ecpm_500{\"value\":0.5,\"currency\":\"USD\"}", "af:ecpm_500:0.5"};
    EXPECT_EQ(analytics->sends, expected);

    // More than 999 sends due: nothing is sent and the remainder is kept.
    analytics->groups = {{"DoubleEcpmLoopSum1", {{"ecpm_1", 1, 48, 1, true}}}};
    analytics->sends.clear();
    UPlayerPrefs::SetDouble("DoubleEcpmLoopSum1", 500.25);
    // 500.25 + 999 = 1499.25, and with a target of 1 that makes 1499 sends due. They are dropped
    // rather than cut down to 999, yet their amount still leaves the sum, so 0.25 remains.
    m->ShownAdECPM = 999;
    m->SendEcpmEvents();
    EXPECT_TRUE(analytics->sends.empty());
    EXPECT_NEAR(UPlayerPrefs::GetDouble("DoubleEcpmLoopSum1", -1), 0.25, 1e-9);

    // Past the event's limit time: nothing changes.
    analytics->hoursSinceInstall = 100;
    UPlayerPrefs::SetDouble("DoubleEcpmLoopSum1", 0.5);
    m->SendEcpmEvents();
    EXPECT_DOUBLE_EQ(UPlayerPrefs::GetDouble("DoubleEcpmLoopSum1", -1), 0.5);
}

TEST_F(AdsTest, TheOldIntegerSumMovesToTheDoubleSum) {
    ADManager* m = StartAds();
    UPlayerPrefs::SetInt("EcpmLoopSum", 42);
    // The moved sum must be exactly 42, so this 1 must not show up in it, and the old key must be
    // gone so the move cannot repeat.
    m->ShownAdECPM = 1;
    m->SendEcpmEvents();
    EXPECT_FALSE(UPlayerPrefs::HasKey("EcpmLoopSum"));
    EXPECT_DOUBLE_EQ(UPlayerPrefs::GetDouble("DoubleEcpmLoopSum", 0), 42);
}

// The accepted range leaves out 0 and includes 1. Text that does not parse, or is empty, is
// dropped like an out-of-range number, and a dropped value reaches neither the revenue list nor
// the 7-day event.
TEST_F(AdsTest, RevenueIsKeptOnlyBetweenZeroAndOneAndABannerRunsTheThresholds) {
    ADManager* m = StartAds();
    analytics->named = {{"ads_adview_7d", 0, 168, 1, false}};
    struct Case {
        std::string revenue;
        bool kept;
    } cases[] = {{"0,004", true}, {"0.5", true}, {"1", true}, {"1.5", false}, {"0", false}, {"-0.1", false}, {"abc", false}, {"", false}};
    for (const Case& c : cases) {
        analytics->revenues.clear();
        analytics->newUser.clear();
        Lib::Send("didPayRevenueForAd", R"({"adType":"rewardVideo","platform":"P","revenue":")" + c.revenue + R"("})");
        Frames(2);
        EXPECT_EQ(analytics->revenues.size(), c.kept ? 1u : 0u) << c.revenue;
        EXPECT_EQ(analytics->newUser.size(), c.kept ? 1u : 0u) << c.revenue;
    }
    analytics->revenues.clear();
    // A decimal comma has to be read as a decimal point: "0,004" must arrive as 0.004, not as 0 or
    // 4. This message also has no platform field and is still accepted.
    Lib::Send("didPayRevenueForAd", R"({"adType":"interstitial","revenue":"0,004"})");
    Frames(2);
    // ASSERT ends the test here if the list is empty, which keeps the index below from reading
    // past its end.
    ASSERT_EQ(analytics->revenues.size(), 1u);
    EXPECT_DOUBLE_EQ(analytics->revenues[0], 0.004);

    // A banner: the 7-day event names the previous advert kind; then the banner eCPM runs the thresholds.
    m->EcpmFrom = "video";
    Lib::SetEcpm(Lib::Kind::Banner, 300, "300");
    analytics->groups = {{"DoubleEcpmLoopSum500", {{"ecpm_500", 500, 48, 1, true}}}};
    // 250 stored plus the banner's 300 gives 550: one send for the 500 target and 50 left. The
    // mask is 1, so that send is a single entry.
    UPlayerPrefs::SetDouble("DoubleEcpmLoopSum500", 250);
    analytics->newUser.clear();
    analytics->sends.clear();
    Lib::Send("didPayRevenueForAd", R"({"adType":"banner","revenue":"0.002"})");
    Frames(2);
    EXPECT_EQ(analytics->newUser, std::vector<std::string>{"ads_adview_7d:0.002:video"});
    EXPECT_EQ(m->EcpmFrom, "banner");
    EXPECT_EQ(analytics->sends.size(), 1u);
    EXPECT_DOUBLE_EQ(UPlayerPrefs::GetDouble("DoubleEcpmLoopSum500", -1), 50);

    // Past 216 hours: no attribution revenue, while the 7-day event keeps its own window.
    analytics->hoursSinceInstall = 200;
    analytics->named = {{"ads_adview_7d", 0, 300, 1, false}};
    analytics->revenues.clear();
    analytics->newUser.clear();
    // 250 hours lies past 216 but inside the event's window, widened to 300 above, so the two
    // limits are seen to work independently.
    analytics->hoursSinceInstall = 250;
    Lib::Send("didPayRevenueForAd", R"({"adType":"rewardVideo","revenue":"0.01"})");
    Frames(2);
    EXPECT_TRUE(analytics->revenues.empty());
    EXPECT_EQ(analytics->newUser.size(), 1u);
}

TEST_F(AdsTest, CallbackTextsParseLenientlyAndBannerClosesRaiseNothing) {
    // Text that is not valid JSON still yields a usable Param holding its defaults: error code -1
    // with "Need Assign", an empty adType and callbackResult true.
    AdEvents::Param bad = AdEvents::ParseParam("{broken");
    EXPECT_EQ(bad.error.getErrorCode(), -1);
    EXPECT_EQ(bad.error.description, "Need Assign");
    EXPECT_TRUE(bad.adType.empty());
    EXPECT_TRUE(bad.callbackResult);
    // Once the JSON parses, bad fields fall back one by one: the non-numeric error code and reward
    // amount become 0, and the absent description becomes empty instead of keeping "Need Assign".
    // The string "true" counts as a boolean.
    AdEvents::Param p = AdEvents::ParseParam(
        R"({"adType":"interstitial","available":"true","error_code":"x","placement_id":"1","placement_name":"n","placement_reward_amount":"y"})");
    EXPECT_TRUE(p.available);
    EXPECT_EQ(p.error.getErrorCode(), 0);
    EXPECT_EQ(p.error.description, "");
    EXPECT_EQ(p.placement.ToString(), "n :  : 0");
    EXPECT_EQ(AdEvents::ParseParam(AdEvents::GetTestParam()).placement.getRewardAmount(), 1);

    // Both close events share one counter, so a close raised on either of them is noticed.
    int closes = 0;
    AdEvents::OnAdClosedEvent.Add(Callback<std::string, std::string, std::string>::Make(
        [&closes](const std::string&, const std::string&, const std::string&) { ++closes; }));
    AdEvents::OnInterstitialAdClosedEvent.Add(Callback<std::string, std::string, std::string, std::string>::Make(
        [&closes](const std::string&, const std::string&, const std::string&, const std::string&) { ++closes; }));
    AdEvents::OnMessage("onAdClosed", R"({"adType":"banner"})");
    // Unparsable text leaves adType empty, and a close without a known kind must raise nothing.
    AdEvents::OnMessage("onAdClosed", "nonsense");
    EXPECT_EQ(closes, 0);
    AdEvents::OnMessage("onAdClosed", R"({"adType":"rewardVideo"})");
    EXPECT_EQ(closes, 1);
}

// EcpmInt cuts towards zero, so 3.9 gives 3 and -0.5 gives 0. Values beyond int32_t stop at its
// limits and NaN becomes 0; a plain C++ cast would be undefined for these. EcpmReal writes the
// number without an exponent and spells out the infinities and NaN.
TEST_F(AdsTest, EcpmReportValues) {
    struct Case {
        double ecpm;
        int32_t integer;
        std::string real;
    } cases[] = {{3.9, 3, "3.9"},
                 {-0.5, 0, "-0.5"},
                 {0, 0, "0"},
                 {1e12, std::numeric_limits<int32_t>::max(), "1000000000000"},
                 {std::numeric_limits<double>::infinity(), std::numeric_limits<int32_t>::max(), "Infinity"},
                 {-std::numeric_limits<double>::infinity(), std::numeric_limits<int32_t>::min(), "-Infinity"},
                 {std::nan(""), 0, "NaN"}};
    for (const Case& c : cases) {
        EXPECT_EQ(AdReports::EcpmInt(c.ecpm), c.integer) << c.real;
        EXPECT_EQ(AdReports::EcpmReal(c.ecpm), c.real);
    }
    AdReports::PutAd_video_complete("Jam", "P", "u", 3.9, std::string("1,25"), "v", 0);
    AdReports::PutAd_video_fail("Jam", "P", "u", "v", "2");
    AdReports::PutAd_interstitial_complete("levelEntry_Main_02_new", "Time", "P", "u", 1, std::nullopt, "v");
    AdReports::PutAd_inter_fail("switchApp_03", "P", "u", "v", "2", "Level");
    // The checks below index rows 0 to 3 in the order of the four calls above, so a wrong count
    // has to stop the test here.
    ASSERT_EQ(analytics->rows.size(), 4u);
    EXPECT_EQ(analytics->rows[0].Find("ecpm_new")->text, "1.25");
    EXPECT_EQ(analytics->rows[0].Find("LeftLife")->number, 1);
    EXPECT_EQ(analytics->rows[1].Find("LeftLife")->number, 0);
    EXPECT_EQ(analytics->rows[1].Find("ecpm"), nullptr);
    // A missing eCPM text is written as a column holding null, not left out. The failed video row
    // differs: it has no "ecpm" column at all, so Find returns nullptr there.
    EXPECT_TRUE(analytics->rows[2].Find("ecpm_new")->nullText);
    EXPECT_EQ(analytics->rows[2].Find("adcount")->text, "VALUE_AD_INTER_NEW_WATCHED_COUNT_TODAY");
    EXPECT_EQ(analytics->rows[3].Find("adcount")->text, "VALUE_AD_VIDEO_WATCHED_COUNT_TODAY");
    EXPECT_EQ(analytics->rows[3].Find("category")->text, "Level");
    EXPECT_EQ(analytics->rows[3].Find("errorcode"), nullptr);
}

}  // namespace
}  // namespace lexora::testing
