// The polled HTTP request pool of the hosted scripts: a task is entered at the end of the frame it was
// sent in, started, and polled once per frame by the pool; a connection error or an HTTP status of 400
// and above is retried (maxRetryTime more attempts, each with its own time-out), then reported. A task
// leaves the pool on the frame after its callbacks ran. The game's own code sends no task.
#pragma once

#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/core/MonoSingleton.h"
#include "platform/HttpClient.h"

namespace lexora::Vexo::Net {

using OnRequestCompleteDelegate = std::function<void(int64_t code, const std::string& data)>;
using OnNetworkErrorDelegate = std::function<void(int64_t code, const std::string& error)>;
using OnFileDownload = std::function<void(int64_t code, const std::vector<uint8_t>& data)>;

class WebRequestTask {
public:
    static inline int MaxId = 0;

    explicit WebRequestTask(std::string url, std::string method);
    virtual ~WebRequestTask();
    static std::shared_ptr<WebRequestTask> Get(const std::string& url);
    static std::shared_ptr<WebRequestTask> Post(const std::string& url);

    // Copies the first length bytes as the POST body.
    void SetPostData(const std::vector<uint8_t>& stream, size_t length);
    // Adds a header; a key added twice is refused (logged).
    void SetHeader(const std::string& key, const std::string& value);
    void Start();
    void Poll();
    // 0 before the first start; 1 once the reply is in (the transfer reports no finer progress).
    float GetProgress() const;
    void Dispose();
    bool IsValidate() const { return isValidate; }

    int id;
    int maxRetryTime = 1;
    int timeout = 10;
    OnRequestCompleteDelegate onComplete;
    OnNetworkErrorDelegate onNetworkError;
    OnFileDownload onDownload;
    std::optional<std::vector<uint8_t>> uploadData;
    std::string url;
    std::string method;
    int currentRetryTime = 0;
    std::optional<std::string> errorMessage;
    std::map<std::string, std::string> headers;
    bool isValidate = true;
    bool IsDone = false;

protected:
    // The body sent: the upload data for "POST", none otherwise.
    virtual std::optional<std::string> GetUploadHandler() const;
    virtual void Retry();
    virtual bool CheckBytes() { return true; }
    virtual void OnSuccess();
    virtual void OnFail();
    bool CanRetry() { return currentRetryTime++ < maxRetryTime; }
    void OnRequestIsDone();
    void ReleaseRequest();

    // The request in flight: its stop switch and the reply once it arrived.
    struct InFlight {
        platform::HttpCancel cancel;
        std::shared_ptr<std::optional<platform::HttpResponse>> reply;
    };
    std::optional<InFlight> request;
    bool started_ = false;
    platform::HttpResponse last_;
};

class HttpPool {
public:
    // Enters the task at the end of this frame and starts it.
    void Send(std::shared_ptr<WebRequestTask> task);
    // Starts the task at once without entering it: nothing polls it, so it never calls back.
    void SendWhileLosingFocus(std::shared_ptr<WebRequestTask> task);
    // Polls every task in order; those done leave the list.
    void Update();
    void Shutdown();
    const std::list<std::shared_ptr<WebRequestTask>>& Tasks() const { return tasks; }

private:
    static engine::Routine Enter(HttpPool* pool, std::shared_ptr<WebRequestTask> task);
    std::list<std::shared_ptr<WebRequestTask>> tasks;
    std::vector<std::shared_ptr<WebRequestTask>> unpolled_;
};

}  // namespace lexora::Vexo::Net

namespace lexora::Vexo {

// Holds the scripts' request pool for the whole run (it survives scene loads).
class GameContent : public MonoSingleton<GameContent> {
public:
    void Awake() override;
    void Update() override;
    void OnApplicationQuit() override;
    Net::HttpPool& httpPool();

private:
    std::unique_ptr<Net::HttpPool> pool_;
};

}  // namespace lexora::Vexo
