// Which level a play button starts (main, endless, the endless introduction, the rating prompt), the
// level-number labels, and the endless picker over a small endless database with a scripted random
// source: the weighted draw, the theme hold-back, the used-up pools and a pick that survives a restart.
#include <gtest/gtest.h>

#include <deque>

#include "BoardFixture.h"
#include "app/helpers/CommonMethod.h"
#include "app/helpers/LocalLanguage.h"
#include "app/helpers/LocalizationAdapter.h"
#include "data/archive/DataManager.h"
#include "data/archive/PlayerData.h"
#include "data/archive/UPlayerPrefs.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Split.h"
#include "engine/ui/Text.h"
#include "home/UiMain.h"
#include "platform/NativeBridge.h"
#include "ui/framework/pages/PageManager.h"
#include "word/EndlessLevelManager.h"
#include "word/GameSceneController.h"
#include "word/LevelData.h"
#include "word/LevelManager.h"
#include "word/UIEndlessLevelBegin.h"
#include "word/UILevelText.h"
#include "word/WordGameConfigs.h"

namespace lexora::testing {
namespace {

constexpr int kLevel = 9000000;  // endless level ids below are kLevel + n

class SelectionTest : public BoardTest {
protected:
    SelectionTest() {
        endless = std::make_shared<SQLite3Operate>(":memory:", SQLite3OpenFlags::ReadWrite | SQLite3OpenFlags::Create);
        endless->CreateTable<ThemeGeneratedLevelsConfig>(true);
        endless->CreateTable<EndlessLevelDifficultyCurve>(true);
        endless->CreateTable<ThemeNames>(true);
        endless->CreateTable<EndlessLevelNameConfig>(true);
        endless->CreateTable<LevelConfig>(true);
        DataManager::Instance()->EndlessLevelSQL = endless;
        Picker()->RandomRange = [this](int min, int max) {
            calls.emplace_back(min, max);
            if (rolls.empty()) return min;
            const int r = rolls.front();
            rolls.pop_front();
            return r;
        };
    }
    EndlessLevelManager* Picker() { return EndlessLevelManager::Instance(); }
    // Difficulty d for every count modulo 100 (row 37 gets d37 when given, row 99 is left out when asked).
    void Curve(int d, int d37 = 0, bool withoutRow99 = false) {
        for (int id = 0; id < 100; ++id) {
            if (withoutRow99 && id == 99) continue;
            EndlessLevelDifficultyCurve row;
            row.Id = id;
            row.Difficulty = id == 37 && d37 ? d37 : d;
            ASSERT_TRUE(endless->InsertT(row));
        }
    }
    // A theme with its entries and one name; every level a row with answers of that theme.
    void Theme(int id, const std::string& levelsInfo) {
        ThemeGeneratedLevelsConfig row;
        row.ThemeID = id;
        row.LevelsInfo = levelsInfo;
        ASSERT_TRUE(endless->InsertT(row));
        ThemeNames names;
        names.ThemeID = id;
        names.TextIDs = std::to_string(id * 10);
        ASSERT_TRUE(endless->InsertT(names));
        EndlessLevelNameConfig name;
        name.Id = id * 10;
        name.Text = "Theme " + std::to_string(id);
        ASSERT_TRUE(endless->InsertT(name));
        for (std::string_view entry : engine::Split(levelsInfo, '&')) {
            auto members = engine::Split(entry, '|');
            if (members.size() < 3) continue;
            for (int level : CommonMethod::TryParseListInt(members[1], ',')) {
                LevelConfig l;
                l.Id = level;
                l.LevelId = level - kLevel;
                l.Theme = std::to_string(id);
                l.Word[0] = "CAT";
                l.Word[1] = "DOG";
                l.Word[2] = "EEL";
                l.MaxCols = 5;
                ASSERT_TRUE(endless->InsertT(l));
            }
        }
    }
    void Count(int n) { DataManager::Player->EndlessLevelIndex = n; }
    // The theme of a picked level id.
    int ThemeOf(int level) const { return level / 100 % 100; }
    int PickTheme(int roll) {
        rolls = {roll, 0};
        auto row = Picker()->GetLevel();
        if (!row) return 0;
        Picker()->SetCurrentPlayLevel(0);  // won
        return CommonMethod::TryParseInt(row->Theme);
    }

    std::shared_ptr<SQLite3Operate> endless;
    std::deque<int> rolls;
    std::vector<std::pair<int, int>> calls;
};

TEST_F(SelectionTest, TheWeightedDrawTakesEachEntryForAsManyRollsAsItsWeight) {
    Curve(1);
    // Weights 0, 3, 5 and 2: the entry of weight 0 is never taken.
    Theme(1, "1|9000101|0");
    Theme(2, "1|9000201,9000202|3");
    Theme(3, "1|9000301,9000302|5");
    Theme(4, "1|9000401|2");
    Picker()->Init();
    const std::vector<std::pair<int, int>> cases = {{0, 2}, {2, 2}, {3, 3}, {7, 3}, {8, 4}, {9, 4}};
    for (auto [roll, theme] : cases) {
        LevelsPool pool = Picker()->Pools().at(1);
        rolls = {roll, 0};
        calls.clear();
        const int level = Picker()->PickLevel(pool);
        EXPECT_EQ(ThemeOf(level), theme) << "roll " << roll;
        ASSERT_FALSE(calls.empty());
        EXPECT_EQ(calls.front(), std::make_pair(0, 10));
    }
}

TEST_F(SelectionTest, APickedThemeIsHeldBackInEveryDifficultyFor200Levels) {
    Curve(1, 2);
    Theme(1, "1|9000101,9000102|5&2|9000111,9000112|5");
    Theme(2, "1|9000201,9000202|5&2|9000211|1");
    Count(0);
    EXPECT_EQ(PickTheme(0), 1);
    // Count 37 draws from difficulty 2, where theme 1 is held back: the only roll goes to theme 2.
    Count(37);
    rolls = {0, 0};
    calls.clear();
    auto row = Picker()->GetLevel();
    ASSERT_TRUE(row);
    EXPECT_EQ(row->Theme, "2");
    EXPECT_EQ(calls.front(), std::make_pair(0, 1));
    Picker()->SetCurrentPlayLevel(0);
    // 200 levels after its pick theme 1 is free again.
    Count(200);
    EXPECT_EQ(PickTheme(0), 1);
    EXPECT_EQ(Picker()->PickedThemes().Find(1) ? *Picker()->PickedThemes().Find(1) : -1, 200);
    // Counts 37 and 137 read the same curve row, and 100 reads row 0 again.
    Count(137);
    EXPECT_EQ(Picker()->CurrentLevelDifficulty(), 2);
    Count(100);
    EXPECT_EQ(Picker()->CurrentLevelDifficulty(), 1);
}

TEST_F(SelectionTest, AUsedUpPoolFallsBackOnTheThemeWhoseHoldBackEndsSoonestOrIsReleased) {
    Curve(1);
    Theme(1, "1|9000101,9000102|5&2|9000111|5");
    Theme(2, "1|9000201,9000202|5");
    // Far past 200 endless levels: theme 1 picked at 230, theme 2 at 231.
    Count(230);
    EXPECT_EQ(PickTheme(0), 1);
    Count(231);
    EXPECT_EQ(PickTheme(0), 2);
    // 28 levels later both are still held back with more than 170 levels to go: the pool is
    // released, every theme's hold-back ends, but only this pool's levels may come again.
    DataManager::Instance()->SetString("EndlessPickedLevels", "9000101&9000201&9000111");
    Picker()->Init();
    Count(258);
    EXPECT_EQ(PickTheme(0), 1);
    EXPECT_EQ(DataManager::Instance()->GetString("EndlessPickedThemes", ""), "1,258");
    EXPECT_EQ(Picker()->PickedLevels(), (std::vector<int>{9000111, Picker()->PickedLevels().back()}));

    // Theme 1 picked at 258, theme 2 at 259; at 290 theme 1's hold-back has 168 levels to go: a level of
    // its entry is drawn without releasing the pool.
    Count(259);
    EXPECT_EQ(PickTheme(0), 2);
    Count(290);
    const std::vector<int> before = Picker()->PickedLevels();
    EXPECT_EQ(PickTheme(0), 1);
    EXPECT_EQ(Picker()->PickedLevels().size(), before.size() + 1);
    EXPECT_EQ(*Picker()->PickedThemes().Find(2), 259);
}

TEST_F(SelectionTest, AnUnfinishedEndlessLevelSurvivesARestartAndChangesNothingStored) {
    Curve(1);
    Theme(1, "1|9000101,9000102|5");
    Count(3);
    rolls = {0, 1};
    auto first = Picker()->GetLevel();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->Id, 9000102);
    EXPECT_EQ(Picker()->CurrentThemeTextID(), 10);
    const std::string themes = DataManager::Instance()->GetString("EndlessPickedThemes", "");
    const std::string levels = DataManager::Instance()->GetString("EndlessPickedLevels", "");
    EXPECT_EQ(themes, "1,3");
    EXPECT_EQ(levels, "9000102");

    RestartGame();
    DataManager::Instance()->EndlessLevelSQL = endless;
    rolls = {0, 0};
    auto again = EndlessLevelManager::Instance()->GetLevel();
    ASSERT_TRUE(again);
    EXPECT_EQ(again->Id, 9000102);
    EXPECT_FALSE(EndlessLevelManager::Instance()->Inited());
    EXPECT_EQ(DataManager::Instance()->GetString("EndlessPickedThemes", ""), themes);
    EXPECT_EQ(DataManager::Instance()->GetString("EndlessPickedLevels", ""), levels);
}

TEST_F(SelectionTest, BrokenStoredPicksAndEntriesAreLoggedAndAMissingCurveRowDrawsADifficulty) {
    Curve(1, 0, true);
    Theme(1, "1|9000101|5&junk");
    DataManager::Instance()->SetString("EndlessPickedThemes", "1,5&junk&3,x");
    Picker()->Init();
    EXPECT_TRUE(log.Contains("Invalid PickedThemeInfo : junk"));
    EXPECT_TRUE(log.Contains("ThemeLevelsWithSameDifficulty invalid SerializedString: junk"));
    EXPECT_EQ(*Picker()->PickedThemes().Find(1), 5);
    EXPECT_EQ(*Picker()->PickedThemes().Find(3), 0);
    Count(99);
    rolls = {6};
    EXPECT_EQ(Picker()->CurrentLevelDifficulty(), 6);
    EXPECT_TRUE(log.Contains("Get DifficultyCurve by Id 99 return null!"));
    EXPECT_EQ(calls.back(), std::make_pair(1, 9));
}

TEST_F(SelectionTest, ThePlayButtonStartsTheCurrentMainLevelOrTheEndlessModeAfterItsIntroduction) {
    Curve(1);
    Theme(1, "1|9000101,9000102|5");
    DataManager::Player->CurrentLevel = 40003;
    LevelManager::Instance()->PlayCurrentLevel(true, false);
    EXPECT_EQ(Scene()->CurrentLevelData->LevelID(), 40003);
    EXPECT_EQ(DataManager::Player->PlayLevel, 40003);

    // All main levels won: the introduction first, and no level starts.
    DataManager::Player->AllCommonLevelFinish = true;
    Picker()->SetNeedShowBeginPage(true);
    LevelManager::Instance()->PlayCurrentLevel(true, false);
    Frames(30);
    EXPECT_EQ(Scene()->CurrentLevelData->LevelID(), 40003);
    auto* intro = dynamic_cast<UIEndlessLevelBegin*>(PageManager::Instance()->CurrentPage());
    ASSERT_TRUE(intro);
    ASSERT_EQ(intro->steps.size(), 2u);
    EXPECT_TRUE(intro->steps[0]->ActiveSelf());
    EXPECT_FALSE(intro->steps[1]->ActiveSelf());
    intro->ShowStep(1);
    EXPECT_FALSE(intro->steps[0]->ActiveSelf());
    intro->BackToHomePage();
    Frames(60);
    EXPECT_FALSE(Picker()->NeedShowBeginPage());
    EXPECT_FALSE(PageManager::Instance()->CheckPageIsOpen(LevelManager::kEndlessBeginPage));

    // The next press starts an endless level; an unfinished one is continued even when main levels
    // are open again.
    LevelManager::Instance()->PlayCurrentLevel(true, false);
    const int picked = Scene()->CurrentLevelData->LevelID();
    EXPECT_GT(picked, kLevel);
    EXPECT_EQ(DataManager::Player->PlayLevel, picked);
    DataManager::Player->AllCommonLevelFinish = false;
    LevelManager::Instance()->PlayCurrentLevel(true, true);
    EXPECT_EQ(Scene()->CurrentLevelData->LevelID(), picked);
}

TEST_F(SelectionTest, WithNoEndlessLevelToPlayThePlayerGoesHomeWithAToast) {
    Curve(5);  // no pool of difficulty 5
    Theme(1, "1|9000101|5");
    DataManager::Player->AllCommonLevelFinish = true;
    Picker()->SetNeedShowBeginPage(false);
    auto* bar = dynamic_cast<UiMain*>(PageManager::Instance()->GetUiMain());
    ASSERT_TRUE(bar);
    const int before = Scene()->CurrentLevelData->LevelID();
    LevelManager::Instance()->PlayCurrentLevel(true, false);
    EXPECT_EQ(Scene()->CurrentLevelData->LevelID(), before);
    EXPECT_EQ(log.Count("Can't get LevelsPool with difficulty 5"), 2u);
    EXPECT_EQ(bar->toastText->text(), LocalLanguage::Instance()->Item(LevelManager::kNoEndlessLevelToast));
}

TEST_F(SelectionTest, TheRatingPromptFollowsItsDeviceRulesAndALevelStartsWhenItCannotOpen) {
    EXPECT_EQ(LevelManager::MajorSystemVersion("Android OS 13 / API-33"), "13");
    EXPECT_EQ(LevelManager::MajorSystemVersion("Android OS 12.1.0 / API-32"), "12");
    EXPECT_EQ(LevelManager::MajorSystemVersion(""), "");

    auto config = DataManager::Instance()->ConfigSQLite3Operate;
    auto rules = std::make_shared<SQLite3Operate>(":memory:", SQLite3OpenFlags::ReadWrite | SQLite3OpenFlags::Create);
    rules->CreateTable<RateShieldConfig>(true);
    UPlayerPrefs::SetString("UserCountry", "DE");
    UPlayerPrefs::SetString("UserLanguage", "de");
    const std::string os = LevelManager::MajorSystemVersion(platform::NativeBridge::OperatingSystem());
    const std::string app = engine::Application::Version();
    struct Case {
        int onSwitch;
        std::string country, language, version, appVersion;
        bool open;
    };
    const std::vector<Case> cases = {
        {1, "", "", "", "", true},
        {1, "&", "", "", "", true},  // an empty item lists nothing
        {0, "", "", "", "", false},
        {1, "FR&DE", "", "", "", false},
        {1, "de", "", "", "", true},  // exact and case-sensitive
        {1, "", "en&de", "", "", false},
        {1, "", "", "1&" + os, "", false},
        {1, "", "", "", app, false},
    };
    for (const Case& c : cases) {
        rules->DeleteAllT<RateShieldConfig>();
        RateShieldConfig row;
        row.Id = 1;
        row.NoRatingSwitch = c.onSwitch;
        row.NoRatingCountry = c.country;
        row.NoRatingLanguage = c.language;
        row.NoRatingVersion = c.version;
        row.NoRatingAppVersion = c.appVersion;
        ASSERT_TRUE(rules->InsertT(row));
        DataManager::Instance()->ConfigSQLite3Operate = rules;
        const bool open = LevelManager::Instance()->IsOpenRate();
        DataManager::Instance()->ConfigSQLite3Operate = config;
        EXPECT_EQ(open, c.open) << c.onSwitch << " " << c.country << " " << c.language << " " << c.version;
    }
    // A device that reports no country is not excluded by an empty country list.
    UPlayerPrefs::SetString("UserCountry", "");
    DataManager::Instance()->ConfigSQLite3Operate = rules;
    EXPECT_FALSE(LevelManager::Instance()->IsOpenRate());  // the last rule lists the app version
    rules->DeleteAllT<RateShieldConfig>();
    RateShieldConfig open;
    open.Id = 1;
    open.NoRatingSwitch = 1;
    ASSERT_TRUE(rules->InsertT(open));
    EXPECT_TRUE(LevelManager::Instance()->IsOpenRate());
    DataManager::Instance()->ConfigSQLite3Operate = config;
    rules->DeleteAllT<RateShieldConfig>();
    DataManager::Instance()->ConfigSQLite3Operate = rules;
    EXPECT_FALSE(LevelManager::Instance()->IsOpenRate());
    DataManager::Instance()->ConfigSQLite3Operate = config;

    // The packaged rule lets the prompt open; a rating page that cannot be made (its row taken away here)
    // starts the level at once.
    ASSERT_TRUE(LevelManager::Instance()->IsOpenRate());
    {
        SQLite3Operate table(config->Path(), SQLite3OpenFlags::ReadWrite);
        ASSERT_TRUE(table.Exec("DELETE FROM UISystemConfig WHERE Name = 'Rate'"));
    }
    DataManager::Player->CurrentLevel = 40006;
    LevelManager::Instance()->PlayCurrentLevel(false, true);
    EXPECT_EQ(Scene()->CurrentLevelData->LevelID(), 40006);
    EXPECT_TRUE(log.Contains("the page Rate did not open"));
}

TEST_F(SelectionTest, LevelLabelsShowTheMainNumberOrTheEndlessCount) {
    engine::GameObject* go = engine::CreateUINode("Label");
    go->AddComponent<engine::Text>();
    auto* adapter = go->AddComponent<LocalizationAdapter>();
    auto* label = go->AddComponent<UILevelText>();
    label->levelText = adapter;
    auto shown = [&] { return go->GetComponent<engine::Text>()->text(); };
    auto text = [](int id, int n) { return CommonMethod::GetText(LocalLanguage::Instance()->Item(id), n); };

    DataManager::Player->CurrentLevel = 40003;
    DataManager::Player->PlayLevel = 40001;
    label->SetLatestLevelText();
    EXPECT_EQ(shown(), text(70014, 4));
    label->SetCurrentLevelText();
    EXPECT_EQ(shown(), text(70014, 2));
    label->SetAsEmpty();
    EXPECT_EQ(shown(), "");

    DataManager::Player->AllCommonLevelFinish = true;
    Picker()->SetNeedShowBeginPage(true);
    label->SetLatestLevelText();
    EXPECT_EQ(shown(), LocalLanguage::Instance()->Item(70324));
    Picker()->SetNeedShowBeginPage(false);
    Count(7);
    label->SetLatestLevelText();
    EXPECT_EQ(shown(), text(70325, 8));
    // During an endless level and right after its win the same count shows.
    DataManager::Player->PlayLevel = kLevel + 101;
    label->SetCurrentLevelText();
    EXPECT_EQ(shown(), text(70325, 8));
    Count(8);
    LevelConfig won;
    won.Id = kLevel + 101;
    label->SetLastLevelText(won);
    EXPECT_EQ(shown(), text(70325, 8));
    won.Id = 40010;
    won.LevelId = 11;
    label->SetLastLevelText(won);
    EXPECT_EQ(shown(), text(70014, 11));
}

}  // namespace
}  // namespace lexora::testing
