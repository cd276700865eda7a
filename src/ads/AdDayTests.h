// The "new day" tests of the rewarded-video rules. Each rule has its own, and they differ on purpose:
// the clock they read and whether the whole date or only the day of the month is compared.
#pragma once

#include "engine/DateTime.h"

namespace lexora::addaytests {

// Shop video: the device clock's date is later than the date of the stored time.
bool ShopVideoNewDay(const engine::DateTime& stored, const engine::DateTime& deviceNow);

// TV gift: only when the network is reachable and the server time is synchronised, the date of the
// local time derived from server time is later than the stored date. Otherwise never a new day.
bool TVGiftNewDay(const engine::DateTime& stored, const engine::DateTime& serverLocalNow, bool reachable, bool synced);

// Level-complete video: the device clock's day of the month differs from the stored time's. Month and
// year are not compared, so a show on the 5th still counts as today on the 5th of the next month.
bool LevelFinishNewDay(const engine::DateTime& stored, const engine::DateTime& deviceNow);

// Free prop and fly icon, at start-up only: the stored counts are kept when the stored time's day of the
// month equals the device clock's (month and year not compared, as above).
bool KeepStartupCounts(const engine::DateTime& stored, const engine::DateTime& deviceNow);

// Bee: the server time's day of the month differs from the stored time's (month and year not compared).
bool BeeDayChanged(const engine::DateTime& stored, const engine::DateTime& serverNow);

}  // namespace lexora::addaytests
