// What the play page asks of the features that ride on a word level: the championship's stars, the
// collectibles an event lays on the answers (portrait event, mini pass), the butterfly views, the
// endless gift's entrance, the daily calendar, the adverts, and what the props ask of the shop, the
// prop-consume task, the tutorials and the coin exchange. Each feature fills its slots from its
// Register function; an empty slot is a feature that is not part of the game, and the page then shows
// nothing of it.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/DateTime.h"

namespace engine {
class GameObject;
}

namespace lexora {

// The collectibles of the level in play: their kind (the board's collect type), how many were
// collected and how many the level carries.
struct PlayPageCollectOutput {
    int collectType = 0;
    int collected = 0;
    int total = 0;
};

// The endless gift's entrance on the prop bar: whether its current reward is paid, the progress towards
// it and the progress it needs, and when the gift chain ends (server time).
struct PlayPageEndlessGift {
    bool paid = false;
    int progress = 0;
    int needed = 0;
    engine::DateTime endTime;
};

struct PlayPageHooks {
    // --- Championship ---
    // A championship is in progress and its system is open.
    std::function<bool()> championshipRunning;
    // The championship is to be shown.
    std::function<bool()> championshipShown;
    // The score recorded for that level in the active championship.
    std::function<int(int levelId)> championshipLocalScore;

    // --- Collect counter ---
    // The collectibles of the level in play, none when the level carries none.
    std::function<std::optional<PlayPageCollectOutput>()> levelOutput;
    // The portrait event shows in play; its collect output is open; it is open at all.
    std::function<bool()> portraitShownInPlay;
    std::function<bool()> portraitOutputOpen;
    std::function<bool()> portraitOpen;
    // Opens the portrait event's page from the collect counter.
    std::function<void()> openPortraitPage;
    // The mini pass is collecting; it is open with its paid track bought (the double mark).
    std::function<bool()> miniPassCollecting;
    std::function<bool()> miniPassDoubled;
    // Shows the collect kind on a collect icon (the counter's icon and the flying items).
    std::function<void(engine::GameObject* icon, int collectType)> showCollectItem;

    // --- Butterfly collection ---
    // Available, unlocked, running and collectable.
    std::function<bool()> butterflyCollectable;
    // The level start is over: the butterfly entry takes its counts and resets its guide flags.
    std::function<void()> butterflyLevelStarted;

    // --- Endless gift ---
    // When the gift chain ends (server time); none while no gift is offered.
    std::function<std::optional<engine::DateTime>()> endlessGiftEndTime;
    // The guide that shows where the gift lives is due (not done, unlocked, active); marks it done.
    std::function<bool()> endlessGiftGuideDue;
    std::function<void()> endlessGiftGuideDone;

    // --- Daily levels ---
    // The day of the daily level being played.
    std::function<std::optional<engine::DateTime>()> dailyPlayDate;
    // Fills a calendar-day view with the day played and today.
    std::function<void(engine::GameObject* dayView)> showDailyDay;

    // --- Adverts ---
    // Shows or hides the banner (the note names the caller).
    std::function<void(bool active, const std::string& note)> setBanner;
    // The player entered play; the player's bee count for the advert rules.
    std::function<void()> enteredPlay;
    std::function<void(int bees)> beeCount;

    // --- Props ---
    // The shop's reason for the next visit (buy address: 1 hint, 2 board hint, 3 shuffle) and the
    // purchase origin (1: the play page).
    std::function<void(int buyAddress, int buyFrom)> setShopSource;
    // The free-prop advert may be offered for the prop now.
    std::function<bool(int propId)> canShowFreePropPanel;
    // The name of the player's segment ("userType" of reports).
    std::function<std::string()> playerTagName;
    // The prop the prop-consume task asks for while the task's button shows; none otherwise.
    std::function<std::optional<int>()> propTaskProp;
    // The tutorial levels end for good once the current level is past the tutorial (the key
    // "GuideLevelsActive" is cleared).
    std::function<void()> checkLevelGuideActive;
    // Opens the bee tutorial when it is still to show and the player owns a bee; true when it takes over.
    std::function<bool()> tryShowBeeGuide;
    // The coin exchange offer: open now; whole seconds left; a prop use has just opened it (the flag and
    // its clearing after the entrance).
    std::function<bool()> exchangeOpen;
    std::function<int()> exchangeLeftSeconds;
    std::function<bool()> exchangeJustOpened;
    std::function<void()> clearExchangeJustOpened;
    // The endless gift's entrance; none while it is hidden (not active, its guide not done, or completed).
    std::function<std::optional<PlayPageEndlessGift>()> endlessGiftEntrance;

    static PlayPageHooks& Current();
};

}  // namespace lexora
