// The sync manager's social sign-ins: linking a Facebook or Google credential to the device's cloud
// user, or signing in as the cloud user that already owns it; the logouts, the bound-provider answers,
// the takeover by another device and the deletion of the cloud user.
#include "app/core/EventDispatcher.h"
#include "app/helpers/CommonMethod.h"
#include "data/archive/UPlayerPrefs.h"
#include "engine/Debug.h"
#include "framework/sync/CloudAccountHost.h"
#include "framework/sync/FirebaseSyncManager.h"
#include "platform/CloudDatabase.h"
#include "ui/framework/messages/UITextTips.h"
#include "ui/framework/pages/PageManager.h"

namespace lexora {

namespace {

constexpr int kTitleNoNetwork = 70071, kSignInFailed = 70245, kOk = 70067, kTakenOver = 70115;

void Log(const std::string& text) { engine::Debug::Log("FirebaseSyncManager " + text); }

// Tests a single method's bit in a set of them. A LoginMethod cast to int is a set of one, and 0
// is the empty set.
bool Has(int flags, LoginMethod method) { return (flags & static_cast<int>(method)) != 0; }

}  // namespace

std::string LoginMethodName(LoginMethod method) {
    switch (method) {
        case LoginMethod::FB: return "FB";
        case LoginMethod::Apple: return "Apple";
        case LoginMethod::Google: return "Google";
    }
    // A value that is none of the three is logged as its number, so the log line still tells what
    // was passed.
    return std::to_string(static_cast<int>(method));
}

void FirebaseSyncManager::ListenSocialSignIns() {
    // Each handler is removed before it is added, so a repeated call does not register it twice
    // and run two sign-ins for one event.
    EventDispatcher::RemoveEventListener(EventKey::E_FB_LOGIN_SUCCESS, this, &FirebaseSyncManager::OnFBLoin);
    EventDispatcher::RemoveEventListener(EventKey::E_GOOGLE_LOGIN_SUCCESS, this, &FirebaseSyncManager::OnGoogleLogin);
    EventDispatcher::AddEventListener(EventKey::E_FB_LOGIN_SUCCESS, this, &FirebaseSyncManager::OnFBLoin);
    EventDispatcher::AddEventListener(EventKey::E_GOOGLE_LOGIN_SUCCESS, this, &FirebaseSyncManager::OnGoogleLogin);
}

void FirebaseSyncManager::OnFBLoin(const std::string& accessToken) {
    LoginOrBind(platform::CloudCredential{platform::CloudCredential::FacebookProvider, accessToken}, LoginMethod::FB);
}

void FirebaseSyncManager::OnGoogleLogin(const std::string& idToken) {
    LoginOrBind(platform::CloudCredential{platform::CloudCredential::GoogleProvider, idToken}, LoginMethod::Google);
}

// Whatever is neither Google nor Apple falls through to the Facebook id, so a new LoginMethod
// needs its own line here.
std::string FirebaseSyncManager::GetProvider(LoginMethod method) {
    if (method == LoginMethod::Google) return platform::CloudCredential::GoogleProvider;
    if (method == LoginMethod::Apple) return AppleProviderId;
    return platform::CloudCredential::FacebookProvider;
}

// No user counts as no provider, so callers may pass an empty optional.
bool FirebaseSyncManager::CheckFirebaseUserProvider(const std::optional<platform::CloudUser>& user, const std::string& provider) {
    return user && user->HasProvider(provider);
}

// Chooses between linking and signing in. With a cloud user that lacks this provider, the
// credential is linked to that user. With no cloud user, or one that already has the provider, it
// signs in directly. Example: the user has only Facebook and a Google token arrives, so
// BindAccount runs; if another cloud user owns that Google credential, the callback passes it to
// StartLoginAuthTask and the device changes user.
void FirebaseSyncManager::LoginOrBind(const platform::CloudCredential& credential, LoginMethod method) {
    Log(std::string("LoginOrBind && firebaseUserId != null: ") + (firebaseUser_ ? "True" : "False") +
        ", loginMethod = " + LoginMethodName(method));
    if (firebaseUser_) {
        Log("LoginOrBind: firebaseUserId = " + firebaseUser_->uid);
        if (!CheckFirebaseUserProvider(firebaseUser_, GetProvider(method))) {
            Log("LoginOrBind: dont Exist provider, so Bind!");
            // The completion holds a raw pointer to the manager and may run after it is gone. The
            // weak pointer expires with alive_, so it has to be tested before any member is
            // touched; the other completions here follow the same rule.
            std::weak_ptr<bool> alive = alive_;
            BindAccount(credential, [this, alive, method](const platform::CloudCredential& replacement) {
                if (alive.expired()) return;
                Log("Bind Error: So Use refreshCredential to Login!");
                StartLoginAuthTask(replacement, method);
            }, method);
            return;
        }
        Log("LoginOrBind: Exist provider, so login!");
    }
    StartLoginAuthTask(credential, method);
}

void FirebaseSyncManager::StartLoginAuthTask(const std::optional<platform::CloudCredential>& credential, LoginMethod method) {
    // Without a credential nothing happens at all: no tip, no logout, and the state listener stays
    // registered.
    if (!credential) return;
    // The state listener goes before the sign-in starts, so it does not react to the user change
    // this causes; the completion handles that change itself. Handle 0 means none is registered,
    // which keeps a second call from removing it again.
    if (authListener_) Auth()->RemoveStateChanged(authListener_);
    authListener_ = 0;
    std::weak_ptr<bool> alive = alive_;
    Auth()->SignInWithCredential(*credential, [this, alive, method](const platform::CloudSignIn& result) {
        if (alive.expired()) return;
        if (result.status == platform::CloudSignIn::Status::Cancelled) {
            // A cancelled or failed sign-in leaves firebaseUser_, the queue and the user path
            // untouched, so the former cloud user goes on as before; only the social login just
            // tried is logged out.
            HandleFailedSignIn(method);
            Log("SignInWithCredentialAsync was canceled.");
            return;
        }
        if (result.status == platform::CloudSignIn::Status::Failed) {
            HandleFailedSignIn(method);
            Log("SignInWithCredentialAsync encountereSignInWithCredentialAsyncd an error: " + result.error);
            return;
        }
        if (firebaseUser_) Log("User signed in successfully: origin = (" + firebaseUser_->uid + ")");
        Log("User signed in successfully: cur = (" + result.user.uid + ")");
        // A new cloud user: the pre-check downloads and compares unless its cloud version is 0.
        localVerAtStartup_ = 0;
        // Queued writes carry keys relative to the user path. They and the device watch are
        // dropped before the path changes, since a write left from the former user would otherwise
        // land under the new one.
        ClearQueue();
        UnRigesterDeviceListener();
        firebaseUser_ = result.user;
        CloudAccountHost::Current().StartGameLogin();
        // The path has to name the new user before the pre-check starts, or the check would work
        // on the former user's data.
        SetUserPath(result.user.uid);
        StartPreCheckTask();
        EventDispatcher::TriggerEvent<EventKey::E_FIREBASE_LOGIN_AUTH>();
        LogOutOthersExceptCur(static_cast<int>(method));
    });
}

// Links the credential to the current cloud user. A failure ends in one of two ways: onLinkFailure
// receives a credential to sign in with, at most once, or HandleFailedSignIn shows the tip and
// logs the method out. The two never both happen here, because the handover leaves the sign-in
// still running.
void FirebaseSyncManager::BindAccount(const platform::CloudCredential& credential,
                                      std::function<void(const platform::CloudCredential&)> onLinkFailure, LoginMethod method) {
    Log("BindAccount : loginMethod = " + LoginMethodName(method));
    std::weak_ptr<bool> alive = alive_;
    Auth()->LinkWithCredential(credential, [this, alive, credential, onLinkFailure = std::move(onLinkFailure),
                                            method](const platform::CloudSignIn& result) {
        if (alive.expired()) return;
        if (result.status == platform::CloudSignIn::Status::Cancelled) {
            Log("BindAccount was canceled.");
            HandleFailedSignIn(method);
            return;
        }
        if (result.status == platform::CloudSignIn::Status::Failed) {
            Log("BindAccount encountered an error.");
            // The first account-link error that yields a credential decides; the others are only
            // logged. Example for Google: an Auth error is logged and skipped, then an AccountLink
            // error with CredentialAlreadyInUse and no updated credential hands over the original
            // credential and ends the loop.
            for (const platform::CloudAuthError& error : result.errors) {
                const char* kind = error.kind == platform::CloudAuthError::Kind::AccountLink ? "FirebaseAccountLinkException AuthError:"
                                   : error.kind == platform::CloudAuthError::Kind::Auth  ? "FirebaseException AuthError:"
                                                                                          : nullptr;
                Log("Bind Exception: " + (kind ? std::string(kind) + std::to_string(error.code) + ": " : std::string()) + error.message);
                if (error.kind != platform::CloudAuthError::Kind::AccountLink) continue;
                // The renewed credential is preferred to the original one. This branch does not
                // look at the method, so it serves Apple too.
                if (error.updatedCredential && error.updatedCredential->IsValid()) {
                    if (onLinkFailure) onLinkFailure(*error.updatedCredential);
                    return;
                }
                // The credential belongs to another cloud user: sign in as that one (not for Apple).
                if ((method == LoginMethod::FB || method == LoginMethod::Google) &&
                    error.code == platform::CloudAuthError::CredentialAlreadyInUse) {
                    if (onLinkFailure) onLinkFailure(credential);
                    return;
                }
            }
            // Reached when no error offered a way to sign in, which includes an empty error list.
            HandleFailedSignIn(method);
            return;
        }
        Log("BindAccount success 1 ");
        LogOutOthersExceptCur(static_cast<int>(method));
        // Linking keeps the same cloud user, so unlike a sign-in this needs no new path, cleared
        // queue or pre-check. The stored copy is still replaced, because its provider list has
        // grown.
        firebaseUser_ = result.user;
        Log("BindAccount success: userId = " + result.user.uid);
        // Has to follow the assignment above: the reward check reads the providers of
        // firebaseUser_, and the former copy would not list Facebook yet.
        if (method == LoginMethod::FB) CheckLoginReward();
        EventDispatcher::TriggerEvent<EventKey::E_SwitchFbButton>();
    });
}

// With a cloud user its provider list alone decides, even if the device's Facebook login says
// otherwise. That login is asked only while there is no cloud user.
bool FirebaseSyncManager::IsFbBind() const {
    const std::string provider = GetProvider(LoginMethod::FB);
    if (!firebaseUser_) {
        Log("CheckFirebaseUserProvider firebaseUser is null " + provider);
        return CloudAccountHost::Current().IsFacebookLoggedIn();
    }
    return CheckFirebaseUserProvider(firebaseUser_, provider);
}

// Looks at the device's social logins only; neither an Apple login nor the cloud user counts.
bool FirebaseSyncManager::IsLogin() const {
    return CloudAccountHost::Current().IsFacebookLoggedIn() || CloudAccountHost::Current().IsGoogleLoggedIn();
}

// Ends the social login on the device and leaves the cloud user alone. Apple has no branch, so
// asking for it does nothing.
void FirebaseSyncManager::LogOut(LoginMethod method) {
    if (method == LoginMethod::Google) {
        CloudAccountHost::Current().LogoutGoogle();
    } else if (method == LoginMethod::FB) {
        CloudAccountHost::Current().LogoutFacebook();
    }
}

// Keeps the methods whose bits are set in current. Passing Google's value logs out Facebook and
// passes Apple to LogOut, which ignores it.
void FirebaseSyncManager::LogOutOthersExceptCur(int current) {
    for (LoginMethod method : {LoginMethod::FB, LoginMethod::Apple, LoginMethod::Google}) {
        if (!Has(current, method)) LogOut(method);
    }
}

// 0 contains no method's bit, so none is spared.
void FirebaseSyncManager::LogOutAll() { LogOutOthersExceptCur(0); }

// The tip depends on a page manager being there, but the logout happens either way, so a failed
// attempt does not leave its social login behind.
void FirebaseSyncManager::HandleFailedSignIn(LoginMethod method) {
    if (PageManager* pages = PageManager::CurrentInstance()) {
        pages->OpenUI("UITextTips", std::make_shared<UITextTipsData>(kTitleNoNetwork, kSignInFailed, kOk, nullptr));
    }
    LogOut(method);
}

void FirebaseSyncManager::CheckLoginReward() {
    if (CheckFirebaseUserProvider(firebaseUser_, GetProvider(LoginMethod::FB))) CommonMethod::CheckAddFBLoginReward();
}

void FirebaseSyncManager::FBBindAccountChanged() {
    if (PageManager* pages = PageManager::CurrentInstance()) {
        WindowTipsRequest tips{kTitleNoNetwork, kTakenOver, kOk, "HD_ProgressSync_Icon", "", [] {
                                   // The button is pressed later, when the page manager may have
                                   // changed or gone, so it is looked up again instead of
                                   // captured.
                                   if (PageManager* p = PageManager::CurrentInstance()) p->OpenUI("UIHomePage");
                               }, false};
        pages->OpenUI("UIWindowTips", tips);
    }
    LogOutAll();
    // Dropped last; from here on the manager counts as having no cloud user, and the next social
    // sign-in takes the direct path in LoginOrBind.
    firebaseUser_.reset();
}

void FirebaseSyncManager::UnRigesterDeviceListener() {
    if (deviceWatch_) Database()->Unlisten(deviceWatch_);
    // 0 marks that no watch is held, so the call may be repeated.
    deviceWatch_ = 0;
}

void FirebaseSyncManager::SignOut() {
    if (!firebaseUser_) return;
    Auth()->SignOut();
    firebaseUser_.reset();
}

// Erases the records, then deletes the user, each step starting only once the one before has
// answered. done gets true only if both succeeded, and it is not called if the manager is gone by
// the time an answer arrives. The user comes from the auth service, not from firebaseUser_.
void FirebaseSyncManager::FirebaseUserDelete(std::function<void(bool deleted)> done) {
    engine::Debug::Log("Firebase Delete");
    const std::optional<platform::CloudUser> user = Auth()->CurrentUser();
    if (!user) {
        // Without a signed-in cloud user nothing can be erased: say so rather than claim the deletion.
        engine::Debug::LogError("Firebase Delete: no cloud user is signed in; nothing was deleted");
        if (done) done(false);
        return;
    }
    // No queued write may bring the records back: the sync stops while they are erased.
    auto syncing = firebaseUser_;
    firebaseUser_.reset();
    // The records go first, while the user may still write them; a deleted user could not.
    std::weak_ptr<bool> alive = alive_;
    Database()->SetValue("Product/Users/" + user->uid, nullptr, [this, alive, done, syncing](const platform::CloudWrite& erased) {
        if (alive.expired()) return;
        if (!erased.ok) {
            engine::Debug::LogError("Firebase Delete: the cloud records were not removed: " + erased.error);
            // Neither records nor user were removed, so the sync gets its user back and the
            // deletion can be tried again.
            firebaseUser_ = syncing;
            if (done) done(false);
            return;
        }
        Auth()->DeleteUser([this, alive, done](const platform::CloudSignIn& result) {
            if (result.status == platform::CloudSignIn::Status::Cancelled) {
                engine::Debug::Log("DeleteAsync was canceled.");
            } else if (result.status == platform::CloudSignIn::Status::Ok) {
                engine::Debug::Log("User deleted successfully.");
            } else {
                engine::Debug::Log("DeleteAsync encountered an error: " + result.error);
            }
            // The outcome is logged before this test because logging needs no member; the sign-out
            // below does.
            if (alive.expired()) return;
            engine::Debug::Log("Firebase Login Out");
            // Signs out whatever the outcome, as the records are already gone. A false passed to
            // done here therefore means that the user remained, not that the data did.
            Auth()->SignOut();
            if (done) done(result.status == platform::CloudSignIn::Status::Ok);
        });
    });
}

}  // namespace lexora
