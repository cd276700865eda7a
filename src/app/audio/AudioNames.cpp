/*
 * Turns sound and music enumerators into text by using their integer values as positions in two
 * constant tables. Both public functions go through one bounds-checked lookup, so a value outside
 * its table comes back as decimal digits instead of reading past the end. The tables hold no keys,
 * so their order alone ties a name to a value.
 */
#include "app/audio/AudioNames.h"

namespace lexora {

namespace {

// Entry i is the text for value i: word_hover_0 sits at 3 and word_hover_8 at 11, combo_lightup_0
// at 55 and combo_lightup_17 at 72. Inserting or removing an entry shifts the names of the values
// after it. A dropped comma does the same silently, since C++ joins adjacent literals into one.
// Max is an ordinary entry at 28 with names after it, so it does not mark the end.
const char* const kAudioNames[] = {
    "btn_click", "eliminate", "reward", "word_hover_0", "word_hover_1",
    "word_hover_2", "word_hover_3", "word_hover_4", "word_hover_5", "word_hover_6",
    "word_hover_7", "word_hover_8", "level_begin", "error_word", "correct_word",
    "open_ui1", "open_ui2", "reward_box_shake", "get_prop", "game_succeed",
    "shuffle", "hint", "repeated_extra_word", "progress_appear", "progress_increase",
    "progress_full", "word_down", "gold_fly", "Max", "hint_thunder",
    "sfx_dailyreward_gift", "mission_removed", "ding", "tick", "coronate",
    "power_up", "victory_point", "gift_box_open", "mission_progress", "bubble_click",
    "percentage_up", "wheel_spin", "wheel_spin_finish", "butterfly_click", "butterfly_flyinto",
    "butterfly_hatch", "butterfly_main", "butterfly_merge", "butterfly_update", "combo_update",
    "combo_zero", "cocoon_collect1", "cocoon_collect2", "cocoon_collect3", "cocoon_fly",
    "combo_lightup_0", "combo_lightup_1", "combo_lightup_2", "combo_lightup_3", "combo_lightup_4",
    "combo_lightup_5", "combo_lightup_6", "combo_lightup_7", "combo_lightup_8", "combo_lightup_9",
    "combo_lightup_10", "combo_lightup_11", "combo_lightup_12", "combo_lightup_13", "combo_lightup_14",
    "combo_lightup_15", "combo_lightup_16", "combo_lightup_17", "Tile_Click", "Tile_FullLife",
    "Tile_LifeUp", "Tile_GiftBox_Open", "Tile_Coin_Fly", "Tile_Level_Begin", "Tile_Brick_Click",
    "Tile_Brick_eliminate", "Tile_Prop_Backout", "Tile_Prop_magnet", "Tile_Prop_Shuffle", "Tile_Prop_Gain",
    "Tile_Reply_Popups", "Tile_Level_Succeed", "Tile_Level_Failed", "Tile_Plane_Advance", "Tile_Plane_GetBack",
    "Time_Freezer", "Tile3D_boomerang", "Tile3D_recall", "Festival_AutumnFarm_AcornAdded_sfx", "Festival_AutumnFarm_AcornFly_sfx",
    "Festival_AutumnFarm_Bingo_sfx", "Festival_AutumnFarm_Spin1_sfx", "Festival_AutumnFarm_Spin2_LitUp_sfx", "Festival_AutumnFarm_Spin3_CutCrop_sfx", "Festival_AutumnFarm_Spin4_CropFly_sfx",
    "Festival_AutumnFarm_Spin5_Progress_sfx", "Festival_AutumnFarm_SwiftSwoosh_sfx", "BingoRunningLight_1", "BingoRunningLight_2", "BingoRunningLight_3",
    "BingoRunningLight_4", "BingoRunningLight_5", "BingoRunningLight_6", "BingoRunningLight_7", "BingoRunningLight_8",
    "BingoRunningLight_9", "BingoRunningLight_10", "BingoRunningLight_11", "BingoRunningLight_12", "BingoRunningLight_13",
    "BingoRunningLight_14", "BingoRunningLight_15", "BingoRunningLight_16", "BingoRunningLight_17", "BingoRunningLight_18",
    "BingoRunningLight_19", "BingoAnimal_1", "BingoAnimal_2", "BingoAnimal_3", "BingoAnimal_4",
    "BlockErase", "BlockEraseCombo", "BlockStreak2", "BlockStreak3", "BlockStreak4",
    "BlockStreak5", "BlockStreak6", "BlockEncourage_Good", "BlockEncourage_Great", "BlockEncourage_Excellent",
    "BlockEncourage_Outstanding", "BlockEncourage_Amazing", "BlockEncourage_Unbelievable", "BlockBreak", "PuzzleRotate",
    "PuzzlePlaced", "PuzzleHolder", "PuzzleDropOff", "GemCollect", "acorn_fly",
    "acorn_collect1", "acorn_collect2", "acorn_click", "giftbox_open", "portrait_popups",
    "portrait_use", "portrait_flyinto", "portrait_collect", "MiniBP_PopupShow_Beach", "MiniBP_PopupShowUp",
    "Mining_01HammerCrack", "Mining_02CandyPopup", "Mining_03CandyFly__DOWN", "Mining_04CandyGetin", "Mining_05StageComplete",
    "Mining_06CurtainClose", "Mining_07ChestStageDrum", "Mining_08CurtainOpenChestShow", "Mining_09ChestFly", "Mining_10NewStageCurtainOpen",
    "Mining_11AllComplete", "Mining_12IconFly", "Mining_13CompleteFireworks", "Bomb", "Chain2",
    "Footstep", "Ice_Shutter", "Lock_Unlocked", "Module_Close", "Panel_Break2",
    "Rope_Break", "Screw_Clicked_Success", "Shutter_Switch", "Timer_Warning",
};

// Counted separately from the sounds: butterfly_main is 2 here and 46 above, so the text alone
// does not tell which enum it came from. Here Max is the last entry, at 7.
const char* const kMusicNames[] = {
    "main_bgm", "game_bgm", "butterfly_main", "Tile_Popups_bgm", "Tile_Main_Bgm",
    "Festival_AutumnFarm_bgm", "MiniBP_Popup_Beach", "Max",
};

// Taking the array by reference lets N come from the table itself, so the bound follows when
// entries are added.
template <size_t N>
std::string NameOf(const char* const (&names)[N], int value) {
    // Both ends are tested because value is signed; casting N keeps the comparison signed too.
    if (value >= 0 && value < static_cast<int>(N)) return names[value];
    // With the eight music names, 7 gives "Max" while 8 gives "8" and -1 gives "-1".
    return std::to_string(value);
}

}  // namespace

std::string AudioNameText(AudioName name) { return NameOf(kAudioNames, static_cast<int>(name)); }
std::string MusicNameText(MusicName name) { return NameOf(kMusicNames, static_cast<int>(name)); }

}  // namespace lexora
