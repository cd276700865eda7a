// The code version and two switches. Their store keeps nothing on this platform (reads give "" and -1,
// writes are dropped), so CodeVersion is the built-in value and LAN and Debug give their fields, which
// the setters change for the rest of the run.
#pragma once

#include <string>

namespace lexora {

class AppConfig {
public:
    static inline const std::string codeVersion = "24032700";
    static inline int lan = 0;
    static inline int debug = 0;

    static std::string CodeVersion();
    static void SetCodeVersion(const std::string& value) { SetConfigString("codeVersion", value, false); }
    static int LAN();
    static void SetLAN(int value);
    static int Debug();
    static void SetDebug(int value);
    // Version + "hadhotfix" + the built-in code version: the preference recording an applied code patch.
    static std::string HadHotFixKey();

    static std::string GetConfigString(const std::string& key, bool iskeychain) { return ""; }
    static int GetConfigInt(const std::string& key, bool iskeychain) { return -1; }
    static void SetConfigString(const std::string& key, const std::string& value, bool iskeychain) {}
    static void SetConfigInt(const std::string& key, int value, bool iskeychain) {}
};

}  // namespace lexora
