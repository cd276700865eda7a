/*
 * Keeps a lock count and mirrors it onto the panel after each change. The two helper types tie
 * their calls to a scope and reach the manager through a handle, so their destructors do nothing
 * once it is gone.
 */
#include "ui/framework/pages/InputLockManager.h"

#include "app/core/Log.h"

namespace lexora {

void InputLockManager::Awake() {
    MonoSingleton<InputLockManager>::Awake();
    UpdateLockState();
}

void InputLockManager::Lock() {
    ++mLockTimes;
    UpdateLockState();
}

void InputLockManager::UnLock() {
    if (mLockTimes <= 0) {
        Log::Error("InputLockManager.UnLock: no lock is held");
        mLockTimes = 0;
    } else {
        --mLockTimes;
    }
    UpdateLockState();
}

void InputLockManager::UpdateLockState() {
    if (engine::GameObject* panel = mLockPanel.Get()) panel->SetActive(mLockTimes > 0);
}

InputLockGuard::InputLockGuard() : manager_(InputLockManager::Instance()) { manager_->Lock(); }

InputLockGuard::~InputLockGuard() {
    if (InputLockManager* m = manager_.Get()) m->UnLock();
}

// Lends back one count for its lifetime. With two held, it drops to 1 and the panel stays; with
// one held, touches pass until the destructor locks again.
InputLockRelease::InputLockRelease() : manager_(InputLockManager::Instance()) {
    if (manager_ && manager_->IsLocked()) {
        manager_->UnLock();
        released_ = true;
    }
}

InputLockRelease::~InputLockRelease() {
    if (InputLockManager* m = manager_.Get(); m && released_) m->Lock();
}

}  // namespace lexora
