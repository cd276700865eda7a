// The cloud modules of the features that are part of the game: each feature registers the factory of
// its module helper from its Register function; the sync manager creates the helpers at its start, in
// the fixed module order below (names it does not know come after, in registration order). A feature
// that is not part of the game has no module. The daily levels' module "DailyData" is kept apart: the
// manager handles it by name.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/sync/SyncHelperBase.h"

namespace lexora {

struct FirebaseRemoteMoudleName {
    static constexpr const char* USER_DATA = "UserData";
    static constexpr const char* DAILY_DATA = "DailyData";
    static constexpr const char* ACHIVIMENT_DATA = "AchivimentData";
    static constexpr const char* TOURNAMENT_SEASON_DATA = "TournamentSeasonData";
    static constexpr const char* BUTTERFLY_DATA = "ButterflyData";
    static constexpr const char* PERSONAL_TREASURE_CHEST = "PersonalTreasureChest";
    static constexpr const char* FESTIVAL_BINGO_DATA = "FestivalBingoData";
    static constexpr const char* FESTIVAL_TASK_DATA = "FestivalTaskData";
    static constexpr const char* PORTRAIT_DATA = "PortraitData";
    static constexpr const char* MINIBP_DATA = "MiniBpData";
    static constexpr const char* MININGGAME_DATA = "MiningGameData";
    static constexpr const char* PORTRAIT_MINI_GAME_DATA = "PortraitMiniGameData";
};

class SyncModuleRegistry {
public:
    using Factory = std::function<std::unique_ptr<SyncHelperBase>()>;

    // The module order of the registry.
    static const std::vector<std::string>& Order();
    // Registers (or replaces) the module's factory.
    static void Register(const std::string& moduleName, Factory factory);
    static void RegisterDaily(Factory factory);
    // New helpers of every registered module, in order; the daily helper, or none.
    static std::vector<std::unique_ptr<SyncHelperBase>> CreateHelpers();
    static std::unique_ptr<SyncHelperBase> CreateDaily();
    static void Clear();
};

}  // namespace lexora
