/*
 * Answers the driver's "settings" command by calling straight into whichever profile pages are
 * open. AddSettingsDriverCommands hands SettingsCommand to the script driver; SettingsCommand
 * looks up the page a subcommand needs and calls its handler, or prints the JSON text built by
 * SettingsStateText. Nothing is kept between calls, so a script has to open a page before it
 * addresses it.
 */
#include "meta/profile/SettingsDriverCommands.h"

#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/audio/AudioManager.h"
#include "engine/Application.h"
#include "engine/driver/ScriptDriver.h"
#include "engine/ui/RectTransform.h"
#include "meta/profile/AppRecommend.h"
#include "meta/profile/ProfileRegistration.h"
#include "meta/profile/UIDataClearCheck.h"
#include "meta/profile/UINewSet.h"
#include "meta/profile/UIRate.h"
#include "platform/LocalNotifications.h"
#include "platform/SystemShare.h"
#include "ui/framework/pages/OpenPage.h"

namespace lexora {

namespace {

const char* const kUsage = "usage: settings state | settings star N | settings scroll Y | settings banner N";

// Returns an empty string when the subcommand was carried out and a message otherwise. args starts
// at the subcommand: "settings star 4" arrives as {"star", "4"}.
std::string SettingsCommand(const std::vector<std::string>& args) {
    if (args.empty()) return kUsage;
    if (args[0] == "state") {
        std::cout << SettingsStateText() << std::endl;
        return "";
    }
    // The size is checked before args[1] is read; "settings star" without a number falls through
    // to the usage text.
    if (args[0] == "star" && args.size() == 2) {
        UIRate* rate = OpenPageOf<UIRate>();
        if (!rate) return "settings star: the rating prompt is not open";
        rate->OnClickRateStarNew(std::atoi(args[1].c_str()));
        return "";
    }
    if (args[0] == "scroll" && args.size() == 2) {
        UIAppRecommend* page = OpenPageOf<UIAppRecommend>();
        if (!page || !page->contentTran) return "settings scroll: the recommendation page is not open";
        // Only the vertical position changes; x is read back and kept. OnValueChanged runs after
        // the move, so the handler finds the new position in place.
        page->contentTran->SetAnchoredPosition({page->contentTran->AnchoredPosition().x, std::stof(args[1])});
        page->OnValueChanged(0, 0);
        return "";
    }
    if (args[0] == "banner" && args.size() == 2) {
        UIAppRecommend* page = OpenPageOf<UIAppRecommend>();
        if (!page) return "settings banner: the recommendation page is not open";
        page->ClickBanner(static_cast<size_t>(std::atoi(args[1].c_str())));
        return "";
    }
    return kUsage;
}

}  // namespace

// ordered_json keeps keys in insertion order, so the layout is stable from call to call. A page's
// section is written only while that page is open: a missing "rate" key means UIRate is not open,
// not that its rating is 0.
std::string SettingsStateText() {
    nlohmann::ordered_json state;
    AudioManager* audio = AudioManager::Instance();
    state["music"] = audio->MusicSwitch();
    state["sound"] = audio->SoundSwitch();
    state["notifications"] = platform::LocalNotifications::Enabled();
    state["clipboard"] = platform::SystemShare::Clipboard();
    const auto& mails = platform::SystemShare::ComposedMails();
    state["mails"] = mails.size();
    if (!mails.empty()) {
        // Just the latest mail is spelled out; back() needs the non-empty check above.
        state["mail"] = {{"type", mails.back().contentType}, {"to", mails.back().recipients}, {"subject", mails.back().subject},
                         {"body", mails.back().body}};
    }
    const auto& urls = engine::Application::OpenedUrls();
    state["urls"] = urls;
    if (UINewSet* set = OpenPageOf<UINewSet>()) {
        state["settings"] = {{"supportCode", set->ShownSupportCode()}, {"notice", set->isNotice}, {"connect", set->ConnectLabel()},
                             {"panelHeight", set->PanelHeightShown()}};
    }
    if (UIDataClearCheck* check = OpenPageOf<UIDataClearCheck>()) {
        state["deletion"] = {{"step", static_cast<int>(check->Step())}, {"sure", check->SureLabel()},
                             {"sureClickable", check->SureClickable()}, {"sureShown", check->SureShown()},
                             {"cancelShown", check->CancelShown()}, {"description", check->Description()},
                             {"error", check->ErrorText()}};
    }
    if (UIRate* rate = OpenPageOf<UIRate>()) {
        state["rate"] = {{"rate", rate->Rate()}, {"stars", rate->ShownStars()}, {"label", rate->ButtonLabel()}};
    }
    if (UIAppRecommend* page = OpenPageOf<UIAppRecommend>()) {
        // Starts as an explicit array so that a page showing no rows gives [] and not null.
        nlohmann::ordered_json shown = nlohmann::ordered_json::array();
        for (const AppRecommendConfig& row : page->Shown()) shown.push_back(row.ProductName);
        state["recommend"] = {{"shown", shown}, {"reported", page->Reported()}, {"maskHeight", page->MaskHeight()}};
    }
    return state.dump();
}

void AddSettingsDriverCommands() { engine::ScriptDriver::AddCommand("settings", SettingsCommand); }

}  // namespace lexora
