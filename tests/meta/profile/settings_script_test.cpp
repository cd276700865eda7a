// The settings, the account deletion and the rating prompt played through the automation driver: the top
// bar's settings button opens the settings, whose switches outlive a restart and whose contact entry hands
// the mail composer the feedback mail; the deletion against the loopback server and cloud, locked 5 s at
// each confirmation, wipes the archive, its backup, the preferences and the cached configuration, leaves
// nothing in the cloud and restarts as a new player; a server refusal keeps everything; the rating prompt
// after a due level sends three stars to the mail and four to the store, and a close starts the level.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "analytics/AnalyticsApi.h"
#include "app/helpers/ConfigData.h"
#include "data/archive/DataManager.h"
#include "data/archive/PlayerData.h"
#include "engine/Application.h"
#include "engine/driver/ScriptDriver.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "meta/profile/AppRecommend.h"
#include "meta/profile/ProfileRegistration.h"
#include "meta/profile/UINewSet.h"
#include "platform/InstallationSecret.h"
#include "platform/NativeBridge.h"
#include "platform/SystemShare.h"
#include "support/DriverSession.h"
#include "support/EngineOnlyFixture.h"
#include "support/LoopbackGameServer.h"
#include "support/Popups.h"
#include "support/Process.h"
#include "word/LevelManager.h"

namespace lexora::testing::settings_script_test {
namespace {

namespace fs = std::filesystem;

// The three paths below are built from this one, so it has to stay first: constants in one source
// file are initialised from top to bottom.
const std::string kPages = "UIRoot/PageRoot";
const std::string kSet = kPages + "/NewSet/Panel";
const std::string kCheck = kPages + "/UIDataClearCheck/Panel";
const std::string kHomePlay = kPages + "/UIHomePage/Panel/Center/Play";
const std::string kNextLevel = kPages + "/UIGameMenu/Panel/SucceedRoot/UIGameSucceed/Panel/Buttons/LevelButton";

// Each call is a fresh snapshot read in-process, so it must be taken again after every script that
// changes something. Callers pass value() a default opposite to what they expect, as in
// value("music", true) under EXPECT_FALSE, so that a missing key fails the check instead of
// passing it.
nlohmann::json State() { return nlohmann::json::parse(SettingsStateText()); }

template <class Run>
nlohmann::json Prefs(Run& run) {
    // Exceptions are off, so unreadable output gives a discarded value, which is not an object and
    // becomes {} on the next line. Callers can then use value() and contains() directly; value()
    // on anything but an object would throw.
    auto prefs = nlohmann::json::parse(run("prefs\n"), nullptr, false);
    return prefs.is_object() ? prefs : nlohmann::json::object();
}

// The path of the dumped node whose path ends with the text; "" when none.
std::string PathEndingWith(const std::string& dump, const std::string& tail) {
    std::istringstream lines(dump);
    for (std::string line; std::getline(lines, line);) {
        auto j = nlohmann::json::parse(line, nullptr, false);
        // A line that did not parse is discarded and therefore no object either, so this one test
        // skips both kinds.
        if (!j.is_object()) continue;
        const std::string path = j.value("path", "");
        // The size test comes first because the subtraction is unsigned and would wrap for a path
        // shorter than the tail. The tail "/MainUI/Top/Setting" has 19 characters, so the last 19
        // of the path are compared; its leading slash keeps a node such as "OldMainUI" from
        // matching. The first match in dump order wins.
        if (path.size() >= tail.size() && path.compare(path.size() - tail.size(), tail.size(), tail) == 0) return path;
    }
    return "";
}

// Both pictures have to agree. A switch showing both, or neither, is not on, so a false result
// alone does not prove that it is off; the checks for that look at "/Off" themselves.
bool SwitchOn(const std::string& dump, const std::string& button) { return Active(dump, button + "/On") && !Active(dump, button + "/Off"); }

TEST(SettingsScriptTest, TheTopBarOpensTheSettingsWhoseSwitchesOutliveARestartAndWhoseContactEntryComposesTheMail) {
    TempDir dir;
    // Both sessions below run on this one directory. That is what makes the second a restart of
    // the first and not a new player.
    const std::string data = FirstRunPlayer((dir.Path() / "data").string(), 40005);
    const std::string music = kSet + "/Middle/Music/MusicBtn", sound = kSet + "/Middle/Sound/SoundBtn",
                      notice = kSet + "/Middle/Noticications/NoticicationsBtn";
    {
        // The block ends this session before the next one opens the same data.
        DriverSession run(data);
        run("frames 300\n");
        ASSERT_TRUE(ClearPopups(run));
        // The button is looked up by the end of its path, so the nodes between the page root and
        // MainUI need not be spelled out. The assertion below stops the test before it would press
        // an empty path.
        const std::string setting = PathEndingWith(run("dump " + kPages + "\n"), "/MainUI/Top/Setting");
        ASSERT_FALSE(setting.empty());
        // This dump shows the page as it first opened. It is used again further down for the user
        // id, and is replaced only after the switches have been pressed.
        std::string dump = run("press " + setting + "\nwait 1\ndump " + kPages + "/NewSet\n");
        ASSERT_TRUE(Active(dump, kSet)) << dump.substr(0, 2000);
        run("screenshot " + (dir.Path() / "NewSet.png").string() + "\n");
        // The starting point for the presses below: one press on each switch is expected to turn
        // it off, which would prove nothing if it had started off.
        EXPECT_TRUE(SwitchOn(dump, music) && SwitchOn(dump, sound) && SwitchOn(dump, notice));
        EXPECT_FALSE(Active(dump, kSet + "/BottomBtns/AccountDeletion")) << "the deletion is not offered on the page";
        // The Facebook button's label stays on one line inside the button at the font's measured width.
        if (engine::GameObject* label = engine::ScriptDriver::FindPath(kSet + "/Button/Connect/Text"); label && label->ActiveInHierarchy()) {
            const auto* text = label->GetComponent<engine::Text>();
            const auto* rect = engine::RectTransform::Of(label);
            ASSERT_TRUE(text && rect);
            EXPECT_EQ(text->text(), "Log in with Facebook");
            // The two checks complement each other: the width alone would not show a wrapped
            // label, and the line count alone would not show one running past the button's edge.
            EXPECT_LE(text->preferredWidth(), rect->Width()) << "at size " << text->fontSize();
            EXPECT_EQ(text->lineCount(), 1);
        } else {
            // Without this branch a missing or hidden label would skip the checks above and the
            // test would pass silently. The failure is not fatal, so the rest of the page is still
            // checked.
            ADD_FAILURE() << "no Facebook button on the settings page";
        }
        EXPECT_FALSE(Active(dump, kSet + "/Button/Restore"));
        EXPECT_FALSE(Active(dump, kSet + "/BottomBtns/PrivacyCompliance")) << "no consent banner is required here";
        // Three active menu buttons: the panel's 1100 less 200.
        EXPECT_FLOAT_EQ(State()["settings"].value("panelHeight", 0.0f), 900.0f);

        // The support code, not the user id, is shown and copied.
        const std::string deviceId = Prefs(run).value("NativeDeviceId", "");
        ASSERT_FALSE(deviceId.empty());
        // The code of the user id the game asked for (kept for the process, as on a phone).
        const std::string code = UINewSet::SupportCode(platform::NativeBridge::GetUserId());
        EXPECT_EQ(State()["settings"].value("supportCode", ""), code);
        run("press " + kSet + "/UserId/Button\nframes 2\n");
        EXPECT_EQ(State().value("clipboard", ""), code);
        // Searches the whole dumped page, not just the support code's label. An empty user id
        // would fail here too, since an empty string is found at position 0.
        EXPECT_EQ(dump.find(platform::NativeBridge::GetUserId()), std::string::npos);

        run("press " + music + "\nframes 1\npress " + sound + "\nframes 1\npress " + notice + "\nframes 2\n");
        dump = run("dump " + kPages + "/NewSet\n");
        EXPECT_FALSE(Active(dump, music + "/On"));
        EXPECT_TRUE(Active(dump, music + "/Off"));
        nlohmann::json state = State();
        // The pictures were checked above; these three ask for the settings behind them, which
        // could differ from what the page draws.
        EXPECT_FALSE(state.value("music", true));
        EXPECT_FALSE(state.value("sound", true));
        EXPECT_FALSE(state.value("notifications", true));

        // Talk to us: the contact pop-up offers the mail and the fan page; the mail carries the code.
        const size_t mails = State().value("mails", 0u);
        dump = run("press " + kSet + "/Button/TalkToUs\nwait 1\ndump " + kPages + "/UISetTips\n");
        EXPECT_TRUE(Active(dump, kPages + "/UISetTips/Panel/ButtonBottom")) << "the page row offers the second button";
        run("press " + kPages + "/UISetTips/Panel/ButtonTop\nframes 2\n");
        state = State();
        // Compared with the count taken before the press, so mails composed earlier do not matter.
        // It is an assertion because the mail's fields are read next.
        ASSERT_EQ(state.value("mails", 0u), mails + 1);
        const nlohmann::json prefs = Prefs(run);
        const std::string hyphens(47, '-');
        // The expected text is put together from the preferences and the application's own
        // version, so it holds on whatever machine runs the test. The UserId line carries the
        // support code, not the id itself.
        const std::string body = std::string(7, '\n') + "***Please don't delete the information below.***\n" + hyphens + "\nUserId:" + code +
                                 "\nDevice:" + prefs.value("DeviceBrand", "") + "\nOS:" + prefs.value("DeviceOS", "") + "\nVersion:" +
                                 engine::Application::Version() + "\nLanguage:" + prefs.value("UserLanguage", "") + "\n" + hyphens +
                                 "\n***Please don't delete the information above.***";
        EXPECT_EQ(state["mail"].value("body", ""), body);
        EXPECT_EQ(state["mail"].value("type", ""), "message/rfc822");
        EXPECT_EQ(state["mail"]["to"], nlohmann::json::array({ConfigData::AndroidMail()}));
        EXPECT_EQ(state["mail"].value("subject", ""), engine::Application::ProductName() + "_Android_" + engine::Application::Version());
    }
    {
        // Nothing is pressed in this session: whatever is off here was read back from what the
        // first session stored.
        DriverSession run(data);
        run("frames 300\n");
        ASSERT_TRUE(ClearPopups(run));
        const std::string dump = run("open NewSet\nwait 1\ndump " + kPages + "/NewSet\n");
        EXPECT_TRUE(Active(dump, music + "/Off") && !Active(dump, music + "/On")) << "music stays off after a restart";
        EXPECT_TRUE(Active(dump, sound + "/Off"));
        EXPECT_TRUE(Active(dump, notice + "/Off")) << "the notification switch is kept";
        const nlohmann::json state = State();
        EXPECT_FALSE(state.value("music", true));
        EXPECT_FALSE(state.value("notifications", true)) << "notifications stay off from start-up on";
    }
}

// The deletion page's state.
nlohmann::json Deletion() { return State().value("deletion", nlohmann::json::object()); }

TEST(SettingsScriptTest, TheDeletionAgainstTheLoopbackServerWipesEverythingAndRestartsAsANewPlayer) {
    TempDir dir;
    const std::string data = FirstRunPlayer((dir.Path() / "data").string(), 40005);
    // Declared before the session, the server is there when the first frames run and, as locals
    // are destroyed in reverse order, outlives the session. The directory outlives both.
    LoopbackGameServer server(dir.Str());
    { std::ofstream(data + "/remote_config_data") << "{}"; }
    DriverSession run(data);
    run("frames 2\nsettle\nframes 300\nsettle\nframes 60\nsettle\nframes 60\nsettle\n");
    ASSERT_TRUE(ClearPopups(run));
    // The id has to be looked up now. It is found through the installation secret in the data
    // directory, and the deletion removes that file.
    const std::string uid = server.Cloud().UidOfSecret(platform::InstallationSecret::Get(data));
    ASSERT_FALSE(uid.empty());
    ASSERT_FALSE(server.Cloud().Get("Product/Users/" + uid).is_null()) << "the player's records reached the cloud";
    const std::string deviceId = Prefs(run).value("NativeDeviceId", "");
    ASSERT_FALSE(deviceId.empty());
    // The files' absence is checked after the deletion, which only means something if the archive
    // was there before.
    ASSERT_TRUE(fs::exists(data + "/Dynamic.db"));

    run("open UIDataClearCheck\nframes 2\n");
    nlohmann::json page = Deletion();
    // The page's steps as the tests see them: 0 and 1 are the two confirmations, 2 is the deletion
    // under way, 3 a refusal and 4 the finished deletion.
    ASSERT_EQ(page.value("step", -1), 0);
    EXPECT_EQ(page.value("sure", ""), "Continue(5)") << "6 on entering, 5 within the first second";
    EXPECT_FALSE(page.value("sureClickable", true));
    // Two frames and 4.8 s stay just under the 5 s lock, so this press must do nothing: the step
    // is still 0 and the label counts its last second.
    run("wait 4.8\npress " + kCheck + "/Buttons/ButtonSure\nframes 1\n");
    page = Deletion();
    EXPECT_EQ(page.value("step", -1), 0) << "Sure is locked for 5 s";
    EXPECT_EQ(page.value("sure", ""), "Continue(1)");
    // 4.8 + 0.3 = 5.1 s, past the lock without another press. The button opens by time alone, and
    // the ignored press is not made up for later.
    run("wait 0.3\n");
    page = Deletion();
    EXPECT_TRUE(page.value("sureClickable", false));
    EXPECT_EQ(page.value("sure", ""), "Continue");
    run("press " + kCheck + "/Buttons/ButtonSure\nframes 2\n");
    page = Deletion();
    ASSERT_EQ(page.value("step", -1), 1);
    EXPECT_FALSE(page.value("sureClickable", true)) << "the second confirmation counts down again";
    // A single frame follows the press so that step 2 can be seen before the replies are handled.
    // More frames or a settle here could already carry the page on.
    run("wait 5.2\npress " + kCheck + "/Buttons/ButtonSure\nframes 1\n");
    EXPECT_EQ(Deletion().value("step", -1), 2);
    EXPECT_FALSE(Deletion().value("sureShown", true));
    EXPECT_FALSE(Deletion().value("cancelShown", true));
    // Replies that have arrived still need frames to be acted on, and acting on them can send
    // further requests, hence several rounds in place of one long wait.
    run("settle\nframes 2\nsettle\nframes 2\nsettle\nframes 2\n");
    page = Deletion();
    ASSERT_EQ(page.value("step", -1), 4) << page.dump();
    EXPECT_FALSE(page.value("cancelShown", true)) << "only the restart is offered";
    run("screenshot " + (dir.Path() / "UIDataClearCheck.png").string() + "\n");

    // The configuration file was written by the test itself before the session, so its absence
    // shows that it was removed. With the secret and its backup gone, the old cloud identity
    // cannot be picked up again from this directory.
    for (const char* file : {"/Dynamic.db", "/Dynamic.db.bak", "/remote_config_data", "/cloud-installation-secret", "/cloud-installation-secret.bak"}) {
        EXPECT_FALSE(fs::exists(data + file)) << file;
    }
    EXPECT_FALSE(Prefs(run).contains("NativeDeviceId"));
    EXPECT_TRUE(server.Cloud().Get("Product/Users/" + uid).is_null()) << "the cloud holds nothing under the player";
    const auto deleted = server.Cloud().DeletedUsers();
    // The player's records being gone and the user being listed as deleted are separate results,
    // so each has its own check.
    EXPECT_NE(std::find(deleted.begin(), deleted.end(), uid), deleted.end());
    // Exactly one: a deletion that asked twice would fail here. The name effect below is held only
    // to a minimum.
    ASSERT_EQ(server.RequestsTo("revokeTokens").size(), 1u);
    EXPECT_GE(server.RequestsTo("updateEffect").size(), 1u) << "the name effect is cleared on the server";

    // The restart starts like a first install: a new device id, a new archive, the first level.
    run("press " + kCheck + "/Buttons/ButtonSure\nframes 2\nsettle\nframes 300\nsettle\nframes 30\n");
    const std::string newId = Prefs(run).value("NativeDeviceId", "");
    EXPECT_FALSE(newId.empty());
    // Compared with the id saved before the deletion; a non-empty id alone could still be the old
    // one.
    EXPECT_NE(newId, deviceId);
    EXPECT_TRUE(fs::exists(data + "/Dynamic.db"));
    ASSERT_TRUE(DataManager::Player);
    // The player was set up at 40005, so reaching the start level shows that the old progress was
    // not carried over.
    EXPECT_EQ(DataManager::Player->CurrentLevel, ConfigData::NORAML_GAME_START_ID);
}

TEST(SettingsScriptTest, CancelDeletesNothingAndAServerRefusalKeepsTheLocalDataWithItsReason) {
    TempDir dir;
    const std::string data = FirstRunPlayer((dir.Path() / "data").string(), 40005);
    LoopbackGameServer server(dir.Str());
    DriverSession run(data);
    run("frames 2\nsettle\nframes 300\nsettle\n");
    ASSERT_TRUE(ClearPopups(run));
    run("open UIDataClearCheck\nframes 2\npress " + kCheck + "/Buttons/ButtonCancel\nwait 1\n");
    EXPECT_FALSE(State().contains("deletion")) << "Cancel closes the page";
    // No request was sent by the cancelled attempt, so whatever the server receives later comes
    // from the second opening.
    EXPECT_TRUE(server.RequestsTo("revokeTokens").empty());

    // Set before the second opening, so that the revoke request of that run is answered with code
    // 7.
    server.Script("revokeTokens", LoopbackGameServer::Fault::Code, 7);
    // One script walks through both confirmations. Each 5.2 s wait covers one 5 s lock, and the
    // second is needed because the countdown starts again at step 1.
    run("open UIDataClearCheck\nwait 5.2\npress " + kCheck + "/Buttons/ButtonSure\nwait 5.2\npress " + kCheck +
        "/Buttons/ButtonSure\nframes 1\nsettle\nframes 2\nsettle\nframes 2\n");
    const nlohmann::json page = Deletion();
    ASSERT_EQ(page.value("step", -1), 3) << page.dump();
    // The 2 at the end of the reason is not the server's code. The 7 goes to the analytics row
    // checked below, not into this text.
    EXPECT_EQ(page.value("error", ""), "Apple Token Revoke Request Failed2");
    EXPECT_NE(page.value("description", "").find("Apple Token Revoke Request Failed2"), std::string::npos) << page.dump();
    EXPECT_TRUE(page.value("cancelShown", false));
    EXPECT_TRUE(fs::exists(data + "/Dynamic.db"));
    EXPECT_TRUE(Prefs(run).contains("NativeDeviceId"));
    const auto rows = ReportRowsOf("AppleAccountDelete");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].value("server", ""), "7");
    // The default "x" tells a field that is present but empty from one that is missing.
    EXPECT_EQ(rows[0].value("client", "x"), "");
    run("press " + kCheck + "/Buttons/ButtonCancel\nwait 1\n");
    EXPECT_FALSE(State().contains("deletion"));
    // The level is unchanged and the player object still usable after the page has closed, so a
    // refusal leaves the running game intact as well as its files.
    EXPECT_EQ(DataManager::Player->CurrentLevel, 40005) << "the game goes on with its data";
}

// Analytics events of the rating prompt, in order.
class RateEvents : public AnalyticsApi::Absent {
public:
    // A list rather than a map, because the test compares the order of the events and would miss a
    // repeated one otherwise.
    std::vector<std::pair<std::string, std::map<std::string, std::string>>> events;
    void LogCustomEvent(const std::string& name, const std::map<std::string, std::string>& params) override { events.emplace_back(name, params); }
};

TEST(SettingsScriptTest, TheRatingPromptAfterADueLevelSendsThreeStarsToTheMailFourToTheStoreAndACloseStartsTheLevel) {
    TempDir dir;
    const std::string data = FirstRunPlayer((dir.Path() / "data").string(), 40020, [](SQLite3Operate&) {});
    {
        // The prompt the other tests quiet is wanted here.
        SQLite3Operate archive(data + "/Dynamic.db", SQLite3OpenFlags::ReadWrite);
        // With the row gone the flag reads as its default. This has to happen after the player was
        // set up and before the session loads the archive; the block closes the connection first.
        ASSERT_TRUE(archive.Exec("DELETE FROM PlayerPrefsData WHERE PrefsKey = 'GuideRateGotoStore'"));
    }
    DriverSession run(data);
    run("frames 300\n");
    ASSERT_TRUE(ClearPopups(run));
    run("press " + kHomePlay + "\nwait 4\n");
    ASSERT_TRUE(ClearPopups(run));
    WinWordLevel(run);
    run("wait 4\n");
    // The flag goes up when the level is won and comes down when the prompt opens. The defaults,
    // false here and true after the prompt, make a missing key fail both checks.
    EXPECT_TRUE(DataManager::Instance()->GetBool("GuideRateShow", false)) << "level 40020 is due";
    run("press " + kNextLevel + "\nwait 2\n");
    nlohmann::json rate = State().value("rate", nlohmann::json::object());
    ASSERT_FALSE(rate.empty()) << "the prompt opens before the next level";
    EXPECT_FALSE(DataManager::Instance()->GetBool("GuideRateShow", true));
    EXPECT_EQ(rate.value("rate", 0), 5);
    EXPECT_EQ(rate.value("label", ""), "Rate us");
    // The star is an index from 0 and the rating a count from 1, so star 2 is three stars and asks
    // for feedback, while star 3 is four and offers the store. The list crosses that border in
    // both directions and ends on three stars, which is the rating the button press below sends.
    const struct {
        int star;
        int rate;
        const char* label;
    } stars[] = {{0, 1, "Send us feedback"}, {2, 3, "Send us feedback"}, {3, 4, "Rate us"}, {4, 5, "Rate us"}, {2, 3, "Send us feedback"}};
    for (const auto& s : stars) {
        run("settings star " + std::to_string(s.star) + "\nframes 1\n");
        rate = State()["rate"];
        EXPECT_EQ(rate.value("rate", 0), s.rate);
        EXPECT_EQ(rate.value("label", ""), s.label) << s.star;
        std::vector<bool> lit(5, false);
        // Stars light up to and including the chosen one: star 2 gives on, on, on, off, off. Going
        // from five back to three also shows that the higher ones go dark again.
        for (int i = 0; i <= s.star; ++i) lit[static_cast<size_t>(i)] = true;
        EXPECT_EQ(rate["stars"].get<std::vector<bool>>(), lit) << s.star;
    }
    const size_t mails = State().value("mails", 0u);
    const size_t urls = engine::Application::OpenedUrls().size();
    run("press " + kPages + "/Rate/Panel/Button\nwait 3\n");
    EXPECT_FALSE(State().contains("rate"));
    EXPECT_EQ(State().value("mails", 0u), mails + 1) << "three stars: the feedback mail";
    // The count of opened addresses is unchanged, so the mail was composed instead of the store
    // and not along with it.
    EXPECT_EQ(engine::Application::OpenedUrls().size(), urls);
    // Three stars leave this flag down; only the four-star round below sets it.
    EXPECT_FALSE(DataManager::Instance()->GetBool("GuideRateGotoStore", false));
    EXPECT_EQ(DataManager::Player->PlayLevel, 40021) << "the next level starts once the prompt closed";

    // Four stars: the store, never again.
    LevelManager::Instance()->PlayCurrentLevel(false, true);
    // Star 3 is four stars, the lowest rating that leads to the store.
    run("wait 1\nsettings star 3\npress " + kPages + "/Rate/Panel/Button\nwait 2\n");
    // Asserted first because back() on an empty list is undefined.
    ASSERT_FALSE(engine::Application::OpenedUrls().empty());
    EXPECT_EQ(engine::Application::OpenedUrls().back(), ConfigData::GoogleStoreURL());
    EXPECT_TRUE(DataManager::Instance()->GetBool("GuideRateGotoStore", false));

    // Left by its close button: "close" and the level.
    auto events = std::make_shared<RateEvents>();
    // Installed only now, so the events of the two earlier rounds are not in the list. The test
    // keeps its own pointer to read them afterwards.
    AnalyticsApi::Install(events);
    // This call brings the prompt up even though the four-star round has set GuideRateGotoStore,
    // which lets the close button be tried in the same session.
    LevelManager::Instance()->PlayCurrentLevel(false, true);
    run("wait 1\npress " + kPages + "/Rate/Panel/Close\nwait 2\n");
    EXPECT_FALSE(State().contains("rate"));
    std::vector<std::string> names;
    std::string result;
    for (const auto& [name, params] : events->events) {
        names.push_back(name);
        if (name == "tutorial_rate_finish") result = params.at("rateFinishResult");
    }
    // The whole list is compared, so an additional custom event, a missing one or a changed order
    // fails.
    EXPECT_EQ(names, (std::vector<std::string>{"tutorial_rate_show", "tutorial_rate_finish"}));
    EXPECT_EQ(result, "close");
    EXPECT_EQ(DataManager::Player->PlayLevel, 40021);
}

TEST(SettingsScriptTest, TheRecommendedAppsShowThreeBannersAtATimeAndReportEachShownBannerOncePerOpening) {
    TempDir dir;
    const std::string data = FirstRunPlayer((dir.Path() / "data").string(), 40005);
    DriverSession run(data);
    run("frames 300\n");
    ASSERT_TRUE(ClearPopups(run));
    EXPECT_TRUE(AppRecommendManager::Instance()->GetRecommendItems().empty()) << "the shipped table offers none";
    std::vector<AppRecommendConfig> rows;
    // Six rows with the last not visible leave five on offer: three fill the window and two remain
    // to be scrolled to.
    for (int i = 1; i <= 6; ++i) {
        AppRecommendConfig row;
        row.Id = i;
        row.BannerIcon = "AppBanner";
        row.DownloadLink = "https://play.google.com/store/apps/details?id=com.example.app" + std::to_string(i);
        row.Visiable = i == 6 ? 0 : 1;
        row.ProductName = "App " + std::to_string(i);
        rows.push_back(row);
    }
    AppRecommendManager::Instance()->SetConfigsForTest(rows);
    auto shownRows = [] {
        int n = 0;
        // The comparison is a bool added as 0 or 1. Action 1 is a banner shown; clicks are
        // reported as action 2 and do not enter this count.
        for (const auto& row : ReportRowsOf("Pageshow")) n += row.value("pageName", "") == "AppRecommend" && row.value("Pageaction", 0) == 1;
        return n;
    };
    run("open UIAppRecommend\nwait 1\n");
    nlohmann::json page = State()["recommend"];
    EXPECT_EQ(page["shown"].size(), 5u) << "a row that is not visible is not offered";
    // 70 + 3 * 220 = 730: the window is sized for three banners of 200 with their gaps of 20,
    // although five are offered.
    EXPECT_FLOAT_EQ(page.value("maskHeight", 0.0f), 70 + 3 * (200 + 20));
    run("screenshot " + (dir.Path() / "UIAppRecommend.png").string() + "\nsettings scroll 0\n");
    // One entry per offered banner, in order: the three in the window have been reported, the two
    // below it have not.
    EXPECT_EQ(State()["recommend"]["reported"], nlohmann::json::array({1, 1, 1, 0, 0}));
    // The fourth banner starts 3 * 220 = 660 below the first, so scrolling by 300 brings it into
    // the window while the fifth stays unreported. Going back and down again passes banners
    // already reported, which must not add rows.
    run("settings scroll 300\nsettings scroll 0\nsettings scroll 300\n");
    EXPECT_EQ(State()["recommend"]["reported"], nlohmann::json::array({1, 1, 1, 1, 0}));
    EXPECT_EQ(shownRows(), 4) << "each banner once";
    // The index counts from 0, so this is rows[3], the row named "App 4".
    run("settings banner 3\nframes 1\n");
    EXPECT_EQ(engine::Application::OpenedUrls().back(), rows[3].DownloadLink);
    int clicked = 0;
    for (const auto& row : ReportRowsOf("Pageshow")) clicked += row.value("Pageaction", 0) == 2 && row.value("appRecommend", "") == "App 4";
    EXPECT_EQ(clicked, 1);
    run("press " + kPages + "/UIAppRecommend/Panel/Title/CloseButton\nwait 1\nopen UIAppRecommend\nwait 1\nsettings scroll 0\n");
    // Four rows from the first opening and the three banners at the top of the second: 4 + 3 = 7.
    // The click in between is not counted.
    EXPECT_EQ(shownRows(), 7) << "a new opening reports its banners again";
}

}  // namespace
}  // namespace lexora::testing::settings_script_test
