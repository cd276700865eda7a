/*
 * Lists the features of the game and puts a list of them in place. A registration first clears
 * whatever an earlier one left, then adds the archive tables, the start-up tasks and the core's
 * wiring, and last calls the features in the order of their list. The form without arguments takes
 * the full list; the other takes one chosen by the caller.
 */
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

// The list is built at the first call and shared from then on, so the reference stays good for the
// whole run. The order of the rows is the order of registration, and a feature without a row here
// is not part of the game.
const std::vector<FeatureRegistration>& Features() {
    static const std::vector<FeatureRegistration> features = {
        {"Analytics", RegisterAnalytics, UnregisterAnalytics},
        {"Online", RegisterOnline, UnregisterOnline},
        {"Scripting", RegisterScripting, UnregisterScripting},
        {"Ads", RegisterAds, UnregisterAds},
        {"Profile", RegisterProfile, UnregisterProfile},
        {"Daily", RegisterDaily, UnregisterDaily},
        {"Gifts", RegisterGifts, UnregisterGifts},
        {"Offers", RegisterOffers, UnregisterOffers},
        {"Home", RegisterHome, UnregisterHome},
        {"Shop", RegisterShop, UnregisterShop},
        {"Tile", RegisterTile, UnregisterTile},
        {"Festival", RegisterFestival, UnregisterFestival},
        {"Mining", RegisterMining, UnregisterMining},
        {"Portrait", RegisterPortrait, UnregisterPortrait},
        {"Butterfly", RegisterButterfly, UnregisterButterfly},
        {"Competition", RegisterCompetition, UnregisterCompetition},
        {"Achievements", RegisterAchievements, UnregisterAchievements},
        {"Cards", RegisterCards, UnregisterCards},
        {"Passes", RegisterPasses, UnregisterPasses},
        {"Word", RegisterWord, UnregisterWord},
        {"WordComponents", RegisterWordComponents, UnregisterWordComponents},
        {"WordUiComponents", RegisterWordUiComponents, UnregisterWordUiComponents},
        {"TileBoards", RegisterTileBoards, UnregisterTileBoards},
        {"Block", block::RegisterBlock, block::UnregisterBlock},
        {"Jam", jam::RegisterJam, jam::UnregisterJam},
        {"Screw", screw::RegisterScrew, screw::UnregisterScrew},
        {"Tile3d", tile3d::RegisterTile3d, tile3d::UnregisterTile3d},
        {"Pebblix", pebblix::RegisterPebblix, pebblix::UnregisterPebblix},
        {"LuckyClimb", RegisterLuckyClimb, UnregisterLuckyClimb},
        {"Info", RegisterInfo, UnregisterInfo},
    };
    return features;
}

// A shorter list leaves the other features out, but the tables, start-up tasks and core wiring do
// not depend on it and are put in place whole.
void RegisterFeatures(const std::vector<FeatureRegistration>& features) {
    // Each feature's Unregister joins the one reset, then every registration point goes back to "nobody
    // answers" (the ports to absent, the registries empty, the singletons disposed) and every class-wide
    // state to its default.
    for (const FeatureRegistration& feature : features) {
        // A feature may have no Unregister, but its register function is called below without a
        // test and must be set.
        if (feature.unregisterFeature) Registrations::AddReset(feature.unregisterFeature);
    }
    // Has to come before the registrations below, or it would wipe them out again. It also runs at
    // the first start, so an Unregister must cope with a feature that was not yet registered.
    Registrations::ResetAll();
    RegisterArchiveTables();
    RegisterStartupTasks();
    // Can come before the features, as the wiring looks up their interfaces when it is asked
    // something, not when it is installed.
    InstallCoreWiring();
    // One after another in list order: a feature that needs another's registration while
    // registering has to stand below it.
    for (const FeatureRegistration& feature : features) feature.registerFeature();
}

// The usual start, with all the features of the list above.
void RegisterFeatures() { RegisterFeatures(Features()); }

}  // namespace lexora
