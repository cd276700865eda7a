/*
 * Keeps a block game alive between sessions by turning it into one "|"-separated string and back,
 * sets up journey levels from their rows, and creates mode objects on demand. The base class
 * handles the five parts common to the modes, and the journey class appends its row ID and a
 * progress text that its subclasses write and read. Both load paths check the number of parts
 * before RestoreParts indexes them. A journey load sets the row and its targets first, then the
 * common parts, then the progress, since each step builds on the one before.
 */
#include "minigames/block/GameMode.h"

#include "app/core/Log.h"
#include "data/archive/UPlayerPrefs.h"
#include "engine/Split.h"
#include "minigames/block/CommonMethod.h"
#include "minigames/block/GameManager.h"

namespace lexora::block {

// --- GameMode ---------------------------------------------------------------------------------------

void GameMode::Reset() {
    ClearArchive();
    IsPlace = false;
}

bool GameMode::IsGameFailed() { return !mManager.CheckCanPlace(); }

// The key is virtual, so a journey mode clears the one record the three journey modes share,
// whichever of them wrote it.
void GameMode::ClearArchive() const { UPlayerPrefs::SetString(ARCHIVE_KEY(), ""); }

bool GameMode::HasArchive() const { return !UPlayerPrefs::GetString(ARCHIVE_KEY(), "").empty(); }

std::string GameMode::ArchiveParts() const {
    std::string record;
    record.reserve(256);
    // The order here must match the indexes in RestoreParts. No part may contain "|" itself, or
    // the parts after it would shift on loading.
    for (const std::string& part : {mManager.Board().Serialize(), mManager.PuzzlesRoot().Serialize(), mManager.PuzzleHolder().Serialize(),
                                    mManager.BaseData().Serialize(), std::string(IsPlace ? "True" : "False")}) {
        record += part;
        record += '|';
    }
    return record;
}

// The caller guarantees at least five parts; nothing is checked here.
void GameMode::RestoreParts(const std::vector<std::string_view>& parts) {
    mManager.Board().Deserialize(parts[0]);
    mManager.PuzzlesRoot().Deserialize(parts[1]);
    mManager.PuzzleHolder().Deserialize(parts[2]);
    mManager.BaseData().Deserialize(parts[3]);
    IsPlace = CommonMethod::ToBool(parts[4]);
}

// --- GameMode_Normal --------------------------------------------------------------------------------

void GameMode_Normal::EnterMode() { mManager.PuzzleHolder().SetLocked(true); }

void GameMode_Normal::Archive() {
    // An untouched game is not saved, and a record already stored stays as it is. The journey
    // modes have no such test.
    if (!IsPlace) return;
    UPlayerPrefs::SetString(ARCHIVE_KEY(), ArchiveParts());
}

void GameMode_Normal::LoadArchive() {
    // The split parts are views into this string, so it must outlive them.
    const std::string text = UPlayerPrefs::GetString(ARCHIVE_KEY(), "");
    if (text.empty()) return;
    const auto parts = engine::Split(text, '|');
    if (parts.size() < 5) {
        Log::Error("GameMode_Normal.LoadArchive: invalid archiveString -- " + text);
        return;
    }
    RestoreParts(parts);
}

std::vector<PuzzlePtr> GameMode_Normal::GeneratePuzzles() { return mManager.Generator().GetNextRoundPuzzles(mManager); }

// --- GameMode_Journey -------------------------------------------------------------------------------

bool GameMode_Journey::StartGame(const std::string& pGameParams) {
    const int32_t id = CommonMethod::ToInt(pGameParams);
    // A level already in play keeps its board and progress on a repeated call. Once FinishGame has
    // set mFinished, the same ID sets the level up afresh.
    if (mConfig && !mFinished && mConfig->ID == id) return true;
    std::optional<BlockJourneyLevel> row = BlockJourneyLevel::Find(id);
    if (!row) return false;
    mConfig = std::move(row);
    mFinished = false;
    // mConfig must be set before this call, because the erase-count mode reads its rotateCount
    // while parsing.
    ParseTargetParams(mConfig->targetParams);
    mManager.Board().Deserialize(JourneyManager::LoadLevel(mConfig->levelID));
    return true;
}

void GameMode_Journey::FinishGame() {
    // The qualified call skips the journey Reset, which would drop the level row that a revived
    // game needs for saving.
    GameMode::Reset();
    mFinished = true;
}

void GameMode_Journey::Reset() {
    GameMode::Reset();
    mConfig.reset();
    mFinished = false;
}

void GameMode_Journey::Archive() {
    if (!mConfig || mFinished) return;
    // Row 12 with progress 340 ends the record in "True|12|340|", so LoadArchive finds the ID in
    // part 5 and the progress in part 6.
    UPlayerPrefs::SetString(ARCHIVE_KEY(), ArchiveParts() + std::to_string(mConfig->ID) + "|" + SerializeProgress() + "|");
}

void GameMode_Journey::LoadArchive() {
    const std::string text = UPlayerPrefs::GetString(ARCHIVE_KEY(), "");
    if (text.empty()) return;
    const auto parts = engine::Split(text, '|');
    if (parts.size() < 7) {
        Log::Error("GameMode_Journey.LoadArchive: invalid archiveString -- " + text);
        return;
    }
    const int32_t id = CommonMethod::ToInt(parts[5]);
    std::optional<BlockJourneyLevel> row = BlockJourneyLevel::Find(id);
    if (!row) {
        mConfig.reset();
        Log::Error("GameMode_Journey.LoadArchive: invalid ConfigID -- " + std::to_string(id));
        return;
    }
    // The three journey modes share the key: a record of another mode's level is not this mode's game.
    if (row->target != static_cast<int32_t>(ModeType())) {
        Log::Error("GameMode_Journey.LoadArchive: the saved level " + std::to_string(id) + " is played in mode " +
                   std::to_string(row->target) + ", not in " + GameModeTypeName(ModeType()) + "; the record is not restored");
        return;
    }
    mConfig = std::move(row);
    mFinished = false;
    // Parsing sets the collect and erase counts to zero, so it must run before DeserializeProgress
    // puts the saved counts back.
    ParseTargetParams(mConfig->targetParams);
    RestoreParts(parts);
    DeserializeProgress(parts[6]);
}

std::vector<PuzzlePtr> GameMode_Journey::GeneratePuzzles() { return mManager.Generator().GetNextRoundPuzzles(mManager); }

// --- GameModeFactory --------------------------------------------------------------------------------

GameMode* GameModeFactory::GetGameMode(GameModeType type) {
    if (auto it = mGameModes.find(type); it != mGameModes.end()) return it->second.get();
    std::unique_ptr<GameMode> mode;
    switch (type) {
        case GameModeType::Normal: mode = std::make_unique<GameMode_Normal>(mManager); break;
        case GameModeType::Journey_CollectProp: mode = std::make_unique<GameMode_Journey_CollectProp>(mManager); break;
        case GameModeType::Journey_AchieveScore: mode = std::make_unique<GameMode_Journey_AchieveScore>(mManager); break;
        case GameModeType::Journey_EraseCellsCount: mode = std::make_unique<GameMode_Journey_EraseCellsCount>(mManager); break;
        default:
            Log::Error("GameModeFactory.GetGameMode: Invalid GameModeType " + std::to_string(static_cast<int32_t>(type)));
            // The recursion ends after one step, as Normal has its own case.
            return GetGameMode(GameModeType::Normal);
    }
    GameMode* raw = mode.get();
    mGameModes[type] = std::move(mode);
    return raw;
}

// Destroys the mode object, so a pointer GetGameMode returned for this type must not be used
// afterwards.
bool GameModeFactory::RemoveGameMode(GameModeType type) { return mGameModes.erase(type) > 0; }

}  // namespace lexora::block
