#include "main/FeatureRegistration.h"

#include "ads/AdsRegistration.h"
#include "analytics/AnalyticsRegistration.h"
#include "app/core/Registrations.h"
#include "events/butterfly/ButterflyRegistration.h"
#include "events/cards/CardRegistration.h"
#include "events/festival/FestivalRegistration.h"
#include "events/luckyclimb/LuckyClimbRegistration.h"
#include "events/mining/MiningRegistration.h"
#include "events/portrait/PortraitRegistration.h"
#include "home/HomeRegistration.h"
#include "main/CoreWiring.h"
#include "meta/competition/CompetitionRegistration.h"
#include "meta/achievements/AchievementsRegistration.h"
#include "meta/daily/DailyRegistration.h"
#include "meta/gifts/GiftsRegistration.h"
#include "meta/info/InfoRegistration.h"
#include "meta/offers/OffersRegistration.h"
#include "meta/passes/PassesRegistration.h"
#include "meta/profile/ProfileRegistration.h"
#include "minigames/block/BlockRegistration.h"
#include "minigames/jam/JamRegistration.h"
#include "online/OnlineRegistration.h"
#include "framework/script/ScriptingRegistration.h"
#include "shop/ShopRegistration.h"
#include "tile/TileBoardsRegistration.h"
#include "tile/TileRegistration.h"
#include "tile/modes/pebblix/PebblixRegistration.h"
#include "tile/modes/screw/ScrewRegistration.h"
#include "tile/modes/tile3d/Tile3dRegistration.h"
#include "word/WordComponents.h"
#include "word/WordRegistration.h"
#include "word/ui/WordUiComponents.h"

namespace lexora {

const std::vector<FeatureRegistration>& Features() {
    static const std::vector<FeatureRegistration> features = {
        {"Analytics", RegisterAnalytics},
        {"Online", RegisterOnline},
        {"Scripting", RegisterScripting},
        {"Ads", RegisterAds},
        {"Profile", RegisterProfile},
        {"Daily", RegisterDaily},
        {"Gifts", RegisterGifts},
        {"Offers", RegisterOffers},
        {"Home", RegisterHome},
        {"Shop", RegisterShop},
        {"Tile", RegisterTile},
        {"Festival", RegisterFestival},
        {"Mining", RegisterMining},
        {"Portrait", RegisterPortrait},
        {"Butterfly", RegisterButterfly},
        {"Competition", RegisterCompetition},
        {"Achievements", RegisterAchievements},
        {"Cards", RegisterCards},
        {"Passes", RegisterPasses},
        {"Word", RegisterWord},
        {"WordComponents", RegisterWordComponents},
        {"WordUiComponents", RegisterWordUiComponents},
        {"TileBoards", RegisterTileBoards},
        {"Block", block::RegisterBlock},
        {"Jam", jam::RegisterJam},
        {"Screw", screw::RegisterScrew},
        {"Tile3d", tile3d::RegisterTile3d},
        {"Pebblix", pebblix::RegisterPebblix},
        {"LuckyClimb", RegisterLuckyClimb},
        {"Info", RegisterInfo},
    };
    return features;
}

void RegisterFeatures(const std::vector<FeatureRegistration>& features) {
    // Every registration point back to "nobody answers": the ports to absent, the registries empty.
    Registrations::ResetAll();
    RegisterArchiveTables();
    RegisterStartupTasks();
    InstallCoreWiring();
    for (const FeatureRegistration& feature : features) feature.registerFeature();
}

void RegisterFeatures() { RegisterFeatures(Features()); }

}  // namespace lexora
