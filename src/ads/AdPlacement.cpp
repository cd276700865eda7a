/*
 * Maps a rewarded-video placement number to the prop and reward origin it pays, by a linear search
 * of a constant table. A placement without a row gives an empty optional, which callers must check
 * before reading the prop.
 */
#include "ads/AdPlacement.h"

namespace lexora {

namespace adplacement {

std::optional<TileVideoProp> TileVideoPropOf(AdAddress placement) {
    struct Entry {
        int placement;
        int propId;
        PropFrom origin;
    };
    // Several placements can pay the same prop: 19 and 41 both give 19002 with TileAd_Recall. The
    // numbers have gaps (28, 39, 40 and 46 have no row), and prop ids don't follow placement order
    // (37 gives 19029, 38 gives 19028), so the id can't be computed from the placement.
    static constexpr Entry table[] = {
        {19, 19002, PropFrom::TileAd_Recall},       {41, 19002, PropFrom::TileAd_Recall},
        {20, 19003, PropFrom::TileAd_Magnet},       {42, 19003, PropFrom::TileAd_Magnet},
        {21, 19004, PropFrom::TileAd_Shuffle},      {43, 19004, PropFrom::TileAd_Shuffle},
        {22, 19006, PropFrom::TileAd_FlipHint},     {23, 19007, PropFrom::TileAd_TimeFreeze},
        {24, 19008, PropFrom::TileAd_FlipShowBlock}, {25, 19009, PropFrom::TileAd_Restore},
        {26, 19010, PropFrom::TileAd_MagnetNew},    {27, 19011, PropFrom::TileAd_HintNew},
        {29, 19020, PropFrom::Tile3dAd_Magnet},     {30, 19021, PropFrom::Tile3dAd_Revert},
        {31, 19022, PropFrom::Tile3dAd_Shuffle},    {32, 19023, PropFrom::Tile3dAd_Frozen},
        {33, 19024, PropFrom::BlockAd_Shuffle},     {34, 19025, PropFrom::BlockAd_Rotate},
        {35, 19026, PropFrom::BlockAd_Bomb},        {36, 19027, PropFrom::Jam3dAd_Shuffle},
        {37, 19029, PropFrom::Jam3dAd_Revert},      {38, 19028, PropFrom::Jam3dAd_Replace},
        {44, 19001, PropFrom::Ad_Heart},            {45, 19001, PropFrom::Ad_Heart},
        {47, 19036, PropFrom::ScrewAd_Extra_Slot},  {48, 19037, PropFrom::ScrewAd_Hammer},
        {49, 19038, PropFrom::ScrewAd_Extra_Box},
    };
    // The first match wins, so a placement must keep a single row.
    for (const Entry& e : table)
        if (e.placement == static_cast<int>(placement)) return TileVideoProp{e.propId, e.origin};
    return std::nullopt;
}

}  // namespace adplacement

}  // namespace lexora
