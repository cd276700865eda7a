// The 22 trigger kinds and their factory. Each kind listens to one bus event while it has listeners,
// fires (calls its listeners) when the event meets its condition, and some then announce the firing
// with E_AfterTaskTrigger and their condition config id. Kinds that fire several times for one event
// (coins, stars, cocoons, the answers of a won level) hand their listeners the count in one call.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/core/AdAddress.h"
#include "app/core/EventDispatcher.h"
#include "framework/tasks/EventTriggerBase.h"
#include "app/core/FindWordParam.h"
#include "app/core/FinishLevelParam.h"

namespace lexora {

// A kind bound to its bus event: subscribed while started.
class BusEventTrigger : public EventTriggerBase {
public:
    using EventTriggerBase::EventTriggerBase;
    void OnStart() override { subscribe_(); }
    void OnStop() override { unsubscribe_(); }

protected:
    template <class T, class... P>
    void ListenTo(EventKey key, void (T::*handler)(P...)) {
        T* self = static_cast<T*>(this);
        subscribe_ = [key, self, handler] { EventDispatcher::AddEventListener(key, self, handler); };
        unsubscribe_ = [key, self, handler] { EventDispatcher::RemoveEventListener(key, self, handler); };
    }
    // Fires the count of times: one call of each listener with the count.
    void TriggerTimes(int32_t count);

private:
    std::function<void()> subscribe_ = [] {};
    std::function<void()> unsubscribe_ = [] {};
};

// Fires, without announcing, when the endless levels unlock.
class EventTrigger_MasterTimes : public BusEventTrigger {
public:
    explicit EventTrigger_MasterTimes(std::shared_ptr<const EventParams> params);
    void OnUnlockEndlessLevel() { Trigger(); }
};

// A won level of a counted level mode.
class EventTrigger_PassLevel : public BusEventTrigger {
public:
    explicit EventTrigger_PassLevel(std::shared_ptr<const EventParams> params);
    virtual bool CanTrigger(const FinishLevelParam& param) { return IsLevelModeValid(); }
    void OnFinishLevel(const FinishLevelParam& param);
};

// ... with at least the given number of bonus words.
class EventTrigger_PassLevelWithBonus : public EventTrigger_PassLevel {
public:
    explicit EventTrigger_PassLevelWithBonus(std::shared_ptr<const EventParams> params);
    bool CanTrigger(const FinishLevelParam& param) override;

private:
    int32_t bonusCount_ = 0;
};

// ... without a wrong swipe.
class EventTrigger_PassLevelZeroFault : public EventTrigger_PassLevel {
public:
    explicit EventTrigger_PassLevelZeroFault(std::shared_ptr<const EventParams> params);
    bool CanTrigger(const FinishLevelParam& param) override;
};

// A found word of a counted level mode and word type.
class EventTrigger_FindWord : public BusEventTrigger {
public:
    explicit EventTrigger_FindWord(std::shared_ptr<const EventParams> params);
    virtual bool CanTrigger(const FindWordParam& param);
    void OnFindWord(const FindWordParam& param);
};

class EventTrigger_FindHorizonWord : public EventTrigger_FindWord {
public:
    using EventTrigger_FindWord::EventTrigger_FindWord;
    bool CanTrigger(const FindWordParam& param) override;
};

class EventTrigger_FindReverseWord : public EventTrigger_FindWord {
public:
    using EventTrigger_FindWord::EventTrigger_FindWord;
    bool CanTrigger(const FindWordParam& param) override;
};

// ... containing one of the letter items (ordinal, case-sensitive; an item may be longer than one letter).
class EventTrigger_FindWordWithLetter : public EventTrigger_FindWord {
public:
    explicit EventTrigger_FindWordWithLetter(std::shared_ptr<const EventParams> params);
    bool CanTrigger(const FindWordParam& param) override;

protected:
    std::vector<std::string> letters_;
};

class EventTrigger_FindWordStartWith : public EventTrigger_FindWordWithLetter {
public:
    using EventTrigger_FindWordWithLetter::EventTrigger_FindWordWithLetter;
    bool CanTrigger(const FindWordParam& param) override;
};

class EventTrigger_FindWordEndWith : public EventTrigger_FindWordWithLetter {
public:
    using EventTrigger_FindWordWithLetter::EventTrigger_FindWordWithLetter;
    bool CanTrigger(const FindWordParam& param) override;
};

// ... of the given length in characters.
class EventTrigger_FindWordWithLength : public EventTrigger_FindWord {
public:
    explicit EventTrigger_FindWordWithLength(std::shared_ptr<const EventParams> params);
    bool CanTrigger(const FindWordParam& param) override;

private:
    int32_t length_ = 0;
};

// A use of one of the listed props in a counted level mode; described by the props' names.
class EventTrigger_UseProp : public BusEventTrigger {
public:
    explicit EventTrigger_UseProp(std::shared_ptr<const EventParams> params);
    std::string GetSpecificParamsDescription() override;
    void OnUseProp(int32_t propId, int32_t coins);

private:
    std::vector<int32_t> props_;
};

// Today's daily level finished.
class EventTrigger_FinishDaily : public BusEventTrigger {
public:
    explicit EventTrigger_FinishDaily(std::shared_ptr<const EventParams> params);
    void OnFinishDailyLevel(const std::string& playedDate);
};

// Events without an argument that fire once and announce: a butterfly hatched, a medal won, a chapter
// finished.
class OnceAnnouncingTrigger : public BusEventTrigger {
public:
    OnceAnnouncingTrigger(std::shared_ptr<const EventParams> params, EventKey key, int32_t mission);
    void OnEvent();
};

class EventTrigger_HatchButterfly : public OnceAnnouncingTrigger {
public:
    explicit EventTrigger_HatchButterfly(std::shared_ptr<const EventParams> params)
        : OnceAnnouncingTrigger(std::move(params), EventKey::E_ButterflyHatchDone, 113) {}
};

class EventTrigger_GetAchievementMedal : public OnceAnnouncingTrigger {
public:
    explicit EventTrigger_GetAchievementMedal(std::shared_ptr<const EventParams> params)
        : OnceAnnouncingTrigger(std::move(params), EventKey::E_AchievementGetMedal, 114) {}
};

class EventTrigger_FinishChapter : public OnceAnnouncingTrigger {
public:
    explicit EventTrigger_FinishChapter(std::shared_ptr<const EventParams> params)
        : OnceAnnouncingTrigger(std::move(params), EventKey::E_FinishChapter, 116) {}
};

// Events with a count that fire once per unit and then announce (nothing for a count below 1):
// championship stars won, coins gained.
class CountAnnouncingTrigger : public BusEventTrigger {
public:
    CountAnnouncingTrigger(std::shared_ptr<const EventParams> params, EventKey key, int32_t mission);
    void OnCount(int32_t count);
};

class EventTrigger_GetChampionShipStar : public CountAnnouncingTrigger {
public:
    explicit EventTrigger_GetChampionShipStar(std::shared_ptr<const EventParams> params)
        : CountAnnouncingTrigger(std::move(params), EventKey::E_ChampionGetScore, 115) {}
};

class EventTrigger_GetGold : public CountAnnouncingTrigger {
public:
    explicit EventTrigger_GetGold(std::shared_ptr<const EventParams> params)
        : CountAnnouncingTrigger(std::move(params), EventKey::E_GetGold, 118) {}
};

// The festival task's rewarded video.
class EventTrigger_FinishWatchVideo : public BusEventTrigger {
public:
    explicit EventTrigger_FinishWatchVideo(std::shared_ptr<const EventParams> params);
    void OnVideoReward(AdAddress placement);
};

// At a won level, once per found answer containing one of the letter items.
class EventTrigger_PassLevelFindWordWithLetter : public BusEventTrigger {
public:
    explicit EventTrigger_PassLevelFindWordWithLetter(std::shared_ptr<const EventParams> params);
    void OnFinishLevel(const FinishLevelParam& param);

private:
    std::vector<std::string> letters_;
};

// At a won level, once per found answer.
class EventTrigger_PassLevelFindWord : public BusEventTrigger {
public:
    explicit EventTrigger_PassLevelFindWord(std::shared_ptr<const EventParams> params);
    void OnFinishLevel(const FinishLevelParam& param);
};

// Once per cocoon gained; announces even when none was.
class EventTrigger_GetCocoon : public BusEventTrigger {
public:
    explicit EventTrigger_GetCocoon(std::shared_ptr<const EventParams> params);
    void OnGetCocoon(int32_t cocoons);
};

class EventTriggerFactory {
public:
    // The trigger of the condition's kind, its parameter description worked out; a kind outside 0 to
    // 21 logs an error and gives a plain trigger that never fires.
    static std::unique_ptr<EventTriggerBase> CreateEventTrigger(std::shared_ptr<const EventParams> params);
};

}  // namespace lexora
