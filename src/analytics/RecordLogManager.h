// The log recorder: the engine's log entries at or above the file's level (warnings, errors and
// exceptions unless the setting LogFileLevel asks for more or less) written to a text file per run (a
// new one after each size rotation and each send on demand), earlier runs' files gzipped and tidied at
// start, and uploaded to the log service while its switch enables this device. Entries are written one
// per frame on the file worker; the waiting queue is bounded.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/core/Singleton.h"
#include "engine/Component.h"
#include "engine/DateTime.h"
#include "engine/Debug.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "platform/LogFiles.h"

namespace lexora {

struct LogItem {
    std::string Time;  // local time of arrival, "yyyy/M/dd HH:mm:ss.fff"
    engine::LogType logType = engine::LogType::Error;
    std::string stackTrace;
    std::string content;
    uint64_t seq = 0;  // arrival number, names the entry whose write is in flight
};

struct LogFileInfo {
    std::string filePath;
    engine::DateTime time;
};

struct WhiteListResult {
    int code = -1;
    std::string status;
    std::string data;  // sent back as the upload signature
};

class RecordLogManager : public Singleton<RecordLogManager> {
public:
    static constexpr int64_t KB = 1024;
    static constexpr int64_t MB = KB * 1024;
    static constexpr int64_t MaxFileSize = 17 * MB;
    static constexpr int FileExistMaxCount = 10;
    // Settings: the log service's base address (https, or http to this machine), the build revision
    // shown in the file header, and the bound of the waiting queue.
    static constexpr const char* ServiceUrlSetting = "LogServiceUrl";
    static constexpr const char* RevisionSetting = "BuildRevision";
    static constexpr const char* QueueMaxSetting = "LogQueueMax";
    // The least level the file keeps: "error", "warning" (without the setting), "info" or "debug".
    static constexpr const char* FileLevelSetting = "LogFileLevel";

    void Init(engine::Component* host);
    void Update(float deltaTime) override;
    void NeedSendCurrentLogFile();
    void CloseWrite();
    void Dispose() override;

    bool IsOnWhiteList() const { return whitelistRequestResult && whitelistRequestResult->code == 1; }
    static std::string LogFileDirectory();
    static std::string WhiteListUrlFormat();
    std::string WhiteListFullUrl() const;
    static std::string SendLogUrl();

    // The file name for a time: "LexoraEngAndRelease_<version without dots>_<device id>_<date>_<ms>.txt".
    static std::string FileNameWithExtensionFromTime(const engine::DateTime& utc);
    // The date in a file name; 1970-01-01 when it has none.
    static engine::DateTime ParseFileDateTime(const std::string& fileName);
    // The device id as it appears in file names: letters, digits and '-' only (an '_' would split the
    // name's fields).
    static std::string FileSafeId(const std::string& id);
    static std::string FormatEntry(const LogItem& item);

    // Inspection.
    bool Inited() const { return inited; }
    const std::string& CurrentFile() const { return currentWritingFileFullPath; }
    size_t QueueLength() const { return logItems.size(); }
    size_t QueueBound() const { return queueMax_; }
    uint64_t DroppedEntries() const { return dropped_; }
    engine::LogType FileLevel() const { return fileLeast_; }
    const std::optional<WhiteListResult>& SwitchAnswer() const { return whitelistRequestResult; }
    bool Busy() const { return hasBeginZip || isWriting || isUploading || sending_ > 0 || !jobs_.empty(); }
    const std::set<std::string>& ZipFiles() const { return zipFiles; }
    int sendRequests = 0;
    // The size at which a file is closed and a new one begun (MaxFileSize; tests lower it).
    int64_t rotateSize = MaxFileSize;

private:
    void RecieveLog(const std::string& condition, const std::string& stackTrace, engine::LogType type);
    void AddLog(std::string content, std::string stackTrace, engine::LogType type);
    void CreateNewTxt(const std::string& preLogFile);
    std::string Header() const;
    void WritedOneLog();
    void SendCurrentLogFileToServer();
    void WriteAllLogImmediately();
    void HandleExistFile();
    void CheckLogFileValidity();
    void AsyncHandleExistTxtToGZ();
    void ZipNextExisting();
    void AsyncTXTToGZ(const std::string& txtFilePath, std::function<void(const std::string&)> callback,
                      bool isExceptionLog);
    void RequestWhiteList();
    engine::Routine GetWhiteList();
    engine::Routine SendWhiteListLogFileToServer();
    engine::Routine SendFileToServer(std::string filePath, std::function<void()> successAction, int tryTimes,
                                     std::shared_ptr<bool> sent);
    void Unhook();
    struct PendingJob {
        std::shared_ptr<platform::LogFileJob> job;
        std::function<void(bool ok, const std::string& error)> then;
    };
    void Await(std::shared_ptr<platform::LogFileJob> job, std::function<void(bool, const std::string&)> then);
    void PollJobs();
    std::vector<PendingJob> jobs_;

    bool open_ = false;  // the current file takes entries
    std::deque<LogItem> logItems;
    engine::Handle<engine::Component> host_;
    std::string currentWritingFileFullPath;
    bool inited = false;
    bool hasBeginZip = false;
    std::set<std::string> invalidFiles, validTxts, zipFiles;
    std::optional<uint64_t> currentWritingLog;
    bool needSendCurrentFile = false;
    bool isWriting = false;
    std::optional<WhiteListResult> whitelistRequestResult;
    bool isUploading = false;

    int hook_ = 0;
    uint64_t nextSeq_ = 0;
    uint64_t dropped_ = 0;
    size_t queueMax_ = 5000;
    engine::LogType fileLeast_ = engine::LogType::Warning;
    int sending_ = 0;            // sends on demand in flight
    float passWait_ = 0;         // seconds before the next upload pass may start
    float passBackoff_ = 0;      // pause after a pass that left files behind
    std::deque<std::string> zipQueue_;
};

}  // namespace lexora
