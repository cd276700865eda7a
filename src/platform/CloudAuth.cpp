/*
 * Implements sign-in against a cloud user store, with a shared base and two back ends. The base
 * holds the signed-in user and the listeners; SetUser replaces the user and posts a notification
 * when the identity changes. The REST back end funnels its requests through Post, whose reader
 * turns the reply into a CloudSignIn, while the memory back end works the result out from its maps
 * and posts it. Work posted for later that touches the object first checks the token from Alive,
 * so destroying the object drops it, completion included.
 */
#include "platform/CloudAuth.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "engine/MainThread.h"
#include "platform/HttpClient.h"

namespace platform {

namespace {
// Null until something is installed, so callers of Current must be ready for a null pointer.
std::shared_ptr<CloudAuth> gCurrent;

// Delivers a result that needs no change to the object. It captures no object pointer, so the
// completion still runs if the CloudAuth is gone by then. An empty completion is accepted.
void PostSignIn(CloudAuth::Done done, CloudSignIn result) {
    engine::MainThread::Post([done = std::move(done), result = std::move(result)] {
        if (done) done(result);
    });
}
}  // namespace

bool CloudUser::HasProvider(const std::string& provider) const {
    return std::find(providers.begin(), providers.end(), provider) != providers.end();
}

std::shared_ptr<CloudAuth> CloudAuth::Current() { return gCurrent; }

void CloudAuth::Install(std::shared_ptr<CloudAuth> auth) { gCurrent = std::move(auth); }

void CloudAuth::SignOut() { SetUser(std::nullopt); }

void CloudAuth::SignInWithCredential(const CloudCredential&, Done done) {
    // A new CloudSignIn starts as Failed, so filling in the error text is enough to report a
    // failure, here and in the other early exits.
    CloudSignIn result;
    result.error = "social sign-in is not offered by this cloud";
    PostSignIn(std::move(done), std::move(result));
}

void CloudAuth::LinkWithCredential(const CloudCredential&, Done done) {
    CloudSignIn result;
    result.error = "social sign-in is not offered by this cloud";
    PostSignIn(std::move(done), std::move(result));
}

void CloudAuth::DeleteUser(Done done) {
    CloudSignIn result;
    result.error = "deleting users is not offered by this cloud";
    PostSignIn(std::move(done), std::move(result));
}

int CloudAuth::AddStateChanged(std::function<void()> listener) {
    // Ids count up from 1 and aren't reused, so a stale id can't remove a later listener.
    const int id = nextListener_++;
    listeners_[id] = std::move(listener);
    Notify(id);
    return id;
}

void CloudAuth::RemoveStateChanged(int id) { listeners_.erase(id); }

// Looks the listener up by id when the posted task runs, not when it is posted, so one removed in
// between is not called.
void CloudAuth::Notify(int id) {
    std::weak_ptr<bool> alive = alive_;
    engine::MainThread::Post([this, alive, id] {
        if (alive.expired()) return;
        auto it = listeners_.find(id);
        if (it == listeners_.end()) return;
        // Calls a copy, because the listener may unsubscribe itself, and erasing the map entry
        // would destroy the function while it runs.
        std::function<void()> listener = it->second;
        if (listener) listener();
    });
}

// Only the uid counts as identity. Going from "u1" without providers to "u1" with "google.com"
// stores the new list but notifies nobody; "u1" to "u2", or to no user, notifies every listener.
void CloudAuth::SetUser(std::optional<CloudUser> user) {
    // Must be worked out before the move below, which overwrites the old user and empties the new
    // one.
    const bool changed = user.has_value() != user_.has_value() || (user && user->uid != user_->uid);
    user_ = std::move(user);
    if (!changed) return;
    for (auto& [id, listener] : listeners_) Notify(id);
}

// Trailing slashes go because Post adds its own: a base ending in "/api//" is cut to "/api", then
// "/deleteAccount" is appended.
RestCloudAuth::RestCloudAuth(std::string baseUrl, long timeoutMs) : base_(std::move(baseUrl)), timeoutMs_(timeoutMs) {
    while (!base_.empty() && base_.back() == '/') base_.pop_back();
}

void RestCloudAuth::CheckDependencies(std::function<void(bool available, const std::string& status)> done) {
    // Looks only at the form of the address; no request is made, so "available" doesn't mean that
    // the server answers.
    const bool available = HttpClient::IsHttpUrl(base_);
    engine::MainThread::Post([done = std::move(done), available] {
        if (done) done(available, available ? "available" : "no cloud authentication address");
    });
}

// Sends one JSON request and lets read fill in the result. Address errors are posted through
// PostSignIn, which keeps the completion out of the caller's own call.
void RestCloudAuth::Post(const std::string& endpoint, nlohmann::json body, Done done, Reader read) {
    CloudSignIn failed;
    if (!HttpClient::IsHttpUrl(base_)) {
        failed.error = "no cloud authentication address";
        return PostSignIn(std::move(done), failed);
    }
    // The tokens sign anyone in as this player: never over plain http to another machine.
    if (!HttpClient::SecureOrLoopback(base_)) {
        failed.error = "the cloud authentication address is not https";
        return PostSignIn(std::move(done), failed);
    }
    HttpRequest request;
    request.url = base_ + "/" + endpoint;
    request.post = true;
    request.body = body.dump();
    request.headers.push_back("Content-Type: application/json");
    request.timeoutMs = timeoutMs_;
    HttpClient::Send(std::move(request), [this, alive = Alive(), read = std::move(read), done = std::move(done)](const HttpResponse& r) {
        // Comes before read, since the readers capture the raw object pointer and change its user
        // and token.
        if (alive.expired()) return;
        CloudSignIn result;
        if (!r.ok) {
            result.error = r.error;
        } else {
            // An ok response can still carry an HTTP error status, so each reader checks the
            // status itself.
            read(r, result);
        }
        if (done) done(result);
    });
}

// A reply naming the user ({"uid", "idToken", "providers"}) signs that user in.
void RestCloudAuth::ReadUser(const HttpResponse& r, CloudSignIn& result) {
    // Parsing with exceptions off yields a discarded value for malformed text. That isn't an
    // object, so it ends in the error branch below instead of throwing.
    nlohmann::json reply = r.status == 200 ? nlohmann::json::parse(r.body, nullptr, false) : nlohmann::json();
    if (!reply.is_object() || !reply.value("uid", nlohmann::json()).is_string() ||
        !reply.value("idToken", nlohmann::json()).is_string() || reply["uid"].get<std::string>().empty()) {
        // A 404 gives "HTTP 404"; a 200 with an empty uid or without an idToken gives the "not a
        // user" text. Either way the previous user and token stay in place.
        result.error = r.status == 200 ? "the sign-in reply is not a user" : "HTTP " + std::to_string(r.status);
        return;
    }
    result.status = CloudSignIn::Status::Ok;
    result.user.uid = reply["uid"].get<std::string>();
    if (reply.contains("providers") && reply["providers"].is_array()) {
        for (auto& p : reply["providers"]) {
            if (p.is_string()) result.user.providers.push_back(p.get<std::string>());
        }
    }
    // Stored before SetUser, so whoever sees the new user also finds the token that belongs to it.
    idToken_ = reply["idToken"].get<std::string>();
    SetUser(result.user);
}

void RestCloudAuth::SignInWithCustomToken(const std::string& token, Done done) {
    Post("signInWithCustomToken", {{"token", token}}, std::move(done),
         [this](const HttpResponse& r, CloudSignIn& result) { ReadUser(r, result); });
}

void RestCloudAuth::SignInWithCredential(const CloudCredential& credential, Done done) {
    Post("signInWithCredential", {{"provider", credential.provider}, {"token", credential.token}}, std::move(done),
         [this](const HttpResponse& r, CloudSignIn& result) { ReadUser(r, result); });
}

void RestCloudAuth::LinkWithCredential(const CloudCredential& credential, Done done) {
    // The server identifies the user by the id token, so without one there is nothing to link to
    // and no request is sent.
    if (!CurrentUser() || idToken_.empty()) {
        CloudSignIn failed;
        failed.error = "nobody is signed in";
        return PostSignIn(std::move(done), failed);
    }
    Post("linkWithCredential", {{"idToken", idToken_}, {"provider", credential.provider}, {"token", credential.token}},
         std::move(done), [this](const HttpResponse& r, CloudSignIn& result) {
             // {"error": {"code": 10, "message"}}: the credential belongs to another cloud user.
             nlohmann::json reply = nlohmann::json::parse(r.body, nullptr, false);
             // Only a structured error is handled here. Other failures, such as a 500 with a
             // plain-text body, fall through to ReadUser, which reports the HTTP status.
             if (r.status != 200 && reply.is_object() && reply.contains("error") && reply["error"].is_object()) {
                 const nlohmann::json& error = reply["error"];
                 CloudAuthError linkError;
                 linkError.kind = CloudAuthError::Kind::AccountLink;
                 linkError.code = error.value("code", nlohmann::json(0)).is_number_integer() ? error["code"].get<int>() : 0;
                 linkError.message = error.value("message", nlohmann::json("")).is_string() ? error["message"].get<std::string>() : "";
                 result.error = linkError.message.empty() ? "the link failed" : linkError.message;
                 // The general Auth error comes first and the account-link error second, so
                 // callers looking for the link code must search the list and not just read its
                 // first entry.
                 result.errors = {CloudAuthError{CloudAuthError::Kind::Auth, 1, "the link failed", std::nullopt}, linkError};
                 return;
             }
             ReadUser(r, result);
         });
}

void RestCloudAuth::DeleteUser(Done done) {
    if (!CurrentUser() || idToken_.empty()) {
        CloudSignIn failed;
        failed.error = "nobody is signed in";
        return PostSignIn(std::move(done), failed);
    }
    // Copied now because the signed-in user may change while the request is under way.
    const std::string uid = CurrentUser()->uid;
    Post("deleteAccount", {{"idToken", idToken_}}, std::move(done), [this, uid](const HttpResponse& r, CloudSignIn& result) {
        if (r.status != 200) {
            result.error = "HTTP " + std::to_string(r.status);
            return;
        }
        result.status = CloudSignIn::Status::Ok;
        result.user.uid = uid;
        // Signs out only if the deleted user is still the current one; somebody who signed in
        // meanwhile is left alone. The virtual call reaches the override below, which clears the
        // id token too.
        if (CurrentUser() && CurrentUser()->uid == uid) SignOut();
    });
}

void RestCloudAuth::SignOut() {
    idToken_.clear();
    CloudAuth::SignOut();
}

void MemoryCloudAuth::CheckDependencies(std::function<void(bool available, const std::string& status)> done) {
    // Read at the time of the call, so a later SetAvailable doesn't alter an answer already on its
    // way.
    const bool available = available_;
    engine::MainThread::Post([done = std::move(done), available] {
        if (done) done(available, available ? "available" : "unavailable");
    });
}

void MemoryCloudAuth::SignInWithCustomToken(const std::string& token, Done done) {
    // Recorded before the hold check, so Tokens lists held sign-ins as well.
    seen_.push_back(token);
    if (hold_) {
        held_.emplace_back(token, std::move(done));
        return;
    }
    Finish(token, std::move(done));
}

// Finishes the held sign-ins in the order they arrived. Each takes the outcome set at release, not
// the one in force when it was requested.
void MemoryCloudAuth::ReleaseSignIns() {
    hold_ = false;
    auto held = std::move(held_);
    held_.clear();
    for (auto& [token, done] : held) Finish(token, std::move(done));
}

// The result is fixed here, while the user changes only in the posted task. An unknown token fails
// even when the outcome is Ok; with another outcome the token doesn't matter.
void MemoryCloudAuth::Finish(const std::string& token, Done done) {
    CloudSignIn result;
    result.status = outcome_;
    auto it = tokens_.find(token);
    if (outcome_ == CloudSignIn::Status::Ok && it == tokens_.end()) {
        result.status = CloudSignIn::Status::Failed;
        result.error = "the custom token is not valid";
    } else if (outcome_ == CloudSignIn::Status::Ok) {
        result.user = it->second;
    } else {
        result.error = outcome_ == CloudSignIn::Status::Cancelled ? "cancelled" : "the sign-in failed";
    }
    // The user is signed in when the completion runs, as the library does.
    engine::MainThread::Post([this, alive = Alive(), result, done = std::move(done)] {
        if (alive.expired()) return;
        if (result.status == CloudSignIn::Status::Ok) SetUser(result.user);
        if (done) done(result);
    });
}

// For successful results only: it signs in result.user without looking at the status, so failures
// must go through PostSignIn.
void MemoryCloudAuth::PostSigningIn(Done done, CloudSignIn result) {
    // The user is signed in when the completion runs, as the library does.
    std::weak_ptr<bool> alive = Alive();
    engine::MainThread::Post([this, alive, done = std::move(done), result = std::move(result)] {
        if (alive.expired()) return;
        SetUser(result.user);
        if (done) done(result);
    });
}

std::optional<CloudSignIn> MemoryCloudAuth::Refused() const {
    if (outcome_ == CloudSignIn::Status::Ok) return std::nullopt;
    CloudSignIn result;
    result.status = outcome_;
    result.error = outcome_ == CloudSignIn::Status::Cancelled ? "cancelled" : "the sign-in failed";
    return result;
}

void MemoryCloudAuth::SignInWithCredential(const CloudCredential& credential, Done done) {
    if (std::optional<CloudSignIn> refused = Refused()) return PostSignIn(std::move(done), *refused);
    std::string& uid = owners_[Key(credential)];
    // The lookup above has already inserted the new entry, so the size counts it: the first
    // credential gets "social-1", and with two already owned the next gets "social-3".
    if (uid.empty()) uid = "social-" + std::to_string(owners_.size());
    // The list is kept per cloud user, so signing in through one credential also reports providers
    // linked earlier.
    std::vector<std::string>& providers = providers_[uid];
    if (std::find(providers.begin(), providers.end(), credential.provider) == providers.end()) providers.push_back(credential.provider);
    CloudSignIn result;
    result.status = CloudSignIn::Status::Ok;
    result.user = CloudUser{uid, providers};
    PostSigningIn(std::move(done), std::move(result));
}

void MemoryCloudAuth::LinkWithCredential(const CloudCredential& credential, Done done) {
    if (std::optional<CloudSignIn> refused = Refused()) return PostSignIn(std::move(done), *refused);
    CloudSignIn result;
    if (!CurrentUser()) {
        result.error = "nobody is signed in";
        return PostSignIn(std::move(done), std::move(result));
    }
    CloudUser user = *CurrentUser();
    auto owner = owners_.find(Key(credential));
    // A credential already owned by this same user passes and is linked again without adding its
    // provider twice.
    if (owner != owners_.end() && owner->second != user.uid) {
        CloudAuthError inUse;
        inUse.kind = CloudAuthError::Kind::AccountLink;
        inUse.code = CloudAuthError::CredentialAlreadyInUse;
        inUse.message = "the credential is already in use by another account";
        if (linkGivesUpdated_) inUse.updatedCredential = credential;
        result.error = inUse.message;
        result.errors = {CloudAuthError{CloudAuthError::Kind::Auth, 1, "the link failed", std::nullopt}, inUse};
        return PostSignIn(std::move(done), std::move(result));
    }
    // Recording both the owner and the provider list lets a later SignInWithCredential with this
    // credential return the same uid with all its providers.
    owners_[Key(credential)] = user.uid;
    if (!user.HasProvider(credential.provider)) user.providers.push_back(credential.provider);
    providers_[user.uid] = user.providers;
    result.status = CloudSignIn::Status::Ok;
    result.user = user;
    PostSigningIn(std::move(done), std::move(result));
}

void MemoryCloudAuth::DeleteUser(Done done) {
    CloudSignIn result;
    if (CurrentUser()) {
        // The uid is recorded during the call itself, so Deleted shows it before the completion
        // has run.
        deleted_.push_back(CurrentUser()->uid);
        result.status = CloudSignIn::Status::Ok;
    } else {
        result.error = "nobody is signed in";
    }
    PostSignIn(std::move(done), std::move(result));
}

}  // namespace platform
