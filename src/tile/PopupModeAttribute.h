// The tag that names which continue or failure pop-up mode of the tile activity a pop-up class serves.
// C++ has no class attributes, so the tags live in one table here; the tile activity's pop-up factory
// builds its mode-to-class table from it.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tile/SlotFullPageMode.h"

namespace lexora {

class PopupModeAttribute {
public:
    explicit PopupModeAttribute(SlotFullPageMode mode) : mode_(mode) {}
    SlotFullPageMode Mode() const { return mode_; }

    // Every tagged class with its tag (MajiangFailed and PebblixUseMagnet have no class).
    static const std::vector<std::pair<std::string, PopupModeAttribute>>& TaggedClasses();
    // The class tagged with the mode; none when no class carries that tag.
    static std::optional<std::string> ClassFor(SlotFullPageMode mode);

private:
    SlotFullPageMode mode_;
};

}  // namespace lexora
