// Small helpers the rewarded-video rules share: their records in the archive's key-value table (times as
// "yyyy/M/dd HH:mm:ss"), configuration errors, and the battle pass's advert right.
#pragma once

#include <string>

#include "engine/DateTime.h"

namespace lexora::videorules {

// The stored time; the zero time when missing or unreadable.
engine::DateTime StoredTime(const std::string& key);
void StoreTime(const std::string& key, const engine::DateTime& when);
int StoredInt(const std::string& key, int defaultValue);
void StoreInt(const std::string& key, int value);
// A malformed configuration value: logged, and the rule keeps what it had.
void ConfigError(const std::string& column, const std::string& value);
// The battle pass still has a daily advert right (absent: no).
bool PassHasAdRight();
// The player's current level id (0 without a player).
int CurrentLevelId();
// The toast of the offer pages when no rewarded video is loaded.
void ShowNoVideoToast();

}  // namespace lexora::videorules
