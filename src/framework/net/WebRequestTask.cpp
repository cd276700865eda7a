/*
 * Carries a request from the pool's Send to its callbacks through a shared reply cell. Start hands
 * the cell to the HTTP client, whose response handler fills it; Poll, run from the pool's frame
 * update, finds it filled and passes the result to OnRequestIsDone. From there the task succeeds,
 * starts again through Retry, or fails for good. IsDone marks both endings and tells the pool to
 * drop the task.
 */
#include "framework/net/WebRequestTask.h"

#include "app/core/ClassState.h"
#include "app/core/Log.h"
#include "engine/GameObject.h"

namespace lexora::Vexo::Net {

WebRequestTask::WebRequestTask(std::string url_, std::string method_) : id(MaxId++), url(std::move(url_)), method(std::move(method_)) {}

WebRequestTask::~WebRequestTask() { ReleaseRequest(); }

std::shared_ptr<WebRequestTask> WebRequestTask::Get(const std::string& url) { return std::make_shared<WebRequestTask>(url, "GET"); }

std::shared_ptr<WebRequestTask> WebRequestTask::Post(const std::string& url) { return std::make_shared<WebRequestTask>(url, "POST"); }

void WebRequestTask::SetPostData(const std::vector<uint8_t>& stream, size_t length) {
    uploadData = std::vector<uint8_t>(stream.begin(), stream.begin() + static_cast<std::ptrdiff_t>(std::min(length, stream.size())));
}

void WebRequestTask::SetHeader(const std::string& key, const std::string& value) {
    if (!headers.emplace(key, value).second) Log::Error("WebRequestTask: the header " + key + " is set already");
}

std::optional<std::string> WebRequestTask::GetUploadHandler() const {
    if (method != "POST" || !uploadData) return std::nullopt;
    return std::string(uploadData->begin(), uploadData->end());
}

void WebRequestTask::Start() {
    platform::HttpRequest r;
    r.url = url;
    if (method == "POST") {
        r.post = true;
    } else if (method != "GET") {
        r.method = method;
    }
    if (auto body = GetUploadHandler()) r.body = *body;
    r.timeoutMs = timeout > 0 ? timeout * 1000L : 0;
    for (const auto& [key, value] : headers) r.headers.push_back(key + ": " + value);
    // Each attempt gets a new cell, and the response handler shares its ownership, so a late
    // response writes to memory that still exists and cannot pass for the reply of a newer
    // attempt.
    auto reply = std::make_shared<std::optional<platform::HttpResponse>>();
    started_ = true;
    if (!platform::HttpClient::IsHttpUrl(url)) {
        platform::HttpResponse failed;
        failed.error = "not an http address";
        *reply = failed;
        // The cell is already filled, so the next Poll treats the bad address like a connection
        // error, retries included; there is no transfer to cancel.
        request = InFlight{nullptr, reply};
        return;
    }
    auto cancel = platform::HttpClient::Send(std::move(r), [reply](const platform::HttpResponse& response) { *reply = response; });
    request = InFlight{cancel, reply};
}

void WebRequestTask::Poll() {
    if (request && !IsDone && *request->reply) OnRequestIsDone();
}

void WebRequestTask::OnRequestIsDone() {
    last_ = **request->reply;
    // A redirect status such as 302 counts as success here; a 404 or a failed transfer goes to
    // Retry.
    if (last_.ok && last_.status < 400) {
        OnSuccess();
        return;
    }
    Log::Error("WebRequestTask " + std::to_string(id) + ": " + (last_.ok ? "ProtocolError " + std::to_string(last_.status) : "ConnectionError " + last_.error));
    Retry();
}

void WebRequestTask::Retry() {
    // CanRetry counts as it tests: with maxRetryTime 1, the first failure sees 0 < 1 and starts
    // again, the second sees 1 < 1 and ends in OnFail.
    if (CanRetry()) {
        errorMessage.reset();
        ReleaseRequest();
        Start();
    } else {
        OnFail();
    }
}

void WebRequestTask::OnSuccess() {
    // Set before the callbacks, so a Poll made from inside one does not deliver the result again.
    IsDone = true;
    if (onComplete) onComplete(last_.status, last_.body);
    if (onDownload) onDownload(last_.status, std::vector<uint8_t>(last_.body.begin(), last_.body.end()));
    ReleaseRequest();
}

void WebRequestTask::OnFail() {
    IsDone = true;
    const std::string error = errorMessage ? *errorMessage : (last_.ok ? "HTTP " + std::to_string(last_.status) : last_.error);
    if (onNetworkError) onNetworkError(last_.status, error);
    ReleaseRequest();
}

float WebRequestTask::GetProgress() const {
    if (!started_) return 0;
    return IsDone || (request && *request->reply) ? 1.0f : 0.0f;
}

void WebRequestTask::ReleaseRequest() {
    // Only a transfer still waiting for its reply is told to stop; the switch is null for an
    // address that Start refused.
    if (request && request->cancel && !*request->reply) request->cancel->store(true);
    request.reset();
}

void WebRequestTask::Dispose() {
    ReleaseRequest();
    isValidate = false;
    onComplete = nullptr;
    onNetworkError = nullptr;
    onDownload = nullptr;
}

void HttpPool::Send(std::shared_ptr<WebRequestTask> task) { GameContent::Instance()->StartRoutine(Enter(this, std::move(task))); }

engine::Routine HttpPool::Enter(HttpPool* pool, std::shared_ptr<WebRequestTask> task) {
    co_await engine::EndOfFrame();
    pool->tasks.push_back(task);
    task->Start();
}

void HttpPool::SendWhileLosingFocus(std::shared_ptr<WebRequestTask> task) {
    task->Start();
    // Held here because the task's destructor would cancel a request still in flight.
    unpolled_.push_back(std::move(task));
}

void HttpPool::Update() {
    // Removal waits until the loop has ended, since erasing a list entry would invalidate the
    // iterator standing on it.
    std::vector<std::shared_ptr<WebRequestTask>> done;
    for (const auto& task : tasks) {
        if (task->IsDone) {
            done.push_back(task);
        } else {
            task->Poll();
        }
    }
    for (const auto& task : done) tasks.remove(task);
}

void HttpPool::Shutdown() {
    for (const auto& task : tasks) task->Dispose();
    for (const auto& task : unpolled_) task->Dispose();
}

namespace {
// The ids count from 0 in each game: a restart's tasks are numbered afresh.
const bool kTaskIdsListed = (Registrations::AddPlayReset([] { WebRequestTask::MaxId = 0; }),
                             WatchState("WebRequestTask::MaxId", WebRequestTask::MaxId, 0), true);
}  // namespace

}  // namespace lexora::Vexo::Net

namespace lexora::Vexo {

void GameContent::Awake() {
    MonoSingleton::Awake();
    if (CurrentInstance() == this) engine::DontDestroyOnLoad(gameObject());
}

void GameContent::Update() {
    if (pool_) pool_->Update();
}

void GameContent::OnApplicationQuit() {
    if (pool_) pool_->Shutdown();
}

Net::HttpPool& GameContent::httpPool() {
    // Made on first use; until then Update and OnApplicationQuit have nothing to do.
    if (!pool_) pool_ = std::make_unique<Net::HttpPool>();
    return *pool_;
}

}  // namespace lexora::Vexo
