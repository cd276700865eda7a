#include "support/LoopbackCloudServer.h"

#include <algorithm>
#include <cctype>
#include <random>

namespace lexora::testing {

namespace {

std::string PathOf(const LoopbackHttpServer::Request& request) { return request.target.substr(0, request.target.find('?')); }

std::string Unescape(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+') {
            out += ' ';
        } else if (text[i] == '%' && i + 2 < text.size() && std::isxdigit(static_cast<unsigned char>(text[i + 1])) &&
                   std::isxdigit(static_cast<unsigned char>(text[i + 2]))) {
            out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

std::map<std::string, std::string> FormFields(const std::string& body) {
    std::map<std::string, std::string> fields;
    size_t at = 0;
    while (at < body.size()) {
        size_t amp = body.find('&', at);
        std::string pair = body.substr(at, amp == std::string::npos ? std::string::npos : amp - at);
        size_t eq = pair.find('=');
        if (eq != std::string::npos) fields[Unescape(pair.substr(0, eq))] = Unescape(pair.substr(eq + 1));
        if (amp == std::string::npos) break;
        at = amp + 1;
    }
    return fields;
}

bool IsSecret(const std::string& text) {
    if (text.size() != 64) return false;
    for (char c : text) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    return true;
}

}  // namespace

LoopbackCloudServer::LoopbackCloudServer(bool serve) {
    if (!serve) return;
    http_ = std::make_unique<LoopbackHttpServer>();
    http_->SetHandler([this](const LoopbackHttpServer::Request& r) { return Answer(r); });
}

bool LoopbackCloudServer::IsCloudRequest(const LoopbackHttpServer::Request& request) {
    const std::string path = PathOf(request);
    return path.rfind("/cloud/", 0) == 0 || path.rfind("/cloudauth/", 0) == 0 || path == "/fn/common-getToken";
}

LoopbackCloudServer::Reply LoopbackCloudServer::Answer(const LoopbackHttpServer::Request& request) {
    std::lock_guard lock(mutex_);
    const std::string path = PathOf(request);
    if (path == "/fn/common-getToken") return Exchange(request);
    if (path == "/cloudauth/signInWithCustomToken") return SignIn(request);
    if (path == "/cloudauth/deleteAccount") return DeleteAccount(request);
    if (path == "/cloudauth/signInWithCredential") return SocialSignIn(request, false);
    if (path == "/cloudauth/linkWithCredential") return SocialSignIn(request, true);
    if (path.rfind("/cloud/", 0) == 0 && path.size() > 12 && path.compare(path.size() - 5, 5, ".json") == 0) {
        return Database(request, Unescape(path.substr(7, path.size() - 12)));
    }
    return {404, ""};
}

LoopbackCloudServer::Reply LoopbackCloudServer::Exchange(const LoopbackHttpServer::Request& request) {
    auto fields = FormFields(request.body);
    const std::string deviceId = fields["deviceId"], secret = fields["installSecret"];
    nlohmann::json refused = {{"code", 1}, {"token", ""}};
    if (request.method != "POST" || deviceId.empty() || !IsSecret(secret)) return {200, refused.dump()};
    auto it = installations_.find(secret);
    if (it == installations_.end()) {
        it = installations_.emplace(secret, Installation{deviceId, "uid" + std::to_string(installations_.size() + 1)}).first;
        secretOrder_.push_back(secret);
    }
    if (it->second.deviceId != deviceId) return {200, refused.dump()};
    const std::string token = NewToken();
    customTokens_[token] = it->second.uid;
    return {200, nlohmann::json({{"code", 0}, {"token", token}}).dump()};
}

LoopbackCloudServer::Reply LoopbackCloudServer::SignIn(const LoopbackHttpServer::Request& request) {
    nlohmann::json body = nlohmann::json::parse(request.body, nullptr, false);
    if (request.method != "POST" || !body.is_object() || !body.value("token", nlohmann::json()).is_string()) return {400, ""};
    auto it = customTokens_.find(body["token"].get<std::string>());
    if (it == customTokens_.end()) return {401, R"({"error":"INVALID_CUSTOM_TOKEN"})"};
    const std::string uid = it->second;
    customTokens_.erase(it);
    return SignedIn(uid);
}

LoopbackCloudServer::Reply LoopbackCloudServer::SignedIn(const std::string& uid) {
    const std::string idToken = NewToken();
    idTokens_[idToken] = uid;
    nlohmann::json providers = nlohmann::json::array();
    if (auto it = providers_.find(uid); it != providers_.end()) providers = it->second;
    return {200, nlohmann::json({{"uid", uid}, {"idToken", idToken}, {"providers", providers}}).dump()};
}

LoopbackCloudServer::Reply LoopbackCloudServer::SocialSignIn(const LoopbackHttpServer::Request& request, bool link) {
    nlohmann::json body = nlohmann::json::parse(request.body, nullptr, false);
    auto text = [&](const char* key) {
        return body.is_object() && body.value(key, nlohmann::json()).is_string() ? body[key].get<std::string>() : std::string();
    };
    const std::string provider = text("provider"), token = text("token");
    if (request.method != "POST" || provider.empty() || token.empty()) return {400, ""};
    auto vouched = socialTokens_.find(provider + "|" + token);
    if (vouched == socialTokens_.end()) return {401, R"({"error":{"code":17,"message":"INVALID_IDP_RESPONSE"}})"};
    const std::string account = vouched->second;
    auto owned = socialOwners_.find(account);
    std::string owner = owned == socialOwners_.end() ? "" : owned->second;
    if (!link) {
        if (owner.empty()) owner = "social" + std::to_string(socialOwners_.size() + 1);
    } else {
        auto signedIn = idTokens_.find(text("idToken"));
        if (signedIn == idTokens_.end()) return {401, R"({"error":{"code":17,"message":"INVALID_ID_TOKEN"}})"};
        if (!owner.empty() && owner != signedIn->second) {
            return {400, R"({"error":{"code":10,"message":"CREDENTIAL_ALREADY_IN_USE"}})"};
        }
        owner = signedIn->second;
    }
    socialOwners_[account] = owner;
    std::vector<std::string>& bound = providers_[owner];
    if (std::find(bound.begin(), bound.end(), provider) == bound.end()) bound.push_back(provider);
    return SignedIn(owner);
}

void LoopbackCloudServer::AcceptSocialToken(const std::string& provider, const std::string& token, const std::string& accountId) {
    std::lock_guard lock(mutex_);
    socialTokens_[provider + "|" + token] = provider + "|" + accountId;
}

std::string LoopbackCloudServer::OwnerOf(const std::string& provider, const std::string& accountId) const {
    std::lock_guard lock(mutex_);
    auto it = socialOwners_.find(provider + "|" + accountId);
    return it == socialOwners_.end() ? "" : it->second;
}

LoopbackCloudServer::Reply LoopbackCloudServer::DeleteAccount(const LoopbackHttpServer::Request& request) {
    nlohmann::json body = nlohmann::json::parse(request.body, nullptr, false);
    if (request.method != "POST" || !body.is_object() || !body.value("idToken", nlohmann::json()).is_string()) return {400, ""};
    auto it = idTokens_.find(body["idToken"].get<std::string>());
    if (it == idTokens_.end()) return {401, R"({"error":"INVALID_ID_TOKEN"})"};
    const std::string uid = it->second;
    for (auto t = idTokens_.begin(); t != idTokens_.end();) t = t->second == uid ? idTokens_.erase(t) : std::next(t);
    deleted_.push_back(uid);
    return {200, "{}"};
}

std::vector<std::string> LoopbackCloudServer::DeletedUsers() const {
    std::lock_guard lock(mutex_);
    return deleted_;
}

bool LoopbackCloudServer::Allowed(const platform::CloudTree::Path& path, const std::string& uid, bool write) const {
    if (path.size() >= 2 && path[0] == "Product" && path[1] == "Users") return path.size() >= 3 && !uid.empty() && path[2] == uid;
    // The root and "Product" span every user.
    if (path.empty() || (path.size() == 1 && path[0] == "Product")) return false;
    return !write;
}

LoopbackCloudServer::Reply LoopbackCloudServer::Database(const LoopbackHttpServer::Request& request, const std::string& path) {
    std::optional<platform::CloudTree::Path> segments = platform::CloudTree::Split(path);
    if (!segments) return {400, R"({"error":"bad path"})"};
    std::string uid;
    const std::string authorization = request.Header("authorization");
    if (authorization.rfind("Bearer ", 0) == 0) {
        auto it = idTokens_.find(authorization.substr(7));
        if (it != idTokens_.end()) uid = it->second;
    }
    const bool write = request.method == "PUT" || request.method == "PATCH";
    if (request.method != "GET" && !write) return {405, ""};
    nlohmann::json body;
    if (write) {
        body = nlohmann::json::parse(request.body, nullptr, false);
        if (body.is_discarded() || (request.method == "PATCH" && !body.is_object())) return {400, R"({"error":"bad body"})"};
    }
    // Every path a write touches must be allowed, the children of a multi-path update too.
    std::vector<platform::CloudTree::Path> touched{*segments};
    if (request.method == "PATCH") {
        touched.clear();
        for (auto& [key, value] : body.items()) {
            auto relative = platform::CloudTree::Split(key);
            if (!relative || relative->empty()) return {400, R"({"error":"bad path in update"})"};
            platform::CloudTree::Path full = *segments;
            full.insert(full.end(), relative->begin(), relative->end());
            touched.push_back(std::move(full));
        }
    }
    for (auto& p : touched) {
        if (!Allowed(p, uid, write)) return {401, R"({"error":"Permission denied"})"};
    }
    if (!write) return {200, tree_.Get(*segments).dump()};
    if (failWrites_) return {500, R"({"error":"write failed"})"};
    if (request.method == "PUT") {
        tree_.Set(*segments, body);
    } else {
        std::string error;
        if (!tree_.Update(*segments, body, &error)) return {400, nlohmann::json({{"error", error}}).dump()};
    }
    ++writes_;
    return {200, body.dump()};
}

std::string LoopbackCloudServer::NewToken() {
    static thread_local std::mt19937_64 random{std::random_device{}()};
    return "t" + std::to_string(++counter_) + "-" + std::to_string(random());
}

nlohmann::json LoopbackCloudServer::Get(const std::string& path) const {
    std::lock_guard lock(mutex_);
    auto segments = platform::CloudTree::Split(path);
    return segments ? tree_.Get(*segments) : nlohmann::json();
}

void LoopbackCloudServer::Put(const std::string& path, const nlohmann::json& value) {
    std::lock_guard lock(mutex_);
    if (auto segments = platform::CloudTree::Split(path)) tree_.Set(*segments, value);
}

void LoopbackCloudServer::FailWrites(bool fail) {
    std::lock_guard lock(mutex_);
    failWrites_ = fail;
}

std::string LoopbackCloudServer::UidOfSecret(const std::string& secret) const {
    std::lock_guard lock(mutex_);
    auto it = installations_.find(secret);
    return it == installations_.end() ? "" : it->second.uid;
}

std::vector<std::string> LoopbackCloudServer::Secrets() const {
    std::lock_guard lock(mutex_);
    return secretOrder_;
}

int LoopbackCloudServer::WriteCount() const {
    std::lock_guard lock(mutex_);
    return writes_;
}

}  // namespace lexora::testing
