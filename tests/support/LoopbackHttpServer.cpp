/*
 * Records each request, takes its reply from the handler or the queue of canned ones, and then
 * sends, holds or drops it. Handle runs for the HTTP server while tests call the other methods
 * from their own threads, so the queue, the records and the flags are shared under mutex_. The
 * condition variable wakes both tests waiting for requests and replies waiting for release or
 * shutdown.
 */
#include "support/LoopbackHttpServer.h"

#include <chrono>

namespace lexora::testing {

LoopbackHttpServer::LoopbackHttpServer(std::vector<Reply> replies) : replies_(replies.begin(), replies.end()) {
    server::HttpServer::Options options;
    options.maxConnections = 1;
    options.keepAlive = false;
    options.maxBodyBytes = 64 * 1024 * 1024;
    options.written = [this] { changed_.notify_all(); };
    // Created last, since requests can reach Handle from here on and it uses the members set up
    // before.
    http_ = std::make_unique<server::HttpServer>(options, [this](const server::HttpRequest& r, const server::HttpServer::Peer& peer) {
        return Handle(r, peer);
    });
}

LoopbackHttpServer::~LoopbackHttpServer() {
    {
        std::lock_guard lock(mutex_);
        // Lets a Handle call that waits on a silent or held reply leave its loop even while its
        // client stays connected, so it has to come before Stop.
        stopping_ = true;
    }
    changed_.notify_all();
    http_->Stop();
}

void LoopbackHttpServer::Add(Reply reply) {
    std::lock_guard lock(mutex_);
    replies_.push_back(std::move(reply));
}

void LoopbackHttpServer::SetHandler(std::function<Reply(const Request&)> handler) {
    std::lock_guard lock(mutex_);
    handler_ = std::move(handler);
}

void LoopbackHttpServer::Release() {
    {
        std::lock_guard lock(mutex_);
        released_ = true;
    }
    changed_.notify_all();
}

std::vector<LoopbackHttpServer::Request> LoopbackHttpServer::Requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

bool LoopbackHttpServer::WaitForRequests(size_t count, int timeoutMs) const {
    std::unique_lock lock(mutex_);
    // The count covers all requests since construction, not since this call, so a number already
    // reached returns at once.
    return changed_.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return requests_.size() >= count; });
}

int LoopbackHttpServer::Answered() const {
    std::lock_guard lock(mutex_);
    return answered_;
}

server::HttpReply LoopbackHttpServer::Handle(const server::HttpRequest& received, const server::HttpServer::Peer& peer) {
    const Request request(received);
    Reply reply;
    std::function<Reply(const Request&)> handler;
    {
        std::lock_guard lock(mutex_);
        requests_.push_back(request);
        changed_.notify_all();
        // Copied under the lock but called after it is released, so the handler may itself use
        // methods that lock, such as Requests.
        handler = handler_;
        if (!handler) {
            if (replies_.empty()) {
                reply.status = 404;
            } else {
                reply = replies_.front();
                replies_.pop_front();
            }
        }
    }
    if (handler) reply = handler(request);
    if (reply.drop) return server::HttpReply::Dropped();
    std::unique_lock lock(mutex_);
    // A held or silent reply waits while the client is there; the server's end stops it too.
    while (!stopping_ && (reply.silent || (reply.hold && !released_))) {
        // A client that leaves does not signal changed_, so the wait wakes at least every 10 ms to
        // check the connection.
        changed_.wait_for(lock, std::chrono::milliseconds(10));
        if (!peer.Connected()) return server::HttpReply::Dropped();
    }
    // A silent reply gets here only at shutdown. A held one that shutdown ends goes on below and
    // is counted and returned.
    if (reply.silent) return server::HttpReply::Dropped();
    // Counted before it is written: once the client has the reply, the count already holds it.
    ++answered_;
    return server::HttpReply{reply.status, reply.body, reply.contentType, reply.gzip};
}

}  // namespace lexora::testing
