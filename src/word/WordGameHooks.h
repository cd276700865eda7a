// What the word game asks of the features around it that need not be part of the game: the butterfly
// cocoons, the collectibles the portrait event and the mini pass lay on answer letters, the date of the
// daily level in play, the adverts, the shop's scene and the level offers. A feature fills its slots from
// the composition root; an empty slot is a feature that is absent, and the word game goes on without it
// (the answers below say what absence means).
#pragma once

#include <functional>
#include <optional>

#include "engine/DateTime.h"

namespace lexora {

struct WordGameHooks {
    struct Butterfly {
        // Available to the player and unlocked (absent: no).
        std::function<bool()> available;
        // A butterfly scene is active.
        std::function<bool()> running;
        // A scene is active and its first cocoons have been laid.
        std::function<bool()> collectable;
        // An activity that shows cocoons on the board's cells is open.
        std::function<bool()> showsCocoons;
        // Cocoons for a level with this many answers.
        std::function<int(int answers)> cocoonCount;
        // The first cocoons of a level were laid.
        std::function<void()> firstCocoonsLaid;
        // False while the cocoon rewards of a found word or combo are flying (absent: nothing flies).
        std::function<bool()> rewardAnimFinished;
        // The request to clear the cocoons of the level in play: whether there is one; asking takes it.
        std::function<bool()> takeClearRequest;
        // Whether the level in play earned cocoons (cleared at every board set-up).
        std::function<void(bool)> setLevelGotCocoon;
    };

    // An event that lays collectibles on the answer letters of new main and endless levels.
    struct Collectibles {
        // Collecting now (absent: no).
        std::function<bool()> collecting;
        // The running activity's id.
        std::function<int()> activityId;
        // How many to lay in a level with this many answers.
        std::function<int(int levelId, int answers)> outputCount;
    };

    Butterfly butterfly;
    // Portrait acorns: collecting while the portrait event lays acorns on the board.
    Collectibles acorns;
    // The portrait event shows in play (it restores a level's saved acorns).
    std::function<bool()> portraitShownInPlay;
    // Mini-pass shells: collecting while the mini pass still collects.
    Collectibles shells;

    // The day of the daily level in play (absent: today on the server clock).
    std::function<engine::DateTime()> dailyPlayDate;

    // Adverts: shows an interstitial for the trigger and answers whether one started (absent: none);
    // whether the new interstitial rules are in use; one level entry counted for the advert rules.
    std::function<bool(int trigger)> tryShowInterstitial;
    std::function<bool()> useNewInterConfig;
    std::function<void()> levelEntered;

    // The shop's scene kind: 1 main level, 2 daily level, 3 endless level.
    std::function<void(int scene)> setShopScene;

    // Offers of the level's shown number: the ice-break bundle (timing 0 at the start, 1 after the win)
    // and the holiday and loop packs at the start.
    std::function<void(int levelNumber, int timing)> iceBreakOffer;
    std::function<void(int levelNumber)> levelStartOffers;

    static WordGameHooks& Current();

    // The answers with absence filled in.
    static bool Ask(const std::function<bool()>& slot) { return slot && slot(); }
    static bool ButterflyRunning() { return Ask(Current().butterfly.available) && Ask(Current().butterfly.running); }
    static bool ButterflyCollectable() { return ButterflyRunning() && Ask(Current().butterfly.collectable); }
    static engine::DateTime DailyPlayDate();
};

}  // namespace lexora
