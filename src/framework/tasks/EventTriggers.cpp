/*
 * Turns bus events into firings, one class per kind of condition. A constructor reads the
 * condition's parameters and names its event through ListenTo, which only stores the subscribe and
 * unsubscribe calls; they run when the trigger starts and stops. On an event the handler checks
 * the condition, calls the listeners through Trigger and, for the kinds with a missionType, calls
 * Announce afterwards. The won-level and found-word families share one handler each, and their
 * variants narrow the virtual CanTrigger. The factory picks the class from the event type and
 * stores the parameter description.
 */
#include "framework/tasks/EventTriggers.h"

#include <algorithm>
#include <limits>

#include "app/core/Log.h"
#include "app/helpers/CommonMethod.h"
#include "app/helpers/LocalLanguage.h"
#include "data/archive/DataManager.h"
#include "framework/tasks/TaskDescriptionTool.h"
#include "framework/tasks/TaskTriggerHost.h"

namespace lexora {

namespace {

// The letter items of a kind's parameters; none (logged) when they are empty.
std::vector<std::string> Letters(const EventParams& params, const char* kind) {
    // Empty parameters are logged but do not stop construction: the trigger gets an empty list,
    // which ContainsAny never matches, so it stays silent.
    if (params.specificParams.empty()) {
        Log::Error(std::string(kind) + ": param invalid!");
        return {};
    }
    return CommonMethod::TryParseListString(params.specificParams, EventParams::SPECIFIC_PARAM_SEPARATOR);
}

// True when at least one item occurs anywhere in the word; false for an empty list. The comparison
// is by bytes, so case counts and an item of several letters must occur as a whole.
bool ContainsAny(const std::string& word, const std::vector<std::string>& items) {
    return std::any_of(items.begin(), items.end(), [&](const std::string& item) { return word.find(item) != std::string::npos; });
}

// Counts UTF-8 characters by skipping continuation bytes, those of the form 10xxxxxx. For "été"
// the size is 5 bytes but the result is 3, because the second byte of each é is skipped.
size_t CharacterCount(const std::string& word) {
    return static_cast<size_t>(std::count_if(word.begin(), word.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

// The answers found in the level on the board, in the order found.
std::vector<std::string> FoundAnswers() {
    return TaskTriggerHost::Current().FoundAnswers();
}

}  // namespace

void BusEventTrigger::TriggerTimes(int32_t count) { Trigger(count); }

EventTrigger_MasterTimes::EventTrigger_MasterTimes(std::shared_ptr<const EventParams> params)
    : BusEventTrigger(std::move(params)) {
    // missionType keeps its default 0 here, so Announce would raise nothing for this kind.
    ListenTo(EventKey::UnlockEndlessLevel, &EventTrigger_MasterTimes::OnUnlockEndlessLevel);
}

// --- Won levels ---------------------------------------------------------------------------------------

EventTrigger_PassLevel::EventTrigger_PassLevel(std::shared_ptr<const EventParams> params) : BusEventTrigger(std::move(params)) {
    missionType = 101;
    // The derived kinds inherit this registration. OnFinishLevel calls the virtual CanTrigger, so
    // their own conditions apply without a second subscription.
    ListenTo(EventKey::FinishLevel, &EventTrigger_PassLevel::OnFinishLevel);
}

void EventTrigger_PassLevel::OnFinishLevel(const FinishLevelParam& param) {
    if (!CanTrigger(param)) return;
    // The listeners come before the announcement. Unless an outer batch is open, the work they
    // deferred has also run by the time E_AfterTaskTrigger is raised.
    Trigger();
    Announce();
}

EventTrigger_PassLevelWithBonus::EventTrigger_PassLevelWithBonus(std::shared_ptr<const EventParams> params)
    : EventTrigger_PassLevel(std::move(params)) {
    // The base constructor has already set missionType to 101. Empty parameters leave that value
    // and set the threshold to the largest int32_t, out of reach of a normal bonus count;
    // otherwise 1008 replaces it.
    if (mParams->specificParams.empty()) {
        Log::Error("EventTrigger_PassLevelWithBonus: param invalid!");
        bonusCount_ = std::numeric_limits<int32_t>::max();
    } else {
        bonusCount_ = CommonMethod::TryParseInt(mParams->specificParams);
        missionType = 1008;
    }
}

bool EventTrigger_PassLevelWithBonus::CanTrigger(const FinishLevelParam& param) {
    // The threshold is inclusive: with the parameter 3, a level with 3 bonus words fires and one
    // with 2 does not. However many there are, the level fires once.
    return EventTrigger_PassLevel::CanTrigger(param) && param.findBounsCount >= bonusCount_;
}

EventTrigger_PassLevelZeroFault::EventTrigger_PassLevelZeroFault(std::shared_ptr<const EventParams> params)
    : EventTrigger_PassLevel(std::move(params)) {}

bool EventTrigger_PassLevelZeroFault::CanTrigger(const FinishLevelParam& param) {
    // Adds to the level mode check that the finished level counted no wrong swipe; a single one is
    // enough to block the firing.
    return EventTrigger_PassLevel::CanTrigger(param) && param.swipWrongTimes == 0;
}

EventTrigger_PassLevelFindWordWithLetter::EventTrigger_PassLevelFindWordWithLetter(std::shared_ptr<const EventParams> params)
    : BusEventTrigger(std::move(params)), letters_(Letters(*mParams, "EventTrigger_PassLevelFindWordWithLetter")) {
    missionType = 119;
    ListenTo(EventKey::FinishLevel, &EventTrigger_PassLevelFindWordWithLetter::OnFinishLevel);
}

void EventTrigger_PassLevelFindWordWithLetter::OnFinishLevel(const FinishLevelParam&) {
    // The event's own data is not used: the mode comes from the current play state and the words
    // from the TaskTriggerHost, so both must still describe the won level when the event arrives.
    if (!IsLevelModeValid()) return;
    const std::vector<std::string> answers = FoundAnswers();
    // Counts answers, not letters. With the items a and e and the answers "apple", "tone" and
    // "sky" the result is 2: "apple" holds both letters but counts once.
    const auto matching = std::count_if(answers.begin(), answers.end(), [&](const std::string& a) { return ContainsAny(a, letters_); });
    // Trigger ignores a count of 0 by itself, but Announce does not look at the count, so the
    // early return is what prevents an announcement without a firing.
    if (matching == 0) return;
    TriggerTimes(static_cast<int32_t>(matching));
    Announce();
}

EventTrigger_PassLevelFindWord::EventTrigger_PassLevelFindWord(std::shared_ptr<const EventParams> params)
    : BusEventTrigger(std::move(params)) {
    missionType = 120;
    ListenTo(EventKey::FinishLevel, &EventTrigger_PassLevelFindWord::OnFinishLevel);
}

void EventTrigger_PassLevelFindWord::OnFinishLevel(const FinishLevelParam&) {
    if (!IsLevelModeValid()) return;
    // The answers are counted whatever their word type; only the level mode restricts this kind.
    // Seven found answers give each listener one call with 7.
    const size_t answers = FoundAnswers().size();
    if (answers == 0) return;
    TriggerTimes(static_cast<int32_t>(answers));
    Announce();
}

// --- Found words --------------------------------------------------------------------------------------

EventTrigger_FindWord::EventTrigger_FindWord(std::shared_ptr<const EventParams> params) : BusEventTrigger(std::move(params)) {
    // Registers the shared handler for the whole found-word family, which reaches the derived
    // conditions through the virtual CanTrigger. No missionType is set, so these kinds do not
    // announce.
    ListenTo(EventKey::FindWord, &EventTrigger_FindWord::OnFindWord);
}

bool EventTrigger_FindWord::CanTrigger(const FindWordParam& param) {
    // Both masks must match. Every derived CanTrigger calls this one first, so a variant can only
    // narrow the condition and never bypasses the level mode or the word type.
    return IsLevelModeValid() && IsWordTypeValid(static_cast<int32_t>(param.wordType));
}

void EventTrigger_FindWord::OnFindWord(const FindWordParam& param) {
    if (CanTrigger(param)) Trigger();
}

bool EventTrigger_FindHorizonWord::CanTrigger(const FindWordParam& param) {
    // Adds the direction to the base condition; isHorizontal is taken from the event as it was
    // reported.
    return EventTrigger_FindWord::CanTrigger(param) && param.isHorizontal;
}

bool EventTrigger_FindReverseWord::CanTrigger(const FindWordParam& param) {
    return EventTrigger_FindWord::CanTrigger(param) && param.isReverse;
}

EventTrigger_FindWordWithLetter::EventTrigger_FindWordWithLetter(std::shared_ptr<const EventParams> params)
    : EventTrigger_FindWord(std::move(params)), letters_(Letters(*mParams, "EventTrigger_FindWordWithLetter")) {}

bool EventTrigger_FindWordWithLetter::CanTrigger(const FindWordParam& param) {
    // A word fires once even when it contains several of the items, since ContainsAny only answers
    // yes or no.
    return EventTrigger_FindWord::CanTrigger(param) && ContainsAny(param.word, letters_);
}

bool EventTrigger_FindWordStartWith::CanTrigger(const FindWordParam& param) {
    // The inherited check covers mode, word type and containment; the prefix test then decides.
    // With the item "re", "return" passes, while "core" contains it but does not begin with it.
    return EventTrigger_FindWordWithLetter::CanTrigger(param) &&
           std::any_of(letters_.begin(), letters_.end(), [&](const std::string& l) { return param.word.starts_with(l); });
}

bool EventTrigger_FindWordEndWith::CanTrigger(const FindWordParam& param) {
    // The counterpart at the end of the word: with the item "ing", "sing" passes and "ingot" does
    // not. An item is compared as a whole string, so it can be a longer ending.
    return EventTrigger_FindWordWithLetter::CanTrigger(param) &&
           std::any_of(letters_.begin(), letters_.end(), [&](const std::string& l) { return param.word.ends_with(l); });
}

EventTrigger_FindWordWithLength::EventTrigger_FindWordWithLength(std::shared_ptr<const EventParams> params)
    : EventTrigger_FindWord(std::move(params)) {
    // Empty parameters are logged and leave length_ at 0, which no word with at least one
    // character can match.
    if (mParams->specificParams.empty()) {
        Log::Error("EventTrigger_FindWordWithLength: param invalid!");
    } else {
        length_ = CommonMethod::TryParseInt(mParams->specificParams);
    }
}

bool EventTrigger_FindWordWithLength::CanTrigger(const FindWordParam& param) {
    // length_ is checked for a negative value before the cast, because -1 would turn into a huge
    // size_t. The length is in characters, so "été" matches 3 and not 5.
    return EventTrigger_FindWord::CanTrigger(param) && length_ >= 0 && CharacterCount(param.word) == static_cast<size_t>(length_);
}

// --- Props and daily levels ---------------------------------------------------------------------------

EventTrigger_UseProp::EventTrigger_UseProp(std::shared_ptr<const EventParams> params) : BusEventTrigger(std::move(params)) {
    // Without parameters props_ stays empty. The trigger still subscribes below, but OnUseProp
    // then finds no id and never fires.
    if (mParams->specificParams.empty()) {
        Log::Error("EventTrigger_UseProp: param invalid!");
    } else {
        props_ = CommonMethod::TryParseListInt(mParams->specificParams, EventParams::SPECIFIC_PARAM_SEPARATOR);
    }
    ListenTo(EventKey::E_UseProp, &EventTrigger_UseProp::OnUseProp);
}

std::string EventTrigger_UseProp::GetSpecificParamsDescription() {
    std::vector<std::string> names;
    for (int32_t id : CommonMethod::TryParseListInt(mParams->specificParams, EventParams::SPECIFIC_PARAM_SEPARATOR)) {
        // An id without an item config is left out of the text, so the description can name fewer
        // props than the parameters list. Matching in OnUseProp uses props_ and is not affected.
        if (auto item = DataManager::Instance()->SelectItemConfigById(id)) names.push_back(LocalLanguage::Instance()->Item(item->NameId));
    }
    return TaskDescriptionTool::ConnectStrings(names);
}

void EventTrigger_UseProp::OnUseProp(int32_t propId, int32_t) {
    // Looks only for the presence of the id, so a prop listed twice still fires once per use. The
    // second event argument plays no part.
    if (IsLevelModeValid() && std::find(props_.begin(), props_.end(), propId) != props_.end()) Trigger();
}

EventTrigger_FinishDaily::EventTrigger_FinishDaily(std::shared_ptr<const EventParams> params) : BusEventTrigger(std::move(params)) {
    missionType = 112;
    ListenTo(EventKey::E_FinishDailyLevel, &EventTrigger_FinishDaily::OnFinishDailyLevel);
}

void EventTrigger_FinishDaily::OnFinishDailyLevel(const std::string&) {
    // The date passed with the event is ignored; the current play state decides. Finishing another
    // day's daily level neither fires nor announces, and the condition's level modes are not
    // consulted.
    if (!CommonMethod::IsPlayDailyLevel() || !TaskTriggerHost::Current().IsPlayTodayLevel()) return;
    Trigger();
    Announce();
}

// --- Feature events -----------------------------------------------------------------------------------

OnceAnnouncingTrigger::OnceAnnouncingTrigger(std::shared_ptr<const EventParams> params, EventKey key, int32_t mission)
    : BusEventTrigger(std::move(params)) {
    missionType = mission;
    // The event key comes from the derived class, which adds only its key and mission id, so this
    // one handler serves them all.
    ListenTo(key, &OnceAnnouncingTrigger::OnEvent);
}

void OnceAnnouncingTrigger::OnEvent() {
    Trigger();
    Announce();
}

CountAnnouncingTrigger::CountAnnouncingTrigger(std::shared_ptr<const EventParams> params, EventKey key, int32_t mission)
    : BusEventTrigger(std::move(params)) {
    missionType = mission;
    ListenTo(key, &CountAnnouncingTrigger::OnCount);
}

void CountAnnouncingTrigger::OnCount(int32_t count) {
    // Returns before Announce as well, so an empty gain stays silent. For a count of 25 each
    // listener is called once with 25, and a single announcement follows.
    if (count < 1) return;
    TriggerTimes(count);
    Announce();
}

EventTrigger_FinishWatchVideo::EventTrigger_FinishWatchVideo(std::shared_ptr<const EventParams> params)
    : BusEventTrigger(std::move(params)) {
    missionType = 117;
    ListenTo(EventKey::E_ADVideoGetReward, &EventTrigger_FinishWatchVideo::OnVideoReward);
}

void EventTrigger_FinishWatchVideo::OnVideoReward(AdAddress placement) {
    // The reward event carries the placement of the video; rewards from other placements must not
    // advance the festival condition.
    if (placement != AdAddress::FestivalTaskAd) return;
    Trigger();
    Announce();
}

EventTrigger_GetCocoon::EventTrigger_GetCocoon(std::shared_ptr<const EventParams> params) : BusEventTrigger(std::move(params)) {
    missionType = 121;
    ListenTo(EventKey::E_ButterflyGetCocoon, &EventTrigger_GetCocoon::OnGetCocoon);
}

void EventTrigger_GetCocoon::OnGetCocoon(int32_t cocoons) {
    // A count below 1 is dropped inside Trigger, so the listeners are not called, while the
    // announcement below does not depend on the count.
    TriggerTimes(cocoons);
    Announce();
}

// --- The factory --------------------------------------------------------------------------------------

std::unique_ptr<EventTriggerBase> EventTriggerFactory::CreateEventTrigger(std::shared_ptr<const EventParams> params) {
    std::unique_ptr<EventTriggerBase> trigger;
    // params must not be null, as it is read at once; EventTriggerManager rejects a null condition
    // before coming here. A new kind needs a case in this switch, or it ends in the default
    // branch.
    switch (params->eventType) {
        case EventType::MasterTimes: trigger = std::make_unique<EventTrigger_MasterTimes>(params); break;
        case EventType::PassLevel: trigger = std::make_unique<EventTrigger_PassLevel>(params); break;
        case EventType::PassLevelWithBonus: trigger = std::make_unique<EventTrigger_PassLevelWithBonus>(params); break;
        case EventType::PassLevelZeroFault: trigger = std::make_unique<EventTrigger_PassLevelZeroFault>(params); break;
        case EventType::FindWord: trigger = std::make_unique<EventTrigger_FindWord>(params); break;
        case EventType::FindHorizonWord: trigger = std::make_unique<EventTrigger_FindHorizonWord>(params); break;
        case EventType::FindReverseWord: trigger = std::make_unique<EventTrigger_FindReverseWord>(params); break;
        case EventType::FindWordWithLetter: trigger = std::make_unique<EventTrigger_FindWordWithLetter>(params); break;
        case EventType::FindWordStartWith: trigger = std::make_unique<EventTrigger_FindWordStartWith>(params); break;
        case EventType::FindWordEndWith: trigger = std::make_unique<EventTrigger_FindWordEndWith>(params); break;
        case EventType::FindWordWithLength: trigger = std::make_unique<EventTrigger_FindWordWithLength>(params); break;
        case EventType::UseProp: trigger = std::make_unique<EventTrigger_UseProp>(params); break;
        case EventType::FinishDaily: trigger = std::make_unique<EventTrigger_FinishDaily>(params); break;
        case EventType::HatchButterfly: trigger = std::make_unique<EventTrigger_HatchButterfly>(params); break;
        case EventType::GetAchievementMedal: trigger = std::make_unique<EventTrigger_GetAchievementMedal>(params); break;
        case EventType::GetChampionShipStar: trigger = std::make_unique<EventTrigger_GetChampionShipStar>(params); break;
        case EventType::FinishChapter: trigger = std::make_unique<EventTrigger_FinishChapter>(params); break;
        case EventType::FinishWatchVideo: trigger = std::make_unique<EventTrigger_FinishWatchVideo>(params); break;
        case EventType::GetGold: trigger = std::make_unique<EventTrigger_GetGold>(params); break;
        case EventType::FindWordWithLetterOnLevelPass:
            trigger = std::make_unique<EventTrigger_PassLevelFindWordWithLetter>(params);
            break;
        case EventType::FindWordOnLevelPass: trigger = std::make_unique<EventTrigger_PassLevelFindWord>(params); break;
        case EventType::GetCocoon: trigger = std::make_unique<EventTrigger_GetCocoon>(params); break;
        default:
            Log::Error("EventTriggerFactory.CreateEventTrigger: invalid eventType ——" +
                       std::to_string(static_cast<int32_t>(params->eventType)));
            // A plain base trigger instead of a null pointer lets the line after the switch and
            // the manager use the result unchecked. Its OnStart subscribes to nothing, so
            // listeners can be added but no event reaches them.
            trigger = std::make_unique<EventTriggerBase>(params);
            break;
    }
    // Done after construction because the method is virtual: called from the base constructor it
    // would miss the override of EventTrigger_UseProp and give the raw ids instead of the names.
    trigger->specificParamsDescription = trigger->GetSpecificParamsDescription();
    return trigger;
}

}  // namespace lexora
