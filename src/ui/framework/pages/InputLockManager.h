// The counted input lock: touches are blocked while at least one user holds a count. Blocking shows the
// lock panel of the UI root template, which takes the touches while it is shown.
//
// Users pair every Lock with exactly one UnLock. An UnLock without a held count is refused with an
// error line and the count stays at 0, so one unpaired call cannot leave the next Lock without effect.
// InputLockGuard holds one count for its lifetime, so a routine that ends early (or is stopped when its
// host goes) still gives its count back.
#pragma once

#include <cstdint>

#include "app/core/MonoSingleton.h"
#include "engine/GameObject.h"
#include "engine/assets/BoundFields.h"

namespace lexora {

class InputLockManager : public MonoSingleton<InputLockManager> {
public:
    void Awake() override;

    void Lock();
    void UnLock();
    int32_t LockTimes() const { return mLockTimes; }
    bool IsLocked() const { return mLockTimes > 0; }

    engine::Handle<engine::GameObject> mLockPanel;  // set on the template

private:
    // The panel is shown exactly while a count is held.
    void UpdateLockState();

    int32_t mLockTimes = 0;

    LEXORA_FIELDS(InputLockManager, mLockPanel);
};

class InputLockGuard {
public:
    InputLockGuard();
    ~InputLockGuard();
    InputLockGuard(const InputLockGuard&) = delete;
    InputLockGuard& operator=(const InputLockGuard&) = delete;

private:
    engine::Handle<InputLockManager> manager_;
};

class InputLockRelease {
public:
    // Nothing is given back (or taken again) when no count is held.
    InputLockRelease();
    ~InputLockRelease();
    InputLockRelease(const InputLockRelease&) = delete;
    InputLockRelease& operator=(const InputLockRelease&) = delete;

private:
    engine::Handle<InputLockManager> manager_;
    bool released_ = false;
};

}  // namespace lexora
