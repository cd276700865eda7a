/*
 * Builds addresses by looking up keys in FixedSettings on each call, so they follow a reload of
 * the settings instead of being kept here. Some getters return one value unchanged, others join a
 * base with a path or a second value. The product name comes from the engine instead, and the long
 * opt-out text is defined here once for everything that includes the header.
 */
#include "app/helpers/ConfigData.h"

#include "app/helpers/FixedSettings.h"
#include "engine/Application.h"

namespace lexora {

// The size and b tags are rich-text markup, so the label that shows this text has to interpret
// them.
const char* const ConfigData::TERMS_OF_CCPA =
    "<size=56><b>Interest-based advertising</b></size>\n"
    "We and our advertising partners may use information about your device and how you use the game to show "
    "you adverts that match your interests.\n"
    "<size=56><b>How to opt out</b></size>\n"
    "You can turn off interest-based advertising at any time in the settings of your device or in the privacy "
    "settings of the game. You will still see adverts, but they will not be based on your interests.";

std::string ConfigData::ServerFunctionUrl() { return FixedSettings::GetString("ServerFunctionUrl"); }
std::string ConfigData::NewServerFunctionUrl() { return FixedSettings::GetString("NewServerFunctionUrl"); }
// Joined without a separator, so ApiHostUrl has to end in a slash: "host/" gives
// "host/dictionary", "host" would give "hostdictionary".
std::string ConfigData::DictionaryURL() { return FixedSettings::GetString("ApiHostUrl") + "dictionary"; }
std::string ConfigData::DictionaryURLDe() { return FixedSettings::GetString("DictionaryURLDe"); }
std::string ConfigData::DictionaryURLFr() { return FixedSettings::GetString("DictionaryURLFr"); }
std::string ConfigData::WikiPediaURLFr() { return FixedSettings::GetString("WikiPediaURLFr"); }
std::string ConfigData::GoogleStoreURL() {
    return FixedSettings::GetString("StorePageUrl") + FixedSettings::GetString("PackageIdentifier");
}
std::string ConfigData::AndroidMail() { return FixedSettings::GetString("SupportMail"); }
// MakerSiteUrl needs its final slash for the same reason, here and for the terms page.
std::string ConfigData::PRIVACY_POLICY_URL_S() { return FixedSettings::GetString("MakerSiteUrl") + "privacy"; }
std::string ConfigData::TERMS_OF_SERVICE_URL_S() { return FixedSettings::GetString("MakerSiteUrl") + "terms"; }
std::string ConfigData::FB_FUNPAGE_URL_S() { return FixedSettings::GetString("FanPageUrl"); }
std::string ConfigData::FAQ_URL_S() { return FixedSettings::GetString("FaqUrl"); }
std::string ConfigData::IPLocationURL() { return FixedSettings::GetString("IPLocationUrl"); }
std::string ConfigData::GAME_NAME() { return engine::Application::ProductName(); }

}  // namespace lexora
