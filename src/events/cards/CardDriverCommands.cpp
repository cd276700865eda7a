/*
 * Lets an automation script read and drive the card event through one command word. CardsCommand
 * picks a branch by its first argument and calls the same managers and page functions the game
 * uses; CardsStateText gathers their state into one JSON line. Both find the pack-opening panel
 * with OpenPanel. A branch that succeeds returns an empty text and prints its result, if it has
 * one, to standard output; a failure comes back as the returned message.
 */
#include "events/cards/CardDriverCommands.h"

#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/helpers/CommonMethod.h"
#include "engine/driver/ScriptDriver.h"
#include "engine/ui/Selectable.h"
#include "events/cards/CardCollectionManager.h"
#include "events/cards/CardRegistration.h"
#include "events/cards/CollectionEventManager.h"
#include "events/cards/DrawCardPanel.h"
#include "events/cards/UICollectionEventExchange.h"
#include "events/cards/UICollectionEventMain.h"
#include "ui/framework/pages/InputLockManager.h"
#include "ui/framework/pages/PageManager.h"
#include "ui/framework/widgets/GameRewardParam.h"

namespace lexora {

namespace {

// Walks the node tree below each active page with its own stack and returns the first
// DrawCardPanel whose node is active in the hierarchy. A hidden panel is passed over, and its
// children are still searched. Null means there is no page manager or no visible panel, so callers
// test the result.
DrawCardPanel* OpenPanel() {
    PageManager* pages = PageManager::CurrentInstance();
    if (!pages) return nullptr;
    for (const auto& page : pages->ActivePages()) {
        if (!page) continue;
        std::vector<engine::GameObject*> stack{page->gameObject()};
        while (!stack.empty()) {
            engine::GameObject* go = stack.back();
            stack.pop_back();
            if (auto* panel = go->GetComponent<DrawCardPanel>(); panel && go->ActiveInHierarchy()) return panel;
            for (engine::GameObject* child : go->Children()) stack.push_back(child);
        }
    }
    return nullptr;
}

// The automation driver's "cards": "state" prints the event and the card state as JSON; "grant ITEM
// [COUNT]" grants card packs under a new gain id (as a reward source does) and opens "GameReward" with
// them; "claim" presses the open pack-opening panel's claim button; "exchange LEVEL" spends stars on an
// exchange level as its page does (without the reward page) and prints the outcome; "theme ID" claims a
// complete theme's reward as a tap on its tile does.
std::string CardsCommand(const std::vector<std::string>& args) {
    const std::string usage = "usage: cards state | cards grant ITEM [COUNT] [show] | cards claim | cards exchange LEVEL | cards theme ID";
    if (args.empty()) return usage;
    if (args[0] == "state") {
        std::cout << CardsStateText() << std::endl;
        return "";
    }
    if (args[0] == "grant" && args.size() >= 2) {
        const int id = CommonMethod::TryParseInt(args[1]);
        const int count = args.size() >= 3 ? CommonMethod::TryParseInt(args[2]) : 1;
        // The id is taken before the grant because the packs are filed under it, and it is printed
        // at the end so that a script can find them again under "settle" or "packs". 0 stands for
        // a refusal, and nothing is granted then.
        const int gainId = CardCollectionManager::Instance()->GenerateGainId(false);
        if (gainId == 0) return "cards grant: the event does not hand out packs now";
        try {
            CommonMethod::AddItem({.id = id, .count = count, .from = PropFrom::CollectionEvent, .gainId = gainId});
        } catch (const std::exception& e) {
            return std::string("cards grant: ") + e.what();
        }
        // The page opens on the fourth word, so the count has to be written out: "cards grant
        // 19032 2 show". AddItem has already handed the items over by now, which is why
        // needAddProp is turned off for the page.
        if (args.size() >= 4 && args[3] == "show") {
            GameRewardParam param(id, count, PropFrom::CollectionEvent, gainId);
            param.needAddProp = false;
            PageManager::Instance()->OpenUI("GameReward", param);
        }
        std::cout << gainId << std::endl;
        return "";
    }
    if (args[0] == "exchange" && args.size() >= 2) {
        try {
            const StarExchangeResult result = ExchangeStars(CommonMethod::TryParseInt(args[1]));
            // The outcome's integer value indexes this array, so its texts have to keep the order
            // of the enum, with one text for each value.
            static const char* const kOutcomes[] = {"refused", "no level", "granted"};
            std::cout << kOutcomes[static_cast<int>(result.outcome)] << " " << result.gainId << std::endl;
        } catch (const std::exception& e) {
            return std::string("cards exchange: ") + e.what();
        }
        return "";
    }
    if (args[0] == "theme" && args.size() >= 2) {
        return UICollectionEventMain::ClaimTheme(CommonMethod::TryParseInt(args[1])) ? "" : "cards theme: not complete, or claimed";
    }
    if (args[0] == "claim") {
        DrawCardPanel* panel = OpenPanel();
        // The button is pressed only while the panel accepts a claim; pressing it, rather than
        // calling the claim directly, runs what is attached to the button.
        if (!panel || !panel->ClaimEnabled() || !panel->claimButton) return "cards claim: no pack waits for its claim";
        panel->claimButton->Press();
        return "";
    }
    // An unknown word ends here, and so does a known one with too few arguments, such as "grant"
    // without an item.
    return usage;
}

}  // namespace

std::string CardsStateText() {
    CollectionEventManager& event = *CollectionEventManager::Instance();
    CardCollectionManager& cards = *CardCollectionManager::Instance();
    nlohmann::ordered_json state;
    state["activityId"] = event.ActivityID();
    state["opening"] = event.IsOpening();
    state["collecting"] = event.IsInCollecting();
    // Without an activity the id is 0, and GetCurRewardIndex stores a stage for an id it has not
    // seen; the check keeps a mere state print from writing an entry "0" into the archive. A stage
    // of -1 means the last stage is finished.
    state["stage"] = event.Activity() ? event.GetCurRewardIndex() : 0;
    state["stars"] = event.Activity() ? event.StarCount() : 0;
    state["held"] = cards.HoldCardIds();
    state["themes"] = cards.GetActiveCardCollectionIds();
    int claimedThemes = 0;
    for (int32_t id : cards.GetActiveCardCollectionIds()) claimedThemes += cards.CheckCollectionIsClaimed(id) ? 1 : 0;
    state["claimedThemes"] = claimedThemes;
    nlohmann::ordered_json packs = nlohmann::ordered_json::array();
    for (const CardPack& p : cards.CardPacks()) packs.push_back(p.ToJson());
    state["packs"] = packs;
    nlohmann::ordered_json settle = nlohmann::ordered_json::object();
    // JSON object keys are text, so the gain id is written as a string.
    for (const auto& [gain, ids] : cards.SettleMap()) settle[std::to_string(gain)] = ids;
    state["settle"] = settle;
    state["guarantee"] = cards.GuaranteedCount();
    state["inputLocks"] = InputLockManager::CurrentInstance() ? InputLockManager::CurrentInstance()->LockTimes() : 0;
    // The "panel" key is present only while a panel is visible, so a script can wait for it to
    // appear. Card handles that no longer point to an item are left out of its list.
    if (DrawCardPanel* panel = OpenPanel()) {
        nlohmann::ordered_json p;
        p["entriesShown"] = panel->EntriesShown();
        p["claimEnabled"] = panel->ClaimEnabled();
        p["stars"] = panel->CurShowStarCount();
        p["startStars"] = panel->StartStarCount();
        nlohmann::ordered_json cardsShown = nlohmann::ordered_json::array();
        for (const auto& c : panel->CardItems()) {
            if (CardItem* item = c.Get()) cardsShown.push_back({{"id", item->CardId()}, {"state", item->StateName()}});
        }
        p["cards"] = cardsShown;
        state["panel"] = p;
    }
    return state.dump();
}

void AddCardDriverCommands() { engine::ScriptDriver::AddCommand("cards", CardsCommand); }

}  // namespace lexora
