// The engine's log stream: every entry goes to the console sink and to subscribers.
#pragma once

#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <thread>

namespace engine {

// The levels of an entry. Log is the informational level; Debug is the detail a developer asks for.
enum class LogType { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4, Debug = 5 };

const char* LogTypeName(LogType type);
// Whether an entry of this type is at least as severe as least (order of severity: Exception, Error,
// Assert, Warning, Log, Debug).
bool IsAtLeast(LogType type, LogType least);
// A level by its name, as settings write it: "debug", "info", "warning" or "error" (any case); none for
// another text.
bool ParseLogLevel(std::string_view name, LogType* level);

// Listener of the log stream: (condition, stack trace text, type).
using LogListener = std::function<void(const std::string& condition, const std::string& stackTrace, LogType type)>;

class Debug {
public:
    static void LogDebug(std::string_view message);
    static void Log(std::string_view message);
    static void LogWarning(std::string_view message);
    static void LogError(std::string_view message);
    static void LogAssert(std::string_view message);
    // Writes an Exception entry whose condition is "Type: message".
    static void LogException(const std::exception& e, std::string_view context = {});
    static void LogException(std::exception_ptr e, std::string_view context = {});
    static void Write(LogType type, std::string condition, std::string stackTrace = {});

    // Main-thread subscribers receive only entries written on the main thread, on the main thread.
    // Subscribing and unsubscribing while an entry is delivered is safe.
    static int Subscribe(LogListener listener);
    static void Unsubscribe(int token);
    // Threaded subscribers receive every entry on the writing thread, under a lock.
    static int SubscribeThreaded(LogListener listener);
    static void UnsubscribeThreaded(int token);

    // Console sink: entries of this type or more severe are printed to stderr
    // (order of severity: Exception, Error, Assert, Warning, Log, Debug).
    static void SetConsoleLevel(LogType least);
    static void SetConsoleEnabled(bool enabled);

    static void SetMainThread(std::thread::id id);
    static bool IsMainThread();

    // Text from outside the game (addresses, file and entry names, replies, stored keys) made safe for
    // one log line: control characters (C0, DEL and C1), backslashes and bytes that are not UTF-8 are
    // written as escapes (\n, \t, \\, \x1b, \u0085), so no forged line or terminal escape reaches a log.
    static std::string Escape(std::string_view outside);
};

// "Type: message" for an exception, with the demangled C++ type name.
std::string DescribeException(const std::exception& e);
std::string DescribeException(std::exception_ptr e);
std::string Demangle(const char* mangled);

}  // namespace engine
