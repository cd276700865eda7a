/*
 * Turns the source of a grant into readable text by using the enum's number as an index into a
 * fixed table of names. Numbers outside the table come back as decimal text, so every value gives
 * some result.
 */
#include "app/items/PropFrom.h"

namespace lexora {

namespace {

// Position is meaning here: entry n must be the name of the PropFrom value n, so a name inserted
// in the middle would shift all that follow.
const char* const kNames[] = {
    "Unknown", "DailyReward", "UserGuide", "Turnable", "Item", "Chapter",
    "Letters", "ExtraWord", "Shop", "FbLogin", "Achievement", "SlotMachine",
    "WatchAds", "Hallowmas", "Command", "GmCommand", "DailyGame", "Tournament",
    "ReturnReward", "AdFlyIcon", "AdFreeProp", "TournamentSoloReward", "BadgeMission", "Compensate",
    "Exchange", "WheelFree", "WheelCoin", "WheelGift", "WheelEndBuy", "AppleLogin",
    "BattlePass", "HeadFrame", "ATTAgreeReward", "ExchangeEnd", "SoloReward", "BeehintCoin",
    "BadgeTournament", "WeekTournament", "WeekendTournament", "WeekSoloReward", "PropConsumeTask", "Endlessgift",
    "CoinGift", "Solorewards", "WheelDouble", "Levelcomplete", "DoubleBadge", "BeeAd",
    "GoogleLogin", "OfferWall", "TileGameSuccess", "TileGameCheckPoint", "TileAd_Shuffle", "TileAd_Magnet",
    "TileAd_Recall", "TileAd_FlipHint", "TileAd_TimeFreeze", "TileAd_FlipShowBlock", "TileAd_Restore", "TileAd_MagnetNew",
    "TileAd_HintNew", "Bingo", "BingoCheckIn", "BingoTask", "Tile3dAd_Magnet", "Tile3dAd_Revert",
    "Tile3dAd_Shuffle", "Tile3dAd_Frozen", "BlockAd_Shuffle", "BlockAd_Rotate", "BlockAd_Bomb", "Jam3dAd_Shuffle",
    "Jam3dAd_Revert", "Jam3dAd_Replace", "ShopAdFreeNew", "DailyAdFreeNew", "TowerTop", "MiniBP",
    "Mining", "CollectionEvent", "Ad_Heart", "ScrewAd_Extra_Slot", "ScrewAd_Hammer", "ScrewAd_Extra_Box",
    "MtLuckEvent",
};

}  // namespace

// For example, 6 gives "Letters", while -1, the source a cleared reward record holds, fails the
// range check and gives "-1".
std::string PropFromName(PropFrom from) {
    int v = static_cast<int>(from);
    if (v >= 0 && v < static_cast<int>(sizeof kNames / sizeof kNames[0])) return kNames[v];
    return std::to_string(v);
}

}  // namespace lexora
