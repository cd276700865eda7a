// Themes: ownership by main-level progress, the applied row and its fallback, the registry of themed
// views, and the themed text's row, line breaks, arguments and colour column.
#include <gtest/gtest.h>

#include "analytics/AnalyticsApi.h"
#include "app/core/ReportSink.h"
#include "data/archive/UPlayerPrefs.h"
#include "data/records/ConfigRecords.h"
#include "data/sqlite/SQLite3Operate.h"
#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "meta/profile/ThemeManager.h"
#include "meta/profile/ThemeText.h"
#include "data/records/ThemeTextColorConfig.h"
#include "support/HelpersFixture.h"

using namespace lexora;
using lexora::testing::LogCapture;

namespace {

// The "ThemeSwitch" rows and "use_theme" events sent.
struct SwitchRecord {
    bool byUser;
    std::string from, to;
};
class RecordingThemeReports : public AnalyticsApi::Absent {
public:
    void PutThemeSwitch(bool byUser, const std::string& from, const std::string& to) override { rows.push_back({byUser, from, to}); }
    std::vector<SwitchRecord> rows;
};
class RecordingEvents : public ReportSink {
public:
    void LogCustomEvent(const std::string& name, const std::map<std::string, std::string>& params) override {
        if (name == "use_theme") events.push_back(params);
    }
    std::vector<std::map<std::string, std::string>> events;
};

ThemeConfig Theme(int id, int type, int unlockLevel) {
    ThemeConfig row(id, "icon" + std::to_string(id), unlockLevel);
    row.ThemeType = type;
    return row;
}

class ThemeTest : public lexora::testing::HelpersTest {
protected:
    ThemeTest() {
        config = std::make_shared<SQLite3Operate>(":memory:", SQLite3OpenFlags::ReadWrite | SQLite3OpenFlags::Create);
        config->CreateTable<ThemeConfig>(true);
        config->CreateTable<ThemeTextColorConfig>(true);
        DataManager::Instance()->ConfigSQLite3Operate = config;
        EventDispatcher::AddEventListener(EventKey::E_UnlockTheme,
                                          Callback<int>::Make([this](const int& id) { unlocked.push_back(id); }));
        EventDispatcher::AddEventListener(EventKey::E_ChangeTheme,
                                          Callback<int>::Make([this](const int& id) { changed.push_back(id); }));
        AnalyticsApi::Install(reports);
        ReportSink::Install(events);
    }
    void Rows(const std::vector<ThemeConfig>& rows) {
        for (const auto& r : rows) ASSERT_TRUE(config->InsertT(r));
    }
    // A theme text row whose column ThemeN holds colour[N - 1].
    void TextRow(int id, int textId, const std::string& text) {
        ThemeTextColorConfig row;
        row.Id = id;
        row.Describeid = textId;
        for (int i = 0; i < ThemeTextColorConfig::kThemes; ++i) row.Theme[i] = ColumnColor(i + 1);
        ASSERT_TRUE(config->InsertT(row));
        db->texts[textId] = text;
    }
    // A distinct colour per column: red channel = column number.
    static std::string ColumnColor(int column) {
        char buf[16];
        std::snprintf(buf, sizeof buf, "#%02X8040", column);
        return buf;
    }
    static int ColumnOf(const engine::Text* text) { return engine::Color32::From(text->color()).r; }
    ThemeText* MakeText(int describeId, bool fill, bool withText = true) {
        engine::GameObject* go = engine::CreateUINode("Themed");
        go->SetActive(false);
        if (withText) go->AddComponent<engine::Text>();
        auto* t = go->AddComponent<ThemeText>();
        t->describeId = describeId;
        t->needFillText = fill;
        go->SetActive(true);  // created now
        return t;
    }
    ThemeManager* Themes() { return ThemeManager::Instance(); }

    std::shared_ptr<SQLite3Operate> config;
    std::vector<int> unlocked, changed;
    std::shared_ptr<RecordingThemeReports> reports = std::make_shared<RecordingThemeReports>();
    std::shared_ptr<RecordingEvents> events = std::make_shared<RecordingEvents>();
};

TEST_F(ThemeTest, InitOwnsTheThemesWhoseUnlockLevelIsCompletedAndAppliesTheStoredTheme) {
    Rows({Theme(1, 0, 39990), Theme(2, 0, 40004), Theme(3, 0, 40005), Theme(4, 1, 0), Theme(5, 2, 0), Theme(6, 2, 0)});
    DataManager::Player->CurrentLevel = 40005;  // level 40004 completed, 40005 not
    Themes()->Init();
    EXPECT_EQ(Themes()->HasTheme, (std::vector<int>{1, 2}));
    EXPECT_EQ(unlocked, (std::vector<int>{1, 2}));
    // Each unlock switched at once; the stored theme (row 1 by default) is applied last, without an event.
    EXPECT_EQ(changed, (std::vector<int>{1, 2}));
    EXPECT_EQ(Themes()->CurrentUseThemeID(), 1);
    ASSERT_NE(Themes()->CurrentUseTheme(), nullptr);
    EXPECT_EQ(Themes()->CurrentUseTheme()->Id, 1);

    // All main levels finished: the current level itself counts; the endless theme comes once flagged,
    // the first of its kind in table order.
    DataManager::Player->AllCommonLevelFinish = true;
    UPlayerPrefs::SetBool(ThemeManager::kUnlockedEndlessTheme, true);
    Themes()->Init();
    EXPECT_EQ(Themes()->HasTheme, (std::vector<int>{1, 2, 3, 5}));
}

TEST_F(ThemeTest, ALevelSkipOwnsTheNewThemesQuietlyAndSwitchesToTheLastOnce) {
    Rows({Theme(1, 0, 0), Theme(2, 0, 40010), Theme(3, 0, 40020), Theme(4, 0, 40030)});
    DataManager::Player->CurrentLevel = 40001;
    Themes()->Init();
    changed.clear();
    unlocked.clear();
    DataManager::Player->CurrentLevel = 40031;
    Themes()->TryUnlockTheme(true);
    EXPECT_EQ(unlocked, (std::vector<int>{2, 3, 4}));
    EXPECT_EQ(changed, (std::vector<int>{4}));
    EXPECT_EQ(Themes()->CurrentUseTheme()->Id, 4);
    // Not stored nor reported before start-up has rebuilt the owned set.
    EXPECT_EQ(Themes()->CurrentUseThemeID(), 1);
    EXPECT_TRUE(reports->rows.empty());
    EXPECT_TRUE(events->events.empty());

}

TEST_F(ThemeTest, AfterStartUpASkipOverThreeThemesIsOneStoredAndReportedAutomaticSwitch) {
    Rows({Theme(1, 0, 39999), Theme(2, 0, 40010), Theme(3, 0, 40020), Theme(4, 0, 40030)});
    DataManager::Player->CurrentLevel = 40001;
    Themes()->Init();
    Themes()->normalAndDailyThemeInited = true;
    changed.clear();
    DataManager::Player->SkipLevel(40031, false, false);
    EXPECT_EQ(Themes()->HasTheme, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(changed, (std::vector<int>{4}));
    EXPECT_EQ(Themes()->CurrentUseThemeID(), 4);
    ASSERT_EQ(reports->rows.size(), 1u);
    EXPECT_FALSE(reports->rows[0].byUser);
    ASSERT_EQ(events->events.size(), 1u);
    EXPECT_EQ(events->events[0].at("changeType"), "auto");
    EXPECT_EQ(events->events[0].at("themeId_old"), "1");
    EXPECT_EQ(events->events[0].at("themeId_new"), "4");
    EXPECT_EQ(events->events[0].at("normalLevel"), "40031");
}

TEST_F(ThemeTest, ASwitchBeforeTheStartUpMarkIsAppliedOnlyAndAfterItStoredAndReportedEvenWhenUnchanged) {
    ThemeConfig named = Theme(2, 0, 40010);
    named.ThemeName = 77011;
    db->texts[77011] = "Meadow";
    Rows({Theme(1, 0, 39999), named});
    DataManager::Player->CurrentLevel = 40020;
    Themes()->Init();
    Themes()->SetCurrentUseTheme(2, true);
    EXPECT_EQ(Themes()->CurrentUseTheme()->Id, 2);
    EXPECT_EQ(Themes()->CurrentUseThemeID(), 1);
    EXPECT_TRUE(reports->rows.empty());

    Themes()->normalAndDailyThemeInited = true;
    changed.clear();
    Themes()->SetCurrentUseTheme(2, true);
    Themes()->SetCurrentUseTheme(2, true);  // the theme in use: stored, reported and redrawn again
    EXPECT_EQ(Themes()->CurrentUseThemeID(), 2);
    EXPECT_EQ(changed, (std::vector<int>{2, 2}));
    ASSERT_EQ(reports->rows.size(), 2u);
    EXPECT_TRUE(reports->rows[1].byUser);
    EXPECT_EQ(reports->rows[1].from, "77011Meadow");  // the name's text id, then the name
    EXPECT_EQ(reports->rows[1].to, "77011Meadow");
    ASSERT_EQ(events->events.size(), 2u);
    EXPECT_EQ(events->events[1].at("changeType"), "change");
}

// The owned set is stored: a theme given as a reward survives a restart; a damaged stored list keeps the
// themes the progress gives (and the readable ids) with one log line.
TEST_F(ThemeTest, AGrantedThemeSurvivesARestartAndADamagedStoredListLeavesTheDerivedThemes) {
    Rows({Theme(1, 0, 39999), Theme(2, 0, 40010), Theme(301, 1, 0), Theme(401, 2, 0)});
    DataManager::Player->CurrentLevel = 40005;
    Themes()->Init();
    Themes()->UnlockTheme(301, true);
    EXPECT_EQ(UPlayerPrefs::GetString(ThemeManager::kOwnedThemes), "1&301");
    Themes()->Init();  // the next start
    EXPECT_EQ(Themes()->HasTheme, (std::vector<int>{1, 301}));

    // The cloud's list joins (ids without a row are left out), without a switch.
    changed.clear();
    Themes()->ApplyRemoteOwnedThemes({401, 999});
    EXPECT_EQ(Themes()->HasTheme, (std::vector<int>{1, 301, 401}));
    EXPECT_TRUE(changed.empty());

    LogCapture log;
    UPlayerPrefs::SetString(ThemeManager::kOwnedThemes, "301&x&&999");
    Themes()->Init();
    EXPECT_EQ(Themes()->HasTheme, (std::vector<int>{1, 301}));
    EXPECT_EQ(log.Count("the stored owned themes"), 1u);
}

TEST_F(ThemeTest, ResetThemeSwitchesToTheLastOwnedOrOwnsThemeOne) {
    Rows({Theme(1, 0, 50000), Theme(2, 0, 60000), Theme(301, 1, 0)});
    DataManager::Player->CurrentLevel = 40000;
    Themes()->Init();
    ASSERT_TRUE(Themes()->HasTheme.empty());
    Themes()->ResetTheme();
    EXPECT_EQ(Themes()->HasTheme, (std::vector<int>{1}));
    EXPECT_EQ(Themes()->CurrentUseTheme()->Id, 1);
    Themes()->UnlockTheme(301, false);
    Themes()->ResetTheme();
    EXPECT_EQ(Themes()->CurrentUseTheme()->Id, 301);
}

// Progress through a stretch: below the first unlock level, between two, past the last (an error and
// zeros), and with fewer than two common themes.
TEST_F(ThemeTest, ThemeProgressBelowBetweenAndBeyondTheCommonThemes) {
    Rows({Theme(1, 0, 39999), Theme(2, 0, 40010), Theme(3, 0, 40030), Theme(301, 1, 0)});
    DataManager::Player->CurrentLevel = 40005;
    Themes()->Init();
    struct Case {
        int level, current, max;
        bool collected, error, past;
    } cases[] = {
        {39999, 0, 0, false, true, false},   // at the first unlock level: no stretch holds it
        {40000, 1, 11, false, false, false},  // 1 of the 11 levels of the first stretch
        {40010, 11, 11, false, false, false},
        {40011, 1, 20, false, false, false},
        {40030, 20, 20, false, false, false},
        {40031, 0, 0, false, true, true},
    };
    for (const Case& c : cases) {
        LogCapture log;
        const ThemeProgress p = Themes()->GetThemeProgress(c.level);
        EXPECT_EQ(p.currentProgress, c.current) << c.level;
        EXPECT_EQ(p.maxProgress, c.max) << c.level;
        EXPECT_EQ(p.collected, c.collected) << c.level;
        EXPECT_EQ(log.Contains("tCurrentTheme == null || tNextTheme == null"), c.error) << c.level;
        EXPECT_EQ(Themes()->IsPastLastCommonTheme(c.level), c.past) << c.level;
    }
    EXPECT_EQ(Themes()->GetCurrentUnlockingTheme()->Id, 2);
    // An owned next theme counts as collected: the bar is full.
    Themes()->UnlockTheme(2, false);
    EXPECT_EQ(Themes()->GetThemeProgress(40005).currentProgress, 11);
    EXPECT_TRUE(Themes()->GetThemeProgress(40005).collected);
    EXPECT_EQ(Themes()->GetOwnedNormalLevelThemeIDs(), (std::vector<int>{1, 2}));
    EXPECT_EQ(Themes()->GetNormalLevelThemeIDs(), (std::vector<int>{1, 2, 3}));
}

// The shipped table: row 1 owned from the start, the themes of the 500 main levels reachable, and no
// error line nor a division by zero from the first level to the last.
TEST_F(ThemeTest, TheShippedTableGivesEveryMainLevelAThemeBarWithoutAnError) {
    auto shipped = std::make_shared<SQLite3Operate>(std::string(LEXORA_BUILD_ASSETS) + "/Static.db", SQLite3OpenFlags::ReadOnly);
    DataManager::Instance()->ConfigSQLite3Operate = shipped;
    DataManager::Player->CurrentLevel = 40000;
    LogCapture log;
    Themes()->Init();
    EXPECT_EQ(Themes()->HasTheme, (std::vector<int>{1}));
    ASSERT_NE(Themes()->GetThemeConfigByID(1), nullptr);
    EXPECT_EQ(Themes()->GetOwnedEndlessThemeIDs().size(), 0u);
    int completed = 0;
    for (int level = 40000; level <= 40499; ++level) {
        const ThemeProgress p = Themes()->GetThemeProgress(level);
        ASSERT_GT(p.maxProgress, 0) << level;
        ASSERT_GE(p.currentProgress, 1) << level;
        if (const ThemeConfig* earned = Themes()->GetThemeUnlock(level)) {
            EXPECT_EQ(p.currentProgress, p.maxProgress) << level;
            Themes()->UnlockTheme(earned->Id, true);
            ++completed;
        }
    }
    EXPECT_EQ(completed, static_cast<int>(Themes()->GetNormalLevelThemeIDs().size()) - 1);
    EXPECT_TRUE(log.Of(engine::LogType::Error).empty()) << log.Of(engine::LogType::Error).front();
}

// A cloud archive's theme count: short of the last main level its own level is not yet completed; at the
// end of the level table it is.
TEST_F(ThemeTest, RemoteThemeCountCountsTheCompletedUnlockLevels) {
    Rows({Theme(1, 0, 0), Theme(2, 0, 40010), Theme(3, 0, 40020), Theme(4, 1, 40005)});
    auto levels = std::make_shared<SQLite3Operate>(":memory:", SQLite3OpenFlags::ReadWrite | SQLite3OpenFlags::Create);
    levels->CreateTable<LevelConfig>(true);
    for (int id = 40000; id <= 40020; ++id) {
        LevelConfig row;
        row.Id = id;
        ASSERT_TRUE(levels->InsertT(row));
    }
    DataManager::Instance()->LevelCfgSQL = levels;
    Themes()->Init();
    const struct {
        int level, count;
    } cases[] = {{40000, 1}, {40010, 1}, {40011, 2}, {40019, 2}, {40020, 3}};
    for (const auto& c : cases) EXPECT_EQ(Themes()->GetRemoteThemeCount(c.level), c.count) << c.level;
}

TEST_F(ThemeTest, UnlockingAnOwnedThemeDoesNothingAndAnUnknownThemeAppliesRowOne) {
    Rows({Theme(1, 0, 0), Theme(7, 0, 50000)});
    DataManager::Player->CurrentLevel = 40000;
    Themes()->Init();
    unlocked.clear();
    changed.clear();
    Themes()->UnlockTheme(7, false);
    Themes()->UnlockTheme(7, true);
    EXPECT_EQ(unlocked, (std::vector<int>{7}));
    EXPECT_TRUE(changed.empty());

    Themes()->UpdateTheme(7);
    Themes()->UpdateTheme(99);
    EXPECT_EQ(Themes()->CurrentUseTheme()->Id, 1);
    EXPECT_EQ(changed, (std::vector<int>{7, 99}));  // the event carries the requested id
}

TEST_F(ThemeTest, ThemeColourColumnFollowsTheThemeIdModuloTwelve) {
    ThemeTextColorConfig row;
    for (int i = 0; i < ThemeTextColorConfig::kThemes; ++i) row.Theme[i] = ColumnColor(i + 1);
    struct Case {
        int themeId, column;
    } cases[] = {{14, 2}, {12, 1}, {13, 1}, {11, 11}, {0, 1}, {1, 1}, {2, 2}, {23, 11}, {24, 1}, {-3, 1}, {-14, 1}};
    for (const Case& c : cases) {
        EXPECT_EQ(ThemeText::ThemeColorText(row, c.themeId), ColumnColor(c.column)) << c.themeId;
    }
    // Named colours parse; a text that does not parse leaves white.
    row.Theme[1] = "lightblue";
    EXPECT_EQ(engine::Color32::From(ThemeText::ThemeColor(row, 2)), engine::Color32(173, 216, 230));
    row.Theme[1] = "not a colour";
    EXPECT_EQ(engine::Color32::From(ThemeText::ThemeColor(row, 2)), engine::Color32(255, 255, 255));
}

TEST_F(ThemeTest, ThemedTextFillsFormatsAndRedrawsRawOnAThemeChange) {
    Rows({Theme(1, 0, 0), Theme(14, 0, 60000)});
    TextRow(5, 900, "Stage {0}\\nof {1}");
    TextRow(6, 901, "Well done");
    DataManager::Player->CurrentLevel = 40000;
    Themes()->Init();

    ThemeText* filled = MakeText(5, true);
    auto* text = filled->GetComponent<engine::Text>();
    EXPECT_EQ(text->text(), "Stage {0}\nof {1}");
    EXPECT_EQ(ColumnOf(text), 1);
    EXPECT_TRUE(Themes()->IsRegistered(filled));

    filled->UpdateText(5, {"3", "10"});
    EXPECT_EQ(text->text(), "Stage 3\nof 10");
    filled->UpdateText(6, {});
    EXPECT_EQ(text->text(), "Well done");

    // Theme 14 colours with column Theme2; the redraw passes no arguments.
    filled->UpdateText(5, {"3", "10"});
    Themes()->UpdateTheme(14);
    EXPECT_EQ(filled->themeId, 14);
    EXPECT_EQ(text->text(), "Stage {0}\nof {1}");
    EXPECT_EQ(ColumnOf(text), 2);

    // A view made while theme 14 is applied starts with its colour; one not asked to fill stays empty.
    ThemeText* later = MakeText(6, false);
    EXPECT_EQ(later->GetComponent<engine::Text>()->text(), "");
    later->UpdateText(6, {});
    EXPECT_EQ(ColumnOf(later->GetComponent<engine::Text>()), 2);

    // Too few arguments: logged, the text shows as it stands.
    LogCapture log;
    filled->UpdateText(5, {"3"});
    EXPECT_EQ(text->text(), "Stage {0}\nof {1}");
    EXPECT_TRUE(log.Contains("ThemeText: cannot format"));
}

TEST_F(ThemeTest, RegistrationEndsAtTheFirstDisableAndAViewWithoutTextLeavesDuringABroadcast) {
    Rows({Theme(1, 0, 0)});
    TextRow(5, 900, "Hello {0}");
    DataManager::Player->CurrentLevel = 40000;
    Themes()->Init();
    ThemeText* a = MakeText(5, false);
    ThemeText* b = MakeText(5, false);
    EXPECT_GT(b->Key(), a->Key());
    a->gameObject()->SetActive(false);
    a->gameObject()->SetActive(true);
    EXPECT_FALSE(Themes()->IsRegistered(a));
    EXPECT_TRUE(Themes()->IsRegistered(b));

    LogCapture log;
    ThemeText* bare = MakeText(5, false, false);
    ThemeText* after = MakeText(5, false);
    ASSERT_TRUE(Themes()->IsRegistered(bare));
    Themes()->UpdateTheme(1);
    EXPECT_TRUE(log.Contains("Hello {0} Need UnRegister."));
    EXPECT_FALSE(Themes()->IsRegistered(bare));
    EXPECT_EQ(after->GetComponent<engine::Text>()->text(), "Hello {0}");  // the broadcast went on
    bare->UpdateText(5, {"you"});
    EXPECT_TRUE(log.Contains("Hello you"));

    // A destroyed view is never drawn again.
    engine::DestroyImmediate(b->gameObject());
    Themes()->UpdateTheme(1);
    EXPECT_FALSE(Themes()->IsRegistered(b));
}

}  // namespace
