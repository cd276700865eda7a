// Fuzzes a downloaded configuration database as the game opens and reads it. The input's first byte
// picks the database (low two bits: the shared, level, advert or endless-level one) and the form of the
// rest (bit 0x20 set: the database file's bytes; clear: an SQL script that this target runs into a new
// file, so that schemas, views and triggers can be fuzzed as text). The file is put where a download of
// that database lands and recorded as its local copy; the game then opens it by its rule (a copy that
// fails the check is replaced by the packaged one) and reads its tables as the features do. Every input
// must finish within libFuzzer's time-out: a hostile database may cost only a bounded time before the
// game falls back to the packaged copy.
#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <string>

#include "ads/ADConfig.h"
#include "analytics/UserTrackConfig.h"
#include "data/archive/DataManager.h"
#include "data/records/ConfigRecords.h"
#include "data/records/ThemeConfig.h"
#include "data/records/ThemeTextColorConfig.h"
#include "data/remote/ConfigDBLoadUtility.h"
#include "data/remote/NetResources.h"
#include "home/ATTRewardConfig.h"
#include "online/GameAuthManager.h"
#include "shop/ShopBannerVideoUtil.h"
#include "shop/ShopConfig.h"
#include "ui/framework/pages/UISystemConfig.h"
#include "word/MapData.h"
#include "word/WordGameConfigs.h"
#include "word/WordGameData.h"
#include "engine/Application.h"
#include "engine/Random.h"
#include "support/FuzzEngine.h"

namespace {

using namespace lexora;
using fuzz::Check;

constexpr const char* kName = "Fuzz.db";

// Runs the script into a new database file. The script is this target's, not the game's: it is bounded
// (steps and size) and may not reach other files.
bool BuildFromScript(const std::string& path, const std::string& script) {
    std::string upper(script);
    std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    if (upper.find("ATTACH") != std::string::npos || upper.find("VACUUM") != std::string::npos ||
        upper.find("PRAGMA") != std::string::npos) {
        return false;
    }
    sqlite3* db = nullptr;
    if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) {
        sqlite3_close(db);
        return false;
    }
    // Two million steps and a megabyte: well within the time-out, so a slow input is the game's.
    int steps = 0;
    sqlite3_progress_handler(db, 1000, [](void* n) { return ++*static_cast<int*>(n) > 2000 ? 1 : 0; }, &steps);
    sqlite3_exec(db, "PRAGMA max_page_count = 256", nullptr, nullptr, nullptr);
    sqlite3_exec(db, script.c_str(), nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return true;
}

template <class T>
void ReadAll(SQLite3Operate& db, const std::string& extra = "") {
    if (auto rows = db.SelectArrayT<T>(SqlText{}, {}, extra)) {
        for (const auto& row : *rows) Check(row != nullptr, "a table read gave an empty row");
    }
    db.SelectTbyId<T>(Value(1), extra);
}

// The shared database's reads: the reopen after a download, then the tables the features read.
void ReadStatic() {
    DataManager* data = DataManager::Instance();
    data->ClearPool();
    data->ConfigSQLite3Operate = StaticDBLoadUtility::LoadLocalStaticDB();
    data->LoadItemConfig();
    data->LoadChestConfig();
    SQLite3Operate* db = data->ConfigSQLite3Operate.get();
    if (!db) return;
    ReadAll<ATTConfig>(*db);
    ReadAll<ATTRewardConfig>(*db);
    ReadAll<ChapterConfig>(*db);
    ReadAll<ConstantConfig>(*db);
    ReadAll<EventConfig>(*db);
    ReadAll<ExtraWordConfig>(*db);
    ReadAll<FunctionConfig>(*db);
    ReadAll<ItemConfig>(*db, "_New");
    ReadAll<LanguageConfig>(*db);
    ReadAll<LevelHintConfig>(*db);
    ReadAll<LevelShuffleConfig>(*db);
    ReadAll<LevelWordRateConfig>(*db);
    ReadAll<RateShieldConfig>(*db);
    ReadAll<ShopConfig>(*db);
    ReadAll<ThemeConfig>(*db);
    ReadAll<ThemeTextColorConfig>(*db);
    ReadAll<UISystemConfig>(*db);
    ReadAll<UserTrackConfig>(*db);
    ReadAll<testDeviceId>(*db);
    data->SelectDescribeById(1);
}

// A level row of a downloaded database becomes a board.
void PlayLevels(SQLite3Operate& db, const std::string& extra = "") {
    auto rows = db.SelectArrayT<LevelConfig>(SqlText{}, {}, extra);
    if (!rows) return;
    int played = 0;
    for (const auto& row : *rows) {
        if (!row || ++played > 3) break;
        engine::Random::InitState(played);
        MapData map(WordGameData::RowOf(*row), "");
        for (const auto& c : map.cellsData) {
            Check(c.column >= 0 && c.column < map.mapColumnCount && c.row >= 0 && c.row < map.mapRowCount,
                  "a downloaded level put a cell outside its grid");
        }
    }
}

void ReadLevels() {
    LevelConfigLoadUtility::InitLevelConfigABParam();
    auto db = LevelConfigLoadUtility::LoadLocalLevelConfig();
    if (!db) return;
    ReadAll<LevelConfig>(*db);
    ReadAll<LevelNameConfig>(*db);
    PlayLevels(*db);
}

void ReadAdverts() {
    auto db = ADConfigLoadUtility::LoadLocalADConfig();
    if (!db) return;
    ReadAll<ADConfig>(*db);
    ReadAll<ADShopFreeGift>(*db);
    ReadAll<ADTVFreeGiftConfig>(*db);
    ReadAll<InterstitialConfig>(*db);
}

void ReadEndless() {
    auto db = EndlessLevelConfigLoadUtility::LoadLocal();
    if (!db) return;
    ReadAll<EndlessLevelDifficultyCurve>(*db);
    ReadAll<EndlessLevelNameConfig>(*db);
    ReadAll<ThemeGeneratedLevelsConfig>(*db);
    ReadAll<ThemeNames>(*db);
    PlayLevels(*db);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::StartEngine();
    DataManager::Instance()->Init();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fuzz::Input in = fuzz::Input::Of(data, size);
    const int which = in.selector & 3;
    const ConfigDBSource sources[] = {StaticDBLoadUtility::Source(), LevelConfigLoadUtility::Source(),
                                      ADConfigLoadUtility::Source(), EndlessLevelConfigLoadUtility::Source()};
    const ConfigDBSource& source = sources[which];
    const std::string folder = engine::Application::PersistentDataPath() + "/" + source.folder;
    const std::string path = folder + kName;
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    std::filesystem::remove(path, ec);
    if (in.selector & 0x20) {
        fuzz::WriteFile(path, in.rest);
    } else if (!BuildFromScript(path, std::string(in.rest))) {
        return 0;
    }
    NetResources::SetLocalResourceName(source.resourceId, kName);
    switch (which) {
        case 0: ReadStatic(); break;
        case 1: ReadLevels(); break;
        case 2: ReadAdverts(); break;
        default: ReadEndless(); break;
    }
    return 0;
}
