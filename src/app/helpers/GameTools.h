// Texts for reports and displays.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/DateTime.h"

namespace lexora {

class GameTools {
public:
    // "version_android_" + the application's version.
    static std::string Version();
    // "daily" when the playing level is above 100000 (endless levels too), else "normal".
    static std::string LevelType();
    // A JSON object of text pairs in the given order, keys and values as JSON strings (escaped).
    static std::string dic2json(const std::vector<std::pair<std::string, std::string>>& dictionary);
    // Hardware address of the first network interface that has one ("en0" is taken at once); "" if none.
    static std::string GetMacAddress();
    // "1d 5h" when the span has a whole day, else "03:04:05" (a negative seconds part shows as 0).
    static std::string FormatLeftTime(engine::TimeSpan ts);
};

}  // namespace lexora
