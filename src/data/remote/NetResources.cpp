/*
 * Replaces data files with published ones after a chain of checks. DownloadResource starts
 * DownloadRoutine on the host object, which reads the name, the switch and the whitelist entry
 * side by side through GetFirebaseValue, then reads the address, streams the file to a temporary
 * path, checks it and moves it into place. The record of name and digest is written last, and the
 * next run compares the published name with it. TargetPath decides where a name may land, for
 * NetImage's cache as well. DownLoadFileTask stands apart: it hands the body to its callback and
 * records nothing.
 */
#include "data/remote/NetResources.h"

#include <cctype>
#include <filesystem>
#include <memory>

#include "app/core/Log.h"
#include "app/helpers/FileUtils.h"
#include "app/helpers/FixedSettings.h"
#include "data/archive/DataManager.h"
#include "data/archive/UPlayerPrefs.h"
#include "engine/Application.h"
#include "engine/AtomicFile.h"
#include "engine/Clock.h"
#include "engine/Debug.h"
#include "engine/Md5.h"
#include "engine/PlayerPrefs.h"
#include "engine/StringFormat.h"
#include "engine/Time.h"
#include "platform/CloudDatabase.h"
#include "platform/HttpClient.h"
#include "platform/NativeBridge.h"

namespace lexora {

namespace fs = std::filesystem;

namespace {

double NowMs() { return engine::Clock::RealtimeSinceStartup() * 1000.0; }

// Drops the dots and keeps every other character: "1.4.0" becomes "140". With the resource number
// appended, the name of StaticDB (10) is then read at "clientConfig/android/14010".
std::string VersionDigits() {
    std::string digits;
    for (char c : engine::Application::Version()) {
        if (c != '.') digits += c;
    }
    return digits;
}

// An installed back end wins; without one, each call builds a new REST client from the setting.
std::shared_ptr<platform::CloudDatabase> Database() {
    if (auto installed = platform::CloudDatabase::Current()) return installed;
    return std::make_shared<platform::RestCloudDatabase>(FixedSettings::GetString(NetResources::CloudDatabaseSetting), 10000);
}

// A cloud value as text: a string as it is, anything else as its JSON.
std::string TextOf(const nlohmann::json& value) { return value.is_string() ? value.get<std::string>() : value.dump(); }

// Reads a switch that may be stored as a number, a boolean or text: 1, true and "1" all give 1.
// Text that stoi rejects, null, arrays and objects give 0, which DownloadRoutine takes as closed.
int IntOf(const nlohmann::json& value) {
    if (value.is_number()) return value.get<int>();
    if (value.is_boolean()) return value.get<bool>() ? 1 : 0;
    if (value.is_string()) {
        try {
            return std::stoi(value.get<std::string>());
        } catch (const std::exception&) {
        }
    }
    return 0;
}

}  // namespace

// The text is part of the preference keys, so changing a name here would cut the resource off from
// its saved record. A value outside the enum gives its decimal number.
std::string NetResources::ResourceName(ResourceID id) {
    switch (id) {
        case ResourceID::StaticDB: return "StaticDB";
        case ResourceID::LevelMap: return "LevelMap";
        case ResourceID::LevelMapBritish: return "LevelMapBritish";
        case ResourceID::LevelConfig: return "LevelConfig";
        case ResourceID::LevelConfigBritish: return "LevelConfigBritish";
        case ResourceID::ADConfig: return "ADConfig";
        case ResourceID::IAPConfig: return "IAPConfig";
        case ResourceID::CodeFix: return "CodeFix";
        case ResourceID::EndlessLevelConfig: return "EndlessLevelConfig";
        case ResourceID::StaticDBB: return "StaticDBB";
        case ResourceID::TileGameLevelMap: return "TileGameLevelMap";
        case ResourceID::TileGame3DLevelMap: return "TileGame3DLevelMap";
        case ResourceID::ADConfigB: return "ADConfigB";
        case ResourceID::LevelConfigB: return "LevelConfigB";
        case ResourceID::LevelMapB: return "LevelMapB";
    }
    return std::to_string(static_cast<int>(id));
}

// The key holds the full version with its dots, for example "LocalResourceName1.4.0StaticDB", so a
// record made under one app version is not seen by another.
std::string NetResources::LOCAL_RESOURCE_NAME_KEY() { return "LocalResourceName" + engine::Application::Version(); }
std::string NetResources::NET_RESOURCE_NAME_PATH() { return "clientConfig/android/" + VersionDigits(); }
std::string NetResources::NET_RESOURCE_OPEN_STATE_PATH() { return "clientConfigopen/android/" + VersionDigits(); }
std::string NetResources::NET_RESOURCE_URL_PATH() { return "clientConfigUrl/android/" + VersionDigits(); }

std::string NetResources::GetLocalResourceName(ResourceID id) {
    return UPlayerPrefs::GetString(LOCAL_RESOURCE_NAME_KEY() + ResourceName(id), "");
}

void NetResources::SetLocalResourceName(ResourceID id, const std::string& name) {
    UPlayerPrefs::SetString(LOCAL_RESOURCE_NAME_KEY() + ResourceName(id), name);
}

std::string NetResources::GetLocalResourceDigest(ResourceID id) {
    return UPlayerPrefs::GetString(LOCAL_RESOURCE_NAME_KEY() + ResourceName(id) + "Digest", "");
}

void NetResources::SetLocalResource(ResourceID id, const std::string& name, const std::string& digest) {
    UPlayerPrefs::SaveBatch batch;  // the name and its digest reach the file together
    UPlayerPrefs::SetString(LOCAL_RESOURCE_NAME_KEY() + ResourceName(id) + "Digest", digest);
    SetLocalResourceName(id, name);
}

// Empty strings read the same as no record. A published name then differs from the recorded one
// again, so the next DownloadResource may fetch the file anew.
void NetResources::ForgetLocalResource(ResourceID id) { SetLocalResource(id, "", ""); }

size_t NetResources::MaxBytes(const char* setting, int defaultMiB) {
    const int mib = FixedSettings::GetInt(setting, defaultMiB);
    // The cast comes before the shift so that large settings do not overflow int: 256 gives
    // 268435456 bytes, and 2048 would already exceed a 32-bit int. Zero or a negative setting
    // gives the default.
    return static_cast<size_t>(mib > 0 ? mib : defaultMiB) << 20;
}

// Checks the spelling of the name and folder first, then the resolved location, because a link on
// disk can lead a well-spelled path elsewhere.
std::optional<std::string> NetResources::TargetPath(const std::string& folder, const std::string& name) {
    // A plain name: a letter or digit, then letters, digits, ".", "_" or "-", at most 128 in all.
    auto plain = [](const std::string& text) {
        // The cast to unsigned char is needed because isalnum is undefined for negative char
        // values, which bytes above 127 can be.
        if (text.empty() || text.size() > 128 || !std::isalnum(static_cast<unsigned char>(text[0]))) return false;
        for (char c : text) {
            if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '_' && c != '-') return false;
        }
        return text.find("..") == std::string::npos;
    };
    if (!plain(name)) return std::nullopt;
    // The folder: plain names each followed by "/", or nothing.
    for (size_t at = 0; at < folder.size();) {
        const size_t slash = folder.find('/', at);
        // For "levelmap/B/" the loop checks "levelmap", then "B", and ends with at = 11, the size.
        // A folder without its closing "/" is refused.
        if (slash == std::string::npos || !plain(folder.substr(at, slash - at))) return std::nullopt;
        at = slash + 1;
    }
    // The player's archive, its backup and the preferences (with their logs and indexes) are never
    // replaced by a download.
    for (const std::string own : {DataManager::kArchiveName, engine::kPrefsFileName, engine::kLegacyPrefsFileName}) {
        // A prefix test, so names that merely begin with one of these are refused too, whichever
        // folder is asked for.
        if (name.rfind(own, 0) == 0) return std::nullopt;
    }
    fs::path root = fs::weakly_canonical(fs::path(engine::Application::PersistentDataPath()) / folder);
    // A path ending in "/" has no file name, and its parent is the same folder without the slash.
    // Without this step the comparison with parent_path() below would fail for valid names.
    if (!root.has_filename()) root = root.parent_path();
    const fs::path target = fs::weakly_canonical(root / name);
    // weakly_canonical follows existing links, so a target that is itself a link to another folder
    // has a different parent and is refused.
    if (target.parent_path() != root) return std::nullopt;
    return target.string();
}

void NetResources::DownloadResource(ResourceID pResourceID, const std::string& pTargetFolderPath,
                                    std::function<void(const std::string&)> pOnSuccess, std::function<void()> pOnFaulted,
                                    Validator validate) {
    NetResourcesHost::Instance()->StartRoutine(
        DownloadRoutine(pResourceID, pTargetFolderPath, std::move(pOnSuccess), std::move(pOnFaulted), std::move(validate)));
}

engine::Routine NetResources::GetFirebaseValue(std::string path, std::function<void(const nlohmann::json&)> pOnSuccess,
                                               std::function<void()> pOnFaulted, float timeOut) {
    // Shared with the completion callback, which may run after the time-out has ended this
    // routine; it then writes into a value nobody reads.
    auto read = std::make_shared<std::optional<platform::CloudRead>>();
    Database()->GetValue(path, [read](const platform::CloudRead& r) { *read = r; });
    float waited = 0;
    // A read that completes at once skips the loop and costs no frame. Otherwise unscaled frame
    // times are added up, so the wait does not depend on the time scale; at 60 frames a second,
    // 1.5 seconds is about 90 frames.
    while (!*read && waited < timeOut) {
        co_await engine::NextFrame();
        waited += engine::Time::UnscaledDeltaTime();
    }
    if (!*read) {
        if (pOnFaulted) pOnFaulted();
        co_return;
    }
    const platform::CloudRead& r = **read;
    if (r.status == platform::CloudRead::Status::Value) {
        if (pOnSuccess) pOnSuccess(r.value);
        co_return;
    }
    // Only a failed read is logged; an absent value is an ordinary answer and goes to pOnFaulted
    // quietly.
    if (r.status == platform::CloudRead::Status::Failed) Log::Warning("GetDataBaseValue fault 1");
    if (pOnFaulted) pOnFaulted();
}

// Calls the callback once on each path that runs to its end. The whole body is held in memory, so
// maxBytes also bounds the memory used.
engine::Routine NetResources::DownLoadFileTask(std::string url,
                                               std::function<void(bool, const std::vector<uint8_t>&)> callback) {
    if (!platform::HttpClient::IsHttpUrl(url)) {
        Log::Info("DownLoadFile: not an http address: " + url);
        if (callback) callback(false, {});
        co_return;
    }
    platform::HttpRequest request;
    request.url = std::move(url);
    request.maxBytes = MaxBytes(DownloadMaxBytesSetting, kDefaultDownloadMaxMiB);
    const double seconds = FixedSettings::GetDouble(DownloadTimeoutSetting, 120);
    auto reply = std::make_shared<platform::HttpResponse>();
    engine::Routine fetch = platform::HttpClient::Fetch(std::move(request), static_cast<float>(seconds > 0 ? seconds : 120), reply);
    co_await fetch;
    // A reply can be ok as a transfer and still carry an HTTP error status, so both are tested.
    // The callback gets an empty body on failure.
    const bool ok = reply->ok && reply->status < 400;
    if (!reply->ok) Log::Warning("DownLoadFile failed: " + engine::Debug::Escape(reply->error));
    if (callback) callback(ok, ok ? std::vector<uint8_t>(reply->body.begin(), reply->body.end()) : std::vector<uint8_t>());
}

// Each refusal calls onFaulted, including the ordinary case that nothing new is published, so a
// caller cannot take that callback as a sign of an error.
engine::Routine NetResources::DownloadRoutine(ResourceID id, std::string folder,
                                              std::function<void(const std::string&)> onSuccess,
                                              std::function<void()> onFaulted, Validator validate) {
    // Held by shared pointer because the routine can return while some of the three reads are
    // still running. The defaults mean "nothing published, closed, not whitelisted", so a failed
    // read never opens a resource.
    struct State {
        std::string name;
        int open = 0;
        bool whitelisted = false;
        bool nameDone = false, openDone = false, whiteDone = false;
    };
    auto fault = [&onFaulted] {
        if (onFaulted) onFaulted();
    };
    const double start = NowMs();
    auto state = std::make_shared<State>();
    const std::string number = std::to_string(static_cast<int>(id));
    NetResourcesHost* host = NetResourcesHost::Instance();
    // The three reads are started together, so the wait is about one time-out of 1.5 seconds at
    // worst instead of three in a row.
    host->StartRoutine(GetFirebaseValue(
        NET_RESOURCE_NAME_PATH() + number,
        [state](const nlohmann::json& v) {
            state->name = TextOf(v);
            state->nameDone = true;
        },
        [state] { state->nameDone = true; }, kCloudReadTimeout));
    host->StartRoutine(GetFirebaseValue(
        NET_RESOURCE_OPEN_STATE_PATH() + number,
        [state](const nlohmann::json& v) {
            state->open = IntOf(v);
            state->openDone = true;
        },
        [state] { state->openDone = true; }, kCloudReadTimeout));
    host->StartRoutine(GetFirebaseValue(
        WHITE_NAME_LIST_PATH() + platform::NativeBridge::GetUserId(),
        [state](const nlohmann::json& v) {
            // Only an explicit true opens the resources to this player.
            state->whitelisted = v.is_boolean() && v.get<bool>();
            state->whiteDone = true;
        },
        [state] { state->whiteDone = true; }, kCloudReadTimeout));
    // Polls once a frame and leaves as soon as the answers rule the download out. With open = 1
    // and a failed whitelist read all flags become true, neither refusal applies and the loop
    // breaks; with open = 0 the same answers end in a fault.
    while (true) {
        // Names are compared for equality only, with no notion of newer: with "a3.db" in use, both
        // "a4.db" and "a2.db" pass. An equal name ends the run without waiting for the other two
        // reads.
        if (state->nameDone && (state->name.empty() || state->name == GetLocalResourceName(id))) {
            fault();
            co_return;
        }
        if (state->openDone && state->whiteDone && state->open == 0 && !state->whitelisted) {
            fault();
            co_return;
        }
        if (state->nameDone && state->openDone && state->whiteDone) break;
        co_await engine::NextFrame();
    }
    const std::string name = state->name;
    // Settled before the address is even read, so a refused name causes no file request.
    const std::optional<std::string> target = TargetPath(folder, name);
    if (!target) {
        Log::Error("DownloadResource: refused the published name \"" + engine::Debug::Escape(name) + "\" of " + ResourceName(id) +
                   " (not a plain file name inside " + (folder.empty() ? std::string("the data folder") : folder) + ")");
        fault();
        co_return;
    }
    const double checked = NowMs();
    Log::Debug(engine::StringFormat::Format("check 1---> {0}", static_cast<int64_t>(checked - start)));

    auto url = std::make_shared<std::string>();
    // The record may carry the file's SHA-256 ("sha256"); the download must then match it.
    auto published = std::make_shared<std::string>();
    engine::Routine readUrl = GetFirebaseValue(
        NET_RESOURCE_URL_PATH() + number,
        [url, published](const nlohmann::json& v) {
            if (v.is_object() && v.contains("url") && v["url"].is_string()) *url = v["url"].get<std::string>();
            if (v.is_object() && v.contains("sha256") && v["sha256"].is_string()) {
                *published = v["sha256"].get<std::string>();
                // Lower-cased so that the letter case used in the record does not matter to the
                // string comparison below.
                for (char& c : *published) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            }
        },
        nullptr, kCloudReadTimeout);
    co_await readUrl;
    if (url->empty()) {
        fault();
        co_return;
    }
    if (!platform::HttpClient::SecureOrLoopback(*url)) {
        Log::Error("DownloadResource: the address of " + ResourceName(id) + " is not https: " + engine::Debug::Escape(*url));
        fault();
        co_return;
    }
    const double addressed = NowMs();
    Log::Debug(engine::StringFormat::Format("check 2---> {0}", static_cast<int64_t>(addressed - checked)));

    // Streamed to a temporary file beside the target, bounded in size, checked, and only then put in
    // place and recorded: a refused or broken download leaves the file in use and its record alone.
    const std::string temporary = engine::AtomicFile::TempPathFor(*target);
    std::error_code ec;
    // The error code is not examined here; it keeps the call from throwing. A folder that could
    // not be made shows up when the temporary file cannot be written.
    fs::create_directories(fs::path(*target).parent_path(), ec);
    platform::HttpRequest request;
    request.url = *url;
    request.bodyFile = temporary;
    request.maxBytes = MaxBytes(DownloadMaxBytesSetting, kDefaultDownloadMaxMiB);
    const double seconds = FixedSettings::GetDouble(DownloadTimeoutSetting, 120);
    auto reply = std::make_shared<platform::HttpResponse>();
    engine::Routine fetch = platform::HttpClient::Fetch(std::move(request), static_cast<float>(seconds > 0 ? seconds : 120), reply);
    co_await fetch;
    if (!reply->ok || reply->status >= 400) {
        // The prefix tells a failure to write the file on this device from a network failure, so
        // that the log names the right cause.
        if (reply->error.rfind(platform::HttpClient::WriteError, 0) == 0) {
            Log::Exception(std::runtime_error(engine::StringFormat::Format(
                "Download Success, but Save Failed! ResourceId={0}, resourceName = {1}", ResourceName(id), engine::Debug::Escape(name))));
        } else {
            Log::Error("DownloadResource: " + ResourceName(id) + " not downloaded: " +
                       (reply->ok ? "status " + std::to_string(reply->status) : engine::Debug::Escape(reply->error)));
        }
        // This form of remove reports through ec instead of throwing, so it also serves when no
        // temporary file was created.
        fs::remove(temporary, ec);
        fault();
        co_return;
    }
    Log::Debug(engine::StringFormat::Format("check 3 download---> {0}", static_cast<int64_t>(NowMs() - addressed)));
    // Runs on the temporary path while the old file is still in place, so a refusal costs nothing
    // but the download.
    if (validate && !validate(temporary)) {
        Log::Error("DownloadResource: the download of " + ResourceName(id) + " was refused by its check and forgotten: " +
                   engine::Debug::Escape(name));
        fs::remove(temporary, ec);
        fault();
        co_return;
    }
    // Taken after the validator has run, so it describes the very bytes that are about to be moved
    // into place.
    const std::optional<std::string> digest = engine::Sha256::HexOfFile(temporary);
    // Without a published digest there is nothing to compare, yet the computed one is still
    // recorded. A file that could not be hashed passes this test and is refused at the next one.
    if (digest && !published->empty() && *digest != *published) {
        Log::Error("DownloadResource: the download of " + ResourceName(id) + " does not match the digest of its record and was forgotten: " +
                   engine::Debug::Escape(name));
        fs::remove(temporary, ec);
        fault();
        co_return;
    }
    std::string error;
    // CommitTemp is not reached without a digest, because the record written below needs one.
    if (!digest || !engine::AtomicFile::CommitTemp(temporary, *target, &error)) {
        Log::Exception(std::runtime_error(engine::StringFormat::Format(
            "Download Success, but Save Failed! ResourceId={0}, resourceName = {1}", ResourceName(id), engine::Debug::Escape(name))));
        fs::remove(temporary, ec);
        fault();
        co_return;
    }
    // Written only after the file is in place. The other order could leave a recorded name without
    // its file, and the equality test near the top would then keep that file from being fetched
    // again.
    SetLocalResource(id, name, *digest);
    if (onSuccess) onSuccess(*target);
}

}  // namespace lexora
