// The 2D page's prop actions that the continue pop-ups call without owning them: the props panel
// installs them when it is part of the game (the magnet's eliminate, the refresh of the prop buttons).
// Until then they are absent: the magnet continue logs and changes nothing, the refresh does nothing.
#pragma once

#include <functional>

#include "app/core/Registrations.h"

namespace lexora {

class BaseBlock;
class UITileGame;

class TilePropEntries {
public:
    // The eliminate prop on the target tile (prop id, reordering); false when it did not run.
    using Eliminate = std::function<bool(UITileGame& page, BaseBlock* target, int propId, bool reorder)>;
    using Refresh = std::function<void(UITileGame& page)>;

    static Eliminate& EliminateAction() { return Entries().eliminate; }
    static Refresh& RefreshPropBtn() { return Entries().refresh; }
    static void Clear() { Entries() = {}; }

private:
    struct Set {
        Eliminate eliminate;
        Refresh refresh;
    };
    static Set& Entries() {
        static Set set;
        static const bool listed = (Registrations::AddReset(&TilePropEntries::Clear), true);
        (void)listed;
        return set;
    }
};

}  // namespace lexora
