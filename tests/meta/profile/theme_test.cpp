// Themes: ownership by main-level progress, the applied row and its fallback, the registry of themed
// views, and the themed text's row, line breaks, arguments and colour column.
#include <gtest/gtest.h>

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
    // Not stored before start-up has rebuilt the owned set; stored after.
    EXPECT_EQ(Themes()->CurrentUseThemeID(), 1);
    Themes()->normalAndDailyThemeInited = true;
    Themes()->SetCurrentUseTheme(3, true);
    EXPECT_EQ(Themes()->CurrentUseThemeID(), 3);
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
