/*
 * Books the score of each placement, tracks combos and streaks, and turns the record into text and
 * back. A placement arrives as an event, and CalculateScore updates the streak first, then the
 * line bonus, then the total, which SetCurrentScore announces. Streaks grow in CalculateScore but
 * run out in StartNewRound, which compares Round with LastStreakRound. Serialize and Deserialize
 * share one field order, which must change in both together.
 */
#include "minigames/block/GameBaseData.h"

#include <algorithm>
#include <limits>

#include "app/core/EventDispatcher.h"
#include "app/core/Log.h"
#include "engine/Clock.h"
#include "engine/Split.h"
#include "minigames/block/ChessboardData.h"
#include "minigames/block/CommonConstant.h"
#include "minigames/block/CommonMethod.h"
#include "minigames/block/EraseInfo.h"
#include "minigames/block/PuzzleData.h"
#include "minigames/block/PuzzleHost.h"

namespace lexora::block {

namespace {

// Saturates instead of wrapping, so a very large score stays at the int32 limit and does not turn
// negative.
int32_t Clamp32(int64_t v) {
    return static_cast<int32_t>(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

}  // namespace

void GameBaseData::Init() {
    // Init may be called again; without this guard the handlers would be registered a second time.
    if (mRegistered) return;
    mRegistered = true;
    EventDispatcher::AddEventListener(EventKey::E_PuzzleItemPlaced, this, &GameBaseData::OnPuzzleItemPlaced);
    EventDispatcher::AddEventListener(EventKey::E_StartGame, this, &GameBaseData::OnStartGame);
    EventDispatcher::AddEventListener(EventKey::E_GameOver, this, &GameBaseData::OnGameOver);
}

void GameBaseData::OnPuzzleItemPlaced(int32_t, const PuzzleData& shape, const EraseInfo& eraseInfo, bool rotated) {
    if (rotated) ++RotateCount;
    CalculateScore(shape.Area, shape.ScoreMultiple, eraseInfo);
}

int64_t GameBaseData::LineBonus(int lines, int streak) {
    if (lines <= 0) return 0;
    // Several lines at once on a streak of at most 1 take fixed values; longer streaks use the
    // formula below. Three lines give 60 at streak 1 and 10 * 6 * 2 = 120 at streak 2.
    if (lines >= 2 && streak <= 1) {
        switch (lines) {
            case 2: return 20;
            case 3: return 60;
            case 4: return 120;
            case 5: return 240;
            case 6: return 480;
            default: return 10;
        }
    }
    // The factorial stops growing at four lines (24), so four or more lines give 240 per streak
    // step. A single line gives 10 per step, such as 30 at streak 3.
    const int64_t factor = lines == 1 ? 1 : CommonMethod::Factorial(std::min(lines, 4));
    return 10 * factor * streak;
}

void GameBaseData::CalculateScore(int pPlacedCellsCount, float, const EraseInfo& pEraseInfo) {
    const int lines = pEraseInfo.eraseLinesCount();
    if (lines == 0) {
        // A placement without a line ends the combo but not the streak, which lapses only by
        // rounds in StartNewRound.
        ComboTimes = 0;
    } else {
        ComboTimes = lines >= 2 ? lines : 0;
        if (lines >= 2) AddComboTimesRecord();
        // Raised before LineBonus is called, so the first erase of a streak is paid at streak 1,
        // not 0.
        StreakTimes = Clamp32(static_cast<int64_t>(StreakTimes) + 1);
        LastStreakRound = Round;
    }
    ComboMaxTimes = std::max(ComboMaxTimes, lines >= 2 ? lines : 0);
    StreakMaxTimes = std::max(StreakMaxTimes, StreakTimes);
    AddScoreWhenErase = Clamp32(LineBonus(lines, StreakTimes));
    const ChessboardData* board = mHost ? mHost->Chessboard() : nullptr;
    // The floor is tested against the score before this placement: at 200 an emptied board earns
    // nothing extra, at 201 it earns 300. A missing host or board gives no bonus.
    AddScoreWhenEraseAll = board && board->FilledCellsCount() == 0 && mCurrentScore > kEraseAllScoreFloor ? kEraseAllBonus : 0;
    AddScore = Clamp32(static_cast<int64_t>(pPlacedCellsCount) + AddScoreWhenErase + AddScoreWhenEraseAll);
    // Four cells that erase one line at streak 2 add 4 + 20 = 24, with no board bonus.
    SetCurrentScore(Clamp32(static_cast<int64_t>(mCurrentScore) + AddScore));
}

void GameBaseData::OnStartGame(GameModeType, bool isNewGame, int32_t) {
    // Resumed games lose their streak too: LastStreakRound is not saved, so the gap since the last
    // erase is unknown.
    StreakTimes = 0;
    // A resumed game keeps the LevelID and starting scores it was loaded with.
    if (!isNewGame) return;
    LevelID = engine::Clock::LocalNow().Ticks();
    LastTimeScore = GetLastTimeScore();
    BestScoreWhenStart = GetCurrentBestScore();
}

void GameBaseData::OnGameOver(GameModeType, bool) {
    // A streak of 1 is not recorded when the game ends.
    if (StreakTimes > 1) AbortStreakTimes();
}

void GameBaseData::StartNewRound() {
    ++Round;
    if (IsRebirthRound()) --ResidueRebirthRound;
    // One full round without an erase breaks the streak. After an erase in round 5, dealing round
    // 6 keeps it (gap 1) and dealing round 7 ends it (gap 2).
    if (StreakTimes != 0 && static_cast<int64_t>(Round) - LastStreakRound >= 2) AbortStreakTimes();
}

// Counts a streak without checking its length, so any minimum is up to the caller.
void GameBaseData::AbortStreakTimes() {
    AddStreakTimesRecord();
    StreakTimes = 0;
    LastStreakRound = 0;
}

void GameBaseData::RebirthNewRound() {
    ++RebirthCount;
    ResidueRebirthRound = CommonConstant::RebirthFeedRoundCount;
    RebirthScore = mCurrentScore;
    AbortStreakTimes();
}

int32_t GameBaseData::GetCurrentBestScore() const {
    if (mHost) (void)mHost->CurrentGameModeType();
    return 0;
}

void GameBaseData::SetCurrentScore(int32_t score) {
    if (score == mCurrentScore) return;
    // Stored before the event, so listeners that read CurrentScore get the new value.
    mCurrentScore = score;
    EventDispatcher::TriggerEvent<EventKey::E_ChangeCurrentScore>();
}

void GameBaseData::Reset() {
    mCurrentScore = 0;
    for (int32_t* field : {&LastTimeScore, &BestScoreWhenStart, &Round, &RotateCount, &ComboTimes, &ComboCount, &ComboMaxTimes,
                           &StreakTimes, &StreakCount, &StreakMaxTimes, &RebirthCount, &ResidueRebirthRound, &RebirthShowTimes,
                           &RebirthScore, &LastStreakRound, &AddScore, &AddScoreWhenErase, &AddScoreWhenEraseAll}) {
        *field = 0;
    }
}

std::string GameBaseData::Serialize() const {
    std::string text;
    text.reserve(64);
    text += std::to_string(LevelID) + ",";
    for (int32_t v : {mCurrentScore, LastTimeScore, BestScoreWhenStart, Round, ComboTimes, ComboCount, ComboMaxTimes, StreakTimes,
                      StreakCount, StreakMaxTimes, RebirthCount, ResidueRebirthRound, RebirthShowTimes, RebirthScore}) {
        text += std::to_string(v);
        text += ',';
    }
    // The final comma stays: 15 values with 15 commas split into 16 parts, the minimum Deserialize
    // accepts.
    return text;
}

void GameBaseData::Deserialize(std::string_view text) {
    // Clearing first also zeroes the fields the text does not carry, such as RotateCount. LevelID
    // is not cleared, so an empty or short text leaves the old one.
    Reset();
    if (text.empty()) return;
    const auto parts = engine::Split(text, ',');
    if (parts.size() < kSerializedFields + 1) {
        Log::Error("GameBaseData.Deserialize: Invalid string " + std::string(text));
        return;
    }
    LevelID = CommonMethod::ToLong(parts[0]);
    int32_t* fields[] = {&mCurrentScore, &LastTimeScore, &BestScoreWhenStart, &Round,        &ComboTimes,
                         &ComboCount,    &ComboMaxTimes, &StreakTimes,        &StreakCount,  &StreakMaxTimes,
                         &RebirthCount,  &ResidueRebirthRound, &RebirthShowTimes, &RebirthScore};
    // Part 0 went to LevelID, hence the shift by one.
    for (size_t i = 0; i < std::size(fields); ++i) *fields[i] = CommonMethod::ToInt(parts[i + 1]);
}

}  // namespace lexora::block
