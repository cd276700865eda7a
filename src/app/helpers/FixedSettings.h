// The game's fixed settings (server and web addresses, keys, time-outs): one JSON object of named values
// read from "Settings.json" in the packaged assets folder, or from the file named by the environment
// variable LEXORA_SETTINGS when it is set. Nothing of it is compiled in. A named file that cannot be read
// (missing, a folder, unreadable, not a JSON object) gives way to the packaged one; a key missing from
// what was read reads as the caller's default. A file that cannot be read is said once, on the terminal too.
#pragma once

#include <string>
#include <string_view>

namespace lexora {

class FixedSettings {
public:
    static constexpr const char* EnvironmentVariable = "LEXORA_SETTINGS";
    static constexpr const char* FileName = "Settings.json";

    static std::string GetString(std::string_view key, const std::string& defaultValue = "");
    static int GetInt(std::string_view key, int defaultValue = 0);
    static double GetDouble(std::string_view key, double defaultValue = 0);
    static bool Has(std::string_view key);

    // The file the settings are read from, and the packaged one.
    static std::string Path();
    static std::string PackagedPath();
    // Forgets what was read; the next read loads the file again (after the assets folder or the
    // environment changed). The game's play-state reset forgets it as well.
    static void Reload();
};

}  // namespace lexora
