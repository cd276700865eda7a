// Name effects against the game server on loopback: a granted effect is told to the server, other
// players' effects are asked in batches of 20 a frame and cached for a day, the effect drawn follows the
// end dates; the name widget makes each effect label once and draws names as plain text. Also the name
// input's character filter and cut.
#include <gtest/gtest.h>

#include "app/helpers/CommonMethod.h"
#include "data/archive/DataManager.h"
#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/framework/widgets/NameFilter.h"
#include "meta/profile/NickNameManager.h"
#include "meta/profile/ProfileAccount.h"
#include "support/LoopbackGameServer.h"
#include "meta/profile/ProfileFixture.h"

namespace lexora::testing {
namespace {

// Runs the name-effect manager against a loopback game server and checks both the requests the
// server received and the effects the client then shows. Requests go out in batches over several
// frames, so the tests settle the network before they count bodies or read the cache. The server
// and the client share one clock that starts at this time, which makes end dates and cache age
// exact. The name widget draws from the same cache, and the name input's filter is tested apart,
// with no fixture.
constexpr int64_t T0 = LoopbackGameServer::kServerTime;
constexpr int64_t kHour = 3'600'000;

class NickNameTest : public ProfileTest {
protected:
    // The base class has already set its own 2027 date; this moves the clock to the server's start
    // time. The server is built from the base's directory, which exists by then because bases are
    // constructed before members.
    NickNameTest() : server(dir_.Str()) { SetTime(T0); }
    // Both clocks have to move together, or the server's times and the client's age and end checks
    // would disagree.
    void SetTime(int64_t ms) {
        server.SetServerTime(ms);
        TimeUtils::UpdateTimeStamp(ms);
    }
    NickNameManager& Names() { return *NickNameManager::Instance(); }
    // Parsing does not throw, so a malformed body stays in the list as a discarded value and is
    // still counted.
    std::vector<nlohmann::json> Bodies(const std::string& endpoint) {
        std::vector<nlohmann::json> out;
        for (const auto& r : server.RequestsTo("/api/" + endpoint)) out.push_back(nlohmann::json::parse(r.body, nullptr, false));
        return out;
    }
    static std::vector<std::string> Players(int n, int from = 0) {
        std::vector<std::string> ids;
        for (int i = 0; i < n; ++i) ids.push_back("player" + std::to_string(from + i));
        return ids;
    }
    LoopbackGameServer server;
};

TEST_F(NickNameTest, AGrantedEffectIsStoredAndToldToTheServerWithItsEndAndTheLoginCredentialSlot) {
    Names().Init();
    SettleNetwork(Eng());
    ASSERT_EQ(Bodies("getEffect").size(), 1u);  // the player's own effect at start-up
    EXPECT_EQ(Bodies("getEffect")[0]["ids"], nlohmann::json::array({ProfileAccount::UserId()}));
    CommonMethod::AddItem({.id = 600001, .count = 1, .from = PropFrom::Unknown});
    EXPECT_EQ(DataManager::Instance()->GetInt(NickNameManager::kSelfKey, 0), 600001);
    SettleNetwork(Eng());
    const auto updates = Bodies("updateEffect");
    ASSERT_EQ(updates.size(), 1u);
    EXPECT_EQ(updates[0]["id"], 600001);
    const int64_t begin = updates[0]["begin"].get<int64_t>();
    // The start is sent in milliseconds but cut to whole seconds. It only has to fall within a
    // minute of T0, since the clock may run on during the test.
    EXPECT_EQ(begin % 1000, 0);
    EXPECT_GE(begin, T0);
    EXPECT_LT(begin, T0 + 60'000);
    EXPECT_EQ(updates[0]["end"], NickNameManager::EndMilliseconds("2099/12/31 23:59:59"));
    // Only the presence of the field is checked, not its value.
    EXPECT_TRUE(updates[0].contains("sessionToken"));
    EXPECT_EQ(server.Effects()[ProfileAccount::UserId()], 600001);
    EXPECT_EQ(Names().GetNickNameEffect(ProfileAccount::UserId()), 600001);
}

TEST_F(NickNameTest, FortyFiveUnknownPlayersAreAskedInBatchesOfTwentyTwentyAndFiveOnThreeFrames) {
    std::vector<std::string> ids = Players(45);
    // The player's own id and a second player7 bring the list to 47 entries; both must be left out
    // to get back to 45.
    ids.insert(ids.begin() + 3, ProfileAccount::UserId());
    ids.push_back("player7");
    server.SetEffect("player7", 600002);
    Names().RequestEffects(ids);
    // Three batches are needed and two are waiting, so the first goes out within the call and each
    // frame sends one more.
    EXPECT_EQ(Names().QueuedBatches(), 2u);
    Frames(1);
    EXPECT_EQ(Names().QueuedBatches(), 1u);
    Frames(1);
    EXPECT_EQ(Names().QueuedBatches(), 0u);
    SettleNetwork(Eng());
    const auto asks = Bodies("getEffect");
    ASSERT_EQ(asks.size(), 3u);
    // Collected without regard to order, because the requests may reach the server in a different
    // one.
    std::multiset<size_t> sizes;
    for (const auto& a : asks) sizes.insert(a["ids"].size());
    EXPECT_EQ(sizes, (std::multiset<size_t>{20, 20, 5}));
    EXPECT_EQ(Names().Cached().at("player7").effectid, 600002);
    EXPECT_EQ(Names().Cached().size(), 1u);  // only players the server answered for are kept

    // A list of only the player's own entry asks nothing.
    Names().RequestEffects({ProfileAccount::UserId()});
    EXPECT_EQ(Names().QueuedBatches(), 0u);
}

TEST_F(NickNameTest, ACachedEffectIsAskedAgainOnlyOnceItIsADayOld) {
    server.SetEffect("player1", 600001);
    Names().RequestEffects({"player1"});
    SettleNetwork(Eng());
    ASSERT_EQ(Bodies("getEffect").size(), 1u);
    // One hour later the cached answer still serves, so the server's count stays at one; at 25
    // hours the entry is too old and a second request follows.
    SetTime(T0 + kHour);
    Names().RequestEffects({"player1"});
    EXPECT_EQ(Names().QueuedBatches(), 0u);
    SettleNetwork(Eng());
    EXPECT_EQ(Bodies("getEffect").size(), 1u);
    SetTime(T0 + 25 * kHour);
    Names().RequestEffects({"player1"});
    SettleNetwork(Eng());
    EXPECT_EQ(Bodies("getEffect").size(), 2u);
}

TEST_F(NickNameTest, TheEffectDrawnFollowsItsEndDate) {
    // Pairs of effect id and end time, where -1 means no end. Effect 6 ended one millisecond ago,
    // effect 7 has an hour left, and 8 is not in the table, so 6 and 8 are both drawn as 0.
    Names().SetEffectEndsForTest({{0, -1}, {5, -1}, {6, T0 - 1}, {7, T0 + kHour}});
    const std::string self = ProfileAccount::UserId();
    struct Case {
        int held;
        int drawn;
    };
    for (const Case c : {Case{0, 0}, Case{5, 5}, Case{6, 0}, Case{7, 7}, Case{8, 0}}) {
        DataManager::Instance()->SetInt(NickNameManager::kSelfKey, c.held);
        EXPECT_EQ(Names().GetNickNameEffect(self), c.drawn) << c.held;
    }
    // A player with no cached answer is drawn without an effect.
    EXPECT_EQ(Names().GetNickNameEffect("stranger"), 0);
}

TEST_F(NickNameTest, TheWidgetMakesEachEffectLabelOnceDrawsPlainTextAndCapsItsWidth) {
    Names().SetEffectEndsForTest({{0, -1}, {600001, -1}});
    engine::GameObject* widget = engine::CreateUINode("Name");
    // The widget finds its labels by child name, the effect id as text; 0 is the plain label it
    // starts with.
    engine::GameObject* plain = engine::CreateUINode("0", widget);
    auto* plainText = plain->AddComponent<engine::Text>();
    plainText->SetSupportRichText(true);
    plainText->SetFontSize(60);
    auto* name = widget->AddComponent<UINickName>();
    name->ShowInInfoPage = true;
    server.SetEffect("rival", 600001);
    // The effect is cached before the name is set, so the first draw already needs the effect's
    // label.
    Names().RequestEffects({"rival"});
    SettleNetwork(Eng());
    // With its tags the name is 76 characters long. The tags must appear as typed and count
    // towards the limit.
    name->SetOtherName("rival", "<size=90>" + std::string(60, 'W') + "</size>");
    ASSERT_NE(widget->FindChild("600001"), nullptr);
    EXPECT_TRUE(widget->FindChild("600001")->ActiveSelf());
    EXPECT_FALSE(plain->ActiveSelf());
    EXPECT_EQ(name->CreatedLabels(), 1);
    engine::Text* shown = widget->FindChild("600001")->GetComponentInChildren<engine::Text>(true);
    EXPECT_FALSE(shown->supportRichText());
    EXPECT_EQ(shown->text().size(), UINickName::kMaxShown);
    EXPECT_FLOAT_EQ(widget->GetComponent<engine::RectTransform>()->SizeDelta().x, UINickName::kInfoPageMaxWidth);
    // A redraw and a refresh meant for another player must both reuse the existing label, so the
    // count stays at 1.
    name->Redraw();
    EventDispatcher::TriggerEvent<EventKey::E_RefreshNickNameEffectSingle>(std::string("someone else"));
    EXPECT_EQ(name->CreatedLabels(), 1);
    engine::Destroy(widget);
}

TEST(NameFilterTest, AcceptsThePatternsCharactersAndCutsToFifteenUnits) {
    struct Case {
        const char* typed;
        const char* kept;
    };
    // Bytes are written as escapes so that the cases do not depend on the source encoding. Refused
    // characters are dropped and the rest close up, so a name made only of them becomes empty.
    const Case cases[] = {
        {"Ann Lee", "AnnLee"},           {"a-b_c.d", "abcd"},      {"x\xF0\x9F\x98\x80y", "xy"},  // emoji refused
        {"\xC3\x97\xC3\xB7", "\xC3\x97\xC3\xB7"},                   // U+00D7 and U+00F7 accepted
        {"\xC3\x80\xC3\xBF\xC2\xBF", "\xC3\x80\xC3\xBF"},           // U+00C0, U+00FF in; U+00BF out
        {"\xE3\x81\x82\xE3\x82\xA2\xE4\xB8\x80", "\xE3\x81\x82\xE3\x82\xA2\xE4\xB8\x80"},  // hiragana, katakana, CJK
        {"\xE3\x80\x80!?", ""},                                       // ideographic space, punctuation
    };
    for (const Case& c : cases) EXPECT_EQ(FilterName(c.typed), c.kept) << c.typed;
    // Twenty letters are cut to the first fifteen; shorter names and the empty one pass unchanged.
    EXPECT_EQ(CutName("ABCDEFGHIJKLMNOPQRST"), "ABCDEFGHIJKLMNO");
    EXPECT_EQ(CutName("\xE4\xB8\x80\xE4\xB8\x80"), "\xE4\xB8\x80\xE4\xB8\x80");
    EXPECT_EQ(CutName(""), "");
}

}  // namespace
}  // namespace lexora::testing
