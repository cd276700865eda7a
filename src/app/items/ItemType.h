// The kind of an item id: which owner a grant goes to.
#pragma once

#include <cstdint>

namespace lexora {

// Sorts items into numbered kinds held as 32-bit integers, from None at 0 up to 45. Every name
// carries an explicit value, so adding or moving a line leaves the other numbers alone. The
// underlying type is fixed, so a cast from an integer can also yield an unnamed value such as 22,
// and a switch over the kinds needs a path for that.
enum class ItemType : int32_t {
    None = 0,
    Gold = 1,
    Shuffle = 2,
    Hint1 = 3,
    Hint2 = 4,
    LimitHint1 = 5,
    BeeHint = 6,
    Medal = 7,
    HeadFrame = 8,
    HeadFrameChip = 9,
    HeadIconCoin = 10,
    HeadIcon = 11,
    HeadIconChip = 12,
    Theme = 13,
    WininPoint = 14,
    CupPoint = 15,
    TopScore = 16,
    MedalPoint = 17,
    Tile_Heart = 18,
    Tile_Undo = 19,
    Tile_Magnet = 20,
    Tile_Shuffle = 21,
    // 22 has no name
    Tile_FlipHint = 23,
    Tile_TimeFreeze = 24,
    Tile_FlipShowBlock = 25,
    Tile_Restore = 26,
    Tile_MagnetNew = 27,
    Tile_HintNew = 28,
    Bingo_Token = 29,
    Festival_NickName_Effect = 30,
    Tile3D_Magnet = 31,
    Tile3D_Revert = 32,
    Tile3D_Shuffle = 33,
    Tile3D_Frozen = 34,
    Block_Shuffle = 35,
    Block_Rotate = 36,
    Block_Bomb = 37,
    Jam3d_Shuffle = 38,
    Jam3d_Replace = 39,
    Jam3d_Revert = 40,
    Acorn_Mini_Game = 41,
    CollectionEvent_CardPack = 42,
    Screw_Extra_Slot = 43,
    Screw_Hammer = 44,
    Screw_Extra_Box = 45,
};

}  // namespace lexora
