// The board view of the Pebblix scene: the tiles the Lua game places (on the board or in the bar, each a
// coloured square with its kind's letter, dimmed while covered, with an ice cover while frozen), the
// bar's slots, and the taps on tiles handed back to the game. The game reaches it through the script
// table PebblixView (installed in every script environment):
//
//   PebblixView.LevelPath()                       the level file of the level being started
//   PebblixView.Place(id, kind, x, y, order, free, ice, inBar)
//                                                 shows a tile at (x, y) on the 720 x 1280 screen (y down)
//   PebblixView.Remove(id) / Clear()              takes one tile / all tiles away
//   PebblixView.SetSlots(slots, used, y)          the bar's slots, how many hold a tile, its row
//   PebblixView.SetArmed(on)                      the magnet's pick marker
//   PebblixView.SetVisible(on)                    the board on screen or not (the game's camera)
//   PebblixView.Node(id)                          the tile's scene node (for guides), nil when none
//   PebblixView.OnTap(function(id))               the game's tap handler
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "framework/script/LuaEnv.h"
#include "engine/assets/BoundFields.h"

namespace lexora::pebblix {

// The pictures of the Pebblix scene, named by its board template ("UI/Pebblix/PebblixBoard"): a tile's
// plate, its kind's face (kind 1 first), the ice over it, the bar with its places, the magnet's sign.
class PebblixPictures : public engine::Component {
public:
    std::string pebble, ice, bar, slot, armed;
    std::vector<std::string> kinds;
    std::string TypeName() const override { return "PebblixPictures"; }

    LEXORA_FIELDS(PebblixPictures, pebble, ice, bar, slot, armed, kinds);
};

class PebblixBoard : public engine::Component {
public:
    static constexpr float kTileSize = 96;
    static constexpr int kMaxSlots = 9;

    struct Tile {
        engine::Handle<engine::GameObject> node;
        int kind = 0;
        float x = 0, y = 0;
        int order = 0;
        bool free = false;
        int ice = 0;
        bool inBar = false;
    };

    // The board of the loaded Pebblix scene, or null.
    static PebblixBoard* Current();
    // Puts the script table PebblixView into a new environment.
    static void InstallBinding(LuaEnv& env);
    // The tiles' scene node name: "Tile_" + id.
    static std::string NodeName(int id) { return "Tile_" + std::to_string(id); }

    void Awake() override;
    void OnDestroy() override;

    // The level the next GameBegin starts, and its number in the tile activity's week.
    std::string levelPath;
    int levelNumber = 0;
    // The level's title, as the script gives it (the page shows it).
    std::string title;

    void Place(int id, const Tile& look);
    void Remove(int id);
    void Clear();
    // The bar's slots, how many hold a tile, and the bar's row (y down).
    void SetSlots(int slots, int used, float y = 1000);
    void SetArmed(bool on);
    void SetVisible(bool on);
    bool Visible() const;
    engine::GameObject* Node(int id) const;
    void SetTapHandler(LuaRef handler) { onTap_ = std::move(handler); }
    // A tap on the tile: the game's handler runs (an error in it is logged).
    void TapTile(int id);

    const std::map<int, Tile>& Tiles() const { return tiles_; }
    int Slots() const { return slots_; }
    int UsedSlots() const { return used_; }
    bool Armed() const { return armed_; }

    // Set by the scene builder.
    engine::Handle<engine::GameObject> root, tileRoot, barRoot, armedMarker;
    engine::Handle<PebblixPictures> pictures;

private:
    std::string Picture(std::string PebblixPictures::*which) const;
    std::string KindPicture(int kind) const;

    std::map<int, Tile> tiles_;
    LuaRef onTap_;
    int slots_ = 0, used_ = 0;
    bool armed_ = false;
};

// Builds the scene "Pebblix": its canvas under the pages, the board, the toast and the script host
// running the game's main script.
void BuildPebblixScene();

}  // namespace lexora::pebblix
