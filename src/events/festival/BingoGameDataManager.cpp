/*
 * Keeps the state of one running bingo festival: its record and boards, token balances, stage and
 * shop counts, plus tutorial and settlement data that festivals share. Init loads or creates the
 * record; SpinPress then takes the price, runs RecordSpinData over the current board and goes on
 * to a newly drawn board when one is used up. A typical change edits the record in memory, saves
 * the whole row and queues a cloud update inside a Scope, and the outermost Scope commits the
 * SQLite batch before sending the queue. BuildLocalSyncData and LoadSyncData carry the whole state
 * out and in as JSON. Nothing here takes a lock, so apart from one JSON conversion on a worker
 * thread the state belongs to the main thread.
 */
#include "events/festival/BingoGameDataManager.h"

#include <algorithm>
#include <cstdio>
#include <set>
#include <thread>

#include "analytics/AnalyticsApi.h"
#include "app/core/Log.h"
#include "app/helpers/CommonMethod.h"
#include "app/items/PropFrom.h"
#include "app/time/TimeUtils.h"
#include "data/archive/DataManager.h"
#include "data/sqlite/SQLite3Operate.h"
#include "engine/Component.h"
#include "engine/Debug.h"
#include "engine/MainThread.h"
#include "engine/Random.h"
#include "events/festival/BingoBoardGenerator.h"
#include "events/festival/BingoConfigManager.h"
#include "framework/sync/FirebaseSyncManager.h"

namespace lexora {

// --- JSON columns ----------------------------------------------------------------------------------

namespace BingoColumns {

namespace {
// Empty text gives JSON null, and malformed text gives the library's discarded value instead of an
// exception. Neither is an object or an array, so the readers below return an empty result for
// both and a damaged column reads as if nothing were stored.
nlohmann::json Parse(const std::string& text) {
    if (text.empty()) return nullptr;
    return nlohmann::json::parse(text, nullptr, false);
}
}  // namespace

// Entries whose value is not an integer are left out, so {"7":3,"8":"x"} gives only 7 with 3. Code
// that reads a column here, edits the map and stores it with WriteMap therefore also removes such
// entries from the column.
std::map<std::string, int> ReadMap(const std::string& text) {
    std::map<std::string, int> map;
    const nlohmann::json j = Parse(text);
    if (!j.is_object()) return map;
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (it.value().is_number_integer()) map[it.key()] = it.value().get<int>();
    }
    return map;
}

std::string WriteMap(const std::map<std::string, int>& map) { return nlohmann::json(map).dump(); }

// Elements that are not integers are skipped and later ones move up: [4,"x",6] becomes 4, 6.
// ReadGrid, whose entries are found by position, fills the gap instead.
std::vector<int> ReadList(const std::string& text) {
    std::vector<int> list;
    const nlohmann::json j = Parse(text);
    if (!j.is_array()) return list;
    for (const auto& v : j) {
        if (v.is_number_integer()) list.push_back(v.get<int>());
    }
    return list;
}

std::string WriteList(const std::vector<int>& list) { return nlohmann::json(list).dump(); }

// Keeps every value at its index: a row that is not an array becomes an empty row and a cell that
// is not an integer becomes 0. For example [[1,"x",3],null] gives the rows {1,0,3} and {}, so step
// and reward numbers still point at the right row.
std::vector<std::vector<int>> ReadGrid(const std::string& text) {
    std::vector<std::vector<int>> grid;
    const nlohmann::json j = Parse(text);
    if (!j.is_array()) return grid;
    for (const auto& row : j) {
        std::vector<int> cells;
        if (row.is_array()) {
            for (const auto& v : row) cells.push_back(v.is_number_integer() ? v.get<int>() : 0);
        }
        grid.push_back(std::move(cells));
    }
    return grid;
}

std::string WriteGrid(const std::vector<std::vector<int>>& grid) { return nlohmann::json(grid).dump(); }

}  // namespace BingoColumns

using namespace BingoColumns;

namespace {

// A static inside a function is built on first use, so a sink can be set during static
// initialisation of another source file without depending on link order.
BingoGameDataManager::CloudSink& Sink() {
    static BingoGameDataManager::CloudSink sink;
    return sink;
}

void SendToCloud(const BingoCloudUpdate& update) {
    // An installed sink takes every update and Firebase then gets none. With neither a sink nor a
    // sync manager the update is dropped here; the local row is not affected.
    if (Sink()) {
        Sink()(update);
        return;
    }
    FirebaseSyncManager* sync = FirebaseSyncManager::CurrentInstance();
    if (!sync) return;
    if (update.wholeRecord) {
        sync->InsertObjet(BingoGameDataManager::kModule, update.path, update.value);
    } else {
        sync->UpdateOrAddRecordWithOneString(BingoGameDataManager::kModule, update.path, update.value);
    }
}

// The record as the cloud module carries it: its columns by name, JSON texts as texts.
nlohmann::json RecordJson(const SyncBase& record) {
    nlohmann::json j = nlohmann::json::object();
    const SyncProperty& property = SyncFactory::GetSyncProperty(record);
    for (const SyncPropertyInfo* info : property.Infos) {
        // Goes by the sync description of the type, so a column that is added to that description
        // shows up in the JSON without a change here.
        if (!info) continue;
        const Value v = info->Get(record);
        std::visit(
            [&](const auto& x) {
                using T = std::decay_t<decltype(x)>;
                // Empty values and blobs both come out as null, which keeps the key present in the
                // record. On the way back LoadSyncData takes null in a text field as absent but
                // refuses it in a number field.
                if constexpr (std::is_same_v<T, std::monostate> || std::is_same_v<T, Blob>) {
                    j[info->Name] = nullptr;
                } else {
                    j[info->Name] = x;
                }
            },
            v);
    }
    return j;
}

// An index outside the list gives an empty step, which callers tell from a real one by its size,
// since a real step holds row and column.
std::vector<int> StepAt(const BingoGameTempData& board, int index) {
    const auto steps = ReadGrid(board.steps);
    if (index < 0 || index >= static_cast<int>(steps.size())) return {};
    return steps[static_cast<size_t>(index)];
}

int StepCount(const BingoGameTempData& board) { return static_cast<int>(ReadGrid(board.steps).size()); }

// The goal counts from 1 while the reward list counts from 0, hence the goal - 1. On a board of
// size 5 the list has 11 entries, so goal 11 reads index 10; a goal outside the list gives an
// empty entry. The size goes into the goal, so sizeType must be set before this is called.
std::vector<int> FinalReward(const BingoGameTempData& board) {
    const int goal = BingoBoardGenerator::GetBingoGoal(board.sizeType, static_cast<BingoType>(board.bingoType), board.bingoParam);
    const auto list = ReadGrid(board.rewardList);
    if (goal < 1 || goal > static_cast<int>(list.size())) return {};
    return list[static_cast<size_t>(goal - 1)];
}

// The same key is used in the exchangeCount and exchangeRecordTime columns, which have to stay in
// step; token 7 gives festival_exchange_7.
std::string ExchangeKey(int tokenId) { return "festival_exchange_" + std::to_string(tokenId); }

}  // namespace

// --- The board -------------------------------------------------------------------------------------

BingoBoard BingoBoard::Load(std::shared_ptr<BingoGameTempData> record, const BingoGameInfo& info) {
    BingoBoard board;
    board.gameInfo = info;
    if (record) {
        const std::vector<int> special = ReadList(record->specialPos);
        // Unless the column holds exactly two integers, SpecialPos keeps its default.
        if (special.size() == 2) board.SpecialPos = {special[0], special[1]};
        board.FinalRewards =
            BingoConfigManager::Instance()->GetRewardByLevelAndIndex(record->sizeType, FinalReward(*record), info.BingoRewardGroupId);
        board.grid = ReadGrid(record->layout);
        // The grid has one row and one column more than the size, so size 5 gives 6 by 6 with
        // indexes 0 to 5. Short or missing rows are filled with 0 and longer ones are cut, so Spin
        // can count on a full square even when the layout text is empty.
        const size_t n = static_cast<size_t>(std::max(0, record->sizeType)) + 1;
        board.grid.resize(n);
        for (auto& row : board.grid) row.resize(n, 0);
    }
    // The board shares the record with the caller instead of copying it, and RecordSpinData
    // advances that same object. The move comes last because the lines above still read the
    // record.
    board.tempData = std::move(record);
    return board;
}

// Changes the grid in memory only; RecordSpinData stores it through SetLayout. A cell outside the
// grid is ignored.
void BingoBoard::Spin(const pos& cell, bool golden) {
    if (cell.row < 0 || cell.row >= static_cast<int>(grid.size())) return;
    auto& row = grid[static_cast<size_t>(cell.row)];
    if (cell.column < 0 || cell.column >= static_cast<int>(row.size())) return;
    row[static_cast<size_t>(cell.column)] =
        static_cast<int>(golden ? BingoSpinCellState::GoldUnlock : BingoSpinCellState::Unlock);
}

// --- Transactions and mirrors ----------------------------------------------------------------------

class BingoGameDataManager::Scope {
public:
    // Scopes nest: only the one that finds depth_ at 0 opens a batch, and inner ones just count. A
    // method can therefore open its own Scope and still join the transaction of its caller, as
    // RecordSpinData does under SpinPress. The copy operations are deleted because a second
    // destructor run would throw the count off.
    explicit Scope(BingoGameDataManager* owner) : owner_(owner) {
        if (owner_->depth_++ == 0) batch_.emplace(owner_->Db());
    }
    ~Scope() {
        // Committing before flushing means the cloud hears of a change only after the batch has
        // ended. depth_ is already 0 at this point, so an update that a sink mirrors during the
        // flush goes straight out instead of into pending_.
        if (--owner_->depth_ == 0) {
            batch_.reset();  // commits
            owner_->FlushMirrors();
        }
    }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

private:
    BingoGameDataManager* owner_;
    std::optional<SQLite3Batch> batch_;
};

// Passing an empty sink switches back to Firebase.
void BingoGameDataManager::SetCloudSink(CloudSink sink) { Sink() = std::move(sink); }

// Looked up on each call and not kept, because the archive can be absent; callers test for null
// each time.
SQLite3Operate* BingoGameDataManager::Db() const {
    DataManager* data = DataManager::CurrentInstance();
    return data ? data->LocalSQLite3Operate.get() : nullptr;
}

// An rng_ that has been set replaces the engine's generator for the draws of new boards.
int BingoGameDataManager::Random(int a, int b) const { return rng_ ? rng_(a, b) : engine::Random::Range(a, b); }

// Falls back to FestivalId_0 without a record, so callers check gameData_ before they mirror a
// field.
std::string BingoGameDataManager::GamePath() const {
    return "BingoGameDatas/FestivalId_" + std::to_string(gameData_ ? gameData_->festivalId : 0);
}

// Outside a Scope the update is sent at once; inside one it waits in pending_ until the outermost
// Scope ends. Paths are compared as whole strings, so an update of a whole record and one of a
// single field in it are separate entries.
void BingoGameDataManager::Mirror(const std::string& path, nlohmann::json value, bool whole) {
    BingoCloudUpdate update{path, std::move(value), whole};
    if (depth_ == 0) {
        SendToCloud(update);
        return;
    }
    // One update per path and press: a later value of a field replaces the earlier one in place.
    auto same = std::find_if(pending_.begin(), pending_.end(), [&](const BingoCloudUpdate& u) { return u.path == update.path; });
    // With five spins in one press totalSpinCount is mirrored five times, yet pending_ keeps one
    // entry for that path, holding the last count at the place of the first.
    if (same != pending_.end()) {
        *same = std::move(update);
    } else {
        pending_.push_back(std::move(update));
    }
}

void BingoGameDataManager::FlushMirrors() {
    // The queue is emptied before anything is sent, so a sink that leads to new updates cannot
    // change the list this loop walks over.
    std::vector<BingoCloudUpdate> updates;
    updates.swap(pending_);
    for (const BingoCloudUpdate& update : updates) SendToCloud(update);
}

void BingoGameDataManager::MirrorGame(const char* field, nlohmann::json value) {
    Mirror(GamePath() + "/" + field, std::move(value));
}

void BingoGameDataManager::MirrorBoard(const BingoGameTempData& board, const char* field, nlohmann::json value) {
    Mirror("BingoGameTempDatas/" + std::to_string(board.Id) + "/" + field, std::move(value));
}

// Sends the record as one object under its own path, where MirrorGame sends one field below that
// path.
void BingoGameDataManager::MirrorWholeGame() {
    if (gameData_) Mirror(GamePath(), RecordJson(*gameData_), true);
}

void BingoGameDataManager::MirrorWholeBoard(const BingoGameTempData& board) {
    Mirror("BingoGameTempDatas/" + std::to_string(board.Id), RecordJson(board), true);
}

// Writes the full row from gameData_, so every field has to be current in memory, not just the one
// that changed. Does nothing when the archive is closed or no festival is loaded.
void BingoGameDataManager::SaveGame() {
    if (SQLite3Operate* db = Db(); db && gameData_) db->UpdateOrInsert(*gameData_);
}

void BingoGameDataManager::SaveBoard(const BingoGameTempData& board) {
    if (SQLite3Operate* db = Db()) db->UpdateOrInsert(board);
    // Every write to a board row has to be followed by this call, or a snapshot in progress could
    // hand out the row as it was before.
    BoardWritten(board.Id);
}

void BingoGameDataManager::SaveGlobal() {
    // Writes only a global record that is in memory; the setters below go through Global first,
    // which makes sure there is one.
    if (SQLite3Operate* db = Db(); db && BingoGlobalData::Loaded) db->UpdateOrInsert(*BingoGlobalData::Loaded);
}

// The fields are cleared before the base class call, and no member is touched after it.
void BingoGameDataManager::Dispose() {
    gameData_.reset();
    isInitlized = false;
    Singleton<BingoGameDataManager>::Dispose();
}

std::string BingoGameDataManager::SceneName(int festivalId) {
    // Pads to three digits: festival 7 gives festival-007, while 1234 keeps its four digits.
    // Sixteen bytes hold any 32-bit int with its sign and the closing zero.
    char digits[16];
    std::snprintf(digits, sizeof digits, "%03d", festivalId);
    return std::string("festival-") + digits;
}

// --- Life cycle ------------------------------------------------------------------------------------

void BingoGameDataManager::Init(const BingoGameInfo& gameInfo) {
    gameInfo_ = gameInfo;
    // Stays false until the end, so after an early return LoadSyncData does not take the record
    // for a running one.
    isInitlized = false;
    SQLite3Operate* db = Db();
    if (!db) {
        Log::Error("BingoGameDataManager.Init: the archive is not open");
        return;
    }
    Scope scope(this);
    gameData_ = db->SelectTbyId<BingoGameData>(Value(gameInfo.FestivalId));
    if (!gameData_) {
        gameData_ = std::make_shared<BingoGameData>();
        gameData_->festivalId = gameInfo.FestivalId;
        // Board ids carry the festival in front and a running number in the last four digits:
        // festival 12 starts at 120001. Other code relies on this, taking id % 10000 as the board
        // number and id / 10000 as the festival.
        gameData_->tempDataId = gameInfo.FestivalId * 10000 + 1;
        db->InsertT(*gameData_);
        // Reached only when the festival had no row yet, so the flag is set once per new record
        // and not on each start.
        DataManager::Instance()->SetBool("BingoCanGuidePopUp", true);
    }
    MirrorWholeGame();
    // Boards of this festival numbered after the current one are left-overs of an older archive.
    const int current = gameData_->tempDataId;
    // Cuts the last four digits and steps to the next block: current board 120003 gives 130000.
    // Both bounds of the query are exclusive, so ids 120004 to 129999 are removed while the
    // current board and those of other festivals stay.
    const int end = current / 10000 * 10000 + 10000;
    if (auto boards = db->SelectArrayT<BingoGameTempData>("Id > ? AND Id < ?", {Value(current), Value(end)})) {
        for (const auto& board : *boards) {
            if (!board) continue;
            Log::Info("Delete BingoGameTempData : " + std::to_string(board->Id));
            db->DeleteT(board.get());
            BoardWritten(board->Id);
        }
    }
    isInitlized = true;
}

// Reads the whole state in a single call. A closed archive still gives the three sections, each
// empty, so receivers find the same shape either way.
nlohmann::json BingoGameDataManager::LocalSyncData() const {
    nlohmann::json out = {{"BingoGameDatas", nlohmann::json::object()},
                          {"BingoGameTempDatas", nlohmann::json::object()},
                          {"BingoGlobalData", nlohmann::json::object()}};
    SQLite3Operate* db = Db();
    if (!db) return out;
    if (auto boards = db->SelectArrayT<BingoGameTempData>("Id > ?", {Value(0)})) {
        for (const auto& b : *boards) out["BingoGameTempDatas"][std::to_string(b->Id)] = RecordJson(*b);
    }
    AddGamesAndGlobal(*db, out);
    return out;
}

// Replaces both sections with a fresh read. A snapshot calls this only at its end, so these
// records need no tracking of writes in between, unlike the boards. The global record is the row
// with id 0.
void BingoGameDataManager::AddGamesAndGlobal(SQLite3Operate& db, nlohmann::json& out) const {
    out["BingoGameDatas"] = nlohmann::json::object();
    out["BingoGlobalData"] = nlohmann::json::object();
    if (auto games = db.SelectArrayT<BingoGameData>("festivalId > ?", {Value(0)})) {
        for (const auto& g : *games) out["BingoGameDatas"]["FestivalId_" + std::to_string(g->festivalId)] = RecordJson(*g);
    }
    if (auto global = db.SelectTbyId<BingoGlobalData>(Value(0))) out["BingoGlobalData"] = RecordJson(*global);
}

// A snapshot being built: the boards read so far, the ids written since it began, and whether
// everything was replaced meanwhile. The rows read are the snapshot's own (no one else holds them), kept
// by pointer so that a growing list moves no board.
struct BingoGameDataManager::Snapshot {
    std::function<void(nlohmann::json)> done;
    std::vector<std::shared_ptr<const BingoGameTempData>> boards;
    std::set<int> written;
    bool replaced = false;
};

// Notes the id in each open snapshot, whether the row was added, changed or deleted;
// FinishSnapshot finds out which by reading the row again.
void BingoGameDataManager::BoardWritten(int id) {
    for (const auto& s : snapshots_) s->written.insert(id);
}

void BingoGameDataManager::BuildLocalSyncData(engine::Component* host, std::function<void(nlohmann::json)> done) {
    // Without a component to run the routine, or without an archive, the result is built in one go
    // and done is called before this returns.
    if (!host || !Db()) {
        done(LocalSyncData());
        return;
    }
    auto snapshot = std::make_shared<Snapshot>();
    snapshot->done = std::move(done);
    // Registered before the routine starts, because BoardWritten reaches only snapshots in this
    // list and the routine gives up when it does not find its own entry there.
    snapshots_.push_back(snapshot);
    host->StartRoutine(SnapshotSlices(snapshot));
}

engine::Routine BingoGameDataManager::SnapshotSlices(std::shared_ptr<Snapshot> snapshot) {
    // The boards by key, a slice a frame; the first slice is read inside the call.
    int after = 0;
    bool first = true;
    while (true) {
        // Fetched again after every wait, because the manager can be disposed or the archive
        // closed between two frames. The routine then ends without calling done, so a caller
        // cannot count on an answer.
        BingoGameDataManager* self = CurrentInstance();
        SQLite3Operate* db = self ? self->Db() : nullptr;
        if (!db || std::find(self->snapshots_.begin(), self->snapshots_.end(), snapshot) == self->snapshots_.end()) co_return;
        // Pages by key and not by offset, so rows added or deleted between frames neither shift
        // the next slice nor cause a board to be skipped. Boards with an id of 0 or below are not
        // read.
        auto slice = db->SelectArrayT<BingoGameTempData>("Id > ? ORDER BY Id LIMIT ?", {Value(after), Value(kSnapshotSlice)});
        const size_t n = slice ? slice->size() : 0;
        for (size_t i = 0; i < n; ++i) snapshot->boards.push_back(std::move((*slice)[i]));
        if (n > 0) after = snapshot->boards.back()->Id;
        // A slice that is not full is the last one. When the number of boards is an exact multiple
        // of kSnapshotSlice, one more read returns nothing and ends the loop.
        if (n < static_cast<size_t>(kSnapshotSlice)) break;
        first = false;
        co_await engine::NextFrame();
    }
    // Captures nothing and works only on its argument, so the same code can run on the main thread
    // and on the worker.
    auto toJson = [](const std::vector<std::shared_ptr<const BingoGameTempData>>& boards) {
        nlohmann::json out = nlohmann::json::object();
        for (const auto& b : boards) out[std::to_string(b->Id)] = RecordJson(*b);
        return out;
    };
    // first is still true only if the first slice held everything. The snapshot then finishes
    // without a wait or a thread, and done runs within BuildLocalSyncData.
    if (first) {
        FinishSnapshot(snapshot, toJson(snapshot->boards));
        co_return;
    }
    // Announced before the thread starts and paired with the PostExpected at its end; a path that
    // leaves out one of them would break the pair.
    engine::MainThread::Expect();
    // The thread holds the snapshot by shared pointer and uses only its boards, while the main
    // thread may go on changing written and replaced. Those are separate members, so no lock is
    // needed as long as the main thread leaves boards alone from here on.
    std::thread([snapshot, toJson] {
        auto boards = std::make_shared<nlohmann::json>(toJson(snapshot->boards));
        // The rows are let go here, not on the frame that finishes the snapshot.
        std::vector<std::shared_ptr<const BingoGameTempData>>().swap(snapshot->boards);
        engine::MainThread::PostExpected([snapshot, boards] { FinishSnapshot(snapshot, std::move(*boards)); });
    }).detach();
}

// Brings the collected boards up to date before handing them out, since they were read over
// several frames. Runs on the main thread, where the archive can be read again.
void BingoGameDataManager::FinishSnapshot(const std::shared_ptr<Snapshot>& snapshot, nlohmann::json boards) {
    BingoGameDataManager* self = CurrentInstance();
    if (!self) return;
    auto& list = self->snapshots_;
    const auto at = std::find(list.begin(), list.end(), snapshot);
    // A snapshot that is no longer listed belongs to an earlier state of the manager and is
    // dropped without calling done.
    if (at == list.end()) return;
    list.erase(at);
    SQLite3Operate* db = self->Db();
    if (!db) return;
    // After LoadSyncData has replaced the tables the collected rows mean nothing, and the list of
    // written ids does not cover the change, so everything is read afresh.
    if (snapshot->replaced) {
        snapshot->done(self->LocalSyncData());
        return;
    }
    // Say board 120003 was read in the first slice and deleted a frame later: its id is in
    // written, the row is gone, and its key is removed. A board that was changed or added
    // meanwhile gets its present row instead.
    for (int id : snapshot->written) {
        const std::string key = std::to_string(id);
        if (auto row = db->SelectTbyId<BingoGameTempData>(Value(id))) {
            boards[key] = RecordJson(*row);
        } else {
            boards.erase(key);
        }
    }
    nlohmann::json out = nlohmann::json::object();
    out["BingoGameTempDatas"] = std::move(boards);
    self->AddGamesAndGlobal(*db, out);
    snapshot->done(std::move(out));
}

// Replaces the local festival tables with cloud data, or changes nothing and returns false. The
// first half parses into local containers and can refuse at any point; the second half only
// writes.
bool BingoGameDataManager::LoadSyncData(const nlohmann::json& data) {
    SQLite3Operate* db = Db();
    if (!db || !data.is_object()) {
        Log::Error("Bingo cloud data refused: not a record");
        return false;
    }
    // Read and check everything before anything local changes.
    std::vector<BingoGameData> games;
    std::map<int, BingoGameTempData> boards;
    std::optional<BingoGlobalData> global;
    auto text = [](const nlohmann::json& o, const char* key, std::string& out) {
        auto it = o.find(key);
        // A missing or null text leaves the default of the struct in place; anything else that is
        // not a string refuses the whole load.
        if (it == o.end() || it->is_null()) return true;
        if (!it->is_string()) return false;
        out = it->get<std::string>();
        return true;
    };
    auto number = [](const nlohmann::json& o, const char* key, int32_t& out) {
        auto it = o.find(key);
        // A missing number keeps its default, but null is refused here, unlike for texts. The
        // default still has to pass the range checks that follow.
        if (it == o.end()) return true;
        if (!it->is_number_integer()) return false;
        out = it->get<int32_t>();
        return true;
    };
    auto fail = [](const std::string& why) {
        Log::Error("Bingo cloud data refused: " + why);
        return false;
    };
    const auto gamesIt = data.find("BingoGameDatas");
    if (gamesIt != data.end() && !gamesIt->is_null()) {
        if (!gamesIt->is_object()) return fail("BingoGameDatas is not an object");
        for (auto it = gamesIt->begin(); it != gamesIt->end(); ++it) {
            const nlohmann::json& o = it.value();
            if (!o.is_object()) return fail(it.key() + " is not a record");
            BingoGameData g;
            // The && chain stops at the first field of the wrong kind. What was filled in up to
            // then does not matter, as the record is thrown away on failure.
            bool ok = number(o, "festivalId", g.festivalId) && number(o, "tempDataId", g.tempDataId) &&
                      text(o, "tokenHold", g.tokenHold) && text(o, "tokenConsume", g.tokenConsume) &&
                      text(o, "stageRewards", g.stageRewards) && number(o, "specialRewardRecord", g.specialRewardRecord) &&
                      text(o, "shopItemBuyRecord", g.shopItemBuyRecord) && number(o, "boardFinishRecord", g.boardFinishRecord) &&
                      number(o, "totalSpinCount", g.totalSpinCount) && text(o, "exchangeCount", g.exchangeCount) &&
                      text(o, "exchangeRecordTime", g.exchangeRecordTime) && number(o, "accomplishLevel", g.accomplishLevel);
            if (auto b = o.find("isGetGuideCoin"); b != o.end() && !b->is_null()) {
                if (!b->is_boolean()) ok = false;
                else g.isGetGuideCoin = b->get<bool>();
            }
            if (!ok) return fail(it.key() + " has a field of the wrong kind");
            // The upper limit keeps board ids inside 32 bits: 200000 * 10000 is 2,000,000,000,
            // below 2,147,483,647. The id of the current board must belong to its festival and
            // have a number of at least 1, so festival 12 accepts 120001 to 129999.
            if (g.festivalId <= 0 || g.festivalId > 200000 || g.tempDataId / 10000 != g.festivalId || g.tempDataId % 10000 < 1 ||
                g.boardFinishRecord < 0 || g.totalSpinCount < 0 || g.accomplishLevel < 0) {
                return fail(it.key() + " is out of range");
            }
            games.push_back(g);
        }
    }
    const auto boardsIt = data.find("BingoGameTempDatas");
    if (boardsIt != data.end() && !boardsIt->is_null()) {
        if (!boardsIt->is_object()) return fail("BingoGameTempDatas is not an object");
        for (auto it = boardsIt->begin(); it != boardsIt->end(); ++it) {
            const nlohmann::json& o = it.value();
            if (!o.is_object()) return fail("board " + it.key() + " is not a record");
            BingoGameTempData t;
            const bool ok = number(o, "Id", t.Id) && text(o, "layout", t.layout) && number(o, "stepLayoutId", t.stepLayoutId) &&
                            text(o, "steps", t.steps) && number(o, "currentStep", t.currentStep) &&
                            number(o, "bingoType", t.bingoType) && number(o, "bingoParam", t.bingoParam) &&
                            text(o, "rewardList", t.rewardList) && text(o, "specialPos", t.specialPos) &&
                            number(o, "cellType", t.cellType) && number(o, "rewardLevel", t.rewardLevel) &&
                            number(o, "sizeType", t.sizeType);
            if (!ok) return fail("board " + it.key() + " has a field of the wrong kind");
            // A size below 1 counts as 5, the same reading GetBingoGameTempDataById uses. It
            // serves the checks only; the stored value is left as it came.
            const int n = t.sizeType < 1 ? 5 : t.sizeType;
            const int steps = StepCount(t);
            // Size 5 allows up to 25 steps and needs 11 reward entries; size 3 allows 9 and needs
            // 7. currentStep may equal the number of steps, which is a board that is used up.
            if (n > 5 || t.currentStep < 0 || t.currentStep > steps || steps > n * n ||
                static_cast<int>(ReadGrid(t.rewardList).size()) != 2 * n + 1) {
                return fail("board " + it.key() + " does not fit its size");
            }
            // Filed under the Id field and not under the JSON key, so of two entries with the same
            // Id the later one wins.
            boards[t.Id] = t;
        }
    }
    // A global section that is missing or not an object is no reason to refuse: the load goes on
    // and the local global record stays as it is.
    if (auto g = data.find("BingoGlobalData"); g != data.end() && g->is_object()) {
        BingoGlobalData r;
        if (!(number(*g, "guideStep", r.guideStep) && text(*g, "settledFestivals", r.settledFestivals) &&
              text(*g, "guideStepOrder", r.guideStepOrder) && text(*g, "guideStepFinishRecord", r.guideStepFinishRecord))) {
            return fail("BingoGlobalData has a field of the wrong kind");
        }
        global = r;
    }

    Log::Info("Down load data : " + std::to_string(games.size()));
    // Opened only after every check has passed. The deletes and inserts share one batch, so they
    // are committed together.
    Scope scope(this);
    db->DeleteAllT<BingoGameData>();
    db->DeleteAllT<BingoGameTempData>();
    for (const auto& s : snapshots_) s->replaced = true;
    if (games.empty()) Log::Error("Can not sync Bingo Game Data!");
    for (const BingoGameData& g : games) {
        db->UpdateOrInsert(g);
        // Only the board that a game record names as its current one is stored. Other boards in
        // the data were checked but are not kept.
        if (auto b = boards.find(g.tempDataId); b != boards.end()) db->UpdateOrInsert(b->second);
    }
    if (global) {
        db->UpdateOrInsert(*global);
        // The object is created when missing and then overwritten in place, so code that already
        // holds the pointer sees the new values.
        if (!BingoGlobalData::Loaded) BingoGlobalData::Loaded = std::make_shared<BingoGlobalData>();
        *BingoGlobalData::Loaded = *global;
    } else {
        Log::Error("Can not sync Bingo Global Data!");
    }
    // gameData_ is a copy in memory of a row that has just been replaced. Without taking over the
    // new row, the next SaveGame would write the old values back over the loaded ones.
    if (isInitlized) {
        if (auto row = db->SelectTbyId<BingoGameData>(Value(gameInfo_.FestivalId))) {
            gameData_ = row;
        } else if (gameData_) {
            // The running festival's record must keep a row, or every later change of it is lost.
            db->UpdateOrInsert(*gameData_);
        }
    }
    return true;
}

// --- The current board -----------------------------------------------------------------------------

std::shared_ptr<BingoGameTempData> BingoGameDataManager::GetBingoGameTempDataById(BingoGameData& gameData,
                                                                                  const BingoGameInfo& info) {
    // Returns the board that gameData names and draws it on first request. That is how a festival
    // advances: BingoBoardFinish only raises the id, and the next call here finds no row and
    // builds one.
    SQLite3Operate* db = Db();
    if (!db) return nullptr;
    auto record = db->SelectTbyId<BingoGameTempData>(Value(gameData.tempDataId));
    if (!record) {
        BingoConfigManager& config = *BingoConfigManager::Instance();
        // The last four digits are the place of the board in its order group, so id 120003 asks
        // for the size of board 3.
        const int n = config.GetBingoBoardSize(gameData.tempDataId % 10000, info.BoardOrderGroupId);
        record = DrawBoard(gameData.tempDataId, info, [this](int a, int b) { return Random(a, b); });
        if (!record) return nullptr;
        record->currentStep = 0;
        Scope scope(this);
        db->InsertT(*record);
        BoardWritten(record->Id);
        AnalyticsApi::Current().PutBingoBoard(info.EventTokenId, gameData, *record,
                                              config.GetRewardStringByLevelAndIndex(n, FinalReward(*record), info.BingoRewardGroupId),
                                              1, 0, 0, n, "");
        MirrorWholeBoard(*record);
    }
    if (record->sizeType < 1) {
        // Must come before FinalReward, which works out the goal from the size and would otherwise
        // look it up for a size below 1.
        record->sizeType = 5;
        const std::vector<int> final = FinalReward(*record);
        if (!final.empty()) record->rewardLevel = final[0];
        MirrorWholeBoard(*record);
    }
    return record;
}

std::shared_ptr<BingoGameTempData> BingoGameDataManager::DrawBoard(int tempDataId, const BingoGameInfo& info,
                                                                   const BingoRandom& rng) const {
    // Builds a board from configuration and rng alone, without touching the archive; the caller
    // inserts it. Returns null, with a log entry, when the configuration has no layout of this
    // size or one of the generators fails.
    BingoConfigManager& config = *BingoConfigManager::Instance();
    const int n = config.GetBingoBoardSize(tempDataId % 10000, info.BoardOrderGroupId);
    const auto rows = config.GetBingoRewardConfigs(info.BingoRewardGroupId);
    // These are bare pointers into rows, which owns the configurations, so rows has to live until
    // the reward data is made.
    std::vector<const BingoRewardConfig*> plain;
    for (const auto& r : rows) plain.push_back(r.get());
    const auto layout = config.GetRandomLayoutConfig(n, rng);
    if (!layout) {
        Log::Error("No bingo layout of size " + std::to_string(n) + " for board " + std::to_string(tempDataId));
        return nullptr;
    }
    // The layout is drawn first because the rewards depend on its goal line. The spin data is
    // drawn only when the rewards succeeded.
    auto rewards = BingoBoardGenerator::CreateBingoRewardData(n, plain, layout->goalLine, rng);
    auto spin = rewards ? BingoBoardGenerator::CreateBingoSpinData(n, *layout, config.ProbabilityOfSize(n), rng) : std::nullopt;
    if (!rewards || !spin) {
        Log::Error("Bingo board " + std::to_string(tempDataId) + " cannot be built from the configuration");
        return nullptr;
    }
    // Built whole before the row is written: a board is never saved half made.
    auto record = std::make_shared<BingoGameTempData>();
    record->Id = tempDataId;
    record->rewardLevel = rewards->rewardLevel;
    record->rewardList = WriteGrid(rewards->rewardList);
    record->layout = WriteGrid(spin->layout);
    record->stepLayoutId = spin->stepLayoutId;
    record->steps = WriteGrid(spin->steps);
    record->bingoType = spin->bingoType;
    record->bingoParam = spin->bingoParam;
    record->specialPos = spin->specialPos.empty() ? "" : WriteList(spin->specialPos);
    record->cellType = spin->cellType;
    record->sizeType = spin->sizeType;
    record->currentStep = 0;
    return record;
}

// Asks the archive each time, so it follows tempDataId as soon as a board is finished. It can draw
// and store a new board, which means that the plain getters below can write too.
std::shared_ptr<BingoGameTempData> BingoGameDataManager::CurrentBoard() {
    return gameData_ ? GetBingoGameTempDataById(*gameData_, gameInfo_) : nullptr;
}

int BingoGameDataManager::GetStepLayoutId() {
    auto b = CurrentBoard();
    // One more than the stored id, which leaves 0 free to mean that there is no board.
    return b ? b->stepLayoutId + 1 : 0;
}
int BingoGameDataManager::GetStepIndex() {
    auto b = CurrentBoard();
    return b ? b->currentStep : 0;
}
int BingoGameDataManager::GetTotalStepCount() {
    auto b = CurrentBoard();
    return b ? StepCount(*b) : 0;
}
int BingoGameDataManager::GetBoardRewardId() {
    auto b = CurrentBoard();
    return b ? b->rewardLevel : 0;
}

std::optional<pos> BingoGameDataManager::getNextStep(BingoGameTempData& tempData) {
    // Empty when the steps are used up, in which case nothing is advanced or saved.
    if (tempData.currentStep < 0 || tempData.currentStep >= StepCount(tempData)) return std::nullopt;
    // Read before the counter moves: with currentStep at 2 this returns the third step and leaves
    // 3 behind. Callers that look at currentStep afterwards see the number of steps already taken.
    const std::vector<int> step = StepAt(tempData, tempData.currentStep);
    ++tempData.currentStep;
    Scope scope(this);
    SaveBoard(tempData);
    engine::Debug::Log("get next step success.");
    MirrorBoard(tempData, "currentStep", tempData.currentStep);
    if (step.size() != 2) return pos{0, 0};
    return pos{step[0], step[1]};
}

void BingoGameDataManager::SetLayout(const std::vector<std::vector<int>>& layout, int tempDataId) {
    SQLite3Operate* db = Db();
    if (!db) return;
    // Works on the stored row and not on the record of the caller, then writes that whole row
    // back. Anything the caller changed in its own copy must already be saved, as getNextStep does
    // with currentStep before RecordSpinData comes here.
    auto row = db->SelectTbyId<BingoGameTempData>(Value(tempDataId));
    if (!row) return;
    row->layout = WriteGrid(layout);
    Scope scope(this);
    SaveBoard(*row);
    MirrorBoard(*row, "layout", row->layout);
}

void BingoGameDataManager::BingoBoardFinish(const BingoGameTempData& tempData) {
    if (!gameData_) return;
    Scope scope(this);
    // 2n + 1 is the highest reward level of a board with size n, 11 for size 5. Such a board
    // starts the count again at 1, and any other raises it by one.
    const bool special = tempData.rewardLevel == 2 * tempData.sizeType + 1;
    gameData_->specialRewardRecord = special ? 1 : gameData_->specialRewardRecord + 1;
    // Moves on to the next board without drawing it, 120003 to 120004 for example. From here on
    // CurrentBoard no longer returns the finished board.
    gameData_->tempDataId += 1;
    gameData_->boardFinishRecord += 1;
    SaveGame();
    MirrorGame("tempDataId", gameData_->tempDataId);
    MirrorGame("boardFinishRecord", gameData_->boardFinishRecord);
}

void BingoGameDataManager::DeleteBoard(int tempDataId) {
    SQLite3Operate* db = Db();
    if (!db) return;
    auto row = db->SelectTbyId<BingoGameTempData>(Value(tempDataId));
    if (!row) return;
    Scope scope(this);
    // The id is reported after the delete, so an open snapshot finds no row and leaves the board
    // out.
    db->DeleteT(row.get());
    BoardWritten(tempDataId);
}

int BingoGameDataManager::BingoBoardFinishCount() const { return gameData_ ? gameData_->boardFinishRecord : 0; }

// --- Tokens ----------------------------------------------------------------------------------------

void BingoGameDataManager::GainToken(int key, int value) {
    if (!gameData_) {
        Log::Error("GainToken " + std::to_string(key) + " without a running festival: " + std::to_string(value) + " lost");
        return;
    }
    Scope scope(this);
    auto hold = ReadMap(gameData_->tokenHold);
    // A key not yet in the map starts at 0, so the first gain needs no special case.
    hold[std::to_string(key)] += value;
    gameData_->tokenHold = WriteMap(hold);
    SaveGame();
    MirrorGame("tokenHold", gameData_->tokenHold);
}

int BingoGameDataManager::GetTokenHold(int key) const {
    if (!gameData_) return 0;
    const auto hold = ReadMap(gameData_->tokenHold);
    auto it = hold.find(std::to_string(key));
    return it == hold.end() ? 0 : it->second;
}

int BingoGameDataManager::GetTokenConsume(int key) const {
    if (!gameData_) return 0;
    const auto spent = ReadMap(gameData_->tokenConsume);
    auto it = spent.find(std::to_string(key));
    return it == spent.end() ? 0 : it->second;
}

void BingoGameDataManager::ConsumeToken(int key, int value) {
    if (!gameData_) return;
    Scope scope(this);
    auto spent = ReadMap(gameData_->tokenConsume);
    auto hold = ReadMap(gameData_->tokenHold);
    const std::string k = std::to_string(key);
    // Held and spent amounts are kept apart: with 10 held, spending 4 leaves 6 held and adds 4 to
    // the spent total. A shortage is logged but not refused, so callers check the balance
    // beforehand, as SpinPress does.
    spent[k] += value;
    // A token never held counts as 0 held.
    if (hold[k] < value) Log::Error("Consume Token " + k + " wrong!");
    hold[k] -= value;
    gameData_->tokenConsume = WriteMap(spent);
    gameData_->tokenHold = WriteMap(hold);
    SaveGame();
    MirrorGame("tokenConsume", gameData_->tokenConsume);
    MirrorGame("tokenHold", gameData_->tokenHold);
}

// --- Spins and stages ------------------------------------------------------------------------------

BingoSpinResultData BingoGameDataManager::RecordSpinData(BingoBoard& board, int spinIndex, int totalCount) {
    // Plays one step of the board: take the step, count the spin, collect rewards, store the
    // layout, report, and close the board after its last step. The price is not taken here but in
    // SpinPress. The order matters, because several texts and checks read counters that other
    // steps change.
    BingoSpinResultData result;
    if (!board.tempData || !gameData_) return result;
    BingoGameTempData& t = *board.tempData;
    const int n = t.sizeType;
    const int k = board.gameInfo.EventTokenId;
    Scope scope(this);
    const std::optional<pos> cell = getNextStep(t);
    // Leaves before the spin is counted, so a used-up board gives an empty result and earns
    // nothing.
    if (!cell) {
        Log::Error("RecordSpinData on a used-up board " + std::to_string(t.Id));
        return result;
    }
    // Has to run before checkStageRewards, which compares thresholds with the total including this
    // spin. A threshold of 10 is thus paid on the tenth spin and not on the eleventh.
    recordSpinCount();
    std::vector<PropLocalData> finalRewards, goldenRewards;
    const std::vector<PropLocalData> stageGifts = checkStageRewards(board.gameInfo.ProgressGroupId);
    // currentStep has already moved past the step just taken. On a board of 25 steps the last spin
    // leaves 25, and 25 < 25 is false, so the board is complete.
    const bool hasNext = t.currentStep < StepCount(t);
    const bool isSpecial = cell->Equals(board.SpecialPos);
    const bool isStageReward = !stageGifts.empty();

    board.Spin(*cell, isSpecial);
    // The record in memory needs the new layout as well. getNextStep saves this whole record on
    // the next spin and would otherwise put the old layout back into the row.
    t.layout = WriteGrid(board.grid);
    SetLayout(board.grid, t.Id);

    BingoConfigManager& config = *BingoConfigManager::Instance();
    if (isSpecial) {
        goldenRewards.emplace_back(k, config.TokenRewardOfSize(n));
        addRewardProp(goldenRewards, "Festival_BingoGoldTile");
    }
    if (!hasNext) {
        finalRewards = board.FinalRewards;
        // The number in this text is the count before this board is added, because
        // BingoBoardFinish runs at the end. With 4 boards finished earlier it reads 4, and the
        // report further down uses the same number.
        addRewardProp(finalRewards, CommonMethod::GetText("Festival-BingoReward-{0}", BingoBoardFinishCount()));
    }
    // Here the number already includes the stage just reached, since checkStageRewards has stored
    // it: reaching the second threshold gives 2.
    if (isStageReward) addRewardProp(stageGifts, CommonMethod::GetText("Festival-ProgressReward-{0}", GetProgressRewardStage()));

    AnalyticsApi& reports = AnalyticsApi::Current();
    const std::string finalText = config.GetRewardStringByLevelAndIndex(n, FinalReward(t), board.gameInfo.BingoRewardGroupId);
    // Gives the amount of the event token in a reward list, taken from the first entry with that
    // id, or 0 when the list holds other items only.
    auto tokensOf = [k](const std::vector<PropLocalData>& items) {
        auto it = std::find_if(items.begin(), items.end(), [k](const PropLocalData& p) { return p.Id == k; });
        return it == items.end() ? 0 : it->Count;
    };
    // The fifth argument tells the moments apart: 1 for a board just drawn, 2 for each spin, 3 for
    // a special cell and 4 for the last step. One spin can send several of these reports.
    reports.PutBingoBoard(k, *gameData_, t, finalText, 2, 0, config.TokenConsume(), n,
                          CommonMethod::GetText("{0}/{1}", spinIndex, totalCount));
    if (isSpecial && !goldenRewards.empty()) {
        for (const PropLocalData& p : goldenRewards) reports.PutBingoGetReward("BingoGoldTile", p.Id, p.Count, nullptr, nullptr, 0);
        reports.PutBingoBoard(k, *gameData_, t, finalText, 3, tokensOf(goldenRewards), 0, n, "");
    }
    if (!hasNext && !finalRewards.empty()) {
        const std::string type = CommonMethod::GetText("BingoReward-{0}", BingoBoardFinishCount());
        for (const PropLocalData& p : finalRewards) reports.PutBingoGetReward(type, p.Id, p.Count, nullptr, nullptr, 0);
        reports.PutBingoBoard(k, *gameData_, t, finalText, 4, tokensOf(finalRewards), 0, n, "");
    }
    if (isStageReward) {
        const std::string type = CommonMethod::GetText("ProgressReward-{0}", GetProgressRewardStage());
        for (const PropLocalData& p : stageGifts) reports.PutBingoGetReward(type, p.Id, p.Count, nullptr, nullptr, 0);
    }
    // Comes after the rewards and reports, which still need the id and the finish count of this
    // board.
    if (!hasNext) BingoBoardFinish(t);

    result.cell = *cell;
    result.finalRewards = std::move(finalRewards);
    result.specialRewards = std::move(goldenRewards);
    result.stageRewards = stageGifts;
    result.isFinal = !hasNext;
    result.isSpecial = isSpecial;
    result.isStageReward = isStageReward;
    return result;
}

// Plays as many spins as the magnification says for a price taken up front. An empty result means
// that nothing was spent: no festival, a magnification below 1, too few tokens or no board.
std::vector<BingoSpinResultData> BingoGameDataManager::SpinPress(int magnification) {
    std::vector<BingoSpinResultData> results;
    if (!gameData_ || magnification < 1) return results;
    const int k = gameInfo_.EventTokenId;
    const int price = magnification * BingoConfigManager::Instance()->TokenConsume();
    if (GetTokenHold(k) < price) return results;
    // Holds the whole press in one batch and one set of cloud updates; the Scopes of the methods
    // called below nest inside it.
    Scope scope(this);
    auto record = CurrentBoard();
    // The board is fetched before the tokens are taken, so a board that cannot be drawn costs
    // nothing.
    if (!record) return results;
    BingoBoard board = BingoBoard::Load(record, gameInfo_);
    ConsumeToken(k, price);
    for (int i = 1; i <= magnification; ++i) {
        BingoSpinResultData spin = RecordSpinData(board, i, magnification);
        // Copied out first, because the next line moves the result away.
        const bool finished = spin.isFinal;
        results.push_back(std::move(spin));
        // A press of 5 on a board with two steps left plays spins 1 and 2 there and 3 to 5 on the
        // next board. When the last spin of the press finishes a board, no new one is loaded here;
        // the next CurrentBoard call draws it.
        if (finished && i < magnification) {
            auto next = CurrentBoard();
            if (!next) break;
            board = BingoBoard::Load(next, gameInfo_);
        }
    }
    return results;
}

void BingoGameDataManager::recordSpinCount() {
    if (!gameData_) return;
    Scope scope(this);
    gameData_->totalSpinCount += 1;
    SaveGame();
    MirrorGame("totalSpinCount", gameData_->totalSpinCount);
}

int BingoGameDataManager::GetTotalSpinCount() const { return gameData_ ? gameData_->totalSpinCount : 0; }

std::vector<PropLocalData> BingoGameDataManager::checkStageRewards(int group) {
    std::vector<PropLocalData> gifts;
    if (!gameData_) return gifts;
    const int t = gameData_->totalSpinCount;
    for (const auto& [threshold, items] : BingoConfigManager::Instance()->GetStageRewards(group)) {
        // Stopping here relies on the thresholds coming in ascending order. With thresholds 10, 30
        // and 50, a total of 30 and only 10 recorded, this collects the gifts of 30 alone.
        if (threshold > t) break;
        if (!isStageRewarded(threshold)) gifts.insert(gifts.end(), items.begin(), items.end());
    }
    // Marks the stages as reached after the gifts are collected; the other way round
    // isStageRewarded would hide the new ones. A second call at the same total returns nothing, so
    // the caller has to hand out what it gets.
    recordStageRewardList(group);
    return gifts;
}

bool BingoGameDataManager::isStageRewarded(int stage) const {
    if (!gameData_) return false;
    const auto reached = ReadList(gameData_->stageRewards);
    return std::find(reached.begin(), reached.end(), stage) != reached.end();
}

void BingoGameDataManager::recordStageRewardList(int group) {
    if (!gameData_) return;
    // Built anew from the total spin count and not added to the old list, so a threshold cannot
    // appear twice.
    std::vector<int> reached;
    for (const auto& [threshold, items] : BingoConfigManager::Instance()->GetStageRewards(group)) {
        if (threshold <= gameData_->totalSpinCount) reached.push_back(threshold);
    }
    Scope scope(this);
    gameData_->stageRewards = WriteList(reached);
    SaveGame();
    MirrorGame("stageRewards", gameData_->stageRewards);
}

// The number of stages reached, not the threshold of the last one.
int BingoGameDataManager::GetProgressRewardStage() const {
    return gameData_ ? static_cast<int>(ReadList(gameData_->stageRewards).size()) : 0;
}

// --- Shop and exchanges ----------------------------------------------------------------------------

void BingoGameDataManager::RecordShopItem(const std::string& productId) {
    if (!gameData_) return;
    Scope scope(this);
    auto bought = ReadMap(gameData_->shopItemBuyRecord);
    bought[productId] += 1;
    gameData_->shopItemBuyRecord = WriteMap(bought);
    SaveGame();
    MirrorGame("shopItemBuyRecord", gameData_->shopItemBuyRecord);
}

int BingoGameDataManager::getShopItemBuyTimes(const std::string& productId) const {
    if (!gameData_) return 0;
    const auto bought = ReadMap(gameData_->shopItemBuyRecord);
    auto it = bought.find(productId);
    return it == bought.end() ? 0 : it->second;
}

int BingoGameDataManager::GetShopItemLeft(int orderId, const std::string& productId) const {
    static constexpr BingoConstantId limits[3] = {BingoConstantId::pack1Limit, BingoConstantId::pack2Limit,
                                                  BingoConstantId::pack3Limit};
    const std::vector<int>& orders = gameInfo_.ProductOrderIDs;
    // The place of orderId among the festival's products picks the limit, while purchases are
    // counted by productId. Only the first three places have a limit, and an order that is not
    // among them gives 0.
    for (size_t i = 0; i < 3 && i < orders.size(); ++i) {
        if (orders[i] != orderId) continue;
        const int limit = BingoConfigManager::Instance()->GetBingoConstantInt(limits[i]);
        // With a limit of 3, one purchase leaves 2 and five leave 0. The inner max keeps the upper
        // bound from falling below the lower one, which std::clamp does not allow.
        return std::clamp(limit - getShopItemBuyTimes(productId), 0, std::max(0, limit));
    }
    return 0;
}

int BingoGameDataManager::GetExchangeCount(int tokenId) const {
    if (!gameData_) return 0;
    const std::string key = ExchangeKey(tokenId);
    const auto counts = ReadMap(gameData_->exchangeCount);
    const nlohmann::json times = nlohmann::json::parse(gameData_->exchangeRecordTime.empty() ? "{}" : gameData_->exchangeRecordTime,
                                                       nullptr, false);
    auto at = times.is_object() ? times.find(key) : times.end();
    const std::string today = CommonMethod::DateTimeToShortString(TimeUtils::ServerTime());
    // A stored count is valid only for the day on which it was recorded. On another day, or when
    // the date is missing or not text, the answer is 0 while the old number stays in the column
    // until RecordExchange replaces it. The stored date is parsed and formatted again so that both
    // sides compare in the same form.
    if (!times.is_object() || at == times.end() || !at->is_string() ||
        CommonMethod::DateTimeToShortString(CommonMethod::TryParseShortDateTime(at->get<std::string>())) != today) {
        return 0;
    }
    auto it = counts.find(key);
    return it == counts.end() ? 0 : it->second;
}

void BingoGameDataManager::RecordExchange(int tokenId) {
    if (!gameData_) return;
    const std::string key = ExchangeKey(tokenId);
    auto counts = ReadMap(gameData_->exchangeCount);
    nlohmann::json times = nlohmann::json::parse(gameData_->exchangeRecordTime.empty() ? "{}" : gameData_->exchangeRecordTime,
                                                 nullptr, false);
    if (!times.is_object()) times = nlohmann::json::object();
    // Takes the count valid today and not the raw one: 4 exchanges stored yesterday read as 0, so
    // the first exchange today stores 1.
    const int today = GetExchangeCount(tokenId);
    counts[key] = today + 1;
    times[key] = CommonMethod::DateTimeToShortString(TimeUtils::ServerTime());
    Scope scope(this);
    // Date and count are changed and saved together. A new count beside an old date would read as
    // 0, and an old count beside a new date would pass for the count of today.
    gameData_->exchangeRecordTime = times.dump();
    gameData_->exchangeCount = WriteMap(counts);
    SaveGame();
    MirrorGame("exchangeRecordTime", gameData_->exchangeRecordTime);
    MirrorGame("exchangeCount", gameData_->exchangeCount);
}

// --- Levels, tutorial, settlement, starter tokens --------------------------------------------------

void BingoGameDataManager::RecordAccomplishLevel() {
    if (!gameData_) return;
    Scope scope(this);
    gameData_->accomplishLevel += 1;
    SaveGame();
    MirrorGame("accomplishLevel", gameData_->accomplishLevel);
}

int BingoGameDataManager::GetAccomplishLevel() const { return gameData_ ? gameData_->accomplishLevel : 0; }

namespace {
// Gives the shared record and puts a default one in place when none is loaded, so callers need no
// null check. It does not read the archive itself, and the const readers below can also create the
// record.
BingoGlobalData& Global() {
    if (!BingoGlobalData::Loaded) BingoGlobalData::Loaded = std::make_shared<BingoGlobalData>();
    return *BingoGlobalData::Loaded;
}
}  // namespace

void BingoGameDataManager::SetGuideStep(int step) {
    Scope scope(this);
    Global().guideStep = step;
    SaveGlobal();
    Mirror("BingoGlobalData/guideStep", step);
}

int BingoGameDataManager::GuideStep() const { return Global().guideStep; }

void BingoGameDataManager::SetGuideStepOrder(const std::vector<int>& orders) {
    Scope scope(this);
    Global().guideStepOrder = WriteList(orders);
    SaveGlobal();
    Mirror("BingoGlobalData/guideStepOrder", Global().guideStepOrder);
}

std::vector<int> BingoGameDataManager::GuideStepOrder() const { return ReadList(Global().guideStepOrder); }

// Adds the step without looking for an earlier entry. Repeats do no harm, as CheckGuideStep and
// IsGuideFinished only ask whether an id is present.
void BingoGameDataManager::RecordGuideStepFinished(int stepId) {
    std::vector<int> done = ReadList(Global().guideStepFinishRecord);
    done.push_back(stepId);
    Scope scope(this);
    Global().guideStepFinishRecord = WriteList(done);
    SaveGlobal();
    Mirror("BingoGlobalData/guideStepFinishRecord", Global().guideStepFinishRecord);
}

std::vector<int> BingoGameDataManager::GetGuideStepFinishRecord() const { return ReadList(Global().guideStepFinishRecord); }

// Stores empty text, which ReadList takes as an empty list, so no step counts as finished
// afterwards.
void BingoGameDataManager::ClearGuideStepFinished() {
    Scope scope(this);
    Global().guideStepFinishRecord.clear();
    SaveGlobal();
    Mirror("BingoGlobalData/guideStepFinishRecord", Global().guideStepFinishRecord);
}

bool BingoGameDataManager::CheckGuideStep(int stepId) const {
    const auto done = GetGuideStepFinishRecord();
    return std::find(done.begin(), done.end(), stepId) != done.end();
}

// An order that was never stored counts as not finished. Otherwise each id in the order must be
// recorded, in whatever sequence: order 1, 2, 3 with 2, 1 recorded is false, and extra recorded
// ids do not matter.
bool BingoGameDataManager::IsGuideFinished() const {
    if (Global().guideStepOrder.empty()) return false;
    const auto done = GetGuideStepFinishRecord();
    for (int id : GuideStepOrder()) {
        if (std::find(done.begin(), done.end(), id) == done.end()) return false;
    }
    return true;
}

// Kept in the global record and not in that of the festival, so it can be asked whichever festival
// is running.
void BingoGameDataManager::SettleFestival(int festivalId) {
    std::vector<int> settled = ReadList(Global().settledFestivals);
    settled.push_back(festivalId);
    Scope scope(this);
    Global().settledFestivals = WriteList(settled);
    SaveGlobal();
    Mirror("BingoGlobalData/settledFestivals", Global().settledFestivals);
}

bool BingoGameDataManager::IsFestivalSettled(int festivalId) const {
    const auto settled = ReadList(Global().settledFestivals);
    return std::find(settled.begin(), settled.end(), festivalId) != settled.end();
}

bool BingoGameDataManager::IsGetGuideCoin() const { return gameData_ && gameData_->isGetGuideCoin; }

// Only sets and stores the mark; the coins themselves are not given here.
void BingoGameDataManager::GetGuideCoin() {
    if (!gameData_) return;
    Scope scope(this);
    gameData_->isGetGuideCoin = true;
    SaveGame();
    MirrorGame("isGetGuideCoin", true);
}

void BingoGameDataManager::addRewardProp(const std::vector<PropLocalData>& rewards, const std::string& source) {
    if (rewards.empty()) return;
    // The list passed on belongs to this call, so it stays the same even if the caller's list
    // changes while the items are added. The Scope makes any write that comes back to this manager
    // part of the same batch.
    const std::vector<PropLocalData> copy = rewards;
    Scope scope(this);
    CommonMethod::AddItems(copy, PropFrom::Bingo, true, false, true, source, SceneName(gameInfo_.FestivalId), true, 0, false);
}

// Gives code outside this source file access to the lookup in the unnamed namespace.
std::vector<int> BingoGameDataManager::FinalRewardEntry(const BingoGameTempData& board) { return FinalReward(board); }

// Lets a caller group several changes into one batch and one round of cloud updates. The end of
// the Scope commits on every way out of work; there is no way to roll back from here.
void BingoGameDataManager::Transaction(const std::function<void()>& work) {
    Scope scope(this);
    work();
}

// Stores the outcome of a settlement for a festival that need not be the running one. For that
// reason the paths are built from the id in the record and not from GamePath.
void BingoGameDataManager::CommitSettlement(const BingoGameData& record, const BingoGameTempData* board) {
    SQLite3Operate* db = Db();
    if (!db) return;
    Scope scope(this);
    db->UpdateOrInsert(record);
    if (board) {
        db->UpdateOrInsert(*board);
        BoardWritten(board->Id);
    }
    // When it is the running festival the copy in memory takes the new values too, or the next
    // SaveGame would write the old ones back. Assigning into the object keeps pointers to it
    // valid.
    if (gameData_ && gameData_->festivalId == record.festivalId) *gameData_ = record;
    const std::string path = "BingoGameDatas/FestivalId_" + std::to_string(record.festivalId) + "/";
    Mirror(path + "tokenConsume", record.tokenConsume);
    Mirror(path + "tokenHold", record.tokenHold);
    Mirror(path + "specialRewardRecord", record.specialRewardRecord);
    Mirror(path + "tempDataId", record.tempDataId);
    Mirror(path + "boardFinishRecord", record.boardFinishRecord);
    if (board) MirrorBoard(*board, "currentStep", board->currentStep);
}

}  // namespace lexora
