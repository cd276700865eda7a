/*
 * Turns activity kinds into log text and latches an activity's end against the server clock.
 */
#include "framework/activities/IActivity.h"

#include <array>

#include "app/startup/GameManager.h"

namespace lexora {

std::string ActivityNameText(ActivityName name) {
    static constexpr std::array<const char*, 9> kNames = {"None",       "Butterfly", "TileGame",        "Festival",   "MiniBP",
                                                          "MiningGame", "Portrait",  "CollectionEvent", "MtLuckEvent"};
    // A negative value becomes a huge index, so it fails the bounds check like 9 does and is
    // printed as its number.
    const auto index = static_cast<size_t>(name);
    return index < kNames.size() ? kNames[index] : std::to_string(static_cast<int32_t>(name));
}

bool IActivity::CheckEnd() {
    if (Time.IsEnd(GameManager::ServerTime())) IsEnd = true;
    return IsEnd;
}

}  // namespace lexora
