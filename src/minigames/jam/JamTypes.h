// The jam puzzle's shared enumerations and small records, with the values as stored in map data.
#pragma once

namespace lexora::jam {

enum class TileItemType : int { Foliage = 0, Fake = 1, Pin = 2, Spawn = 3, Key = 4, Lock = 5, Virus = 6 };

// The life of an item, from standing on the field to leaving through the tray.
enum class VirusState : int {
    Hide = 0,
    Fake = 1,
    Born = 2,  // standing, no way out
    Idle = 3,  // standing, has a way out, tappable
    Shuffle = 4,
    Moving = 5,       // walking out
    WaitToPlace = 6,  // arrived at the exit, waiting for a tray place
    Place = 7,        // in the tray
    Replace = 8,      // parked in the holding row
    Disappear = 9,
    Dead = 10,
    Reborn = 11,
};

enum class SourceType : int { Independence = 0, Fake = 1, Spawn = 2 };

enum class Direction : int { Left = 0, Up = 1, Right = 2, Down = 3 };

// Start while a map loads or slides into view; InTween is declared and never entered.
enum class GameState : int { Start = 0, Playing = 1, InTween = 2, End = 3 };

// The colour scramble of a map: each dealt position swaps with one up to swapTimer * (swapStep - 1)
// places further on.
struct SwapSetting {
    int swapStep = 1;
    int swapTimer = 1;
};

const char* VirusStateName(VirusState state);

}  // namespace lexora::jam
