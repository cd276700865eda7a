// The cloud's authentication: a dependency check, sign-in with a custom token minted by the game server
// (the token names the cloud user), the signed-in user and a state-changed notification. Completions
// run on the main thread, never inside the call. Two back ends: a REST one (POST of {"token"} to
// "<base>/signInWithCustomToken", answered {"uid", "idToken", "providers"}, social sign-in and linking,
// and the user's deletion; the tokens go only over https or to this machine) and one in memory for tests.
#pragma once

#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

struct HttpResponse;

struct CloudUser {
    std::string uid;
    std::vector<std::string> providers;  // "facebook.com", ...
    bool HasProvider(const std::string& provider) const;
};

// A social sign-in's credential for the cloud: the provider and its token (Facebook's access token or
// Google's id token).
struct CloudCredential {
    static constexpr const char* FacebookProvider = "facebook.com";
    static constexpr const char* GoogleProvider = "google.com";
    std::string provider;
    std::string token;
    bool IsValid() const { return !provider.empty() && !token.empty(); }
};

// One of the errors behind a failed credential sign-in or link, in order. Code 10: the credential already
// belongs to another cloud user; an account-link error may carry a credential to sign in with instead.
struct CloudAuthError {
    enum class Kind { Auth, AccountLink, Other };
    static constexpr int CredentialAlreadyInUse = 10;
    Kind kind = Kind::Other;
    int code = 0;
    std::string message;
    std::optional<CloudCredential> updatedCredential;
};

struct CloudSignIn {
    enum class Status { Ok, Cancelled, Failed };
    Status status = Status::Failed;
    CloudUser user;
    std::string error;
    std::vector<CloudAuthError> errors;
};

class CloudAuth {
public:
    using Done = std::function<void(const CloudSignIn&)>;
    virtual ~CloudAuth() = default;

    // Whether the cloud library can run here; "available" or why not.
    virtual void CheckDependencies(std::function<void(bool available, const std::string& status)> done) = 0;
    virtual void SignInWithCustomToken(const std::string& token, Done done) = 0;
    // Signs in as the cloud user the social credential belongs to; a back end without social sign-in
    // fails it.
    virtual void SignInWithCredential(const CloudCredential& credential, Done done);
    // Binds the social credential to the signed-in user (its providers grow by the credential's).
    virtual void LinkWithCredential(const CloudCredential& credential, Done done);
    // Deletes the signed-in user's sign-in (the records under its path are the caller's to remove first).
    virtual void DeleteUser(Done done);
    virtual void SignOut();
    // The signed-in user; none when nobody is.
    const std::optional<CloudUser>& CurrentUser() const { return user_; }
    // The credential of the signed-in user for database requests; "" when none.
    virtual std::string IdToken() const { return ""; }

    // Called (on the main thread, after the call that changed it) when the signed-in user changed, and
    // once soon after subscribing. Returns the id to unsubscribe with.
    int AddStateChanged(std::function<void()> listener);
    void RemoveStateChanged(int id);

    static std::shared_ptr<CloudAuth> Current();
    static void Install(std::shared_ptr<CloudAuth> auth);

protected:
    void SetUser(std::optional<CloudUser> user);
    // Expires with the object: completions posted for later check it first.
    std::weak_ptr<bool> Alive() const { return alive_; }

private:
    void Notify(int id);
    std::optional<CloudUser> user_;
    std::map<int, std::function<void()>> listeners_;
    int nextListener_ = 1;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

class RestCloudAuth : public CloudAuth {
public:
    RestCloudAuth(std::string baseUrl, long timeoutMs);
    void CheckDependencies(std::function<void(bool available, const std::string& status)> done) override;
    void SignInWithCustomToken(const std::string& token, Done done) override;
    // {"provider", "token"} to "<base>/signInWithCredential", answered like a custom-token sign-in.
    void SignInWithCredential(const CloudCredential& credential, Done done) override;
    // {"idToken", "provider", "token"} to "<base>/linkWithCredential": the user, or {"error": {"code",
    // "message"}} (code 10: the credential belongs to another cloud user).
    void LinkWithCredential(const CloudCredential& credential, Done done) override;
    // {"idToken"} to "<base>/deleteAccount"; an answer of 200 signs the user out.
    void DeleteUser(Done done) override;
    void SignOut() override;
    std::string IdToken() const override { return idToken_; }

private:
    using Reader = std::function<void(const HttpResponse&, CloudSignIn&)>;
    void Post(const std::string& endpoint, nlohmann::json body, Done done, Reader read);
    void ReadUser(const HttpResponse& r, CloudSignIn& result);
    std::string base_;
    long timeoutMs_;
    std::string idToken_;
};

// Custom tokens are accepted when Mint named them (a token → a user); sign-ins can be made to fail, be
// cancelled or wait (never completing until ReleaseSignIns); the dependency answer is settable.
class MemoryCloudAuth : public CloudAuth {
public:
    void CheckDependencies(std::function<void(bool available, const std::string& status)> done) override;
    void SignInWithCustomToken(const std::string& token, Done done) override;
    void Mint(const std::string& token, CloudUser user) { tokens_[token] = std::move(user); }
    void SetAvailable(bool available) { available_ = available; }
    // The next sign-ins end this way: Ok (as the token says), Cancelled or Failed.
    void SetOutcome(CloudSignIn::Status status) { outcome_ = status; }
    void HoldSignIns(bool hold) { hold_ = hold; }
    void ReleaseSignIns();
    // Social credentials: the cloud user a credential of the provider and token belongs to (a credential
    // that belongs to nobody signs in as a new user of that provider); a link of a credential that
    // belongs to another user fails with code 10, carrying that credential back when asked to.
    void SignInWithCredential(const CloudCredential& credential, Done done) override;
    void LinkWithCredential(const CloudCredential& credential, Done done) override;
    void DeleteUser(Done done) override;
    void Own(const CloudCredential& credential, const std::string& uid) { owners_[Key(credential)] = uid; }
    void SetLinkGivesUpdatedCredential(bool give) { linkGivesUpdated_ = give; }
    // Users deleted so far.
    const std::vector<std::string>& Deleted() const { return deleted_; }
    // Tokens signed in with so far.
    const std::vector<std::string>& Tokens() const { return seen_; }

private:
    void Finish(const std::string& token, Done done);
    static std::string Key(const CloudCredential& credential) { return credential.provider + "|" + credential.token; }
    // The outcome set for the next sign-ins as a failed or cancelled result; none when they succeed.
    std::optional<CloudSignIn> Refused() const;
    void PostSigningIn(Done done, CloudSignIn result);
    std::map<std::string, CloudUser> tokens_;
    std::map<std::string, std::string> owners_;
    std::map<std::string, std::vector<std::string>> providers_;
    std::vector<std::string> deleted_;
    bool linkGivesUpdated_ = false;
    std::vector<std::string> seen_;
    std::vector<std::pair<std::string, Done>> held_;
    CloudSignIn::Status outcome_ = CloudSignIn::Status::Ok;
    bool available_ = true;
    bool hold_ = false;
};

}  // namespace platform
