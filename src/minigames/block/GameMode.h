// The four modes of a block game. A mode deals the rounds, tests success and failure, follows the
// events that count its progress, and saves the game to and restores it from one player preference:
// "ArchiveKey_Normal" for the endless mode, "ArchiveKey_Journey" for the three journey modes, which
// share it.
//
// The saved record: fields each followed by "|": board | offered pieces | hold slot | base data |
// IsPlace ("True"/"False"), and for a journey mode | level row ID | the mode's progress.
//
// Two departures from the record's old reading, both kept compatible with stored records:
// - A journey record is restored only into the mode its level row names (`target`): the shared key
//   would otherwise put a collect game's board and progress into the score mode.
// - A journey mode keeps its level row when the game ends, until the game is left or a new one starts,
//   so a game revived after its loss is still saved.
#pragma once

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/core/ListenerLifetime.h"
#include "minigames/block/BlockJourneyLevel.h"
#include "minigames/block/CellData.h"
#include "minigames/block/GameModeType.h"
#include "minigames/block/PuzzleData.h"

namespace lexora::block {

class EraseInfo;
class GameManager;

class GameMode : public ListenerLifetime {
public:
    explicit GameMode(GameManager& manager) : mManager(manager) {}
    ~GameMode() override = default;
    GameMode(const GameMode&) = delete;
    GameMode& operator=(const GameMode&) = delete;

    // The player placed or held a piece in this game.
    bool IsPlace = false;

    virtual std::string ARCHIVE_KEY() const { return "ArchiveKey_" + GameModeTypeName(ModeType()); }
    virtual GameType Type() const = 0;
    virtual GameModeType ModeType() const = 0;
    virtual void EnterMode() {}
    virtual void ExitMode() {}
    virtual bool StartGame(const std::string& pGameParams) { return true; }
    virtual void FinishGame() { Reset(); }
    // Clears the saved record and IsPlace.
    virtual void Reset();
    virtual void Archive() = 0;
    virtual void LoadArchive() = 0;
    virtual bool IsGameSuccess() = 0;
    // The game cannot go on (the manager's CheckCanPlace is false).
    virtual bool IsGameFailed();
    virtual std::vector<PuzzlePtr> GeneratePuzzles() = 0;
    virtual void AfterGeneratePuzzles() {}
    // The manager revived the ended game (GameStart true again).
    virtual void OnRevive() {}

    void ClearArchive() const;
    bool HasArchive() const;

protected:
    // Restores the board, offered pieces, hold slot, base data and IsPlace from parts 0 to 4.
    void RestoreParts(const std::vector<std::string_view>& parts);
    // Parts 0 to 4, each followed by "|".
    std::string ArchiveParts() const;

    GameManager& mManager;
};

class GameMode_Normal : public GameMode {
public:
    using GameMode::GameMode;
    GameType Type() const override { return GameType::Normal; }
    GameModeType ModeType() const override { return GameModeType::Normal; }
    // Locks the hold slot.
    void EnterMode() override;
    void Archive() override;
    void LoadArchive() override;
    bool IsGameSuccess() override { return false; }
    std::vector<PuzzlePtr> GeneratePuzzles() override;
};

class GameMode_Journey : public GameMode {
public:
    using GameMode::GameMode;
    std::string ARCHIVE_KEY() const override { return "ArchiveKey_Journey"; }
    GameType Type() const override { return GameType::Journey; }
    bool StartGame(const std::string& pGameParams) override;
    // The record and IsPlace are cleared; the level row stays until the game is left (see above).
    void FinishGame() override;
    // The record, IsPlace and the level row.
    void Reset() override;
    void Archive() override;
    void LoadArchive() override;
    std::vector<PuzzlePtr> GeneratePuzzles() override;
    void OnRevive() override { mFinished = false; }

    virtual std::string SerializeProgress() const = 0;
    virtual void DeserializeProgress(std::string_view text) = 0;
    virtual void ParseTargetParams(std::string_view text) = 0;

    bool CanRotate() const { return mConfig && mConfig->rotateCount > 0; }
    bool CanHolder() const { return mConfig && !mConfig->offHolder; }
    const std::optional<BlockJourneyLevel>& Config() const { return mConfig; }

protected:
    std::optional<BlockJourneyLevel> mConfig;
    // The game of mConfig ended and was not revived: it is not saved nor continued.
    bool mFinished = false;
};

class GameMode_Journey_AchieveScore : public GameMode_Journey {
public:
    using GameMode_Journey::GameMode_Journey;
    GameModeType ModeType() const override { return GameModeType::Journey_AchieveScore; }
    void EnterMode() override;
    void ExitMode() override;
    bool IsGameSuccess() override;
    std::string SerializeProgress() const override;
    void DeserializeProgress(std::string_view text) override;
    void ParseTargetParams(std::string_view text) override;
    void OnEraseAll(const EraseInfo& eraseInfo);

    int32_t Target = 0;
};

class GameMode_Journey_CollectProp : public GameMode_Journey {
public:
    static constexpr int kGemKinds = CellData::JOURNEY_ANNEXE_TYPE_COUNT;

    using GameMode_Journey::GameMode_Journey;
    GameModeType ModeType() const override { return GameModeType::Journey_CollectProp; }
    void EnterMode() override;
    void ExitMode() override;
    bool IsGameSuccess() override;
    void AfterGeneratePuzzles() override;
    std::string SerializeProgress() const override;
    void DeserializeProgress(std::string_view text) override;
    void ParseTargetParams(std::string_view text) override;
    void OnPuzzleItemPlaced(int32_t number, const PuzzleData& shape, const EraseInfo& eraseInfo, bool rotated);
    void OnEraseAll(const EraseInfo& eraseInfo);
    // A gem kind still wanted beyond those on the board at the last deal; Empty when none is.
    CellAnnexe GetRandomAnnexe() const;

    std::array<int32_t, kGemKinds> Target{};
    std::array<int32_t, kGemKinds> Current{};
    int32_t mGenerateGEMCountMin = 0;
    int32_t mGenerateGEMCountMax = 0;
    std::array<int, CellData::ANNEXE_TYPE_COUNT> mChessboardGEM{};

private:
    void Collect(const EraseInfo& eraseInfo);
};

class GameMode_Journey_EraseCellsCount : public GameMode_Journey {
public:
    using GameMode_Journey::GameMode_Journey;
    GameModeType ModeType() const override { return GameModeType::Journey_EraseCellsCount; }
    void EnterMode() override;
    void ExitMode() override;
    bool IsGameSuccess() override { return Current >= Target; }
    bool IsGameFailed() override;
    std::vector<PuzzlePtr> GeneratePuzzles() override;
    std::string SerializeProgress() const override;
    void DeserializeProgress(std::string_view text) override;
    void ParseTargetParams(std::string_view text) override;
    void OnPuzzleItemPlaced(int32_t number, const PuzzleData& shape, const EraseInfo& eraseInfo, bool rotated);
    void OnStartGame(GameModeType mode, bool isNewGame, int32_t level);
    // Rotate mode off when no free rotation is left (the argument is not used).
    void ChangeFreeRotate(int = 0);
    // Pieces still to deal plus those on hand.
    int32_t GetResiduePuzzlesCount() const;

    int32_t Target = 0;
    int32_t Current = 0;
    std::vector<PuzzlePtr> PuzzlesToGenerate;
    int32_t ResiduePuzzles = 0;
    int32_t ResidueRewardCount = 0;
};

// "id-rotations" as the catalogue's piece; none (logged) for an empty or malformed text.
PuzzlePtr ParsePuzzle(std::string_view text);

// One mode object per type, made on first use and kept.
class GameModeFactory {
public:
    explicit GameModeFactory(GameManager& manager) : mManager(manager) {}
    // A type outside 0 to 3 logs "GameModeFactory.GetGameMode: Invalid GameModeType {0}" and gives the
    // normal mode, caching nothing under the bad value.
    GameMode* GetGameMode(GameModeType type);
    bool RemoveGameMode(GameModeType type);
    static GameType GetGameType(GameModeType type) { return type == GameModeType::Normal ? GameType::Normal : GameType::Journey; }

private:
    GameManager& mManager;
    std::map<GameModeType, std::unique_ptr<GameMode>> mGameModes;
};

}  // namespace lexora::block
