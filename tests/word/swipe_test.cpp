// Swipes on the board through pointer input: the run a drag selects, and the outcome of lifting the
// finger for each kind of swiped word (events, sounds, counters, preferences).
#include <gtest/gtest.h>

#include "BoardFixture.h"
#include "data/archive/DataManager.h"
#include "data/archive/PlayerData.h"
#include "data/archive/UPlayerPrefs.h"
#include "engine/ui/Text.h"
#include "home/UiMain.h"
#include "ui/framework/pages/PageManager.h"
#include "word/GameSceneController.h"
#include "word/LevelAnalyData.h"
#include "word/ui/UiGameMenu.h"

namespace lexora::testing {
namespace {

// Drives the board with simulated presses, moves and releases, and reads the result from the
// board, the page, the events the fixture collects and the preferences. SelectedText is checked
// while the finger is down, because lifting it checks the word and empties the selection.
// SwipeTest covers the selected run and stories of several swipes; WordCheckTest makes one swipe
// for each Outcome row. Player state and saved progress have to be in place before StartBoard, and
// SettleStart comes before the first touch.
class SwipeTest : public BoardTest {};

TEST_F(SwipeTest, DragsSelectStraightRunsFromTheOrigin) {
    // LKJ can be read leftwards on row 0. A board without a readable answer would shuffle itself
    // and move the letters the cases rely on.
    StartBoard({"A....", "B....", "CDEFG", "HIJKL"}, {"LKJ"});
    SettleStart();
    const MapSizeConfig& size = *Board()->GetMapSizeConfig();
    struct Case {
        const char* name;
        int fromColumn, fromRow;
        std::vector<std::pair<int, int>> path;  // places the finger passes, in order
        const char* selected;
    };
    // Row 0 is the last string, HIJKL, so column 0 reads H, C, B, A upwards. In the second case
    // the finger goes from E out to G and then to C: the run is taken afresh from the origin,
    // giving EDC and not a run that still holds F and G.
    const std::vector<Case> cases = {
        {"back from four cells to the second", 0, 1, {{3, 1}, {1, 1}}, "CD"},
        {"across the origin the run turns round", 2, 1, {{4, 1}, {0, 1}}, "EDC"},
        {"back onto the origin leaves it alone", 2, 1, {{4, 1}, {2, 1}}, "E"},
        {"a column downwards", 0, 3, {{0, 0}}, "ABCH"},
        {"a column upwards", 0, 0, {{0, 3}}, "HCBA"},
        {"beyond the right edge the last column", 0, 0, {{14, 0}}, "HIJKL"},
        {"beyond the top edge the column's top", 3, 0, {{3, 20}}, "KF"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Press(ScreenOf(c.fromColumn, c.fromRow));
        for (auto [x, y] : c.path) {
            // Each leg is measured from the pressed cell, not from where the last leg ended. In
            // the first case the finger reaches column 3, jumps back to a quarter of the way from
            // column 0 to column 1, and ends on column 1, leaving CD.
            const engine::Vec2 from = ScreenOf(c.fromColumn, c.fromRow);
            const engine::Vec2 to = ScreenOf(x, y);
            for (int i = 1; i <= 4; ++i) MoveTo(from + (to - from) * (static_cast<float>(i) / 4));
        }
        EXPECT_EQ(Board()->SelectedText(), c.selected);
        Release();
        EXPECT_EQ(Board()->SelectedText(), "");
    }

    // A press below the bottom row's lower edge starts nothing, nor does the drag after it.
    Press(ScreenAt(engine::Vec2(size.ColumnPosArray[0], size.RowPosArray[0] - size.CellHeight * 0.6f)));
    EXPECT_FALSE(Board()->IsMouseDown);
    Release();
}

TEST_F(SwipeTest, AGapStopsTheRunAndAnUnreachableTargetLeavesTheFirstCell) {
    StartBoard({"Q.S..", "CD.FG"}, {"FG"});
    SettleStart();
    // The finger ends on G, but column 2 of row 0 is empty, so F and G beyond the gap are not
    // picked up.
    Drag(0, 0, 4, 0);
    EXPECT_EQ(Board()->SelectedText(), "CD");
    Release();
    // Up from D there is no cell: the run stays on D alone.
    Drag(1, 0, 1, 1);
    EXPECT_EQ(Board()->SelectedText(), "D");
    Release();
}

// What one swipe books: the counters are compared with their values before it.
struct Outcome {
    // Also used as the suffix of the generated test's name, so it must be unique and hold only
    // letters, digits and underscores.
    const char* name;
    int levelId;
    std::vector<std::string> found;  // answers found before (saved progress)
    std::vector<std::string> bonus;  // bonus words the player found in the level before
    int fromColumn, fromRow, toColumn, toRow;
    std::optional<WordType> event;   // FindWord raised, of this type
    bool reverse;
    const char* sound;               // nullptr: none of the word sounds
    // The first two are increases of static counters over the swipe. The other four are the values
    // expected after it, on a level that has just started.
    int determine, correct, combo, wrongInRow, persistentWrong, step;
    bool toast;
    bool keptInBackUp;               // the word joined "NormalArchiveProgressBackUp"
    // True for a repeated bonus word as well as for new finds, but not for an answer found before;
    // it decides only whether the bubble is expected to go at once.
    bool countsAsAnswer;
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name; without it a
// failure would show the struct as raw bytes.
void PrintTo(const Outcome& o, std::ostream* os) { *os << o.name; }

// row 2: TEN (a word of the list, no answer); row 1: DOG (the answer GOD read leftwards); row 0: CAT and
// a run that is no word.
const std::vector<std::string> kBoard = {"TEN..", "DOGXQ", "CATZZ"};
const std::vector<std::string> kAnswers = {"CAT", "GOD"};
constexpr int kDaily = 100001;

class WordCheckTest : public BoardTest, public ::testing::WithParamInterface<Outcome> {};

TEST_P(WordCheckTest, HasTheOutcomeOfItsKind) {
    const Outcome& c = GetParam();
    // The rows rest on the word list: TEN must be in it and TZZ, the run of the no_word row, must
    // not. Otherwise the outcomes below would fail for the wrong reason.
    ASSERT_TRUE(DataManager::Instance()->LexiconSQLite3Operate->ValueExists("Lexicon", "Word", Value(std::string("TEN"))));
    ASSERT_FALSE(DataManager::Instance()->LexiconSQLite3Operate->ValueExists("Lexicon", "Word", Value(std::string("TZZ"))));
    PlayerData* player = DataManager::Player.get();
    // The daily level is only played; its id must not become the player's place in the normal
    // levels.
    if (c.levelId != kDaily) player->CurrentLevel = c.levelId;
    player->PlayLevel = c.levelId;
    for (const std::string& w : c.bonus) player->AddExtraWord(w);
    std::optional<NormalArchiveCache> saved;
    if (!c.found.empty()) {
        std::vector<std::string> remain;
        for (const std::string& a : kAnswers) {
            // Whatever was not found before remains: with CAT found, the saved progress keeps GOD.
            if (std::find(c.found.begin(), c.found.end(), a) == c.found.end()) remain.push_back(a);
        }
        saved = Progress(kBoard, remain, c.found);
    }
    StartBoard(kBoard, kAnswers, c.levelId, c.levelId != kDaily, saved);
    SettleStart();
    auto* bar = dynamic_cast<UiMain*>(PageManager::Instance()->GetUiMain());
    ASSERT_TRUE(bar && bar->toastText);
    // Emptied so that any text found after the swipe was put there by it.
    bar->toastText->SetText("");
    log.Clear();
    // These counters are static and carry over from one row's test to the next, so only their
    // differences can be compared.
    const int determine = GameController::DetermineNum, correct = GameController::correctNum;

    Swipe(c.fromColumn, c.fromRow, c.toColumn, c.toRow);

    GameController* b = Board();
    ASSERT_EQ(foundWords.size(), c.event ? 1u : 0u);
    if (c.event) {
        EXPECT_EQ(foundWords[0].wordType, *c.event);
        EXPECT_EQ(foundWords[0].isReverse, c.reverse);
        EXPECT_TRUE(foundWords[0].isHorizontal);
    }
    for (const char* sound : {"eliminate", "repeated_extra_word", "error_word", "correct_word"}) {
        EXPECT_EQ(Sounds(sound), c.sound && std::string(c.sound) == sound ? 1u : 0u) << sound;
    }
    EXPECT_EQ(GameController::DetermineNum - determine, c.determine);
    EXPECT_EQ(GameController::correctNum - correct, c.correct);
    EXPECT_EQ(b->continueTime, c.combo);
    EXPECT_EQ(b->continueWrongTimes, c.wrongInRow);
    EXPECT_EQ(b->persistentWrongTimes, c.persistentWrong);
    EXPECT_EQ(wrongInRow, c.wrongInRow ? std::vector<int>{1} : std::vector<int>{});
    EXPECT_EQ(UPlayerPrefs::GetInt("step"), c.step);
    EXPECT_EQ(UPlayerPrefs::GetInt("MaxNormalLevelWrongTimes"), c.persistentWrong);
    EXPECT_EQ(UPlayerPrefs::GetString("NormalArchiveProgressBackUp", "").empty(), !c.keptInBackUp);
    EXPECT_EQ(bar->toastText->text().empty(), !c.toast) << bar->toastText->text();
    EXPECT_EQ(b->bonusTip, c.toast);
    // A repeated bonus word adds to this count too, although it leaves both wrong-word counters at
    // 0.
    EXPECT_EQ(LevelAnalyData::Instance()->GetSlideWrongWords(), c.wrongInRow || c.toast ? 1 : 0);
    // The bubble goes at once for an answer, a bonus word or a single letter, else it lingers.
    const bool letters = c.fromColumn != c.toColumn || c.fromRow != c.toRow;
    EXPECT_EQ(Page()->selectRectTrans->ActiveSelf(), !c.countsAsAnswer && letters);
    EXPECT_EQ(b->SelectedText(), "");
}

// Rows differ in small ways that matter. TEN is a bonus word in level 40001 but an error in 40000.
// Repeated in the daily level, it still toasts but plays no sound and adds nothing to correctNum.
// An answer found before adds to both static counters yet raises no event and no step. ZZ, two
// cells long, is not checked at all, so even DetermineNum stays put.
INSTANTIATE_TEST_SUITE_P(
    Kinds, WordCheckTest,
    ::testing::Values(
        Outcome{"answer", 40001, {}, {}, 0, 0, 2, 0, WordType::Answer, false, "eliminate", 1, 1, 1, 0, 0, 1, false, true, true},
        Outcome{"answer_read_backwards", 40001, {}, {}, 2, 1, 0, 1, WordType::Answer, true, "eliminate", 1, 1, 1, 0, 0, 1, false, true, true},
        Outcome{"answer_found_before", 40001, {"CAT"}, {}, 0, 0, 2, 0, std::nullopt, false, nullptr, 1, 1, 0, 0, 0, 0, false, false, false},
        Outcome{"bonus_word_again", 40001, {}, {"TEN"}, 0, 2, 2, 2, std::nullopt, false, "repeated_extra_word", 1, 1, 0, 0, 0, 0, true, false, true},
        Outcome{"bonus_word_again_daily", kDaily, {}, {"TEN"}, 0, 2, 2, 2, std::nullopt, false, nullptr, 1, 0, 0, 0, 0, 0, true, false, true},
        Outcome{"no_word", 40001, {}, {}, 2, 0, 4, 0, std::nullopt, false, "error_word", 1, 0, 0, 1, 1, 0, false, false, false},
        Outcome{"list_word_in_the_first_level", 40000, {}, {}, 0, 2, 2, 2, std::nullopt, false, "error_word", 1, 0, 0, 1, 1, 0, false, false, false},
        Outcome{"new_bonus_word", 40001, {}, {}, 0, 2, 2, 2, WordType::Bonus, false, "correct_word", 1, 1, 0, 0, 0, 1, false, true, true},
        Outcome{"two_cells", 40001, {}, {}, 3, 0, 4, 0, std::nullopt, false, nullptr, 0, 0, 0, 0, 0, 0, false, false, false},
        Outcome{"one_cell", 40001, {}, {}, 3, 1, 3, 1, std::nullopt, false, nullptr, 0, 0, 0, 0, 0, 0, false, false, false}),
    [](const ::testing::TestParamInfo<Outcome>& info) { return std::string(info.param.name); });

TEST_F(SwipeTest, NewBonusWordJoinsThePlayersListAndIsARepeatTheSecondTime) {
    StartBoard({"TEN..", "CATZZ"}, {"CAT"});
    SettleStart();
    Swipe(0, 1, 2, 1);
    EXPECT_EQ(Board()->ExtraWordCount, 1);
    auto words = DataManager::Player->GetExtraWord();
    ASSERT_TRUE(words);
    EXPECT_EQ(*words, std::vector<std::string>{"TEN"});

    auto* bar = dynamic_cast<UiMain*>(PageManager::Instance()->GetUiMain());
    // The same places spell TEN again, since a bonus word leaves its cells on the board.
    Swipe(0, 1, 2, 1);
    EXPECT_EQ(Sounds("repeated_extra_word"), 1u);
    EXPECT_NE(bar->toastText->text().find("TEN"), std::string::npos);
    // The toast shows once per level.
    bar->toastText->SetText("");
    Swipe(0, 1, 2, 1);
    EXPECT_EQ(Sounds("repeated_extra_word"), 2u);
    EXPECT_EQ(bar->toastText->text(), "");
    EXPECT_EQ(Board()->ExtraWordCount, 1);
}

TEST_F(SwipeTest, CombosAreRecordedWhenAWrongWordOrTheWayHomeEndsThem) {
    StartBoard({"TZZ...", "DOGEEL", "CATPIG"}, {"CAT", "PIG", "DOG", "EEL"});
    SettleStart();
    // Removing CAT and then PIG drops the upper rows by one in their columns, so DOG and EEL reach
    // row 0 and TZZ row 1; the later coordinates depend on this order.
    Swipe(0, 0, 2, 0);
    Swipe(3, 0, 5, 0);
    EXPECT_EQ(Board()->continueTime, 2);
    Swipe(0, 1, 2, 1);  // TZZ, fallen onto row 1: no word
    EXPECT_EQ(Board()->continueTime, 0);
    EXPECT_EQ(UPlayerPrefs::GetString("lastComboInfo", ""), "2");
    Swipe(0, 0, 2, 0);  // DOG, fallen onto row 0
    // EEL is still unfound, so the level is unfinished when the event arrives. The running combo
    // of 1 is appended to the recorded 2, giving 2_1, and the maximum stays 2.
    EventDispatcher::TriggerEvent<EventKey::E_BackHomeFromNormalLevel>();
    EXPECT_EQ(UPlayerPrefs::GetString("lastComboInfo", ""), "2_1");
    EXPECT_EQ(UPlayerPrefs::GetInt("maxCombo"), 2);
    EXPECT_EQ(Board()->continueTime, 0);
}

}  // namespace
}  // namespace lexora::testing
