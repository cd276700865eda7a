// The cloud's authentication: a dependency check, sign-in with a custom token minted by the game server
// (the token names the cloud user), the signed-in user and a state-changed notification. Completions
// run on the main thread, never inside the call. Two back ends: a REST one (POST of {"token"} to
// "<base>/signInWithCustomToken", answered {"uid", "idToken", "providers"}; the token and the id token
// go only over https or to this machine) and one in memory for tests.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

struct CloudUser {
    std::string uid;
    std::vector<std::string> providers;  // "facebook.com", ...
    bool HasProvider(const std::string& provider) const;
};

struct CloudSignIn {
    enum class Status { Ok, Cancelled, Failed };
    Status status = Status::Failed;
    CloudUser user;
    std::string error;
};

class CloudAuth {
public:
    using Done = std::function<void(const CloudSignIn&)>;
    virtual ~CloudAuth() = default;

    // Whether the cloud library can run here; "available" or why not.
    virtual void CheckDependencies(std::function<void(bool available, const std::string& status)> done) = 0;
    virtual void SignInWithCustomToken(const std::string& token, Done done) = 0;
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
    void SignOut() override;
    std::string IdToken() const override { return idToken_; }

private:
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
    // Tokens signed in with so far.
    const std::vector<std::string>& Tokens() const { return seen_; }

private:
    void Finish(const std::string& token, Done done);
    std::map<std::string, CloudUser> tokens_;
    std::vector<std::string> seen_;
    std::vector<std::pair<std::string, Done>> held_;
    CloudSignIn::Status outcome_ = CloudSignIn::Status::Ok;
    bool available_ = true;
    bool hold_ = false;
};

}  // namespace platform
