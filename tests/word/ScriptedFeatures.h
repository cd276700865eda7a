// The features a word level asks, as a test scripts them: each fake answers a question from the
// function the test set and otherwise as the feature would (absent for the features the game does not
// build, the real service for those it does). Scripted<Fake>() installs the fake the first time a test
// asks for it; every test starts with the game's own wiring again.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <vector>

#include "ads/AdvertsService.h"
#include "engine/DateTime.h"
#include "engine/Routine.h"
#include "events/butterfly/ButterflyApi.h"
#include "events/cards/CardCollectionApi.h"
#include "events/festival/FestivalApi.h"
#include "events/portrait/PortraitApi.h"
#include "meta/competition/CompetitionApi.h"
#include "meta/daily/DailyApi.h"
#include "meta/passes/PassesApi.h"
#include "meta/profile/ProfileApi.h"
#include "online/AccountService.h"
#include "word/WordGameService.h"

namespace lexora::testing {

// The fake of that kind installed for this test (installed now when it is not yet).
template <class Fake>
Fake& Scripted() {
    using Api = typename Fake::Api;
    // The cast tells this fake from another implementation: with nothing installed or with the
    // game's own service in place it gives null and a new fake goes in. A second call in the same
    // test finds the first fake, so functions set earlier are kept.
    if (Fake* installed = dynamic_cast<Fake*>(Api::IfInstalled())) return *installed;
    auto fake = std::make_shared<Fake>();
    // The local share ends when this function returns, so the reference handed out is good only
    // while the Api holds the fake. Take it again after Unscript instead of keeping it.
    Api::Install(fake);
    return *fake;
}

namespace scripted {

// Calling an empty std::function throws, so a question the test left unset has to be caught here
// and answered with the default.
inline bool Ask(const std::function<bool()>& f, bool otherwise = false) { return f ? f() : otherwise; }

// Questions without an override here keep the answers of the Absent base.
struct Butterfly : ButterflyApi::Absent {
    using Api = ButterflyApi;
    // Collecting() sets three of these from one lambda, but each holds its own copy, so a test can
    // call it and then change one, such as running, without touching the other two.
    std::function<bool()> available, running, collectable, showsCocoons, rewardAnimFinished, takeClearRequest, gotCocoon,
        cocoonFlightDone;
    // Is handed the number of answers the caller passes in, so a script can scale with the level;
    // unset, the count is 0.
    std::function<int(int answers)> cocoonCount;
    std::function<void()> firstCocoonsLaid;
    // Available, running and collecting.
    void Collecting() { available = running = collectable = [] { return true; }; }

    bool IsSystemAvailibleAndUnlock() override { return Ask(available); }
    bool IsRunning() override { return Ask(running); }
    bool IsCollectable() override { return Ask(collectable); }
    bool ShowsCocoons() override { return Ask(showsCocoons); }
    int CocoonCount(int answers) override { return cocoonCount ? cocoonCount(answers) : 0; }
    void FirstCocoonsLaid() override {
        if (firstCocoonsLaid) firstCocoonsLaid();
    }
    // Defaults to true, unlike the yes/no questions above: a caller that waits for the animation
    // would otherwise never get past it in a test that does not script it.
    bool RewardAnimFinished() override { return Ask(rewardAnimFinished, true); }
    bool TakeClearRequest() override { return Ask(takeClearRequest); }
    bool LevelGotCocoon() override { return Ask(gotCocoon); }
    // True by default for the same reason; a test that wants the flight still under way returns
    // false until it is ready.
    bool CocoonFlightDone() override { return Ask(cocoonFlightDone, true); }
};

// The flags are independent and nothing is derived from them: scripting collecting alone leaves
// open and unlocked false, so a test sets each one its path asks about.
struct Portrait : PortraitApi::Absent {
    using Api = PortraitApi;
    std::function<bool()> open, unlocked, shownInPlay, outputOpen, collecting, needPopups, flyCollectItems, collectFinishGuideDue;
    std::function<int()> activityId;
    std::function<int(int levelId, int answers)> outputCount;
    std::function<void()> clearPopups;
    std::function<void(engine::GameObject* entry, bool immediately)> refreshEntry;

    bool IsOpen() override { return Ask(open); }
    bool IsUnLock() override { return Ask(unlocked); }
    bool ShownInPlay() override { return Ask(shownInPlay); }
    bool OutputIsOpened() override { return Ask(outputOpen); }
    bool Collecting() override { return Ask(collecting); }
    int ActivityId() override { return activityId ? activityId() : 0; }
    // Both arguments reach the script, which can therefore give different counts for different
    // levels.
    int OutputCount(int levelId, int answers) override { return outputCount ? outputCount(levelId, answers) : 0; }
    bool NeedPopups() override { return Ask(needPopups); }
    void ClearPopups() override {
        if (clearPopups) clearPopups();
    }
    bool FlyCollectItems() override { return Ask(flyCollectItems); }
    bool CollectFinishGuideDue() override { return Ask(collectFinishGuideDue); }
    // Unset, the refresh does nothing and the entry stays as it was; a script sees which entry was
    // passed and whether the change was to be immediate.
    void RefreshSucceedEntry(engine::GameObject* entry, bool immediately) override {
        if (refreshEntry) refreshEntry(entry, immediately);
    }
};

// The mini battle pass.
struct Passes : PassesApi::Absent {
    using Api = PassesApi;
    // As with the portrait, no flag implies another: a pass that is collecting still reports
    // itself as not opening and not paid until those are set too.
    std::function<bool()> collecting, opening, paid, flyCollectItems, uncollectedRewards;
    std::function<int()> activityId;
    std::function<int(int levelId, int answers)> outputCount;
    std::function<void(engine::GameObject* entry, bool immediately, bool showOldData)> refreshEntry;

    bool MiniPassCollecting() override { return Ask(collecting); }
    bool MiniPassIsOpening() override { return Ask(opening); }
    bool MiniPassPaid() override { return Ask(paid); }
    bool MiniPassFlyCollectItems() override { return Ask(flyCollectItems); }
    bool MiniPassUncollectedRewards() override { return Ask(uncollectedRewards); }
    int MiniPassActivityID() override { return activityId ? activityId() : 0; }
    int MiniPassOutputCount(int levelId, int answers) override { return outputCount ? outputCount(levelId, answers) : 0; }
    // showOldData is passed on untouched, so a test can record whether the old or the new state
    // was asked for.
    void RefreshMiniPassEntrance(engine::GameObject* entry, bool immediately, bool showOldData) override {
        if (refreshEntry) refreshEntry(entry, immediately, showOldData);
    }
};

// The championship, its prop task and its exchange gift.
struct Competition : CompetitionApi::Absent {
    using Api = CompetitionApi;
    // Running() sets only the first two of these; shown, joined and unclaimedReward remain false
    // until scripted.
    std::function<bool()> systemOpened, onProgressing, shown, joined, unclaimedReward;
    std::function<int(int levelId)> localScore;
    // Resetting does not change what localScore returns. A test that expects the score to drop to
    // 0 must let both functions share one variable.
    std::function<void()> resetCurrentLevelScore;
    std::function<bool()> propTaskComplete, propTaskButtonShown, propTaskReceivingAward;
    // The setter and propTaskReceivingAward are not linked: a value set through the one is read
    // back through the other only if the test's two functions use the same variable.
    std::function<void(bool)> setPropTaskReceivingAward;
    std::function<std::optional<int>()> propTaskProp;
    std::function<bool()> exchangeOpen;
    std::function<int()> exchangeLeftSeconds;
    // A tournament running: the system opened and in progress.
    void Running() { systemOpened = onProgressing = [] { return true; }; }

    bool IsSystemOpened() override { return Ask(systemOpened); }
    bool IsOnProgressing() override { return Ask(onProgressing); }
    bool IsShowChampion() override { return Ask(shown); }
    bool IsJoined() override { return Ask(joined); }
    bool HaveUnClaimedReward() override { return Ask(unclaimedReward); }
    int LocalScore(int level) override { return localScore ? localScore(level) : 0; }
    void ResetCurrentLevelScore() override {
        if (resetCurrentLevelScore) resetCurrentLevelScore();
    }
    bool PropTaskComplete() override { return Ask(propTaskComplete); }
    bool IsViewPropTaskBtn() override { return Ask(propTaskButtonShown); }
    bool PropTaskReceivingAward() override { return Ask(propTaskReceivingAward); }
    void SetPropTaskReceivingAward(bool receiving) override {
        if (setPropTaskReceivingAward) setPropTaskReceivingAward(receiving);
    }
    // An unset function and a script returning nullopt look alike to the caller: no prop.
    std::optional<int> PropTaskProp() override { return propTaskProp ? propTaskProp() : std::nullopt; }
    bool ExchangeOpen() override { return Ask(exchangeOpen); }
    int ExchangeLeftSeconds() override { return exchangeLeftSeconds ? exchangeLeftSeconds() : 0; }
};

struct Daily : DailyApi::Absent {
    using Api = DailyApi;
    // With no script there is no play date, so the caller gets nullopt instead of some default
    // day.
    std::function<std::optional<engine::DateTime>()> playDate;
    std::optional<engine::DateTime> PlayDate() override { return playDate ? playDate() : std::nullopt; }
};

struct Festival : FestivalApi::Absent {
    using Api = FestivalApi;
    std::function<bool()> canJoin;
    bool CanJoin() override { return Ask(canJoin); }
};

struct Cards : CardCollectionApi::Absent {
    using Api = CardCollectionApi;
    std::function<bool()> opening;
    // A script takes over done along with the call. If it does not run done, now or later,
    // whatever the caller put in it never happens.
    std::function<void(const std::vector<engine::GameObject*>& packViews, int gainId, std::function<void()> done)> drawCards;
    bool IsOpening() override { return Ask(opening); }
    void DrawCards(const std::vector<engine::GameObject*>& packViews, int gainId, std::function<void()> done) override {
        if (drawCards) {
            drawCards(packViews, gainId, std::move(done));
        } else {
            // Doing nothing here would drop done, so an unscripted call passes it on to the Absent
            // base.
            CardCollectionApi::Absent::DrawCards(packViews, gainId, std::move(done));
        }
    }
};

// The head icons' and head frames' chips.
struct Profile : ProfileApi::Absent {
    using Api = ProfileApi;
    // The id reaches the script, so one function can give progress for some ids and nullopt for
    // the rest.
    std::function<std::optional<ChipProgress>(int id)> headIconChips, frameChips;
    std::optional<ChipProgress> HeadIconChips(int id) override { return headIconChips ? headIconChips(id) : std::nullopt; }
    std::optional<ChipProgress> FrameChips(int id) override { return frameChips ? frameChips(id) : std::nullopt; }
};

// The game's adverts, with the answers a test sets in their place.
struct Adverts : AdvertsService {
    using Api = AdvertsApi;
    // This fake derives from the real service, so unset functions fall through to the game's own
    // behaviour, not to a fixed false or 0.
    std::function<bool()> rewardedVideoReady, canShowBanner;
    // A script replaces the real call completely: nothing the service would do for the placement
    // runs unless the script does it.
    std::function<void(AdAddress placement)> showRewardVideo, adClicked;
    std::function<bool(int propId)> canShowFreePropPanel;
    std::function<bool(int trigger)> tryShowInterstitial;

    // The qualified name calls the service's version directly. A plain CanShowBanner() would be
    // dispatched back to this override and recurse without end.
    bool CanShowBanner() override { return canShowBanner ? canShowBanner() : AdvertsService::CanShowBanner(); }
    bool IsRewardedVideoReady() override { return rewardedVideoReady ? rewardedVideoReady() : AdvertsService::IsRewardedVideoReady(); }
    void ShowRewardVideo(AdAddress placement) override {
        if (showRewardVideo) {
            showRewardVideo(placement);
        } else {
            AdvertsService::ShowRewardVideo(placement);
        }
    }
    void AdClicked(AdAddress placement) override {
        if (adClicked) {
            adClicked(placement);
        } else {
            AdvertsService::AdClicked(placement);
        }
    }
    bool CanShowFreePropPanel(int propId) override {
        return canShowFreePropPanel ? canShowFreePropPanel(propId) : AdvertsService::CanShowFreePropPanel(propId);
    }
    bool TryShowInterstitial(int trigger) override {
        return tryShowInterstitial ? tryShowInterstitial(trigger) : AdvertsService::TryShowInterstitial(trigger);
    }
};

struct Account : AccountService {
    using Api = AccountApi;
    // Runs once for each call and has to build a new routine every time.
    std::function<engine::Routine()> checkAuthOnFinishLevel;
    engine::Routine CheckAuthOnFinishLevel() override {
        return checkAuthOnFinishLevel ? checkAuthOnFinishLevel() : AccountService::CheckAuthOnFinishLevel();
    }
};

struct WordGame : WordGameService {
    using Api = WordGameApi;
    // Unset and empty differ here: with no function the real service works out the output, while a
    // function returning nullopt scripts a level with no output.
    std::function<std::optional<CollectOutput>()> levelOutput;
    std::optional<CollectOutput> LevelCollectOutput() override {
        return levelOutput ? levelOutput() : WordGameService::LevelCollectOutput();
    }
};

// Puts back what the game wires in place of every scripted fake still installed (absent for the features
// it does not build, the real services for those it does), as a test's next case starts.
inline void Unscript() {
    // The argument is a null pointer that carries only the fake's type; it is never dereferenced.
    auto absent = [](auto* fake) {
        using Fake = std::remove_pointer_t<decltype(fake)>;
        // Install runs only if the fake is in place, so an implementation installed by other means
        // is left alone.
        if (dynamic_cast<Fake*>(Fake::Api::IfInstalled())) Fake::Api::Install(nullptr);
    };
    // Every fake needs a line here or among the real ones below. One left out would stay installed
    // for the next test, with functions that may refer to locals of a test already over.
    absent(static_cast<Butterfly*>(nullptr));
    absent(static_cast<Portrait*>(nullptr));
    absent(static_cast<Passes*>(nullptr));
    absent(static_cast<Competition*>(nullptr));
    absent(static_cast<Daily*>(nullptr));
    absent(static_cast<Festival*>(nullptr));
    absent(static_cast<Cards*>(nullptr));
    absent(static_cast<Profile*>(nullptr));
    // The second argument, also null, names the service to build. The cast has to be to the fake,
    // since the fake is itself a kind of that service and a cast to the service would match both.
    auto real = [](auto* fake, auto* service) {
        using Fake = std::remove_pointer_t<decltype(fake)>;
        using Service = std::remove_pointer_t<decltype(service)>;
        // Installs a newly built service, so nothing the fake gathered in its inherited state
        // passes to the next test.
        if (dynamic_cast<Fake*>(Fake::Api::IfInstalled())) Fake::Api::Install(std::make_shared<Service>());
    };
    real(static_cast<Adverts*>(nullptr), static_cast<AdvertsService*>(nullptr));
    real(static_cast<Account*>(nullptr), static_cast<AccountService*>(nullptr));
    real(static_cast<WordGame*>(nullptr), static_cast<WordGameService*>(nullptr));
}

}  // namespace scripted
}  // namespace lexora::testing
