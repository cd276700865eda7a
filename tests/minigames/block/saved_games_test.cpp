// Saved games: every mode's game saved on focus loss and continued by a manager made anew over the
// same preferences; a journey record restored only into its own mode; a revived game saved; and a
// record cut at any byte.
#include <gtest/gtest.h>

#include "GameFixture.h"

namespace lexora::block::testing {
namespace {

// What a continued game must get back.
struct Position {
    std::string board, pieces, holder, progress;
    int score = 0, round = 0;
    bool operator==(const Position&) const = default;
};
std::ostream& operator<<(std::ostream& o, const Position& p) {
    return o << "board " << p.board << " | pieces " << p.pieces << " | holder " << p.holder << " | score " << p.score << " | round "
             << p.round << " | progress " << p.progress;
}

class SavedGamesTest : public BlockGameTest {
protected:
    Position Now() {
        GameManager& g = Game();
        auto* journey = dynamic_cast<GameMode_Journey*>(g.CurrentGameMode());
        return {g.Board().Serialize(), g.PuzzlesRoot().Serialize(), g.PuzzleHolder().Serialize(),
                journey ? journey->SerializeProgress() : "", g.CurrentScore(), g.Round()};
    }
    void LoseFocus() { EventDispatcher::TriggerEvent<EventKey::E_ApplicationFocus>(false); }
};

// Each mode with its level and where its first bar of four goes: completing a line where that does not
// end the level.
struct ModeCase {
    GameModeType mode;
    int level;
    const char* key;
    Vector2Int drop;
};
const ModeCase kModes[] = {{GameModeType::Normal, 0, "ArchiveKey_Normal", {0, 7}},
                           {GameModeType::Journey_AchieveScore, 1, "ArchiveKey_Journey", {0, 7}},
                           {GameModeType::Journey_CollectProp, 2, "ArchiveKey_Journey", {0, 0}},
                           {GameModeType::Journey_EraseCellsCount, 3, "ArchiveKey_Journey", {0, 7}}};

TEST_F(SavedGamesTest, EveryModesGameComesBackAfterARestart) {
    for (const ModeCase& c : kModes) {
        GameManager& game = NewGame();
        game.StartNewGame(c.mode, c.level);
        ASSERT_TRUE(game.GameStart());
        // A placement, and (where the slot is open) a held piece.
        Deal({Shape(30), Shape(12, 1), Shape(5)});
        ASSERT_TRUE(Drop(0, c.drop));
        if (!game.PuzzleHolder().Locked()) Hold(1);
        const Position before = Now();
        EXPECT_GT(before.score, 0);
        LoseFocus();
        const std::string record = Saved(c.key);
        EXPECT_EQ(std::count(record.begin(), record.end(), '|'), c.mode == GameModeType::Normal ? 5 : 7) << record;

        GameManager& again = RestartGame();
        again.StartGame(c.mode, c.level);  // the continuing start
        EXPECT_TRUE(again.GameStart());
        EXPECT_EQ(Now(), before) << GameModeTypeName(c.mode);
        EXPECT_TRUE(again.CurrentGameMode()->IsPlace);
        EXPECT_EQ(again.BaseData().StreakTimes, 0);  // a continued game starts without a streak
        again.StartNewGame(c.mode, c.level);
        EXPECT_EQ(Saved(c.key), "");
    }
}

TEST_F(SavedGamesTest, AJourneyRecordIsRestoredOnlyIntoTheModeOfItsLevel) {
    GameManager& game = NewGame();
    game.StartGame(1);  // the score level
    Deal({Shape(30), Shape(5), nullptr});
    ASSERT_TRUE(Drop(0, {0, 7}));
    LoseFocus();
    const std::string record = Saved("ArchiveKey_Journey");
    ASSERT_NE(record, "");

    GameManager& again = RestartGame();
    again.StartGame(GameModeType::Journey_CollectProp, 2);
    EXPECT_TRUE(log.Contains("GameMode_Journey.LoadArchive: the saved level 1 is played in mode 2, not in Journey_CollectProp"));
    // The collect level as it starts: its own board, no score, its first round.
    EXPECT_EQ(again.CurrentScore(), 0);
    EXPECT_EQ(again.Round(), 1);
    EXPECT_TRUE(again.Board().GetCellData(7, 6)->IsFilled(false));
    EXPECT_FALSE(again.Board().GetCellData(7, 7)->IsFilled(false));
    auto* collect = dynamic_cast<GameMode_Journey_CollectProp*>(again.CurrentGameMode());
    EXPECT_EQ(collect->Config()->ID, 2);
    EXPECT_EQ(collect->Current, (std::array<int32_t, 5>{}));
    // Its own mode still continues it.
    UPlayerPrefs::SetString("ArchiveKey_Journey", record);
    GameManager& third = NewGame();
    third.StartGame(GameModeType::Journey_AchieveScore, 1);
    EXPECT_EQ(third.CurrentScore(), 14);
}

TEST_F(SavedGamesTest, ARevivedGameIsSavedUntilItIsLeft) {
    std::vector<std::string> journal;
    GameManager& game = NewGame();
    game.StartGame(1);
    Record(journal);
    ASSERT_TRUE(Drop(0, {0, 0}));
    game.Board().Deserialize("1-0-0-0-0-2_0-63");
    Deal({Shape(30), Shape(5), nullptr});
    EXPECT_TRUE(game.TryFinishGame());
    EXPECT_EQ(journal, (std::vector<std::string>{"E_PlayGame", "E_GameOver lost"}));
    EXPECT_EQ(Saved("ArchiveKey_Journey"), "");
    LoseFocus();  // no running game: nothing saved
    EXPECT_EQ(Saved("ArchiveKey_Journey"), "");

    // The failure pop-up's revive: the game runs again, the bomb empties the board, a forced round.
    game.SetGameStart(true);
    game.Board().EraseAll();
    game.ForceStartNewRound();
    const int score = game.CurrentScore();
    ASSERT_TRUE(Drop(0, {0, 0}));
    EXPECT_EQ(journal.back(), "E_PlayGame");  // the first placement after the revive
    LoseFocus();
    const std::string record = Saved("ArchiveKey_Journey");
    EXPECT_NE(record.find("|1|" + std::to_string(game.CurrentScore()) + "|"), std::string::npos) << record;
    EXPECT_GT(game.CurrentScore(), score);
    const Position before = Now();
    RestartGame().StartGame(GameModeType::Journey_AchieveScore, 1);
    EXPECT_EQ(Now(), before);

    // An ended game that is not revived is neither saved when another mode starts nor continued.
    GameManager& last = Game();
    last.Board().Deserialize("1-0-0-0-0-2_0-63");
    Deal({Shape(30), Shape(5), nullptr});
    EXPECT_TRUE(last.TryFinishGame());
    last.StartNewGame(GameModeType::Normal, 0);
    EXPECT_EQ(Saved("ArchiveKey_Journey"), "");
    last.StartGame(GameModeType::Journey_AchieveScore, 1);
    EXPECT_TRUE(last.GameStart());
    EXPECT_EQ(last.CurrentScore(), 0);
    EXPECT_FALSE(last.Board().GetCellData(0, 7)->IsFilled(false));
    EXPECT_TRUE(last.Board().GetCellData(7, 7)->IsFilled(false));  // the level's starting board
}

// The erase level's count of pieces still to deal picks the last entries of its list; a count below 0
// or above the list's length is logged and refused: the erased cells come back, no piece is dealt.
TEST_F(SavedGamesTest, AnEraseRecordDealsItsLastPiecesAndRefusesACountOutsideItsList) {
    GameManager& game = NewGame();
    game.StartNewGame(GameModeType::Journey_EraseCellsCount, 3);  // 30-0, 30-0, 5-0, 7-0
    ASSERT_TRUE(Drop(0, {0, 0}));
    LoseFocus();
    std::string record = Saved("ArchiveKey_Journey");
    ASSERT_NE(record.find("|3|0,1,0|"), std::string::npos) << record;
    record.erase(record.rfind("|3|") + 3);
    const struct {
        const char* remain;
        std::vector<int64_t> toDeal;
        const char* error;
    } cases[] = {{"2", {50, 70}, nullptr},
                 {"0", {}, nullptr},
                 {"-1", {}, "GameMode_Journey_EraseCellsCount.DeserializeProgress: tRemainPuzzleCount < 0"},
                 {"5", {}, "GameMode_Journey_EraseCellsCount.DeserializeProgress: tRemainPuzzleCount > tPuzzlesConfig.Length"}};
    for (const auto& c : cases) {
        log.Clear();
        UPlayerPrefs::SetString("ArchiveKey_Journey", record + "6," + c.remain + ",0|");
        GameManager& again = RestartGame();
        again.StartGame(GameModeType::Journey_EraseCellsCount, 3);
        auto* erase = dynamic_cast<GameMode_Journey_EraseCellsCount*>(again.CurrentGameMode());
        ASSERT_NE(erase, nullptr);
        EXPECT_EQ(erase->Current, 6) << c.remain;
        std::vector<int64_t> toDeal;
        for (const PuzzlePtr& p : erase->PuzzlesToGenerate) toDeal.push_back(p->UniqueID);
        EXPECT_EQ(toDeal, c.toDeal) << c.remain;
        if (c.error) {
            EXPECT_TRUE(log.Contains(c.error)) << c.remain;
        }
        EXPECT_EQ(Offered(), (std::vector<int64_t>{0, 300, 50})) << c.remain;  // the pieces on hand come back
    }
}

TEST_F(SavedGamesTest, ARecordCutAtAnyByteRestoresWhatReads) {
    for (const ModeCase& c : kModes) {
        GameManager& game = NewGame();
        game.StartNewGame(c.mode, c.level);
        Deal({Shape(30), Shape(12, 1), Shape(5)});
        ASSERT_TRUE(Drop(0, c.drop));
        LoseFocus();
        const Position full = Now();
        const std::string record = Saved(c.key);
        const size_t parts = c.mode == GameModeType::Normal ? 5 : 7;
        for (size_t cut = 0; cut <= record.size(); ++cut) {
            const std::string text = record.substr(0, cut);
            UPlayerPrefs::SetString(c.key, text);
            GameManager& again = NewGame();
            again.StartGame(c.mode, c.level);
            EXPECT_TRUE(again.GameStart()) << cut;
            const size_t seen = static_cast<size_t>(std::count(text.begin(), text.end(), '|')) + 1;
            if (cut + 1 >= record.size()) {
                EXPECT_EQ(Now(), full) << GameModeTypeName(c.mode) << " cut at " << cut;
            } else if (seen < parts) {
                // Too few parts: nothing is restored and the level starts afresh.
                EXPECT_EQ(Now().round, 1) << GameModeTypeName(c.mode) << " cut at " << cut;
                EXPECT_EQ(Now().score, 0);
            }
        }
    }
}

}  // namespace
}  // namespace lexora::block::testing
