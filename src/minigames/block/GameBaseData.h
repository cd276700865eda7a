// The running record of one block game: the score, the rounds dealt, the combo and streak counters with
// their records, the rebirth counters, and the score parts of the last placement. It books every
// placement's score, opens and closes streaks as rounds are dealt, and is one field of a saved game.
//
// Init registers, in the normal slot and before the game manager's own listeners, E_PuzzleItemPlaced
// (so a placement's score is booked before the manager's finish test), E_StartGame and E_GameOver.
//
// Kept as they are: the best score is 0, the last game's score is 0, and nothing starts a rebirth, so
// ResidueRebirthRound falls to -1 at the first deal of every game.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "app/core/ListenerLifetime.h"
#include "minigames/block/GameModeType.h"

namespace lexora::block {

class EraseInfo;
class PuzzleData;
class PuzzleHost;

class GameBaseData : public ListenerLifetime {
public:
    // Scores above this line earn the board-clear bonus.
    static constexpr int kEraseAllScoreFloor = 200;
    static constexpr int kEraseAllBonus = 300;
    // The fields Serialize writes, each followed by a comma.
    static constexpr int kSerializedFields = 15;

    // The host answers the board (for the board-clear bonus) and the mode; it must outlive this.
    explicit GameBaseData(const PuzzleHost* host) : mHost(host) {}

    void Init();

    void OnPuzzleItemPlaced(int32_t puzzleItemNumber, const PuzzleData& shape, const EraseInfo& eraseInfo, bool rotated);
    // Books a placement of that many cells; the multiple is handed in and does not enter the score.
    void CalculateScore(int pPlacedCellsCount, float pPuzzleMultiple, const EraseInfo& pEraseInfo);
    void OnStartGame(GameModeType mode, bool isNewGame, int32_t level);
    void OnGameOver(GameModeType mode, bool success);
    // Once for every dealt round, forced ones included.
    void StartNewRound();
    void AbortStreakTimes();
    void AddComboTimesRecord() { ++ComboCount; }
    void AddStreakTimesRecord() { ++StreakCount; }
    void RebirthNewRound();
    void AddRebirthShowTimes() { ++RebirthShowTimes; }
    static int32_t GetLastTimeScore() { return 0; }
    int32_t GetCurrentBestScore() const;
    bool IsRebirthRound() const { return ResidueRebirthRound >= 0; }

    // Every field but LevelID to 0, without E_ChangeCurrentScore.
    void Reset();
    // The 15 values in decimal, each followed by ",".
    std::string Serialize() const;
    // Reset, then the values of the text; a text of fewer than 16 comma parts is logged and leaves the
    // reset record. A part that does not read is logged and gives 0.
    void Deserialize(std::string_view text);

    int32_t CurrentScore() const { return mCurrentScore; }
    // Stores the score; raises E_ChangeCurrentScore when it changed.
    void SetCurrentScore(int32_t score);

    int64_t LevelID = 0;  // local clock ticks at the start of the game
    int32_t LastTimeScore = 0;
    int32_t BestScoreWhenStart = 0;
    int32_t Round = 0;
    int32_t RotateCount = 0;  // not saved
    int32_t ComboTimes = 0;
    int32_t ComboCount = 0;
    int32_t ComboMaxTimes = 0;
    int32_t StreakTimes = 0;
    int32_t StreakCount = 0;
    int32_t StreakMaxTimes = 0;
    int32_t RebirthCount = 0;
    int32_t ResidueRebirthRound = 0;
    int32_t RebirthShowTimes = 0;
    int32_t RebirthScore = 0;
    int32_t LastStreakRound = 0;      // not saved
    int32_t AddScore = 0;             // not saved: the last placement's parts
    int32_t AddScoreWhenErase = 0;
    int32_t AddScoreWhenEraseAll = 0;

    // The line bonus of a placement that erased `lines` lines, with the streak length after it.
    static int64_t LineBonus(int lines, int streak);

private:
    const PuzzleHost* mHost;
    int32_t mCurrentScore = 0;
    bool mRegistered = false;
};

}  // namespace lexora::block
