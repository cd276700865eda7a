/*
 * Converts the record of a joined week to and from JSON, where a flag absent from the text reads
 * as false.
 */
#include "tile/TileGameActivityData.h"

#include "tile/TileJson.h"

namespace lexora {

void to_json(nlohmann::json& j, const TileGameActivityData& d) {
    j = nlohmann::json{{"Id", d.id},         {"JoinTime", d.joinTime}, {"EndTime", d.endTime},
                       {"isFinished", d.isFinished}, {"isOpen", d.isOpen}, {"isGiftClear", d.isGiftClear}};
}

// A flag that is present but not a JSON boolean makes value() throw, so the caller has to handle
// json exceptions.
void from_json(const nlohmann::json& j, TileGameActivityData& d) {
    d.id = tilejson::WholeField(j, "Id", 0);
    d.joinTime = tilejson::WholeField(j, "JoinTime", int64_t(0));
    d.endTime = tilejson::WholeField(j, "EndTime", int64_t(0));
    d.isFinished = j.value("isFinished", false);
    d.isOpen = j.value("isOpen", false);
    d.isGiftClear = j.value("isGiftClear", false);
}

}  // namespace lexora
