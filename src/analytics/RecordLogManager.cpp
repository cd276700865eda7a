/*
 * Carries engine log entries from a queue into text files, then compresses and uploads those
 * files. Init must succeed first; after that Update moves the work along, passing the head of
 * logItems to the file worker, whose results return through jobs_. Files reach the service by two
 * routes: upload passes over zipFiles once the switch allows them, and sends on demand that
 * compress the current file. The flags isWriting, hasBeginZip, isUploading and needSendCurrentFile
 * keep these steps from overlapping. Gzip callbacks and routines can outlast the instance, so they
 * compare CurrentInstance() with the one they began on before touching members.
 */
#include "analytics/RecordLogManager.h"

#include <algorithm>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/helpers/CommonMethod.h"
#include "app/helpers/FixedSettings.h"
#include "data/archive/UPlayerPrefs.h"
#include "engine/Application.h"
#include "engine/Clock.h"
#include "engine/DateTimeFormat.h"
#include "engine/Md5.h"
#include "engine/StartupLog.h"
#include "platform/HttpClient.h"
#include "platform/LogFiles.h"
#include "platform/NativeBridge.h"

namespace lexora {

namespace {

constexpr const char* FileDateFormat = "yyyy-MM-dd-HH-mm-ss";
constexpr float RequestSeconds = 30;
// Seconds to wait after an upload pass that leaves files behind: the first pause, and the ceiling
// for the doubled ones.
constexpr float PassBackoffFirst = 2, PassBackoffMax = 300;

std::string Replace(std::string text, const std::string& from, const std::string& to) {
    // Only the last occurrence is replaced, and text without a match comes back unchanged. Taking
    // the last one means a ".txt" earlier in a path does not get swapped in place of the
    // extension.
    if (const auto at = text.rfind(from); at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

bool EndsWith(const std::string& text, const std::string& end) {
    // The size test must come first: the sizes are unsigned, so for a text shorter than the ending
    // the subtraction would wrap to a huge position.
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

std::string FileName(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string WithoutExtension(const std::string& name) {
    const auto dot = name.find_last_of('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

// The switch and upload replies count as accepted only when their body says "success".
bool SaysSuccess(const platform::HttpResponse& reply) {
    // The HTTP status is not looked at here; both callers test it against 400 themselves.
    return reply.ok && !reply.body.empty() && reply.body.find("success") != std::string::npos;
}

// Builds the upload body in memory. The boundary has to be the same string that the Content-Type
// header of the request names, or the receiver cannot split the parts.
std::string Multipart(const std::string& boundary, const std::string& sign, const std::string& uid,
                      const std::string& fileName, const std::string& bytes) {
    std::string body;
    const auto field = [&](const std::string& name, const std::string& value) {
        body += "--" + boundary + "\r\nContent-Disposition: form-data; name=\"" + name + "\"\r\n\r\n" + value + "\r\n";
    };
    field("sign", sign);
    field("uid", uid);
    // The doubled line break ends the part's headers; what follows it is file content, appended
    // byte for byte, zero bytes included.
    body += "--" + boundary + "\r\nContent-Disposition: form-data; name=\"dataFile\"; filename=\"" + fileName +
            "\"\r\nContent-Type: application/octet-stream\r\n\r\n";
    body += bytes;
    // The line break before the closing delimiter belongs to the delimiter, not to the file. The
    // trailing "--" marks the end of the whole body.
    body += "\r\n--" + boundary + "--\r\n";
    return body;
}

}  // namespace

std::string RecordLogManager::LogFileDirectory() { return engine::Application::PersistentDataPath() + "/Logs/"; }

std::string RecordLogManager::WhiteListUrlFormat() { return "/api/log/switch?bundle={0}&version={1}&uid={2}"; }

std::string RecordLogManager::WhiteListFullUrl() const {
    // Each value is percent-encoded, so an id or version cannot add parameters or change the path.
    using platform::HttpClient;
    // Each placeholder occurs once in the format, which is enough for Replace, since it swaps a
    // single occurrence per call.
    std::string url = FixedSettings::GetString(ServiceUrlSetting) + WhiteListUrlFormat();
    url = Replace(url, "{0}", HttpClient::Escape(FixedSettings::GetString("AppId", engine::Application::ProductName())));
    url = Replace(url, "{1}", HttpClient::Escape(engine::Application::Version()));
    url = Replace(url, "{2}", HttpClient::Escape(platform::NativeBridge::GetUserId()));
    return url;
}

std::string RecordLogManager::SendLogUrl() { return FixedSettings::GetString(ServiceUrlSetting) + "/api/log/upload"; }

std::string RecordLogManager::FileSafeId(const std::string& id) {
    std::string out;
    // Characters outside the set are dropped, not replaced, so "ab_c.1" becomes "abc1" and two
    // different ids can give the same result. The result is cut to 64 characters and may be empty.
    for (char c : id)
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-') out += c;
    return out.substr(0, 64);
}

std::string RecordLogManager::FileNameWithExtensionFromTime(const engine::DateTime& utc) {
    std::string version = engine::Application::Version();
    version.erase(std::remove(version.begin(), version.end(), '.'), version.end());
    // ParseFileDateTime finds the date by position, so the order and number of the '_' fields
    // before it must stay as they are. The milliseconds are not padded: 7 ms ends the name in
    // "_7.txt".
    return std::string("LexoraEng") + "And" + "Release" + "_" + FileSafeId(version) + "_" +
           FileSafeId(platform::NativeBridge::GetUserId()) + "_" + engine::DateTimeFormat::Format(utc, FileDateFormat) +
           "_" + std::to_string((utc.Ticks() / engine::TimeSpan::TicksPerMillisecond) % 1000) + ".txt";
}

// Splits the name at '_' and reads the fourth field.
// "LexoraEngAndRelease_120_u1_2024-05-06-07-08-09_45.txt" gives parts[3] = "2024-05-06-07-08-09".
// An empty device id still leaves its field in place, and the "_exp" suffix of a send on demand
// comes after the date, so neither moves it.
engine::DateTime RecordLogManager::ParseFileDateTime(const std::string& fileName) {
    const std::string stem = WithoutExtension(fileName);
    std::vector<std::string> parts;
    size_t from = 0;
    for (;;) {
        const auto at = stem.find('_', from);
        parts.push_back(stem.substr(from, at == std::string::npos ? std::string::npos : at - from));
        if (at == std::string::npos) break;
        from = at + 1;
    }
    engine::DateTime out;
    if (parts.size() > 3 && engine::DateTimeFormat::TryParseExact(parts[3], FileDateFormat, out)) return out;
    return engine::DateTime::UnixEpoch();
}

std::string RecordLogManager::FormatEntry(const LogItem& item) {
    return "Time:" + item.Time + " LogType:" + engine::LogTypeName(item.logType) + "\nLogContent :" + item.content +
           "\nStackTrace :" + item.stackTrace + "\n";
}

// Does nothing once a start has succeeded. A failure is logged, the hook is removed and inited
// stays false, so Update remains idle and Init may be called again.
void RecordLogManager::Init(engine::Component* host) {
    if (inited) return;
    try {
        const std::string level = FixedSettings::GetString(FileLevelSetting, "warning");
        const bool levelRead = engine::ParseLogLevel(level, &fileLeast_);
        // A setting that cannot be read falls back to warnings. The message about it is held until
        // the hook and the file exist, further down, so that it can reach the file too.
        if (!levelRead) fileLeast_ = engine::LogType::Warning;
        // What the start said before the file opened (a damaged preferences file set aside) comes first.
        for (const engine::StartupLog::Entry& early : engine::StartupLog::Take()) {
            RecieveLog(early.condition, early.stackTrace, early.type);
        }
        // Subscribing comes after the early entries are queued, which keeps those ahead of
        // anything logged from here on.
        hook_ = engine::Debug::Subscribe(
            [this](const std::string& condition, const std::string& trace, engine::LogType type) {
                RecieveLog(condition, trace, type);
            });
        host_ = host;
        const int bound = FixedSettings::GetInt(QueueMaxSetting, 5000);
        // A bound below 10, zero and negative values included, is raised to 10. The clamp precedes
        // the cast, because a negative number cast to size_t would become an enormous bound.
        queueMax_ = static_cast<size_t>(std::max(bound, 10));
        // The new file must exist before HandleExistFile runs: CheckLogFileValidity recognises it
        // by currentWritingFileFullPath and leaves it out of the tidying.
        CreateNewTxt("");
        if (!levelRead) {
            engine::Debug::LogWarning(std::string("RecordLogManager: the setting ") + FileLevelSetting + " \"" +
                                      engine::Debug::Escape(level) +
                                      "\" is none of error, warning, info, debug; the file keeps warnings and errors");
        }
        RequestWhiteList();
        HandleExistFile();
        inited = true;
    } catch (const std::exception& e) {
        engine::Debug::LogException(e, "RecordLogManager.Init");
        Unhook();
    }
}

void RecordLogManager::Unhook() {
    if (hook_) engine::Debug::Unsubscribe(hook_);
    // Zero stands for no subscription, so a second call does nothing.
    hook_ = 0;
}

void RecordLogManager::RecieveLog(const std::string& condition, const std::string& stackTrace, engine::LogType type) {
    // Filtering before the queue means entries below the level neither push out waiting ones nor
    // count as dropped.
    if (!engine::IsAtLeast(type, fileLeast_)) return;
    AddLog(condition, stackTrace, type);
}

void RecordLogManager::AddLog(std::string content, std::string stackTrace, engine::LogType type) {
    // A full queue gives up its oldest waiting entry (never the one being written), counted.
    while (logItems.size() >= queueMax_) {
        auto victim = logItems.begin();
        // The entry in flight has to stay at the head, because WritedOneLog removes the head only
        // if its number matches. With a bound of 10 and the head being written, the second oldest
        // entry goes instead.
        if (currentWritingLog && victim->seq == *currentWritingLog) ++victim;
        if (victim == logItems.end()) break;
        logItems.erase(victim);
        ++dropped_;
    }
    LogItem item;
    item.Time = engine::DateTimeFormat::Format(engine::Clock::LocalNow(), "yyyy/M/dd HH:mm:ss.fff");
    item.logType = type;
    item.stackTrace = std::move(stackTrace);
    item.content = std::move(content);
    item.seq = ++nextSeq_;
    logItems.push_back(std::move(item));
}

std::string RecordLogManager::Header() const {
    const auto pref = [](const char* key) { return UPlayerPrefs::GetString(key, ""); };
    std::string revision = FixedSettings::GetString(RevisionSetting, "");
    std::string version = engine::Application::Version();
    if (CommonMethod::IsGameInDebug) version += "_debug";
    // At most ten characters of the revision are kept: version "1.4.0" with revision
    // "abcdef012345" gives "1.4.0.abcdef0123", or "1.4.0_debug.abcdef0123" in a debug game.
    version += "." + revision.substr(0, 10);
    const std::string androidId = platform::NativeBridge::GetAndroidID();
    return "deviceName:" + pref("DeviceBrand") + "\n" + "deviceModel:" + pref("DeviceModel") + "\n" +
           "deviceType:Desktop\n" +
           // The hardware identifier is not needed to read a log: a digest tells devices apart.
           "deviceUniqueIdentifier:" + (androidId.empty() ? "" : engine::Md5::Hex(androidId).substr(0, 16)) + "\n" +
           "operatingSystem:" + pref("DeviceOS") + "\n" + "systemLanguage:" + pref("UserLanguage") + "\n" +
           "country:" + platform::NativeBridge::GetCountry() + "\n" +
           "deviceId:" + FileSafeId(platform::NativeBridge::GetUserId()) + "\n" + "version:" + version + "\n" +
           "installTime:" + pref("InstallApkTimeNew") + "\n" + "\n\n";
}

// Opens a new current file and throws when the folder or the header cannot be written, so callers
// need a catch. As CloseWrite comes first and open_ is set last, a failure leaves the manager
// closed and Update starts no writes. The header is written at once, not through the worker, so it
// precedes every entry. preLogFile is only used in the log line.
void RecordLogManager::CreateNewTxt(const std::string& preLogFile) {
    CloseWrite();
    const std::string folder = LogFileDirectory();
    if (!platform::LogFiles::EnsureFolder(folder)) throw std::runtime_error("cannot make the log folder");
    currentWritingFileFullPath = folder + FileNameWithExtensionFromTime(engine::Clock::UtcNow());
    std::string error;
    if (!platform::LogFiles::AppendNow(currentWritingFileFullPath, Header(), &error)) throw std::runtime_error(error);
    open_ = true;
    engine::Debug::Log("Recordlogmanager : begin CreatenewTxt, curFile = " + currentWritingFileFullPath +
                            ", preLogFile = " + preLogFile);
}

void RecordLogManager::CloseWrite() {
    // Every write is flushed as it completes, so closing only stops taking entries.
    open_ = false;
}

void RecordLogManager::Await(std::shared_ptr<platform::LogFileJob> job, std::function<void(bool, const std::string&)> then) {
    jobs_.push_back({std::move(job), std::move(then)});
}

void RecordLogManager::PollJobs() {
    // Finished file jobs continue here, on the main thread, in the order they were handed over.
    for (size_t i = 0; i < jobs_.size();) {
        // The acquire load keeps the later reads of ok and error from moving ahead of it. An
        // unfinished job is stepped over and does not hold back the ones behind it.
        if (!jobs_[i].job->done.load(std::memory_order_acquire)) {
            ++i;
            continue;
        }
        // The job is moved out and erased before its continuation runs, because the continuation
        // may call Await and so grow jobs_, which could invalidate references into it. The index
        // is not advanced: the next job has moved into this slot.
        PendingJob finished = std::move(jobs_[i]);
        jobs_.erase(jobs_.begin() + static_cast<std::ptrdiff_t>(i));
        finished.then(finished.job->ok, finished.job->error);
    }
}

void RecordLogManager::Update(float deltaTime) {
    if (!inited) return;
    // Polling first lets a write that has just finished clear isWriting, so the next entry can go
    // out in this same call.
    PollJobs();
    // One write is in flight at a time, which keeps entries in order. A requested send holds back
    // new writes, so the file can be closed as soon as the current write is done.
    if (!logItems.empty() && !needSendCurrentFile && !isWriting && open_) {
        const LogItem& head = logItems.front();
        currentWritingLog = head.seq;
        isWriting = true;
        Await(platform::LogFiles::Append(currentWritingFileFullPath, FormatEntry(head) + "\n"),
                                   [this](bool ok, const std::string& error) {
                                       if (ok) {
                                           // This must run before currentWritingLog is reset,
                                           // since it compares the head's number with it;
                                           // otherwise the written entry would stay queued and be
                                           // written again.
                                           WritedOneLog();
                                       } else {
                                           // The entry stays at the head and is tried again next frame.
                                           engine::Debug::LogException(std::runtime_error(error), "RecordLogManager write");
                                       }
                                       currentWritingLog.reset();
                                       isWriting = false;
                                   });
    }
    if (needSendCurrentFile && !isWriting) SendCurrentLogFileToServer();
    if (passWait_ > 0) passWait_ -= deltaTime;
    // A pass waits until compression of the old files is over. It ends by replacing zipFiles with
    // its own leftovers, so a path added by ZipNextExisting in the meantime would be lost from the
    // set.
    if (!hasBeginZip && IsOnWhiteList() && !isUploading && validTxts.empty() && !zipFiles.empty() && host_ &&
        passWait_ <= 0) {
        isUploading = true;
        host_->StartRoutine(SendWhiteListLogFileToServer());
    }
}

void RecordLogManager::WritedOneLog() {
    if (!logItems.empty() && currentWritingLog && logItems.front().seq == *currentWritingLog) logItems.pop_front();
    // The size is checked after each write, so a file can pass rotateSize by part of an entry; the
    // default is 17 * 1024 * 1024 = 17825792 bytes. The closed file stays as text until a later
    // Init compresses it.
    if (platform::LogFiles::Exists(currentWritingFileFullPath) &&
        static_cast<int64_t>(platform::LogFiles::Size(currentWritingFileFullPath)) >= rotateSize) {
        const std::string old = WithoutExtension(FileName(currentWritingFileFullPath));
        CloseWrite();
        currentWritingFileFullPath.clear();
        try {
            CreateNewTxt(old);
        } catch (const std::exception& e) {
            engine::Debug::LogException(e, "RecordLogManager rotation");
        }
    }
}

void RecordLogManager::NeedSendCurrentLogFile() {
    ++sendRequests;
    // Only a flag is set here; Update does the send once no write is in flight. Several calls
    // before that lead to one send, while sendRequests counts each of them.
    needSendCurrentFile = true;
}

void RecordLogManager::WriteAllLogImmediately() {
    std::string text;
    for (const LogItem& item : logItems) text += FormatEntry(item) + "\n";
    logItems.clear();
    std::string error;
    if (open_ && !text.empty() && !platform::LogFiles::AppendNow(currentWritingFileFullPath, text, &error))
        engine::Debug::LogException(std::runtime_error(error), "RecordLogManager write");
    CloseWrite();
}

void RecordLogManager::SendCurrentLogFileToServer() {
    // Cleared before the work starts, so a failure does not bring the same send back on the next
    // Update.
    needSendCurrentFile = false;
    // The path is copied because CreateNewTxt replaces currentWritingFileFullPath, and the old
    // file is the one to send.
    const std::string file = currentWritingFileFullPath;
    try {
        WriteAllLogImmediately();
        CreateNewTxt("");
    } catch (const std::exception& e) {
        engine::Debug::LogException(e, "RecordLogManager send");
    }
    // sending_ is raised here for the compression and lowered in the callback, then raised again
    // for the upload and lowered at the end of SendFileToServer. Busy() relies on these pairs
    // matching.
    ++sending_;
    AsyncTXTToGZ(
        file,
        [this, self = CurrentInstance()](const std::string& gz) {
            if (CurrentInstance() != self) return;
            --sending_;
            if (gz.empty() || !host_) return;
            ++sending_;
            // Up to five attempts, and the compressed file is deleted only on success. One that
            // stays behind ends in ".gz", so a later Init can pick it up for the upload passes.
            host_->StartRoutine(SendFileToServer(gz, [gz] { platform::LogFiles::Remove(gz); }, 5,
                                                 std::make_shared<bool>(false)));
        },
        true);
}

void RecordLogManager::HandleExistFile() {
    invalidFiles.clear();
    validTxts.clear();
    zipFiles.clear();
    CheckLogFileValidity();
    for (const std::string& path : invalidFiles) platform::LogFiles::Remove(path);
    invalidFiles.clear();
    AsyncHandleExistTxtToGZ();
}

// Sorts the folder's files into those to delete, to compress and to upload. The folder is treated
// as belonging to the log alone: empty files and names ending in neither ".txt" nor ".gz" are
// marked for deletion.
void RecordLogManager::CheckLogFileValidity() {
    std::vector<LogFileInfo> files;
    for (const auto& entry : platform::LogFiles::List(LogFileDirectory())) {
        if (entry.path == currentWritingFileFullPath || entry.name == FileName(currentWritingFileFullPath)) continue;
        if ((EndsWith(entry.name, ".txt") || EndsWith(entry.name, ".gz")) && entry.size != 0)
            files.push_back({entry.path, ParseFileDateTime(entry.name)});
        else
            invalidFiles.insert(entry.path);
    }
    // Newest first; equal dates by name, so the choice does not depend on the folder's order.
    std::sort(files.begin(), files.end(), [](const LogFileInfo& a, const LogFileInfo& b) {
        return a.time != b.time ? a.time > b.time : a.filePath > b.filePath;
    });
    for (const LogFileInfo& file : files) {
        // The limit covers text and compressed files together. With 13 usable files the 10 newest
        // are kept and 3 are marked for deletion; names without a readable date count as 1970, so
        // they are the first to go.
        if (validTxts.size() + zipFiles.size() >= static_cast<size_t>(FileExistMaxCount))
            invalidFiles.insert(file.filePath);
        else if (EndsWith(file.filePath, ".txt"))
            validTxts.insert(file.filePath);
        else
            zipFiles.insert(file.filePath);
    }
}

void RecordLogManager::AsyncHandleExistTxtToGZ() {
    engine::Debug::LogDebug("recordlogmanager: AsyncHandleExistTxtToGZ");
    // Stays set until ZipNextExisting finds its queue empty, which happens at once when there are
    // no text files.
    hasBeginZip = true;
    zipQueue_.assign(validTxts.begin(), validTxts.end());
    ZipNextExisting();
}

// Compresses one file at a time: each call starts a single job and returns, and the job's callback
// calls this method again. Files that have vanished or are empty are passed over in the loop.
void RecordLogManager::ZipNextExisting() {
    while (!zipQueue_.empty()) {
        const std::string path = zipQueue_.front();
        zipQueue_.pop_front();
        if (!platform::LogFiles::Exists(path)) continue;
        if (platform::LogFiles::Size(path) == 0) {
            platform::LogFiles::Remove(path);
            continue;
        }
        AsyncTXTToGZ(
            path,
            [this, self = CurrentInstance()](const std::string& gz) {
                if (CurrentInstance() != self) return;
                // A failed file is not added, but the chain goes on. Its text stays on disk for a
                // later Init.
                if (!gz.empty()) zipFiles.insert(gz);
                ZipNextExisting();
            },
            false);
        return;
    }
    validTxts.clear();
    hasBeginZip = false;
}

void RecordLogManager::AsyncTXTToGZ(const std::string& txtFilePath, std::function<void(const std::string&)> callback,
                                    bool isExceptionLog) {
    // The callback gets the compressed path, or "" when compression failed (the text file then stays).
    engine::Debug::LogDebug("recordlogmanager:begin zip filePath :" + txtFilePath);
    // "a.txt" becomes "a.gz", or "a_exp.gz" for a send on demand.
    const std::string target = Replace(txtFilePath, ".txt", isExceptionLog ? "_exp.gz" : ".gz");
    Await(platform::LogFiles::GzipFile(txtFilePath, target),
                                 [txtFilePath, target, callback = std::move(callback)](bool ok, const std::string& error) {
                                     if (!ok) {
                                         engine::Debug::LogException(std::runtime_error(error), "RecordLogManager zip");
                                         callback("");
                                         return;
                                     }
                                     // The text is removed only after compression has succeeded.
                                     // The callback is run on both outcomes, since the counting in
                                     // sending_ and the chain in ZipNextExisting depend on it.
                                     platform::LogFiles::Remove(txtFilePath);
                                     callback(target);
                                 });
}

void RecordLogManager::RequestWhiteList() {
    const std::string base = FixedSettings::GetString(ServiceUrlSetting);
    // Without a secure log service nothing is asked or uploaded this run: no address is a choice of the
    // build, an address that is not secure is a mistake.
    if (base.empty()) {
        engine::Debug::Log("RecordLogManager: no log service address; uploads are off");
        return;
    }
    if (!platform::HttpClient::SecureOrLoopback(base)) {
        engine::Debug::LogWarning("RecordLogManager: no secure log service address; uploads are off");
        return;
    }
    if (host_) host_->StartRoutine(GetWhiteList());
}

engine::Routine RecordLogManager::GetWhiteList() {
    RecordLogManager* self = this;
    auto reply = std::make_shared<platform::HttpResponse>();
    platform::HttpRequest request;
    request.url = WhiteListFullUrl();
    engine::Routine fetch = platform::HttpClient::Fetch(std::move(request), RequestSeconds, reply);
    co_await fetch;
    // The manager may have been replaced or disposed of during the wait. The pointer is kept in
    // the routine's own frame, so the comparison needs no member.
    if (CurrentInstance() != self) co_return;
    if (!reply->ok || reply->status >= 400) {
        engine::Debug::LogWarning("GetWhiteList Fail !!!!!!!!!!!!!!!!!!!!!");
        co_return;
    }
    if (!SaysSuccess(*reply)) {
        engine::Debug::Log("GetWhiteList Successful user is not OnWhiteList22222222222222");
        co_return;
    }
    // With exceptions turned off, a malformed body gives a discarded value, which is not an object
    // and takes the failure branch below.
    const auto json = nlohmann::json::parse(reply->body, nullptr, false);
    if (!json.is_object()) {
        engine::Debug::LogWarning("GetWhiteList Fail !!!!!!!!!!!!!!!!!!!!!");
        co_return;
    }
    WhiteListResult result;
    // A field that is missing or of another type keeps its default. {"code":1} gives code 1 and
    // makes IsOnWhiteList true, while {"code":"1"} leaves -1 and uploads by pass stay off.
    if (const auto it = json.find("code"); it != json.end() && it->is_number_integer()) result.code = it->get<int>();
    if (const auto it = json.find("status"); it != json.end() && it->is_string()) result.status = it->get<std::string>();
    if (const auto it = json.find("data"); it != json.end() && it->is_string()) result.data = it->get<std::string>();
    whitelistRequestResult = result;
    engine::Debug::Log("GetWhiteList Successful user is OnWhiteList!!!!!!!!!!!!!!!!!!!!!");
}

// One upload pass, with a single attempt per file. isUploading stays set across the waits so that
// Update cannot start a second pass, and every way out on a live instance has to clear it.
engine::Routine RecordLogManager::SendWhiteListLogFileToServer() {
    RecordLogManager* self = this;
    if (!whitelistRequestResult) {
        isUploading = false;
        co_return;
    }
    std::set<std::string> left = zipFiles;
    // The loop runs over a copy, so it does not hold iterators into a member while the routine is
    // suspended.
    const std::vector<std::string> paths(zipFiles.begin(), zipFiles.end());
    for (const std::string& path : paths) {
        auto sent = std::make_shared<bool>(false);
        engine::Routine send = SendFileToServer(path, {}, 1, sent);
        co_await send;
        if (CurrentInstance() != self) co_return;
        if (*sent) {
            left.erase(path);
            platform::LogFiles::Remove(path);
        }
    }
    isUploading = false;
    zipFiles = left;
    // Files left behind wait before the next pass, doubling up to five minutes (no pass per frame).
    if (zipFiles.empty()) {
        passBackoff_ = 0;
    } else {
        // Passes that keep leaving files wait 2, 4, 8 and so on up to 256, then 300 seconds. A
        // pass that empties the set returns the pause to the start.
        passBackoff_ = passBackoff_ <= 0 ? PassBackoffFirst : std::min(passBackoff_ * 2, PassBackoffMax);
        passWait_ = passBackoff_;
    }
}

// Posts one file, trying up to tryTimes times. Arguments are taken by value because the routine
// goes on after its caller has returned. A non-empty successAction marks a send on demand, which
// the caller must have counted in sending_; sent must not be null.
engine::Routine RecordLogManager::SendFileToServer(std::string filePath, std::function<void()> successAction,
                                                   int tryTimes, std::shared_ptr<bool> sent) {
    RecordLogManager* self = this;
    const bool onDemand = static_cast<bool>(successAction);
    while (tryTimes-- > 0) {
        std::string bytes;
        // The file is read and the request rebuilt for each attempt, because the request is moved
        // into Fetch.
        if (!platform::LogFiles::ReadAll(filePath, &bytes)) {
            engine::Debug::LogWarning(filePath + " not found!!!!!!!!");
            break;
        }
        const std::string boundary = "----LexoraLog" + engine::Md5::Hex(filePath).substr(0, 16);
        platform::HttpRequest request;
        request.url = SendLogUrl();
        request.post = true;
        request.headers.push_back("Content-Type: multipart/form-data; boundary=" + boundary);
        // The signature is the data from the switch's answer, or empty when there is none, since a
        // send on demand does not wait for that answer.
        request.body = Multipart(boundary, whitelistRequestResult ? whitelistRequestResult->data : "",
                                 platform::NativeBridge::GetUserId(), FileName(filePath), bytes);
        bytes.clear();
        engine::Debug::LogDebug("RecordLogManager : sendseverfile length:" + std::to_string(request.body.size()));
        auto reply = std::make_shared<platform::HttpResponse>();
        // Checked again here because a send on demand does not pass through RequestWhiteList. The
        // address cannot change between attempts, so a refusal ends the loop.
        const bool allowed = platform::HttpClient::SecureOrLoopback(request.url);
        if (allowed) {
            engine::Routine fetch = platform::HttpClient::Fetch(std::move(request), RequestSeconds, reply);
            co_await fetch;
            if (CurrentInstance() != self) co_return;
        }
        if (!allowed || !reply->ok) {
            engine::Debug::LogWarning(filePath + " uploaded failed !!!!!!!");
            engine::Debug::LogWarning(allowed ? reply->error : "no secure log service address");
            if (!allowed) break;
        } else if (SaysSuccess(*reply) && reply->status < 400) {
            engine::Debug::Log(filePath + " successfully uploaded!!!!!!!");
            *sent = true;
            if (successAction) successAction();
            break;
        } else {
            engine::Debug::LogWarning(filePath + " uploaded failed !!!!!!!");
        }
        // Attempts of a send on demand are spaced (1, 2, 4, 8 s) rather than fired back to back.
        if (tryTimes > 0) {
            // tryTimes is already lowered: starting from 5, the first failure leaves 4, giving 1
            // << 0 = 1 second, and the fourth leaves 1, giving 1 << 3 = 8. A start above 5 would
            // make the shift negative, so the formula has to change with the count.
            engine::WaitRealSeconds pause(static_cast<float>(1 << std::min(4 - tryTimes, 3)));
            co_await pause;
            if (CurrentInstance() != self) co_return;
        }
    }
    if (onDemand) --sending_;
}

void RecordLogManager::Dispose() {
    try {
        CloseWrite();
    } catch (const std::exception& e) {
        engine::Debug::LogException(e, "RecordLogManager.Dispose");
    }
    // Without a host, neither Update nor the gzip callback of a send on demand starts another
    // routine.
    host_.Reset();
    Singleton<RecordLogManager>::Dispose();
    Unhook();
}

}  // namespace lexora
