// The "new day" tests of the rewarded-video rules. Each rule has its own: they differ in the clock they
// read and in whether a new day must be later or only another one. All compare calendar dates (a day
// of the month alone would carry a count over to the same day of the next month).
#pragma once

#include "engine/DateTime.h"

namespace lexora::addaytests {

// Shop video: the device clock's date is later than the date of the stored time.
bool ShopVideoNewDay(const engine::DateTime& stored, const engine::DateTime& deviceNow);

// TV gift: only when the network is reachable and the server time is synchronised, the date of the
// local time derived from server time is later than the stored date. Otherwise never a new day.
bool TVGiftNewDay(const engine::DateTime& stored, const engine::DateTime& serverLocalNow, bool reachable, bool synced);

// Level-complete video: the device clock's date differs from the stored time's.
bool LevelFinishNewDay(const engine::DateTime& stored, const engine::DateTime& deviceNow);

// Free prop and fly icon, at start-up only: the stored counts are kept when the stored time's date equals
// the device clock's.
bool KeepStartupCounts(const engine::DateTime& stored, const engine::DateTime& deviceNow);

// Bee: the server time's date differs from the stored time's.
bool BeeDayChanged(const engine::DateTime& stored, const engine::DateTime& serverNow);

}  // namespace lexora::addaytests
