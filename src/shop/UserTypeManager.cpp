/*
 * Runs the player segment as a state machine whose states ask for their own replacement. Init
 * rebuilds the stored state or starts the attribution wait; after that, level changes, timers, the
 * attribution answer and outside callers lead to Trigger or ChangeType. ChangeType leaves the old
 * state, enters the new one, reports the move and, unless told not to, uploads it. The states
 * share the player preferences: state number, first tag, pay tier and the level and day marks of
 * entry are kept there, which is how a segment outlasts a restart.
 */
#include "shop/UserTypeManager.h"

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>

#include "analytics/AnalyticsApi.h"
#include "app/core/ClassState.h"
#include "app/core/EventDispatcher.h"
#include "app/core/ReportSink.h"
#include "app/helpers/CommonMethod.h"
#include "app/startup/GameManager.h"
#include "data/archive/DataManager.h"
#include "data/archive/UPlayerPrefs.h"
#include "engine/Application.h"
#include "engine/Clock.h"
#include "engine/MainThread.h"
#include "engine/Debug.h"
#include "platform/NativeBridge.h"
#include "shop/PlayerBehaiverData.h"
#include "online/AccountApi.h"

namespace lexora {

namespace {

// Used in both directions, and the names are also what the preferences hold for the first tag and
// the pay tier. Changing a name here makes a value stored under the old one read back as unknown.
constexpr std::pair<PlayerTag, const char*> kTagNames[] = {
    {PlayerTag::unknown, "unknown"},       {PlayerTag::waitforaf, "waitforaf"},   {PlayerTag::user_free, "user_free"},
    {PlayerTag::campaign, "campaign"},     {PlayerTag::highiap, "highiap"},       {PlayerTag::user_pay, "user_pay"},
    {PlayerTag::pay_low, "pay_low"},       {PlayerTag::pay_mid, "pay_mid"},       {PlayerTag::pay_high, "pay_high"},
    {PlayerTag::pay_superhigh, "pay_superhigh"}, {PlayerTag::pay_huge, "pay_huge"}, {PlayerTag::pay_superhuge, "pay_superhuge"},
};

PlayerData* Player() { return DataManager::Player.get(); }
// Counts as level 0 while no player data is loaded.
int PlayLevel() { return Player() ? Player()->PlayLevel : 0; }

engine::DateTime InstallTime() {
    return CommonMethod::TryParseDateTime(DataManager::Instance()->GetString("InstallApkTime", ""), "yyyy-MM-dd HH:mm:ss");
}

// Whole days from the time to the device's local time.
int DaysSince(const engine::DateTime& from) {
    // The cast drops the part of a day: 1 day and 23 hours gives 1.
    return static_cast<int>((engine::Clock::LocalNow() - from).TotalDays());
}

bool HasPaid() { return PlayerBehaiverData::instance().PlayerHasPay(); }

// Sent once the new segment is the current one: the row reads the tag and the level itself.
void SendTagRow() { AnalyticsApi::Current().PutUserTagChange(); }

// The waiting state: the attribution answer picks the segment; 30 s without one gives campaign.
class WaitForAFState : public BaseType, public ListenerLifetime {
public:
    void Enter() override {
        // Has to be set before BaseType::Enter, which writes this field to the preferences; the
        // other states keep the same order.
        currentFsmState = FSMState::WaitForAF;
        BaseType::Enter();
        EventDispatcher::AddEventListener(EventKey::E_AfCallBack, this, &WaitForAFState::AfCallBack);
        listening_ = true;
        timer1 = StartWait();
    }
    void Load() override {
        currentFsmState = FSMState::WaitForAF;
        // The wait is not resumed where it stopped: a restored state gets the full 30 seconds
        // again.
        timer2 = StartWait();
    }
    // While waiting, the rest of the game already sees campaign (1002); only CurrentState tells
    // the wait (2001) apart from the real campaign state.
    PlayerTag GetUserType() override { return PlayerTag::campaign; }
    void Trigger() override { UserPay(); }
    void UserPay() override {
        if (!HasPaid()) return;
        // A payment during the wait leaves no attribution to record, so campaign is stored as the
        // first tag. It comes before ChangeType because the report sent there reads this key.
        SetFirstPlayerTag(PlayerTag::campaign);
        typeManager->ChangeType(PlayerTag::user_pay, false);
    }
    void Leave() override {
        // Only Enter registers the listener. A state brought back by Load has nothing to remove,
        // which is what listening_ remembers.
        if (listening_) EventDispatcher::RemoveEventListener(EventKey::E_AfCallBack, this, &WaitForAFState::AfCallBack);
        listening_ = false;
        // The timers' callbacks hold a raw pointer to this state, so they must be cancelled before
        // it is destroyed.
        if (timer1) timer1->Cancel();
        if (timer2) timer2->Cancel();
    }

    void AfCallBack(const std::string& conversionData) {
        if (afback) return;
        // Parsing runs without exceptions. Text that is not JSON, is not an object or has no
        // "campaign" string is ignored, and the wait goes on until a usable answer, a payment or
        // the timer ends it.
        auto data = nlohmann::json::parse(conversionData, nullptr, false);
        if (data.is_discarded() || !data.is_object()) return;
        auto campaign = data.find("campaign");
        if (campaign == data.end() || !campaign->is_string()) return;
        std::string name = campaign->get<std::string>();
        std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
        PlayerTag tag = PlayerTag::campaign;
        // The order decides when a name holds several words: "HighIAP_Campaign" is lower-cased to
        // "highiap_campaign" and gives campaign, while "HighIAP_US" gives highiap. A name with
        // none of the words also gives campaign.
        if (name.find("campaign") != std::string::npos) {
            tag = PlayerTag::campaign;
        } else if (name.find("highiap") != std::string::npos) {
            tag = PlayerTag::highiap;
        } else if (name.find("user_free") != std::string::npos) {
            tag = PlayerTag::user_free;
        }
        SetFirstPlayerTag(tag);
        // Set before the change, so that neither a second answer nor the timer can pick a segment
        // again.
        afback = true;
        typeManager->ChangeType(tag, false);  // this state is gone afterwards
    }

private:
    std::shared_ptr<TimerTrigger> StartWait() {
        UserTypeManager* manager = typeManager;
        auto timer = std::make_shared<TimerTrigger>(UserTypeManager::kAttributionWait, [this, manager] {
            if (afback) return;
            SetFirstPlayerTag(PlayerTag::campaign);
            manager->ChangeType(PlayerTag::campaign, false);
        });
        timer->Run();
        return timer;
    }
    static void SetFirstPlayerTag(PlayerTag tag) { UPlayerPrefs::SetString(UserTypeManager::kFirstTagKey, PlayerTagName(tag)); }

    bool afback = false;
    bool listening_ = false;
    std::shared_ptr<TimerTrigger> timer1, timer2;
};

// The campaign and high-value states: fall back after D days or more than L levels since entry.
class FallbackState : public BaseType {
public:
    // What tells the two fallback segments apart: the tag shown, the tag to fall back to, and the
    // preference keys for the level and the install day at entry. The keys must differ between the
    // segments, and UserTypeJson reads the same four by name.
    struct Params {
        FSMState state;
        PlayerTag tag;
        PlayerTag target;
        const char* levelKey;
        const char* dayKey;
        bool highiap;
    };
    explicit FallbackState(Params p) : p_(p) {}

    void Enter() override {
        currentFsmState = p_.state;
        BaseType::Enter();
        installTime = InstallTime();
        EventDispatcher::TriggerEvent<EventKey::E_PlayerTagChange>();
        // The marks from which Trigger measures. They are written at each entry, so coming back to
        // the segment starts the count afresh.
        UPlayerPrefs::SetInt(p_.levelKey, PlayLevel());
        UPlayerPrefs::SetInt(p_.dayKey, DaysSince(installTime));
    }
    // Leaves the marks alone, so a restart does not lengthen the player's stay in the segment.
    void Load() override {
        currentFsmState = p_.state;
        installTime = InstallTime();
    }
    PlayerTag GetUserType() override { return p_.tag; }
    void Trigger() override {
        if (p_.highiap) engine::Debug::Log("HighiapState: Trigger");
        // Checked before the limits, so a payer goes to the pay state even when the fallback is
        // due as well.
        if (HasPaid()) {
            typeManager->ChangeType(PlayerTag::user_pay, false);
            return;
        }
        const auto& settings = DataManager::Instance()->playerTagOnLineData;
        const auto [levels, days] = p_.highiap ? settings.GetHighiapToCampaighConfig() : settings.GetCampaignToFreeConfig();
        const int sinceInstall = DaysSince(installTime);
        const int enterDays = UPlayerPrefs::GetInt(p_.dayKey, 0);
        const int enterLevel = UPlayerPrefs::GetInt(p_.levelKey, 0);
        // Example with 7 days and 30 levels, entered on install day 3 at level 20. The day test is
        // 10 < sinceInstall + 1, first true on day 10, seven days after entry. The level test is
        // 50 < PlayLevel, first true at level 51. Either one is enough.
        if (enterDays + days < sinceInstall + 1 || enterLevel + levels < PlayLevel()) {
            typeManager->ChangeType(p_.target, false);
        }
    }

private:
    Params p_;
    engine::DateTime installTime;
};

// The end of the fallback chain: highiap falls to campaign and campaign to this. From here the
// state itself only moves on a payment.
class UserfreeState : public BaseType {
public:
    void Enter() override {
        currentFsmState = FSMState::Userfree;
        BaseType::Enter();
        EventDispatcher::TriggerEvent<EventKey::E_PlayerTagChange>();
    }
    void Load() override { currentFsmState = FSMState::Userfree; }
    PlayerTag GetUserType() override { return PlayerTag::user_free; }
    void Trigger() override {
        if (HasPaid()) typeManager->ChangeType(PlayerTag::user_pay, false);
    }
};

// Covers user_pay and all the pay tiers with one state number. A tier change happens inside the
// state, without ChangeType, so Trigger has to store, announce and report it itself.
class UserPayState : public BaseType {
public:
    static constexpr const char* UserPayTag = "FSMUserPayTag";

    void Enter() override {
        currentFsmState = FSMState::UserPay;
        BaseType::Enter();
        // Worked out before the event goes out, because listeners that ask for the tag get
        // currentTag.
        currentTag = SubUserPayTag();
        UPlayerPrefs::SetString(UserPayTag, PlayerTagName(currentTag));
        EventDispatcher::TriggerEvent<EventKey::E_PlayerTagChange>();
    }
    void Load() override {
        currentFsmState = FSMState::UserPay;
        // A stored tier is kept even if the total paid now gives another. The Trigger that ends
        // Init then compares the two and announces the difference; taking the new tier here would
        // hide it.
        if (UPlayerPrefs::GetString(UserPayTag, "").empty()) UPlayerPrefs::SetString(UserPayTag, PlayerTagName(SubUserPayTag()));
        currentTag = PlayerTagFromName(UPlayerPrefs::GetString(UserPayTag, ""));
    }
    PlayerTag GetUserType() override { return currentTag; }
    void Trigger() override {
        const PlayerTag tier = SubUserPayTag();
        // Without this every finished level would send the event and the report row again.
        if (tier == currentTag) return;
        engine::Debug::Log("Payer tag changed: " + PlayerTagName(currentTag) + "->" + PlayerTagName(tier));
        currentTag = tier;
        UPlayerPrefs::SetString(UserPayTag, PlayerTagName(tier));
        EventDispatcher::TriggerEvent<EventKey::E_PlayerTagChange>();
        SendTagRow();
    }

private:
    static PlayerTag SubUserPayTag() {
        // The band comes back as a name, and a name outside the tag table turns into unknown.
        return PlayerTagFromName(PlayerTagOnLineData::GetVipPlayerTag(PlayerBehaiverData::instance().PlayerCost()));
    }
    PlayerTag currentTag = PlayerTag::user_pay;
};

// Stands in before Init and for a stored number that is not known. With the empty base methods
// Trigger does nothing and the tag is unknown, so callers need no null check.
class UnknowTypeState : public BaseType {};

std::unique_ptr<BaseType> StateFor(PlayerTag tag) {
    switch (tag) {
        case PlayerTag::waitforaf: return std::make_unique<WaitForAFState>();
        case PlayerTag::user_free: return std::make_unique<UserfreeState>();
        case PlayerTag::campaign:
            return std::make_unique<FallbackState>(FallbackState::Params{FSMState::Campaign, PlayerTag::campaign, PlayerTag::user_free,
                                                                         "CampaignStateLevel", "CampaignStateInstallDay", false});
        case PlayerTag::highiap:
            return std::make_unique<FallbackState>(FallbackState::Params{FSMState::Highiap, PlayerTag::highiap, PlayerTag::campaign,
                                                                         "HighiapStateLevel", "HighiapStateInstallDay", true});
        // Takes in user_pay, every pay tier and unknown; the tag itself is not passed on, as the
        // state finds its tier from the total paid.
        default: return std::make_unique<UserPayState>();
    }
}

// The segment machine lives for one run of the game: a restart starts it again from the stored state.
std::unique_ptr<UserTypeManager>& Slot() {
    static std::unique_ptr<UserTypeManager> slot;
    // A static, so the reset and the state watch are registered once, at the first call. The
    // watch's function calls Slot() itself and so must not run before this initialisation is over.
    static const bool listed = (Registrations::AddPlayReset(&UserTypeManager::Reset),
                                WatchStateBy("UserTypeManager::Instance", [] { return Slot() == nullptr; }), true);
    (void)listed;
    return slot;
}

}  // namespace

std::string PlayerTagName(PlayerTag tag) {
    for (const auto& [t, name] : kTagNames) {
        if (t == tag) return name;
    }
    return std::to_string(static_cast<int32_t>(tag));
}

// Not the full inverse of PlayerTagName: the number text it gives for an undefined tag, such as
// "1234", reads back as unknown.
PlayerTag PlayerTagFromName(const std::string& name) {
    for (const auto& [t, n] : kTagNames) {
        if (name == n) return t;
    }
    return PlayerTag::unknown;
}

void BaseType::Enter() { UPlayerPrefs::SetInt(UserTypeManager::kStateKey, static_cast<int32_t>(currentFsmState)); }

UserTypeManager::UserTypeManager() : currentType(std::make_unique<UnknowTypeState>()) {}

UserTypeManager::~UserTypeManager() {
    // Cancels the timers and listener of a waiting state, which would otherwise call into freed
    // memory.
    if (currentType) currentType->Leave();
    if (listening_) EventDispatcher::RemoveEventListener(EventKey::MaxMainLevelChange, this, &UserTypeManager::OnMaxMainLevelChange);
}

UserTypeManager& UserTypeManager::Instance() {
    if (!Slot()) Slot().reset(new UserTypeManager());
    return *Slot();
}

// Destroys the manager only. The preferences stay, so the next Init picks up the same segment.
void UserTypeManager::Reset() { Slot().reset(); }

void UserTypeManager::Init() {
    if (UPlayerPrefs::HasKey(kStateKey)) {
        const int32_t stored = UPlayerPrefs::GetInt(kStateKey, 0);
        std::unique_ptr<BaseType> state;
        switch (static_cast<FSMState>(stored)) {
            case FSMState::WaitForAF: state = StateFor(PlayerTag::waitforaf); break;
            case FSMState::Campaign: state = StateFor(PlayerTag::campaign); break;
            case FSMState::Highiap: state = StateFor(PlayerTag::highiap); break;
            case FSMState::Userfree: state = StateFor(PlayerTag::user_free); break;
            case FSMState::UserPay: state = StateFor(PlayerTag::user_pay); break;
            default: state = std::make_unique<UnknowTypeState>(); break;
        }
        // Must come before Load: the waiting state starts its timer there and copies the manager
        // pointer into the callback.
        state->SetTypeManager(this);
        currentType = std::move(state);
        currentType->Load();
    } else {
        currentType = StateFor(PlayerTag::waitforaf);
        currentType->SetTypeManager(this);
        currentType->Enter();
    }
    // The manager listens once, however often Init is called.
    if (!listening_) {
        EventDispatcher::AddEventListener(EventKey::MaxMainLevelChange, this, &UserTypeManager::OnMaxMainLevelChange);
        listening_ = true;
    }
    Trigger();
}

void UserTypeManager::ChangeType(PlayerTag next, bool isSyncFirebase) {
    std::unique_ptr<BaseType> state = StateFor(next);
    state->SetTypeManager(this);
    // Everything that reads currentType, this line and the log, has to come before the move below.
    // Until the new state is put in place the pointer is null, so a Leave must not ask the manager
    // for its tag.
    state->SetLastState(currentType->GetCurrentFsmState());
    engine::Debug::Log("Player tier switched: " + PlayerTagName(GetUserTag()) + "->" + PlayerTagName(next));
    // The old state may be the caller (its timer or its event listener): it lives until this call ends.
    std::unique_ptr<BaseType> old = std::move(currentType);
    old->Leave();
    currentType = std::move(state);
    currentType->Enter();
    // Read back from the entered state, not taken from next: for a pay tag the tier found by the
    // state is the one reported and uploaded.
    const PlayerTag now = GetUserTag();
    SendTagRow();
    // The install day counts as day 1, so 2 days and 5 hours after installing gives 3. It goes by
    // server time, unlike DaysSince.
    const int installDay = static_cast<int>((GameManager::ServerTime() - InstallTime()).TotalDays()) + 1;
    ReportSink::Current().LogCustomEvent(
        "user_type_change", {{"version", engine::Application::Version()},
                             {"normalLevel", std::to_string(Player() ? Player()->CurrentLevel : 0)},
                             {"firstType", UPlayerPrefs::GetString(kFirstTagKey, "campaign")},
                             {"configType", PlayerTagName(now)},
                             {"installday", std::to_string(installDay)}});
    // Comes after Enter, so the uploaded JSON already holds the new level and day marks.
    if (!isSyncFirebase) {
        AccountApi::Current().UploadUserType(UserTypeJson(now));
    }
    // Dropped here, after its caller (if it was the caller) has returned into this frame.
    engine::MainThread::Post([dropped = std::shared_ptr<BaseType>(std::move(old))] {});
}

void UserTypeManager::OnMaxMainLevelChange(bool, bool) {
    currentType->ArchiveLevel();
    Trigger();
}

std::string UserTypeManager::GetPlayerThemeAB() {
    std::string group = UPlayerPrefs::GetString("PlayerThemeAB", "");
    // The user id is looked at only while no group is stored. An empty id gives A.
    if (group.empty()) {
        const std::string id = platform::NativeBridge::GetUserId();
        const bool b = !id.empty() && static_cast<unsigned char>(id[0]) >= 0x2F && static_cast<unsigned char>(id[0]) <= 0x38;
        group = b ? "B" : "A";
        UPlayerPrefs::SetString("PlayerThemeAB", group);
    }
    return group;
}

std::string UserTypeManager::UserTypeJson(PlayerTag tag) {
    // The ordered type writes the keys in the order given here; the plain json type would sort
    // them. A segment never entered reports 0 for its marks.
    nlohmann::ordered_json j;
    j["userType"] = static_cast<int32_t>(tag);
    j["campaignStateLevel"] = UPlayerPrefs::GetInt("CampaignStateLevel", 0);
    j["campaignStateInstallDay"] = UPlayerPrefs::GetInt("CampaignStateInstallDay", 0);
    j["highiapStateLevel"] = UPlayerPrefs::GetInt("HighiapStateLevel", 0);
    j["highiapStateInstallDay"] = UPlayerPrefs::GetInt("HighiapStateInstallDay", 0);
    return j.dump();
}

}  // namespace lexora
