// The 2D boards by id, as the tile board data gives them: entering a 2D level first asks whether the
// level's board can be loaded. The board data installs its answer when it is part of the game; until
// then no board is refused here and the play page finds out for itself.
#pragma once

#include <functional>
#include <utility>

#include "app/core/Registrations.h"

namespace lexora {

class TileBoardSource {
public:
    using Loader = std::function<bool(int boardId)>;
    static void Install(Loader loader) { Slot() = std::move(loader); }
    static bool Installed() { return static_cast<bool>(Slot()); }
    // Whether the board can be loaded (true while no board data is installed).
    static bool Available(int boardId) { return !Slot() || Slot()(boardId); }

private:
    static Loader& Slot() {
        static Loader loader;
        static const bool listed = (Registrations::AddReset([] { Slot() = nullptr; }), true);
        (void)listed;
        return loader;
    }
};

}  // namespace lexora
