/*
 * Gives the script driver a "gifts" command whose single form, "gifts state", prints the state of
 * the home gifts as one JSON line. The text is gathered from the preferences, the archive, the
 * managers that exist and the pages that are open. It is put together by reading alone, so a
 * script can ask for it repeatedly between its steps.
 */
#include "meta/gifts/GiftsDriverCommands.h"

#include <iostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/archive/DataManager.h"
#include "data/archive/UPlayerPrefs.h"
#include "engine/driver/ScriptDriver.h"
#include "meta/gifts/CompensateManager.h"
#include "meta/gifts/GiftsRegistration.h"
#include "meta/gifts/ReturnRewardManager.h"
#include "meta/gifts/SignInGift.h"
#include "meta/gifts/UICompensateGift.h"
#include "meta/gifts/UIDailyReward.h"
#include "meta/gifts/UIWelcomeGift.h"
#include "platform/LocalNotifications.h"
#include "ui/framework/pages/OpenPage.h"

namespace lexora {

namespace {

std::string GiftsCommand(const std::vector<std::string>& args) {
    // The line goes to standard output and the returned text is empty; any other arguments return
    // the usage text instead.
    if (args.size() == 1 && args[0] == "state") {
        std::cout << GiftsStateText() << std::endl;
        return "";
    }
    return "usage: gifts state";
}

}  // namespace

std::string GiftsStateText() {
    // The ordered form keeps the keys in the order they are set here, where plain nlohmann::json
    // would sort them by name.
    nlohmann::ordered_json state;
    nlohmann::ordered_json sign;
    sign["totalRegister"] = UPlayerPrefs::GetInt(SignInGift::kTotalRegister, 1);
    sign["giftIsGet"] = UPlayerPrefs::GetInt(SignInGift::kGiftIsGet, 0);
    sign["lastSignTime"] = UPlayerPrefs::GetString(SignInGift::kLastSignTime, "");
    sign["pending"] = UPlayerPrefs::HasKey(SignInGift::kPendingGrant);
    // The page's own values exist only while it is the active page, so a reader should look at
    // "pageOpen" before the others.
    if (UIDailyReward* page = ActivePageOf<UIDailyReward>()) {
        sign["pageOpen"] = true;
        sign["slider"] = page->SliderText();
        sign["refreshing"] = page->IsRefreshing();
        sign["medalFlying"] = page->IsFlying();
        // Two plain numbers in braces become a JSON array, the prop first and its number second.
        if (page->LastClaim()) sign["claimed"] = {page->LastClaim()->prop, page->LastClaim()->number};
    } else {
        sign["pageOpen"] = false;
    }
    state["signIn"] = sign;
    DataManager* data = DataManager::CurrentInstance();
    state["welcomeGiftClaimed"] = data ? data->GetBool(UIWelcomeGift::kClaimedKey, false) : false;
    state["welcomeOpen"] = ActivePageOf<UIWelcomeGift>() != nullptr;
    nlohmann::ordered_json back;
    if (ReturnRewardManager* manager = ReturnRewardManager::CurrentInstance()) {
        // The stored seconds are read instead of calling GetCanReceiveConfig, which restarts the
        // absence when no row is due and would change what is being observed.
        back["leaveSeconds"] = manager->PlayerLeaveSeconds();
        back["received"] = manager->ReceivedRewardIDs();
        back["least"] = manager->GetLeastReceiveTime();
    }
    back["leaveTimestamp"] = data ? data->GetString(ReturnRewardManager::kLeaveTimestamp, "") : "";
    // Starting from an explicit array makes an empty list print as [] rather than null.
    nlohmann::ordered_json notes = nlohmann::ordered_json::array();
    for (const auto& n : platform::LocalNotifications::Pending()) {
        notes.push_back({{"id", n.id}, {"delay", n.delaySeconds}, {"text", n.text}, {"kind", static_cast<int>(n.kind)}});
    }
    back["notifications"] = notes;
    state["returnReward"] = back;
    nlohmann::ordered_json comp;
    if (CompensateManager* manager = CompensateManager::CurrentInstance()) {
        comp["needGive"] = manager->IsNeedGive();
        // The cache's converter is written for the plain json type, so it is converted through
        // that first.
        if (manager->HeldCache()) comp["held"] = nlohmann::json(*manager->HeldCache());
    }
    comp["pageOpen"] = ActivePageOf<UICompensateGift>() != nullptr;
    state["compensation"] = comp;
    return state.dump();
}

void AddGiftsDriverCommands() { engine::ScriptDriver::AddCommand("gifts", GiftsCommand); }

}  // namespace lexora
