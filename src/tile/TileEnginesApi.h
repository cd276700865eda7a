// The engines of the tile activity's play modes 3 to 7. Each engine's Register function installs its
// own implementation of the interface by play mode:
//
//   TileEngines::Register(TilePlayMode::Jam, std::make_unique<JamEngine>());
//
// A week whose mode has no engine stays closed. Modes 0 and 2 are played on the 2D page
// "UITileGameMain", which the hub opens by name; mode 1 (flip) has no rule and is never routed.
//
// This is the tile hub's interface to the engines of other folders (minigames/jam, minigames/block): it
// holds only the interface, the registry and the plain records an engine is handed or hands the hub's
// pages (TileEngineEvents.h, TileLevelConfig.h, TileLevelParams.h, SlotFullPageMode.h), so an engine
// includes this header and nothing else of tile/.
#pragma once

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

// What the hub asks of a play mode's engine. The defaults answer as an engine without that part.
class TileEngine {
public:
    virtual ~TileEngine() = default;
    // The start page the hub opens for the week (OpenGameStartPage).
    virtual std::string StartPage() const { return "UITileGameStart"; }
    // Appended to "Tile_LevelConfig" for the week's level table.
    virtual std::string LevelTableSuffix() const = 0;
    // The notice pages of a finished journey and of an ended week.
    virtual std::string AllFinishedPage() const { return "UITileGameAllLevelFinish"; }
    // The language text of the "Journey Finished!" notice; 0: the shared English text.
    virtual int JourneyFinishedText() const { return 0; }
    // Once per run, before the engine's first level (the block puzzle).
    virtual void Init() const {}
    // Starts the level: its scene, its start call and its page.
    virtual void StartLevel(const TileLevelStart& start) const = 0;
    // The host callbacks, handed over when the week opens: jam and screw at every opening, Pebblix once
    // per run.
    virtual void RegisterJam(std::shared_ptr<JamTriggerEvents>) const {}
    virtual void RegisterScrew(std::shared_ptr<ScrewTriggerEvents>) const {}
    virtual void RegisterPebblix(std::shared_ptr<PebblixTriggerEvents>) const {}
    // The board of a chain being played (the jam engine's level index), for the report rows.
    virtual int ChainPosition() const { return 0; }
    // The failure pop-up's bomb continue (the block puzzle): whether the engine has one, and going on
    // with it: the ended game's board erased and its bomb button refreshed, then a new round of pieces.
    virtual bool HasBombContinue() const { return false; }
    virtual void ContinueWithBomb() const {}
    // The failure pop-up's continue (jam, screw, 3D tile, Pebblix): whether the ended game can go on now
    // (a free cell in the jam's holding row, a closed screw slot), and going on, with the mode's continue
    // prop (the engine spends it and refreshes its button) or paid for with coins.
    virtual bool CanContinue() const { return false; }
    virtual void Continue(bool withProp) const { (void)withProp; }
    // The give-up and go-back pop-ups' leaving of a game that keeps its scene (Pebblix: the game's camera
    // off and its window closed).
    virtual void LeaveLevel() const {}
};

class TileEngines {
public:
    static void Register(int playMode, std::unique_ptr<TileEngine> engine) { Engines()[playMode] = std::move(engine); }
    static void Register(TilePlayMode playMode, std::unique_ptr<TileEngine> engine) {
        Register(static_cast<int>(playMode), std::move(engine));
    }
    // The engine of a mode 3 to 7; nullptr when none is part of the game.
    static const TileEngine* Find(int playMode) {
        auto it = Engines().find(playMode);
        return it == Engines().end() ? nullptr : it->second.get();
    }
    static void Clear() { Engines().clear(); }

private:
    static std::map<int, std::unique_ptr<TileEngine>>& Engines() {
        static std::map<int, std::unique_ptr<TileEngine>> engines;
        static const bool listed = (Registrations::AddReset(&TileEngines::Clear), true);
        (void)listed;
        return engines;
    }
};

}  // namespace lexora
