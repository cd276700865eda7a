// The player segment: one current state object that decides on its own when the player moves on. New
// players wait for the install attribution (campaign after 30 s without a usable answer); high-value
// players fall back to campaign and campaign players to free after some days or levels; a player who
// has paid enters the pay state, whose tier follows the total paid. The state survives restarts in the
// player preferences.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "app/core/ListenerLifetime.h"
#include "app/time/TimerTrigger.h"
#include "engine/DateTime.h"

namespace lexora {

enum class PlayerTag : int32_t {
    unknown = 999,
    waitforaf = 1000,
    user_free = 1001,
    campaign = 1002,
    highiap = 1003,
    user_pay = 1004,
    pay_low = 1005,
    pay_mid = 1006,
    pay_high = 1007,
    pay_superhigh = 1008,
    pay_huge = 1009,
    pay_superhuge = 1010,
};
// "campaign", ...; the decimal number for a value outside the enumeration.
std::string PlayerTagName(PlayerTag tag);
// The tag of a name; unknown for any other text.
PlayerTag PlayerTagFromName(const std::string& name);

enum class FSMState : int32_t { None = 0, WaitForAF = 2001, Campaign = 2002, Highiap = 2003, Userfree = 2004, UserPay = 2005 };

class UserTypeManager;

class BaseType {
public:
    virtual ~BaseType() = default;
    virtual void Load() {}
    virtual void SetLastState(FSMState state) { lastState = state; }
    // Stores the state's number under "CurrentTypeState".
    virtual void Enter();
    virtual PlayerTag GetUserType() { return PlayerTag::unknown; }
    virtual FSMState GetCurrentFsmState() { return currentFsmState; }
    virtual void Trigger() {}
    virtual void UserPay() {}
    virtual void ArchiveLevel() {}
    virtual void Leave() {}
    void SetTypeManager(UserTypeManager* manager) { typeManager = manager; }

protected:
    FSMState lastState = FSMState::None;
    FSMState currentFsmState = FSMState::None;
    UserTypeManager* typeManager = nullptr;
};

class UserTypeManager : public ListenerLifetime {
public:
    static constexpr const char* kStateKey = "CurrentTypeState";
    static constexpr const char* kFirstTagKey = "FirstPlayerTag";
    static constexpr float kAttributionWait = 30;

    static UserTypeManager& Instance();
    // Back to the unknown state, listening to nothing (a new run).
    static void Reset();

    // Restores the stored state (or starts waiting for the attribution), listens to level changes and
    // lets the state decide once.
    void Init();
    PlayerTag GetUserTag() { return currentType->GetUserType(); }
    // Leaves the current state for a new one built for the tag (pay values and unknown: the pay state).
    void ChangeType(PlayerTag next, bool isSyncFirebase);
    void Trigger() { currentType->Trigger(); }
    void OnMaxMainLevelChange(bool remote, bool compensation);
    // "A" or "B", fixed at the first call.
    static std::string GetPlayerThemeAB();
    // The JSON of the cloud record "UserType".
    static std::string UserTypeJson(PlayerTag tag);
    // The current state's number (tests, the cloud record).
    FSMState CurrentState() { return currentType->GetCurrentFsmState(); }

    ~UserTypeManager();

private:
    UserTypeManager();
    std::unique_ptr<BaseType> currentType;
    bool listening_ = false;
};

}  // namespace lexora
