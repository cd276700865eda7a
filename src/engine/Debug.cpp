/*
 * Turns each log call into one entry, prints it to stderr when the console level lets it, hands it
 * to the threaded subscribers on the writing thread and then, if that is the main thread, to the
 * main subscribers. It all runs on one process-wide state, whose mutex covers the sink and the
 * threaded list, while the main list is meant for the main thread alone. The text helpers name
 * levels, describe exceptions and escape outside text. Escaping is not part of the write path, so
 * a caller that logs outside text has to do it first.
 */
#include "engine/Debug.h"
#include "engine/DebugTerminal.h"

#include <cxxabi.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <vector>

namespace engine {

namespace {

// Held by shared_ptr so that a delivery working on a copy of the list keeps the listener alive
// after it is unsubscribed. The flag is atomic because one thread may unsubscribe while another is
// delivering.
struct Subscriber {
    int token = 0;
    LogListener listener;
    std::atomic<bool> active{true};
};

std::shared_ptr<Subscriber> MakeSubscriber(int token, LogListener listener) {
    auto sub = std::make_shared<Subscriber>();
    sub->token = token;
    sub->listener = std::move(listener);
    return sub;
}

struct LogState {
    std::mutex mutex;  // guards the threaded list and the console sink
    std::vector<std::shared_ptr<Subscriber>> mainSubscribers;
    std::vector<std::shared_ptr<Subscriber>> threadedSubscribers;
    int nextToken = 1;
    // Until SetMainThread is called, this is the thread that first touched the log.
    std::thread::id mainThread = std::this_thread::get_id();
    bool consoleEnabled = true;
    // A rank from Severity, not the enum's own number.
    int consoleLeast = 5;  // every entry
    int deliveryDepth = 0;
};

LogState& State() {
    static LogState* state = new LogState();  // never destroyed: logging works during static teardown
    return *state;
}

// Smaller means more severe. The enum's values cannot be compared for this: Exception is 4 there
// but ranks 0 here, and Log is 3 there but ranks 4.
int Severity(LogType t) {
    switch (t) {
        case LogType::Exception: return 0;
        case LogType::Error: return 1;
        case LogType::Assert: return 2;
        case LogType::Warning: return 3;
        case LogType::Log: return 4;
        case LogType::Debug: return 5;
    }
    // Reached only by a value outside the enum, which then ranks as Log.
    return 4;
}

}  // namespace

const char* LogTypeName(LogType type) {
    switch (type) {
        case LogType::Error: return "Error";
        case LogType::Assert: return "Assert";
        case LogType::Warning: return "Warning";
        case LogType::Log: return "Info";
        case LogType::Exception: return "Exception";
        case LogType::Debug: return "Debug";
    }
    return "Info";
}

// Error (1) against Warning (3) gives true; Log (4) against Warning (3) gives false.
bool IsAtLeast(LogType type, LogType least) { return Severity(type) <= Severity(least); }

// Leaves *level untouched when it returns false, so a caller can keep a default there. Only A to Z
// are folded, whatever the locale.
bool ParseLogLevel(std::string_view name, LogType* level) {
    std::string lower;
    for (char c : name) lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    if (lower == "debug") *level = LogType::Debug;
    else if (lower == "info") *level = LogType::Log;
    else if (lower == "warning") *level = LogType::Warning;
    else if (lower == "error") *level = LogType::Error;
    else return false;
    return true;
}

std::string Demangle(const char* mangled) {
    int status = 0;
    // The result comes from malloc, hence the free below. On failure it is null, which free
    // accepts, and the mangled name is returned instead.
    char* out = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string result = (status == 0 && out) ? out : mangled;
    std::free(out);
    return result;
}

std::string DescribeException(const std::exception& e) {
    return Demangle(typeid(e).name()) + ": " + e.what();
}

std::string DescribeException(std::exception_ptr e) {
    if (!e) return "Exception: unknown";
    try {
        std::rethrow_exception(e);
    } catch (const std::exception& ex) {
        return DescribeException(ex);
    } catch (...) {
        return "Exception: unknown";
    }
}

void Debug::LogDebug(std::string_view message) { Write(LogType::Debug, std::string(message)); }
void Debug::Log(std::string_view message) { Write(LogType::Log, std::string(message)); }
void Debug::LogWarning(std::string_view message) { Write(LogType::Warning, std::string(message)); }
void Debug::LogError(std::string_view message) { Write(LogType::Error, std::string(message)); }
void Debug::LogAssert(std::string_view message) { Write(LogType::Assert, std::string(message)); }

// The context travels in the stack trace slot, so the console prints it on a second line after
// "at".
void Debug::LogException(const std::exception& e, std::string_view context) {
    Write(LogType::Exception, DescribeException(e), std::string(context));
}

void Debug::LogException(std::exception_ptr e, std::string_view context) {
    Write(LogType::Exception, DescribeException(e), std::string(context));
}

namespace {

// An entry to the console sink (when its level lets it, or always for onTerminal) and the subscribers.
void WriteEntry(LogType type, const std::string& condition, const std::string& stackTrace, bool onTerminal) {
    LogState& s = State();
    std::vector<std::shared_ptr<Subscriber>> threaded;
    {
        // Held only to print and to copy the list. Listeners run after it is released, because the
        // mutex is not recursive and a listener that logs would lock it again. Threaded listeners
        // can therefore run on several threads at once.
        std::lock_guard lock(s.mutex);
        // With the level at Warning (3), an Error (1) is printed and a Log (4) is not. onTerminal
        // passes over the level but not over a disabled console.
        if (s.consoleEnabled && (onTerminal || Severity(type) <= s.consoleLeast)) {
            std::fprintf(stderr, "[%s] %s\n", LogTypeName(type), condition.c_str());
            if (!stackTrace.empty()) std::fprintf(stderr, "  at %s\n", stackTrace.c_str());
        }
        threaded = s.threadedSubscribers;
    }
    for (auto& sub : threaded) {
        if (sub->active) sub->listener(condition, stackTrace, type);
    }
    // Entries of other threads end here; they are not queued for the main subscribers.
    if (std::this_thread::get_id() != s.mainThread) return;
    // A listener that logs in turn is delivered a few levels deep, then only to the sink.
    if (s.deliveryDepth >= 4) return;
    // The outermost entry raises this to 1, one logged by its listener to 2, and so on. The fifth
    // level finds 4 and has returned above, after the sink and the threaded subscribers got it.
    ++s.deliveryDepth;
    auto subscribers = s.mainSubscribers;  // copy: listeners may (un)subscribe while delivered to
    for (auto& sub : subscribers) {
        // A listener removed earlier in this same pass is still in the copy; only the flag keeps
        // it from being called.
        if (!sub->active) continue;
        try {
            sub->listener(condition, stackTrace, type);
        } catch (...) {
            // A failing log listener must not break the writer; report on the console only.
            std::fprintf(stderr, "[Exception] log listener failed: %s\n", DescribeException(std::current_exception()).c_str());
        }
    }
    --s.deliveryDepth;
}

}  // namespace

void Debug::Write(LogType type, std::string condition, std::string stackTrace) { WriteEntry(type, condition, stackTrace, false); }

void LogErrorOnTerminal(std::string_view message) { WriteEntry(LogType::Error, std::string(message), {}, true); }

// Call it on the main thread, as WriteEntry reads this list there without the lock.
int Debug::Subscribe(LogListener listener) {
    LogState& s = State();
    auto sub = MakeSubscriber(s.nextToken++, std::move(listener));
    s.mainSubscribers.push_back(sub);
    return sub->token;
}

void Debug::Unsubscribe(int token) {
    LogState& s = State();
    auto it = std::find_if(s.mainSubscribers.begin(), s.mainSubscribers.end(),
                           [&](const auto& sub) { return sub->token == token; });
    if (it == s.mainSubscribers.end()) return;
    (*it)->active = false;
    s.mainSubscribers.erase(it);
}

int Debug::SubscribeThreaded(LogListener listener) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    auto sub = MakeSubscriber(s.nextToken++, std::move(listener));
    s.threadedSubscribers.push_back(sub);
    return sub->token;
}

// Does not wait for a call already running on another thread, so whatever the listener refers to
// must outlive that call.
void Debug::UnsubscribeThreaded(int token) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    auto it = std::find_if(s.threadedSubscribers.begin(), s.threadedSubscribers.end(),
                           [&](const auto& sub) { return sub->token == token; });
    if (it == s.threadedSubscribers.end()) return;
    (*it)->active = false;
    s.threadedSubscribers.erase(it);
}

void Debug::SetConsoleLevel(LogType least) {
    std::lock_guard lock(State().mutex);
    State().consoleLeast = Severity(least);
}

void Debug::SetConsoleEnabled(bool enabled) {
    std::lock_guard lock(State().mutex);
    State().consoleEnabled = enabled;
}

std::string Debug::Escape(std::string_view in) {
    static const char* const kHex = "0123456789abcdef";
    auto hex = [&](std::string& out, unsigned v, int digits) {
        for (int d = digits - 1; d >= 0; --d) out += kHex[(v >> (4 * d)) & 0xf];
    };
    std::string out;
    out.reserve(in.size());
    for (size_t i = 0; i < in.size();) {
        const auto c = static_cast<unsigned char>(in[i]);
        // The backslash is escaped too, so that an escape in the output cannot be confused with
        // the same characters in the input.
        if (c < 0x20 || c == 0x7f || c == '\\') {
            switch (c) {
                case '\n': out += "\\n"; break;
                case '\r': out += "\\r"; break;
                case '\t': out += "\\t"; break;
                case '\\': out += "\\\\"; break;
                default: out += "\\x"; hex(out, c, 2);
            }
            ++i;
            continue;
        }
        if (c < 0x80) {
            out += static_cast<char>(c);
            ++i;
            continue;
        }
        // A UTF-8 sequence: kept when well formed and not a C1 control (U+0080 to U+009F).
        const int length = c >= 0xc2 && c <= 0xdf ? 2 : c >= 0xe0 && c <= 0xef ? 3 : c >= 0xf0 && c <= 0xf4 ? 4 : 0;
        // Length 0 marks a byte that cannot begin a sequence. The size test keeps the loop from
        // reading past the end of a cut-off one.
        bool valid = length > 0 && i + static_cast<size_t>(length) <= in.size();
        unsigned code = length == 2 ? c & 0x1f : length == 3 ? c & 0x0f : c & 0x07;
        for (int k = 1; valid && k < length; ++k) {
            const auto cc = static_cast<unsigned char>(in[i + static_cast<size_t>(k)]);
            valid = (cc & 0xc0) == 0x80;
            code = (code << 6) | (cc & 0x3f);
        }
        if (valid) {
            // Refuses overlong forms, surrogates and codes above 0x10ffff. E0 80 AF decodes to
            // 0x2f, below 0x800, so it is not accepted as a slash.
            valid = (length == 2 || (length == 3 && code >= 0x800 && (code < 0xd800 || code > 0xdfff)) ||
                     (length == 4 && code >= 0x10000 && code <= 0x10ffff));
        }
        // Only the first byte of a bad sequence is used up, so a good character right after it
        // survives: C3 41 becomes \xc3 followed by A.
        if (!valid) {
            out += "\\x";
            hex(out, c, 2);
            ++i;
        } else if (code < 0xa0) {
            out += "\\u";
            hex(out, code, 4);
            i += static_cast<size_t>(length);
        } else {
            out.append(in.substr(i, static_cast<size_t>(length)));
            i += static_cast<size_t>(length);
        }
    }
    return out;
}

void Debug::SetMainThread(std::thread::id id) { State().mainThread = id; }
bool Debug::IsMainThread() { return std::this_thread::get_id() == State().mainThread; }

}  // namespace engine
