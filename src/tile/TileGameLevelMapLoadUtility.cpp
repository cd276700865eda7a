#include "tile/TileGameLevelMapLoadUtility.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>

#include "app/core/Log.h"
#include "app/helpers/FileUtils.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/MainThread.h"
#include "engine/ZipArchive.h"
#include "engine/assets/AssetStore.h"

namespace lexora {

namespace fs = std::filesystem;

namespace {

constexpr const char* kSourceMarker = ".source";

std::string BoardsRoot() { return engine::Application::PersistentDataPath() + "/TileGameBoards/"; }
std::string UnpackFolder() { return BoardsRoot() + "unpack/"; }
std::string OldFolder() { return BoardsRoot() + "old/"; }

// The set in use: its folder's file of each board id, and the layouts parsed so far.
struct SetIndex {
    bool listed = false;
    std::map<int, std::string> files;
    std::map<int, std::shared_ptr<const DataAsset>> parsed;
    std::map<int, std::shared_ptr<const DataAsset>> packaged;
};

SetIndex& Index() {
    static SetIndex index;
    return index;
}

std::atomic<bool>& Installing() {
    static std::atomic<bool> installing{false};
    return installing;
}

// "<id>.json" with a decimal id of at most 9 digits; -1 for any other name.
int BoardIdOfFile(const std::string& name) {
    constexpr std::string_view suffix = ".json";
    if (name.size() <= suffix.size() || name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0) return -1;
    const std::string digits = name.substr(0, name.size() - suffix.size());
    if (digits.size() > 9 || (digits.size() > 1 && digits[0] == '0')) return -1;
    for (char c : digits) {
        if (c < '0' || c > '9') return -1;
    }
    return std::stoi(digits);
}

std::optional<std::string> ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Flushes a file or folder to disk, so a swapped-in set survives a power cut as well as a kill.
void SyncPath(const fs::path& path, bool directory) {
    const int fd = ::open(path.c_str(), directory ? (O_RDONLY | O_DIRECTORY) : O_RDONLY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Lists the set folder once; a folder left aside by a kill between two renames is put back first.
void EnsureListed() {
    SetIndex& index = Index();
    if (index.listed) return;
    index.listed = true;
    std::error_code ec;
    const std::string current = TileGameLevelMapLoadUtility::SetFolder();
    if (!fs::is_directory(current, ec) && fs::is_directory(OldFolder(), ec)) fs::rename(OldFolder(), current, ec);
    if (!fs::is_directory(current, ec)) return;
    for (const fs::directory_entry& entry : fs::directory_iterator(current, ec)) {
        const int id = BoardIdOfFile(entry.path().filename().string());
        if (id >= 0 && entry.is_regular_file(ec)) index.files[id] = entry.path().string();
    }
}

std::string SourceOfSet() {
    return ReadFile(fs::path(TileGameLevelMapLoadUtility::SetFolder()) / kSourceMarker).value_or("");
}

}  // namespace

struct TileGameLevelMapLoadUtility::Prepared {
    std::string source;  // the zip's file name
    std::map<int, std::shared_ptr<const DataAsset>> boards;
    std::string refusal;
};

std::string TileGameLevelMapLoadUtility::SetFolder() { return BoardsRoot() + "current/"; }

void TileGameLevelMapLoadUtility::ForgetIndex() { Index() = SetIndex(); }

std::shared_ptr<TileGameLevelMapLoadUtility::Prepared> TileGameLevelMapLoadUtility::Prepare(const std::string& zipPath) {
    auto prepared = std::make_shared<Prepared>();
    prepared->source = fs::path(zipPath).filename().string();
    const std::string unpack = UnpackFolder();
    std::error_code ec;
    fs::remove_all(unpack, ec);
    if (installStep) installStep("unpacking");
    try {
        engine::ZipArchive::ExtractToDirectory(zipPath, unpack, "", engine::ZipLimits{kMaxBoards, kMaxSetBytes});
    } catch (const std::exception& e) {
        prepared->refusal = std::string("the archive is refused: ") + e.what();
        return prepared;
    }
    for (const fs::directory_entry& entry : fs::directory_iterator(unpack, ec)) {
        const std::string name = entry.path().filename().string();
        const int id = BoardIdOfFile(name);
        if (id < 0 || !entry.is_regular_file(ec)) {
            prepared->refusal = "\"" + engine::Debug::Escape(name) + "\" is not a board layout \"<id>.json\"";
            return prepared;
        }
        const std::optional<std::string> text = ReadFile(entry.path());
        std::string why;
        std::optional<DataAsset> asset = text ? ParseDataAsset(*text, &why) : std::nullopt;
        if (!asset) {
            prepared->refusal = "board " + std::to_string(id) + " does not parse: " + (text ? why : "unreadable");
            return prepared;
        }
        prepared->boards[id] = std::make_shared<const DataAsset>(std::move(*asset));
        SyncPath(entry.path(), false);
    }
    std::ofstream(fs::path(unpack) / kSourceMarker, std::ios::binary) << prepared->source;
    SyncPath(fs::path(unpack) / kSourceMarker, false);
    SyncPath(unpack, true);
    return prepared;
}

bool TileGameLevelMapLoadUtility::SwapIn(const std::shared_ptr<Prepared>& prepared) {
    std::error_code ec;
    if (!prepared->refusal.empty()) {
        Log::Error("The downloaded tile boards are dropped, the boards in use stay: " + prepared->refusal);
        fs::remove_all(UnpackFolder(), ec);
        return false;
    }
    if (installStep) installStep("unpacked");
    const std::string current = SetFolder();
    const std::string unpack = UnpackFolder();
    EnsureListed();  // puts back a set left aside by an earlier kill
    bool swapped = false;
    if (fs::is_directory(current, ec)) {
        // One rename exchanges the two folders; the old set ends in the temporary folder.
        if (::renameat2(AT_FDCWD, unpack.c_str(), AT_FDCWD, current.c_str(), RENAME_EXCHANGE) == 0) {
            swapped = true;
        } else {
            // A file system without the exchange: aside, then in (a kill between the two is undone
            // by the next listing).
            fs::remove_all(OldFolder(), ec);
            fs::rename(current, OldFolder(), ec);
            if (!ec) fs::rename(unpack, current, ec);
            swapped = !ec;
            fs::remove_all(OldFolder(), ec);
        }
    } else {
        fs::rename(unpack, current, ec);
        swapped = !ec;
    }
    if (!swapped) {
        Log::Error("The downloaded tile boards cannot be put in place: " + (ec ? ec.message() : std::string(std::strerror(errno))));
        fs::remove_all(unpack, ec);
        return false;
    }
    SyncPath(BoardsRoot(), true);
    fs::remove_all(unpack, ec);
    SetIndex& index = Index();
    index.files.clear();
    index.parsed = prepared->boards;
    for (const auto& [id, board] : prepared->boards) index.files[id] = current + std::to_string(id) + ".json";
    index.listed = true;
    engine::Debug::Log("The downloaded tile boards are in use: " + std::to_string(prepared->boards.size()) + " boards from " +
                       prepared->source);
    if (installStep) installStep("swapped");
    return true;
}

bool TileGameLevelMapLoadUtility::InstallSet(const std::string& zipPath) {
    bool expected = false;
    if (!Installing().compare_exchange_strong(expected, true)) {
        Log::Error("A tile board set is being installed already; " + zipPath + " waits for the next start");
        return false;
    }
    const bool done = SwapIn(Prepare(zipPath));
    Installing() = false;
    return done;
}

void TileGameLevelMapLoadUtility::InstallInBackground(const std::string& zipPath) {
    bool expected = false;
    if (!Installing().compare_exchange_strong(expected, true)) return;
    engine::MainThread::Expect();
    std::thread([zipPath] {
        std::shared_ptr<Prepared> prepared = Prepare(zipPath);
        engine::MainThread::PostExpected([prepared] {
            SwapIn(prepared);
            Installing() = false;
        });
    }).detach();
}

void TileGameLevelMapLoadUtility::DownloadLevelMap() {
    const std::string recorded = NetResources::GetLocalResourceName(RESOURCE_ID);
    const std::string folder = engine::Application::PersistentDataPath() + "/" + DOWNLOAD_TO_PATH;
    if (!recorded.empty() && recorded != SourceOfSet() && FileUtils::Exists(folder + recorded)) {
        InstallInBackground(folder + recorded);
    }
    NetResources::DownloadResource(
        RESOURCE_ID, DOWNLOAD_TO_PATH, [](const std::string& path) { InstallInBackground(path); }, [] {});
}

std::shared_ptr<const DataAsset> TileGameLevelMapLoadUtility::LoadPackaged(int boardId) {
    SetIndex& index = Index();
    if (auto it = index.packaged.find(boardId); it != index.packaged.end()) return it->second;
    const std::string path = engine::AssetStore::BundlePath(PACKAGED_PATH + std::to_string(boardId));
    engine::AssetStore& store = engine::AssetStore::Get();
    if (!store.Exists(path, engine::AssetType::Text)) return nullptr;
    engine::AssetHandle handle = store.Load(path, engine::AssetType::Text, false);
    auto text = handle ? handle->As<engine::TextAsset>() : nullptr;
    std::shared_ptr<const DataAsset> board;
    if (text) {
        std::string why;
        if (std::optional<DataAsset> asset = ParseDataAsset(text->Text(), &why)) {
            board = std::make_shared<const DataAsset>(std::move(*asset));
        } else {
            Log::Error("The packaged tile board " + std::to_string(boardId) + " does not parse: " + why);
        }
    }
    if (handle) store.Release(handle);
    if (board) index.packaged[boardId] = board;
    return board;
}

std::shared_ptr<const DataAsset> TileGameLevelMapLoadUtility::LoadLevelMapData(int boardId) {
    if (!NetResources::GetLocalResourceName(RESOURCE_ID).empty()) {
        EnsureListed();
        SetIndex& index = Index();
        if (auto parsed = index.parsed.find(boardId); parsed != index.parsed.end()) return parsed->second;
        auto file = index.files.find(boardId);
        if (file != index.files.end()) {
            const std::optional<std::string> text = ReadFile(file->second);
            std::string why = "the file is gone";
            if (text) {
                if (std::optional<DataAsset> asset = ParseDataAsset(*text, &why)) {
                    auto board = std::make_shared<const DataAsset>(std::move(*asset));
                    index.parsed[boardId] = board;
                    return board;
                }
            }
            Log::Error("The downloaded tile board " + file->second + " cannot be read (" + why + "); the packaged one is used");
        } else if (index.files.empty()) {
            engine::Debug::Log("The downloaded tile boards are missing: " + SetFolder());
        }
    }
    return LoadPackaged(boardId);
}

}  // namespace lexora
