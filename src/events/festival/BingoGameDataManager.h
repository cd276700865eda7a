// The data service of the running festival's bingo game: the festival's record, the current board
// (built when missing), tokens, spins and progress stages, board completion, shop purchase counts,
// daily coin exchanges, won word levels, the tutorial and settled-festival lists of the global record,
// and the starter tokens. Every change is written to the archive at once (the whole row by its key) and
// then mirrored field by field to the cloud module "FestivalBingoData".
//
// A spin press (SpinPress) is one archive transaction: the tokens paid, every spin's step, counts,
// stages, layout, grants and board finish commit together or not at all, and the cloud mirrors of the
// press are queued after the commit, once per field. Outside a press each operation is its own write.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/core/Singleton.h"
#include "engine/Routine.h"
#include "data/records/BingoGameData.h"
#include "data/records/BingoGameTempData.h"
#include "events/festival/BingoGlobalData.h"
#include "events/festival/BingoTypes.h"
#include "events/festival/FestivalGameInfo.h"

namespace lexora {

class SQLite3Operate;

// The board a spin runs on, as the page shows it: its record, its festival, its golden cell, the goal
// line's reward and the grid of cell states the spins mark.
struct BingoBoard {
    std::shared_ptr<BingoGameTempData> tempData;
    BingoGameInfo gameInfo;
    pos SpecialPos{-1, -1};
    std::vector<PropLocalData> FinalRewards;
    std::vector<std::vector<int>> grid;

    // The board of a record, with its golden cell, reward and grid read from it.
    static BingoBoard Load(std::shared_ptr<BingoGameTempData> record, const BingoGameInfo& info);
    // Marks the visited cell (GoldUnlock for the golden cell, else Unlock).
    void Spin(const pos& cell, bool golden);
};

// One field (or whole record) for the cloud: its path under the module and its value.
struct BingoCloudUpdate {
    std::string path;
    nlohmann::json value;
    bool wholeRecord = false;
};

class BingoGameDataManager : public Singleton<BingoGameDataManager> {
public:
    static constexpr const char* kModule = "FestivalBingoData";
    using CloudSink = std::function<void(const BingoCloudUpdate&)>;

    // Where mirrors go (the sync service by default); nullptr puts the default back.
    static void SetCloudSink(CloudSink sink);
    // The random source of board creation (the engine's generator by default).
    void SetRandom(BingoRandom rng) { rng_ = std::move(rng); }

    // --- Life cycle ---
    void Init(const BingoGameInfo& gameInfo);
    bool IsInitialized() const { return isInitlized; }
    const BingoGameInfo& GameInfo() const { return gameInfo_; }
    // The running festival's record; none before Init.
    std::shared_ptr<BingoGameData> GameData() const { return gameData_; }
    // A cloud copy chosen by the player: checked whole first (a copy that does not read, or whose
    // records break their ranges, is refused and nothing local changes); then one transaction replaces
    // the festival records, each festival's current board and the global record. False when refused.
    bool LoadSyncData(const nlohmann::json& bingoSyncData);
    // The cloud module's local record: every festival record under "FestivalId_<id>", every board by
    // its id, the global record.
    nlohmann::json LocalSyncData() const;
    // The same record built off the frame: the boards are read a slice a frame in a routine of the host
    // and turned into JSON on a worker thread; done gets the record on the main thread, the rows written
    // meanwhile read again, so that it is the archive's as done runs. Without a host, or when the boards
    // fit one slice, it is built at once and done runs inside the call. Nothing runs when the manager is
    // disposed first.
    static constexpr int kSnapshotSlice = 500;
    void BuildLocalSyncData(engine::Component* host, std::function<void(nlohmann::json)> done);

    // --- The current board ---
    // The board record gameData.tempDataId, built (and reported) when missing; none when the
    // configuration cannot build it.
    std::shared_ptr<BingoGameTempData> GetBingoGameTempDataById(BingoGameData& gameData, const BingoGameInfo& gameInfo);
    std::shared_ptr<BingoGameTempData> CurrentBoard();
    // A new board record under that id, drawn from the configuration and not saved; none when the
    // configuration cannot build it.
    std::shared_ptr<BingoGameTempData> DrawBoard(int tempDataId, const BingoGameInfo& gameInfo, const BingoRandom& rng) const;
    int GetStepLayoutId();
    int GetStepIndex();
    int GetTotalStepCount();
    int GetBoardRewardId();
    // The board's next step, advanced and saved; none when the path is used up.
    std::optional<pos> getNextStep(BingoGameTempData& tempData);
    void SetLayout(const std::vector<std::vector<int>>& layout, int tempDataId);
    void BingoBoardFinish(const BingoGameTempData& tempData);
    // Drops one saved board (a stale current board the page cannot spin on); the next request builds
    // a fresh one under the same id. No other board of any festival is touched.
    void DeleteBoard(int tempDataId);
    int BingoBoardFinishCount() const;

    // --- Tokens ---
    void GainToken(int key, int value);
    int GetTokenHold(int key) const;
    int GetTokenConsume(int key) const;
    void ConsumeToken(int key, int value);

    // --- Spins and stages ---
    // One spin of the shown board: next step, count, stages, golden tokens, the goal line's reward,
    // reports, board completion. The board must have a step left.
    BingoSpinResultData RecordSpinData(BingoBoard& bingoBoard, int spinIndex, int totalCount);
    // A press at magnification g: pays g spins and resolves them on the current boards, building the
    // next board after a finished one; all in one transaction. Empty (nothing paid) when the tokens held
    // do not pay for it or no board can be built.
    std::vector<BingoSpinResultData> SpinPress(int magnification);
    void recordSpinCount();
    void RecordSpinCount(int) {}
    int GetTotalSpinCount() const;
    int GetSliderStatisticsValue() const { return GetTotalSpinCount(); }
    std::vector<PropLocalData> checkStageRewards(int progressGroupId);
    bool isStageRewarded(int stage) const;
    void recordStageRewardList(int progressGroupId);
    int GetProgressRewardStage() const;

    // --- Shop and exchanges ---
    void RecordShopItem(const std::string& productId);
    int getShopItemBuyTimes(const std::string& productId) const;
    // Purchases still allowed of the pack with that shop order id and product id.
    int GetShopItemLeft(int orderId, const std::string& productId) const;
    void RecordExchange(int eventTokenId);
    int GetExchangeCount(int eventTokenId) const;

    // --- Levels, tutorial, settlement, starter tokens ---
    void RecordAccomplishLevel();
    int GetAccomplishLevel() const;
    void SetGuideStep(int step);
    int GuideStep() const;
    void SetGuideStepOrder(const std::vector<int>& orders);
    std::vector<int> GuideStepOrder() const;
    void RecordGuideStepFinished(int stepId);
    std::vector<int> GetGuideStepFinishRecord() const;
    void ClearGuideStepFinished();
    bool CheckGuideStep(int stepId) const;
    bool IsGuideFinished() const;
    void SettleFestival(int festivalId);
    bool IsFestivalSettled(int festivalId) const;
    bool IsGetGuideCoin() const;
    void GetGuideCoin();

    // Grants a copy of the rewards (source as the report's custom source) in the festival's scene.
    void addRewardProp(const std::vector<PropLocalData>& rewards, const std::string& source);
    // "festival-" + the id, at least three digits.
    static std::string SceneName(int festivalId);

    // Runs the work as one archive transaction; the cloud mirrors it makes are sent once it commits.
    void Transaction(const std::function<void()>& work);
    // The leftover settlement of a festival at its confirmation, inside one transaction: its record
    // and its board in play as the play-out left them, the running festival's copy kept in step.
    void CommitSettlement(const BingoGameData& record, const BingoGameTempData* board);
    int Random(int a, int b) const;
    // The board's goal-line reward cell [level, alternative]; empty when it has none.
    static std::vector<int> FinalRewardEntry(const BingoGameTempData& board);

    void Dispose() override;

private:
    // Groups writes into one transaction and holds the cloud mirrors until it has committed.
    class Scope;
    struct Snapshot;
    static engine::Routine SnapshotSlices(std::shared_ptr<Snapshot> snapshot);
    static void FinishSnapshot(const std::shared_ptr<Snapshot>& snapshot, nlohmann::json boards);
    // Games and the global record, read whole (they are few), into the record.
    void AddGamesAndGlobal(SQLite3Operate& db, nlohmann::json& out) const;
    // A board row written, inserted or deleted: snapshots being built read it again at their end.
    void BoardWritten(int id);
    SQLite3Operate* Db() const;
    void SaveGame();
    void SaveBoard(const BingoGameTempData& board);
    void SaveGlobal();
    void Mirror(const std::string& path, nlohmann::json value, bool whole = false);
    void MirrorGame(const char* field, nlohmann::json value);
    void MirrorBoard(const BingoGameTempData& board, const char* field, nlohmann::json value);
    void MirrorWholeGame();
    void MirrorWholeBoard(const BingoGameTempData& board);
    void FlushMirrors();
    std::string GamePath() const;

    BingoGameInfo gameInfo_;
    std::shared_ptr<BingoGameData> gameData_;
    bool isInitlized = false;
    BingoRandom rng_;
    int depth_ = 0;
    std::vector<BingoCloudUpdate> pending_;
    std::vector<std::shared_ptr<Snapshot>> snapshots_;
};

// JSON text columns: an empty or unreadable text reads as an empty collection.
namespace BingoColumns {
std::map<std::string, int> ReadMap(const std::string& text);
std::string WriteMap(const std::map<std::string, int>& map);
std::vector<int> ReadList(const std::string& text);
std::string WriteList(const std::vector<int>& list);
std::vector<std::vector<int>> ReadGrid(const std::string& text);
std::string WriteGrid(const std::vector<std::vector<int>>& grid);
}  // namespace BingoColumns

}  // namespace lexora
