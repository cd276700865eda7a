/*
 * Each getter prefers a stored value and falls back to the built-in field when the store answers
 * "" or -1, while the LAN and Debug setters write the field as well as the store.
 */
#include "app/helpers/AppConfig.h"

#include "engine/Application.h"

namespace lexora {

std::string AppConfig::CodeVersion() {
    std::string stored = GetConfigString("codeVersion", false);
    return stored.empty() ? codeVersion : stored;
}

int AppConfig::LAN() {
    int stored = GetConfigInt("LAN", false);
    return stored != -1 ? stored : lan;
}

void AppConfig::SetLAN(int value) {
    lan = value;
    SetConfigInt("LAN", value, false);
}

int AppConfig::Debug() {
    int stored = GetConfigInt("DebugOpen", false);
    return stored != -1 ? stored : debug;
}

void AppConfig::SetDebug(int value) {
    debug = value;
    SetConfigInt("DebugOpen", value, false);
}

// Takes the field, not CodeVersion(), so a stored version cannot change the key.
std::string AppConfig::HadHotFixKey() { return engine::Application::Version() + "hadhotfix" + codeVersion; }

}  // namespace lexora
