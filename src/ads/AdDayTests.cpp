/*
 * Compares dates without the time of day, so 23:59 and 00:01 two minutes later already fall on
 * different days.
 */
#include "ads/AdDayTests.h"

namespace lexora::addaytests {

bool ShopVideoNewDay(const engine::DateTime& stored, const engine::DateTime& deviceNow) {
    // A device clock set back gives false, so the stored day stands.
    return deviceNow.Date() > stored.Date();
}

bool TVGiftNewDay(const engine::DateTime& stored, const engine::DateTime& serverLocalNow, bool reachable, bool synced) {
    return reachable && synced && serverLocalNow.Date() > stored.Date();
}

bool LevelFinishNewDay(const engine::DateTime& stored, const engine::DateTime& deviceNow) {
    // Here a clock set back to an earlier date also counts as a new day.
    return deviceNow.Date() != stored.Date();
}

bool KeepStartupCounts(const engine::DateTime& stored, const engine::DateTime& deviceNow) {
    return stored.Date() == deviceNow.Date();
}

bool BeeDayChanged(const engine::DateTime& stored, const engine::DateTime& serverNow) {
    return serverNow.Date() != stored.Date();
}

}  // namespace lexora::addaytests
