/*
 * Lets the automation driver read the state of the endless gift and the offer packs as text.
 * AddOffersDriverCommands registers the "offers" command, whose handler prints what
 * OffersStateText gathers from the gift manager, the open page and the archive. Gathering goes
 * through CurrentInstance and ActivePageOf, each checked for null, so the report can be made while
 * a manager or the page is absent.
 */
#include "meta/offers/OffersDriverCommands.h"

#include <iostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/archive/DataManager.h"
#include "data/archive/UPlayerPrefs.h"
#include "engine/driver/ScriptDriver.h"
#include "meta/offers/EndlessGiftManager.h"
#include "meta/offers/OfferPackManagers.h"
#include "meta/offers/OffersRegistration.h"
#include "meta/offers/UIEndlessGift.h"
#include "ui/framework/pages/OpenPage.h"

namespace lexora {

namespace {

// The report goes to standard output and the returned text stays empty; a non-empty return is the
// usage line, given for anything but the single argument "state".
std::string OffersCommand(const std::vector<std::string>& args) {
    if (args.size() == 1 && args[0] == "state") {
        std::cout << OffersStateText() << std::endl;
        return "";
    }
    return "usage: offers state";
}

}  // namespace

std::string OffersStateText() {
    // The ordered json type keeps keys in the order they are added, so the printed line has a
    // stable layout.
    nlohmann::ordered_json state;
    nlohmann::ordered_json endless;
    // Without a manager these fields are left out rather than set to zero, so a reader must allow
    // for their absence.
    if (EndlessGiftManager* gift = EndlessGiftManager::CurrentInstance()) {
        endless["active"] = gift->EndlessGiftIsActive();
        endless["eventId"] = UPlayerPrefs::GetInt(EndlessGiftManager::kActiveId, 0);
        endless["tag"] = gift->EndlessGiftUserTag();
        endless["current"] = gift->EndlessGiftCurrentRewardId();
        endless["progress"] = gift->EndlessGiftCurrentLevelProgress();
        endless["needed"] = gift->GetCurrentRewardNeedTotalLevelProgress();
        endless["type"] = static_cast<int>(gift->GetCurrentRewardType());
        endless["completed"] = gift->IsCompleted();
        endless["guideDone"] = gift->EndlessGiftGuideDone();
        endless["steps"] = gift->GetCurrentUserTagRewardDatas().size();
    }
    // The page's own fields exist only while "pageOpen" is true.
    if (UIEndlessGift* page = ActivePageOf<UIEndlessGift>()) {
        endless["pageOpen"] = true;
        endless["button"] = page->ShownButton();
        endless["progressText"] = page->ProgressText();
        endless["price"] = page->PriceText();
        endless["freeEnabled"] = page->FreeButtonEnabled();
        endless["purchasing"] = page->IsPurchasing();
    } else {
        endless["pageOpen"] = false;
    }
    state["endless"] = endless;
    DataManager* data = DataManager::CurrentInstance();
    // Without an archive, or without a stored value, the text is empty, so the two cases look the
    // same in the report.
    auto key = [data](const char* name) { return data ? data->GetString(name, "") : std::string(); };
    state["iceBreakShown"] = key(IceBreakManager::kShownKey);
    state["holidayShown"] = key(HolidayPackManager::kShownKey);
    nlohmann::ordered_json loop;
    loop["current"] = key(LoopPackManager::kCurrentKey);
    loop["startTicks"] = key(LoopPackManager::kStartKey);
    loop["lastBought"] = key(LoopPackManager::kLastBuyKey);
    loop["loopNum"] = data ? data->GetInt(LoopPackManager::kLoopNumKey, 0) : 0;
    state["loop"] = loop;
    return state.dump();
}

void AddOffersDriverCommands() { engine::ScriptDriver::AddCommand("offers", OffersCommand); }

}  // namespace lexora
