// The engines of the tile activity's play modes 3 to 7, registered by play mode from each engine's
// Register function:
//
//   TileEngines::Register(5, TileEngine{.startPage = "UIJam3DGameStart", .levelTableSuffix = "_Jam3d",
//                                       .journeyFinishedText = 95121, .startLevel = ..., .registerJam = ...});
//
// A week whose mode has no engine stays closed. Modes 0 and 2 are played on the 2D page
// "UITileGameMain", which the hub opens by name; mode 1 (flip) has no rule and is never routed.
//
// This is the tile hub's interface to the engines of other folders (minigames/jam, minigames/block): it
// holds only the registry and the plain records an engine is handed or hands the hub's pages
// (TileEngineEvents.h, TileLevelConfig.h, TileLevelParams.h, SlotFullPageMode.h), so an engine includes this header and nothing else of tile/.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/core/Registrations.h"
#include "framework/script/PebblixTriggerEvents.h"
#include "tile/SlotFullPageMode.h"
#include "tile/TileApi.h"
#include "tile/TileEngineEvents.h"
#include "tile/TileLevelConfig.h"
#include "tile/TileLevelParams.h"

namespace lexora {

// What the hub hands an engine when one of its levels starts.
struct TileLevelStart {
    int levelIndex = 0;
    TileLevelConfig level;
    // The chosen board, or the jam chain in its order.
    std::vector<int> boards;
    // Jam: the threshold of the chain's first board's level group (0 without a row).
    int threshold = 0;
    // Pebblix: the path of the level file.
    std::string pebblixLevel;
    UiTileGameParam param;
};

struct TileEngine {
    // The start page the hub opens for the week (OpenGameStartPage).
    std::string startPage = "UITileGameStart";
    // Appended to "Tile_LevelConfig" for the week's level table.
    std::string levelTableSuffix;
    // The notice pages of a finished journey and of an ended week.
    std::string allFinishedPage = "UITileGameAllLevelFinish";
    // The language text of the "Journey Finished!" notice; 0: the shared English text.
    int journeyFinishedText = 0;
    // Once per run, before the engine's first level (the block puzzle).
    std::function<void()> init;
    // Starts the level: its scene, its start call and its page.
    std::function<void(const TileLevelStart&)> startLevel;
    // The host callbacks, registered when the week opens: jam and screw at every opening, Pebblix once
    // per run.
    std::function<void(std::shared_ptr<JamTriggerEvents>)> registerJam;
    std::function<void(std::shared_ptr<ScrewTriggerEvents>)> registerScrew;
    std::function<void(std::shared_ptr<PebblixTriggerEvents>)> registerPebblix;
    // The board of a chain being played (the jam engine's level index), for the report rows.
    std::function<int()> chainPosition;
    // The failure pop-up's bomb continue (the block puzzle): the ended game goes on with its board
    // erased and its bomb button refreshed; then a new round of pieces is dealt.
    std::function<void()> failedBomb;
    std::function<void()> failedNewRound;
    // The failure pop-up's continue (jam, screw): whether the ended game can go on at all (a free cell
    // in the jam's holding row, a closed screw slot), and going on, with the mode's continue prop (the
    // engine spends it and refreshes its button) or paid for with coins.
    std::function<bool()> failedCanContinue;
    std::function<void(bool withProp)> failedContinue;
    // The give-up and go-back pop-ups' leaving of a game that keeps its scene (Pebblix: the game's camera
    // off and its window closed).
    std::function<void()> leaveLevel;
};

class TileEngines {
public:
    static void Register(int playMode, TileEngine engine) { Engines()[playMode] = std::move(engine); }
    static void Register(TilePlayMode playMode, TileEngine engine) { Register(static_cast<int>(playMode), std::move(engine)); }
    // The engine of a mode 3 to 7; nullptr when none is part of the game.
    static const TileEngine* Find(int playMode) {
        auto it = Engines().find(playMode);
        return it == Engines().end() || !it->second.startLevel ? nullptr : &it->second;
    }
    static void Clear() { Engines().clear(); }

private:
    static std::map<int, TileEngine>& Engines() {
        static std::map<int, TileEngine> engines;
        static const bool listed = (Registrations::AddReset(&TileEngines::Clear), true);
        (void)listed;
        return engines;
    }
};

}  // namespace lexora
