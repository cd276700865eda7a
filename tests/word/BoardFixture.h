// The word board on the packaged assets and databases: the UI root and the game root instanced, the
// play page and the board set up for a shipped level or for a board drawn as text, swipes injected as
// pointer input, and the sounds asked for read from the log.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/core/EventDispatcher.h"
#include "data/archive/ArchiveUtility.h"
#include "data/records/ConfigRecords.h"
#include "support/EngineFixture.h"
#include "app/core/FindWordParam.h"
#include "app/core/FinishLevelParam.h"
#include "word/GameController.h"

namespace lexora {
class GameSceneController;
class UiGameMenu;
}  // namespace lexora

namespace lexora::testing {

// The log of a board test; clearing it also starts the count of the sounds asked for afresh.
class BoardLog : public LogCapture {
public:
    void Clear();
    // The play counts of the audio manager (by sound) when the log was last cleared, and which
    // manager counted them.
    std::vector<int> soundsAtClear;
    const void* countedBy = nullptr;
};

class BoardTest : public EngineTest {
protected:
    BoardTest();
    // The game over this data folder instead of a new one of its own.
    explicit BoardTest(const std::string& dataDir);
    ~BoardTest() override;

    // A new engine over the same data folder, set up again (the game restarted).
    void RestartGame();
    // The shipped row of a level id.
    LevelConfig Row(int id) const;
    // Plays the shipped level through the scene controller, as start-up does; the player's current
    // level is made the level when asked (a new main level).
    void StartLevel(int id, bool makeCurrent = true);
    // Sets up the board drawn by rows of letters, top row first ('.' for an empty place), for a level
    // row with these answers and theme; the level is the player's current one unless told otherwise.
    void StartBoard(const std::vector<std::string>& rowsTopFirst, const std::vector<std::string>& answers, int levelId = 40001,
                    bool makeCurrent = true, const std::optional<NormalArchiveCache>& saved = std::nullopt,
                    const std::string& theme = "1");
    // Saved progress of a board drawn as text (top row first), with its remaining and found answers.
    static NormalArchiveCache Progress(const std::vector<std::string>& rowsTopFirst, std::vector<std::string> remain,
                                       std::vector<std::string> found);
    // Runs frames until the level start is over and the rows have fallen.
    void SettleStart();

    GameController* Board() const;
    GameSceneController* Scene() const;
    UiGameMenu* Page() const;
    // The board's letters, top row first, over the columns of the level's grid.
    std::vector<std::string> Grid() const;
    // Screen point of a grid place's centre; places beyond the grid's edges continue its spacing.
    engine::Vec2 ScreenOf(int column, int row) const;
    // Screen point of a point in the cells' local space.
    engine::Vec2 ScreenAt(engine::Vec2 local) const;
    void Press(engine::Vec2 screen);
    // Swipes a readable answer from its first letter to its last.
    void SwipeAnswer(const WordAnswer& answer);
    // A swipe from one place to another: press, moves in steps (one frame each), release, and the
    // quarter second the falls after an answer take.
    void Swipe(int fromColumn, int fromRow, int toColumn, int toRow, int steps = 6);
    // The same, ending with the finger still down.
    void Drag(int fromColumn, int fromRow, int toColumn, int toRow, int steps = 6);
    void MoveTo(engine::Vec2 screen);
    void Release();
    // Runs frames until the won level's success task and the level-complete view's sequence have ended:
    // the next-level button shows and the input lock is free.
    void FinishWin();
    // Taps the level-complete view's next-level button, which starts the next level on the same page.
    void PressNextLevel();
    // A tap at the centre of the node on the screen.
    void Tap(engine::GameObject* node);
    // How often the sound was asked for since the last Clear of the log.
    size_t Sounds(const std::string& name) const;
    int LockCount() const;

    BoardLog log;
    std::vector<FindWordParam> foundWords;
    std::vector<FinishLevelParam> finished;
    std::vector<int> wrongInRow;
    // "FindWord WORD" and "FinishLevel" in the order they were raised.
    std::vector<std::string> events;

private:
    void SetUpGame();
    engine::Vec2 pointer_;
    Callback<FindWordParam> onFind_;
    Callback<FinishLevelParam> onFinish_;
    Callback<int32_t> onWrong_;
    Callback<> onStarted_;
    bool levelStarted_ = false;
};

}  // namespace lexora::testing
