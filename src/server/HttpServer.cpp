/*
 * Serves HTTP on the loopback address with one connection thread and a varying number of workers.
 * The connection thread runs an epoll loop that accepts, reads and parses; a whole request takes
 * its socket out of epoll and becomes a job. A worker runs the handler, writes the reply and hands
 * the connection back through returned_, waking the loop by an eventfd. Only the connection thread
 * touches connections_, while mutex_ guards the jobs, the returned connections and the worker
 * counts. changed_ signals both idle workers and callers waiting in Stop or CloseConnections.
 */
#include "server/HttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <list>
#include <stdexcept>
#include <vector>

#include "server/Gzip.h"

namespace lexora::server {

namespace {

using Clock = std::chrono::steady_clock;

// How long a worker without a request waits for the next before it ends.
constexpr auto kWorkerLinger = std::chrono::seconds(2);
// The longest the connection thread sleeps between looks at the connections' deadlines.
constexpr int kLongestWaitMs = 1000;
// File descriptors kept free of connections for the database, logs and the operator's files.
constexpr rlim_t kSpareFiles = 64;

// A deadline already past gives 0, so epoll_wait returns at once. Fractions are cut off: 0.4 ms
// left also gives 0, and the loop turns without sleeping until the deadline is reached.
int MillisecondsLeft(Clock::time_point deadline) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left > 0 ? static_cast<int>(std::min<int64_t>(left, INT32_MAX)) : 0;
}

// Sends the bytes on a non-blocking socket. Waiting, each pause for room may last waitMs; without
// waiting, only what fits at once is sent. False when not all of it went out.
bool SendAll(int fd, const std::string& data, bool wait, int waitMs) {
    size_t sent = 0;
    while (sent < data.size()) {
        // MSG_NOSIGNAL makes a closed peer an ordinary error here; otherwise SIGPIPE could end the
        // process.
        ssize_t n = send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
        if (n > 0) {
            sent += static_cast<size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) && wait) {
            pollfd p{fd, POLLOUT, 0};
            if (poll(&p, 1, waitMs) > 0 && !(p.revents & (POLLERR | POLLHUP | POLLNVAL))) continue;
        }
        return false;
    }
    return true;
}

std::string Trim(const std::string& text) {
    size_t a = text.find_first_not_of(" \t");
    if (a == std::string::npos) return "";
    size_t b = text.find_last_not_of(" \t");
    return text.substr(a, b - a + 1);
}

// The limit of 18 digits keeps std::stoull from overflowing, and accepting digits only rules out
// the signs and blanks it would take.
bool AllDigits(const std::string& text) {
    if (text.empty() || text.size() > 18) return false;
    for (char c : text) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    }
    return true;
}

// The servers of the process, for CloseAllConnections. Never destroyed: a server held by a static
// (a benchmark's fixture) stops at exit after the statics made after it, this list among them, are gone.
std::mutex& LiveMutex() {
    static auto* mutex = new std::mutex;
    return *mutex;
}
std::list<HttpServer*>& Live() {
    static auto* servers = new std::list<HttpServer*>;
    return *servers;
}

// The watch is level-triggered: input left unread is reported again by the next epoll_wait.
// ReadFrom relies on this when it stops before the socket is empty.
void Watch(int poll, int fd) {
    epoll_event event{};
    event.events = EPOLLIN;
    event.data.fd = fd;
    epoll_ctl(poll, EPOLL_CTL_ADD, fd, &event);
}

}  // namespace

bool HttpServer::Peer::Connected() const {
    pollfd p{fd_, POLLIN, 0};
    if (poll(&p, 1, 0) <= 0) return true;
    if (p.revents & (POLLHUP | POLLERR | POLLNVAL)) return false;
    char c;
    // Peeking leaves the byte for the connection thread to read later. A result of 0 means the
    // peer has ended its sending side; waiting bytes of a further request count as connected.
    return recv(fd_, &c, 1, MSG_PEEK | MSG_DONTWAIT) > 0;
}

HttpServer::HttpServer(Options options, Handler handler) : options_(options), handler_(std::move(handler)) {
    listen_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (listen_ < 0) throw std::runtime_error("cannot open a socket");
    int yes = 1;
    setsockopt(listen_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);  // loopback only, whatever the options say
    addr.sin_port = htons(static_cast<uint16_t>(options_.port));
    if (bind(listen_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || listen(listen_, SOMAXCONN) != 0) {
        close(listen_);
        throw std::runtime_error("cannot listen on 127.0.0.1:" + std::to_string(options_.port));
    }
    socklen_t len = sizeof addr;
    // With port 0 the system picks a free port, so the real number is read back for Url.
    getsockname(listen_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    if (options_.maxConnections < 1) options_.maxConnections = 1;
    maxOpen_ = std::max(1, options_.maxOpen);
    rlimit files{};
    if (getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur != RLIM_INFINITY) {
        // A limit of 1024 files leaves 1024 - 64 = 960 for connections. A limit of 100 is not
        // above 128, so half of it, 50, is used instead.
        const rlim_t room = files.rlim_cur > 2 * kSpareFiles ? files.rlim_cur - kSpareFiles : files.rlim_cur / 2;
        maxOpen_ = static_cast<int>(std::min<rlim_t>(static_cast<rlim_t>(maxOpen_), std::max<rlim_t>(room, 1)));
    }
    poll_ = epoll_create1(EPOLL_CLOEXEC);
    wake_ = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (poll_ < 0 || wake_ < 0) {
        // The destructor does not run when a constructor throws, so each descriptor opened so far
        // is closed by hand.
        if (poll_ >= 0) close(poll_);
        if (wake_ >= 0) close(wake_);
        close(listen_);
        throw std::runtime_error("cannot watch the connections");
    }
    Watch(poll_, listen_);
    Watch(poll_, wake_);
    // Started once the descriptors and limits are set, because Run reads them straight away.
    thread_ = std::thread([this] { Run(); });
    std::lock_guard live(LiveMutex());
    Live().push_back(this);
}

HttpServer::~HttpServer() { Stop(); }

std::string HttpServer::Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

int HttpServer::OpenConnections() const { return open_.load(); }

int64_t HttpServer::Evicted() const { return evicted_.load(); }

void HttpServer::Stop() {
    {
        // Leaving the list first means CloseAllConnections cannot pick up a server that is
        // shutting down. If it is in the middle of its round, this waits for it to finish.
        std::lock_guard live(LiveMutex());
        Live().remove(this);
    }
    if (stopping_.exchange(true)) return;
    Wake();
    changed_.notify_all();
    if (thread_.joinable()) thread_.join();
    std::unique_lock lock(mutex_);
    // The descriptors may close only after the last worker has ended, because a worker still
    // writes to wake_ after handing back its connection.
    changed_.wait(lock, [this] { return workers_ == 0; });
    lock.unlock();
    close(listen_);
    close(poll_);
    close(wake_);
}

void HttpServer::CloseConnections() {
    std::unique_lock lock(mutex_);
    // Each call takes a number, and the loop records the highest number it has served. Calls
    // numbered 4 and 5 are both satisfied by one pass that read 5. Since the wait below also needs
    // every worker gone, a handler must not call this on its own server: it would wait for itself.
    const int64_t round = ++closeAsked_;
    changed_.notify_all();
    lock.unlock();
    Wake();
    lock.lock();
    changed_.wait(lock, [&] { return !running_ || (closeDone_ >= round && workers_ == 0); });
}

int HttpServer::LiveServers() {
    std::lock_guard live(LiveMutex());
    return static_cast<int>(Live().size());
}

void HttpServer::CloseAllConnections() {
    // The lock stays held for the whole round, which keeps each listed server from getting past
    // the start of Stop meanwhile.
    std::lock_guard live(LiveMutex());
    for (HttpServer* server : Live()) server->CloseConnections();
}

void HttpServer::Wake() {
    const uint64_t one = 1;
    // Several writes before the loop reads add up in the eventfd to one wake-up. None is lost, as
    // the loop looks at all the shared state on every pass.
    [[maybe_unused]] const ssize_t n = write(wake_, &one, sizeof one);
}

// --- The connection thread ---------------------------------------------------------------------------

void HttpServer::Run() {
    std::vector<epoll_event> events(256);
    for (;;) {
        int waitMs = kLongestWaitMs;
        for (const auto& [fd, c] : connections_) {
            // A connection with a worker has no deadline in force, so it does not shorten the
            // sleep.
            if (!c->handling) waitMs = std::min(waitMs, MillisecondsLeft(c->deadline));
        }
        const int n = epoll_wait(poll_, events.data(), static_cast<int>(events.size()), waitMs);
        for (int i = 0; i < n; ++i) {
            const int fd = events[static_cast<size_t>(i)].data.fd;
            if (fd == listen_) {
                if (!stopping_) AcceptAll();
            } else if (fd == wake_) {
                uint64_t count = 0;
                // Reading sets the counter back to 0; otherwise the level-triggered watch would
                // wake the loop without pause.
                [[maybe_unused]] const ssize_t r = read(wake_, &count, sizeof count);
            } else if (auto it = connections_.find(fd); it != connections_.end() && !it->second->handling) {
                // The connection is looked up afresh for each event, because accepting earlier in
                // the same batch may have closed it to make room.
                ReadFrom(*it->second);
            }
        }
        TakeBack();
        Expire();
        int64_t asked = 0;
        {
            std::lock_guard lock(mutex_);
            // Read once per pass, before closing begins, so a round asked for later is not marked
            // done by this pass.
            asked = closeAsked_;
        }
        if (stopping_ || asked > closeDone_) CloseIdle();
        // The loop must outlast every connection held by a worker, as jobs and returned_ carry
        // plain pointers into connections_.
        if (stopping_ && connections_.empty()) break;
        if (asked > closeDone_ && connections_.empty()) {
            std::lock_guard lock(mutex_);
            closeDone_ = asked;
            changed_.notify_all();
        }
    }
    std::lock_guard lock(mutex_);
    // Releases callers of CloseConnections whose round no pass will serve any more.
    running_ = false;
    changed_.notify_all();
}

void HttpServer::AcceptAll() {
    for (;;) {
        const int fd = accept4(listen_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd < 0) {
            if (errno == EINTR || errno == ECONNABORTED) continue;
            if (errno == EMFILE || errno == ENFILE) {
                // Out of files: a quiet connection makes room, else the new ones wait in the backlog.
                if (Connection* quiet = Quietest()) {
                    CloseConnection(*quiet);
                    ++evicted_;
                    continue;
                }
                // The pending connection would keep the level-triggered listener ready and the
                // loop spinning. CloseConnection watches the listener again once a file is free.
                epoll_ctl(poll_, EPOLL_CTL_DEL, listen_, nullptr);
                listening_ = false;
            }
            return;
        }
        // At the limit, the connection longest without activity gives way to the new one. When
        // workers hold them all, the new one is closed instead.
        if (open_ >= maxOpen_) {
            Connection* quiet = Quietest();
            if (!quiet) {
                close(fd);
                continue;
            }
            CloseConnection(*quiet);
            ++evicted_;
        }
        int yes = 1;
        // Turns off the delay that gathers small writes, so a short reply goes out at once.
        setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
        auto c = std::make_unique<Connection>();
        c->fd = fd;
        sockaddr_in peer{};
        socklen_t len = sizeof peer;
        char address[INET_ADDRSTRLEN] = "";
        if (getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &len) == 0) inet_ntop(AF_INET, &peer.sin_addr, address, sizeof address);
        c->address = address;
        c->active = Clock::now();
        // Bounds a client that connects and sends nothing; its first byte starts the time anew in
        // ReadFrom.
        c->deadline = c->active + std::chrono::milliseconds(options_.readTimeoutMs);
        Watch(poll_, fd);
        connections_[fd] = std::move(c);
        ++open_;
    }
}

void HttpServer::ReadFrom(Connection& c) {
    // Enough to tell the first request whole or refused; the rest stays with the system until then.
    const size_t enough = options_.maxHeadBytes + options_.maxBodyBytes + 4;
    bool got = false;
    char chunk[16384];
    // The buffer can pass the limit by at most one chunk. Reading on regardless would let a client
    // that keeps sending hold the connection thread and grow the buffer without end.
    while (c.buffer.size() <= enough) {
        const ssize_t n = recv(c.fd, chunk, sizeof chunk, 0);
        if (n > 0) {
            // The first byte of a request: the rest must follow within the read time.
            if (c.buffer.empty()) c.deadline = Clock::now() + std::chrono::milliseconds(options_.readTimeoutMs);
            c.buffer.append(chunk, static_cast<size_t>(n));
            got = true;
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
        // Set on an orderly end as well as on an error. Process still runs afterwards, so a whole
        // request already buffered is answered even if the client has finished sending.
        c.ended = true;
        break;
    }
    if (got) c.active = Clock::now();
    Process(c);
}

void HttpServer::Process(Connection& c) {
    HttpRequest request;
    switch (Parse(c, &request)) {
        // Nothing may use the connection after this call or the next one: here a worker may
        // already have it, and CloseConnection destroys it.
        case Parsed::Request: Dispatch(c, std::move(request)); return;
        case Parsed::Close: CloseConnection(c); return;
        case Parsed::More:
            if (c.ended) CloseConnection(c);
            return;
    }
}

// Parses from the start of the buffer on each call and removes bytes only when a request is whole,
// so More leaves all of it for the next try. Close means that the connection cannot go on, usually
// after an error reply.
HttpServer::Parsed HttpServer::Parse(Connection& c, HttpRequest* request) {
    std::string& data = c.buffer;
    auto refuse = [&](int status, const std::string& why) {
        // Sent without waiting, since this runs on the connection thread, where one slow client
        // would hold up all the others.
        Write(c.fd, HttpReply::Json(status, "{\"error\":\"" + why + "\"}"), false, false);
        return Parsed::Close;
    };
    const size_t headEnd = data.find("\r\n\r\n");
    if (headEnd == std::string::npos) return data.size() > options_.maxHeadBytes ? refuse(431, "request head too large") : Parsed::More;
    if (headEnd + 4 > options_.maxHeadBytes) return refuse(431, "request head too large");

    const size_t lineEnd = data.find("\r\n");
    request->line = data.substr(0, lineEnd);
    const size_t space = request->line.find(' ');
    const size_t lastSpace = request->line.rfind(' ');
    // Two separate spaces are needed. In "GET /a HTTP/1.1" they stand at 3 and 6, so the target
    // has 6 - 3 - 1 = 2 characters, "/a".
    if (space == std::string::npos || lastSpace == space || request->line.compare(lastSpace + 1, 5, "HTTP/") != 0) {
        return refuse(400, "bad request line");
    }
    request->method = request->line.substr(0, space);
    request->target = request->line.substr(space + 1, lastSpace - space - 1);
    if (request->target.empty() || request->target[0] != '/') return refuse(400, "bad request target");
    for (size_t at = lineEnd + 2; at < headEnd;) {
        // Always found: the last header line ends at headEnd itself, where the blank-line sequence
        // begins.
        size_t end = data.find("\r\n", at);
        std::string header = data.substr(at, end - at);
        size_t colon = header.find(':');
        if (colon == std::string::npos || colon == 0) return refuse(400, "bad header");
        const std::string name = AsciiLower(header.substr(0, colon)), value = Trim(header.substr(colon + 1));
        // Two lengths that differ leave the body's end in doubt.
        if (name == "content-length" && request->headers.count(name) && request->headers[name] != value) {
            return refuse(400, "two different Content-Length headers");
        }
        // Any other repeated header keeps its last value.
        request->headers[name] = value;
        at = end + 2;
    }
    // Only bodies of a stated length are read. Without one the body's end would be unknown, and
    // its bytes could be taken for the next request.
    if (request->headers.count("transfer-encoding")) return refuse(411, "a body needs a Content-Length");
    size_t length = 0;
    if (request->headers.count("content-length")) {
        const std::string text = request->Header("content-length");
        if (!AllDigits(text)) return refuse(400, "bad Content-Length");
        length = std::stoull(text);
    }
    if (length > options_.maxBodyBytes) return refuse(413, "request body too large");
    // Cannot wrap, as the four bytes of the blank-line sequence were found in the buffer.
    const bool whole = data.size() - headEnd - 4 >= length;
    if (!whole && !c.continued && AsciiLower(request->Header("expect")) == "100-continue") {
        if (!SendAll(c.fd, "HTTP/1.1 100 Continue\r\n\r\n", false, 0)) return Parsed::Close;
        // Parse runs again as more of the body arrives, and this flag keeps the interim reply to
        // one per request.
        c.continued = true;
    }
    if (!whole) return Parsed::More;
    request->body = data.substr(headEnd + 4, length);
    // Only this request goes: with headEnd at 96 and a length of 20, 96 + 4 + 20 = 120 bytes. What
    // follows is the start of the next request, which TakeBack goes on with after the reply.
    data.erase(0, headEnd + 4 + length);
    c.continued = false;
    return Parsed::Request;
}

void HttpServer::Dispatch(Connection& c, HttpRequest request) {
    request.peer = c.address;
    c.handling = true;
    // Unwatched before the job is queued, so the loop neither reads from nor expires a connection
    // that a worker is answering.
    epoll_ctl(poll_, EPOLL_CTL_DEL, c.fd, nullptr);
    std::lock_guard lock(mutex_);
    jobs_.push_back({&c, std::move(request)});
    // Two waiting jobs and one idle worker start another thread while the count is below
    // maxConnections. At that limit the job stays queued until a worker comes free.
    if (static_cast<int>(jobs_.size()) > idleWorkers_ && workers_ < options_.maxConnections) {
        ++workers_;
        // The worker ends by itself; Stop waits for the count of workers to reach 0.
        std::thread([this] { Work(); }).detach();
    } else {
        changed_.notify_all();
    }
}

void HttpServer::CloseConnection(Connection& c) {
    // Copied because erasing the entry destroys the connection that c refers to.
    const int fd = c.fd;
    epoll_ctl(poll_, EPOLL_CTL_DEL, fd, nullptr);
    close(fd);
    connections_.erase(fd);
    --open_;
    if (!listening_ && !stopping_) {
        Watch(poll_, listen_);
        listening_ = true;
    }
}

// Gives null when every connection is with a worker, as those must not be closed from here.
HttpServer::Connection* HttpServer::Quietest() {
    Connection* quietest = nullptr;
    for (const auto& [fd, c] : connections_) {
        if (!c->handling && (!quietest || c->active < quietest->active)) quietest = c.get();
    }
    return quietest;
}

void HttpServer::TakeBack() {
    std::deque<std::pair<Connection*, bool>> back;
    bool closing = false;
    {
        std::lock_guard lock(mutex_);
        // Swapped out so that the loop below runs without the lock; Process can reach Dispatch,
        // which takes the same mutex.
        back.swap(returned_);
        closing = closeAsked_ > closeDone_;
    }
    const Clock::time_point now = Clock::now();
    for (auto [c, keep] : back) {
        c->handling = false;
        if (!keep || stopping_ || closing) {
            CloseConnection(*c);
            continue;
        }
        c->active = now;
        // Requests sent behind the answered one are under way; else the connection idles.
        c->deadline = now + std::chrono::milliseconds(c->buffer.empty() ? options_.idleTimeoutMs : options_.readTimeoutMs);
        // Must come before Process: Dispatch ends the watch, and in the other order a connection
        // with a worker would be watched again.
        Watch(poll_, c->fd);
        // Bytes already in the buffer raise no epoll event, so a request that came behind the
        // answered one is tried now.
        Process(*c);
    }
}

void HttpServer::Expire() {
    const Clock::time_point now = Clock::now();
    // Gathered first, because CloseConnection erases from the map being walked.
    std::vector<Connection*> late;
    for (const auto& [fd, c] : connections_) {
        if (!c->handling && c->deadline <= now) late.push_back(c.get());
    }
    for (Connection* c : late) CloseConnection(*c);
}

// Serves both stopping and a round of CloseConnections. Only stopping gives up the listener and
// empties the queue; in a round, queued requests still go to workers. Connections with a worker
// are left for TakeBack to close, so emptying the map can take several passes.
void HttpServer::CloseIdle() {
    std::deque<Job> waiting;
    if (stopping_) {
        if (listening_) epoll_ctl(poll_, EPOLL_CTL_DEL, listen_, nullptr);
        listening_ = false;
        std::lock_guard lock(mutex_);
        waiting.swap(jobs_);
    }
    // Requests no worker has taken yet are dropped with their connections.
    for (Job& job : waiting) job.connection->handling = false;
    std::vector<Connection*> idle;
    for (const auto& [fd, c] : connections_) {
        if (c->handling) {
            // Shut down but not closed, since the worker still uses the descriptor and its number
            // could otherwise pass to a new connection.
            shutdown(c->fd, SHUT_RDWR);  // a handler that waits sees its peer gone; its reply fails
        } else {
            idle.push_back(c.get());
        }
    }
    for (Connection* c : idle) CloseConnection(*c);
}

// --- The workers -------------------------------------------------------------------------------------

void HttpServer::Work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        if (jobs_.empty()) {
            if (stopping_) break;
            // Remembered so that a close round begun during the wait wakes this idle worker. It
            // then ends, which CloseConnections needs for its count of 0.
            const int64_t round = closeAsked_;
            ++idleWorkers_;
            changed_.wait_for(lock, kWorkerLinger, [&] { return !jobs_.empty() || stopping_ || closeAsked_ != round; });
            --idleWorkers_;
            // Whatever ended the wait, a worker without a job leaves; Dispatch starts another when
            // needed.
            if (jobs_.empty()) break;
        }
        Job job = std::move(jobs_.front());
        jobs_.pop_front();
        lock.unlock();
        // Runs without the lock, so handlers work side by side and the connection thread can go on
        // queueing.
        Answer(job);
        lock.lock();
    }
    --workers_;
    changed_.notify_all();
}

void HttpServer::Answer(Job& job) {
    Connection& c = *job.connection;
    const HttpRequest& request = job.request;
    HttpReply reply;
    try {
        reply = handler_(request, Peer(c.fd));
    } catch (const std::exception&) {
        // The client gets a fixed text, and the exception's own message stays out of the reply.
        reply = HttpReply::Json(500, R"({"error":"the request could not be completed"})");
    }
    bool keep = false;
    if (!reply.drop) {
        const std::string connection = AsciiLower(request.Header("connection"));
        const bool http10 = request.line.size() >= 8 && EndsWith(request.line, "HTTP/1.0");
        // HTTP/1.0 keeps the connection only when asked with "keep-alive"; later versions keep it
        // unless told "close".
        keep = options_.keepAlive && !stopping_ && connection != "close" && !(http10 && connection != "keep-alive");
        // After a failed write the client may have part of a reply, so nothing more can follow on
        // this connection.
        if (!Write(c.fd, reply, keep, true)) keep = false;
        if (options_.written) options_.written();
    }
    {
        std::lock_guard lock(mutex_);
        // Must be the last use of the connection: once the lock is released, the connection thread
        // may close and destroy it.
        returned_.emplace_back(&c, keep);
    }
    Wake();
}

bool HttpServer::Write(int fd, const HttpReply& reply, bool keepAlive, bool wait) {
    // Compressed before the head is built, because Content-Length must count the bytes actually
    // sent.
    const std::string body = reply.gzip ? Gzip::Compress(reply.body) : reply.body;
    std::string head = "HTTP/1.1 " + std::to_string(reply.status) + " " + ReasonPhrase(reply.status) +
                       "\r\nContent-Type: " + reply.contentType + "\r\nContent-Length: " + std::to_string(body.size()) +
                       (reply.gzip ? "\r\nContent-Encoding: gzip" : "") +
                       (keepAlive ? "\r\nConnection: keep-alive\r\n\r\n" : "\r\nConnection: close\r\n\r\n");
    return SendAll(fd, head + body, wait, options_.readTimeoutMs);
}

}  // namespace lexora::server
