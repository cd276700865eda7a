/*
 * Holds the table that ties pop-up class names to modes and looks a name up by scanning it.
 */
#include "tile/PopupModeAttribute.h"

namespace lexora {

const std::vector<std::pair<std::string, PopupModeAttribute>>& PopupModeAttribute::TaggedClasses() {
    using M = SlotFullPageMode;
    // Built once, on the first call, so the returned reference stays valid. The names are plain
    // strings the compiler does not check against the classes, so a renamed class needs its row
    // changed too.
    static const std::vector<std::pair<std::string, PopupModeAttribute>> tagged = {
        {"NormalFailedPopup", PopupModeAttribute(M::NormalFailed)},
        {"FailedPopup", PopupModeAttribute(M::Failed)},
        {"GoBackPopup", PopupModeAttribute(M::GoBack)},
        {"RepeatPlayPopup", PopupModeAttribute(M::RepeatPlay)},
        {"UseMagnetPopup", PopupModeAttribute(M::UseMagnet)},
        {"Tile3DPopup", PopupModeAttribute(M::Tile3D)},
        {"GoBack3DPopup", PopupModeAttribute(M::GoBack3D)},
        {"Tile3DTimeupPopup", PopupModeAttribute(M::Tile3DTimeup)},
        {"BlockFailedPopup", PopupModeAttribute(M::BlockFailed)},
        {"Jam3DFailedPopup", PopupModeAttribute(M::Jam3DFailed)},
        {"PebblixGoBackPopup", PopupModeAttribute(M::PebblixGoBack)},
        {"PebblixFailedPopup", PopupModeAttribute(M::PebblixFailed)},
        {"ScrewFailedPopup", PopupModeAttribute(M::ScrewFailed)},
    };
    return tagged;
}

std::optional<std::string> PopupModeAttribute::ClassFor(SlotFullPageMode mode) {
    // The first match wins, so a mode should have one row; MajiangFailed matches none and gives
    // nullopt.
    for (const auto& [name, tag] : TaggedClasses()) {
        if (tag.Mode() == mode) return name;
    }
    return std::nullopt;
}

}  // namespace lexora
