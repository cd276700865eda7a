/*
 * Turns a board id into a parsed layout and keeps the results in one index for the whole process.
 * A lookup tries the downloaded set first, parsing a file the first time its board is asked for,
 * and then falls back to the packaged asset. An install collects its layouts in a side map while
 * it unpacks, and the swap step moves that map into the index, so lookups see either the old set
 * or the new one. The folder has to be listed before an install starts.
 */
#include "tile/TileGameLevelMapLoadUtility.h"

#include <filesystem>

#include "app/core/ClassState.h"
#include "app/core/Log.h"
#include "app/helpers/FileUtils.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/assets/AssetStore.h"
#include "tile/PackInstall.h"

namespace lexora {

namespace fs = std::filesystem;

namespace {

std::string BoardsRoot() { return engine::Application::PersistentDataPath() + "/TileGameBoards/"; }

// The set in use: its folder's file of each board id, and the layouts parsed so far.
struct SetIndex {
    // Set even when the folder does not exist, so that a game without a downloaded set does not
    // look for it at every lookup.
    bool listed = false;
    std::map<int, std::string> files;
    std::map<int, std::shared_ptr<const DataAsset>> parsed;
    // Kept apart from the downloaded layouts, because a swap replaces those and leaves these.
    std::map<int, std::shared_ptr<const DataAsset>> packaged;
};

// The index is a cache of the set folder: a restart of the game lists the folder again.
SetIndex& Index() {
    static SetIndex index;
    // This static exists for its initializer, which registers the reset and the state watch once,
    // at the first call.
    static const bool listed = (Registrations::AddPlayReset(&TileGameLevelMapLoadUtility::ForgetIndex),
                                WatchStateBy("TileGameLevelMapLoadUtility index",
                                             [] { return !index.listed && index.files.empty() && index.parsed.empty() && index.packaged.empty(); }),
                                true);
    (void)listed;
    return index;
}

// The layouts of the set being installed, parsed as it unpacks.
std::map<int, std::shared_ptr<const DataAsset>>& Unpacked() {
    static std::map<int, std::shared_ptr<const DataAsset>> boards;
    return boards;
}

PackInstall::Kind& Boards() {
    static PackInstall::Kind kind;
    static const bool configured = [](PackInstall::Kind& k) {
        k.root = BoardsRoot;
        k.holds = "tile boards";
        k.one = "tile board set";
        k.file = "a board layout \"<id>.json\"";
        k.limits = engine::ZipLimits{TileGameLevelMapLoadUtility::kMaxBoards, TileGameLevelMapLoadUtility::kMaxSetBytes};
        k.reset = [] { Unpacked().clear(); };
        // Returns the reason for a refusal, or an empty text when the layout was taken. The file
        // name's id is the key under which the layout is kept.
        k.take = [](int id, const std::string& text) -> std::string {
            std::string why;
            std::optional<DataAsset> asset = ParseDataAsset(text, &why);
            if (!asset) return "board " + std::to_string(id) + " does not parse: " + why;
            Unpacked()[id] = std::make_shared<const DataAsset>(std::move(*asset));
            return "";
        };
        // The set in use is indexed from the layouts parsed at install.
        k.swapped = [] {
            SetIndex& index = Index();
            index.files.clear();
            index.parsed = std::move(Unpacked());
            // A map that was moved from has unspecified contents; clearing it leaves it empty for
            // the next install.
            Unpacked().clear();
            // The paths are built from the ids, since the files now lie in the set folder: board
            // 12 becomes "12.json" there.
            for (const auto& [id, board] : index.parsed) index.files[id] = TileGameLevelMapLoadUtility::SetFolder() + std::to_string(id) + ".json";
            // Stops EnsureListed from listing the folder again over the fresh index.
            index.listed = true;
        };
        // Passes the address, so an observer assigned after this setup is still seen.
        k.installStep = &TileGameLevelMapLoadUtility::installStep;
        return true;
    }(kind);
    (void)configured;
    return kind;
}

// Lists the set folder once; a folder left aside by a kill between two renames is put back first.
void EnsureListed() {
    SetIndex& index = Index();
    if (index.listed) return;
    // Marked before the work: a folder that cannot be listed is not tried again until the index is
    // forgotten.
    index.listed = true;
    // Has to come before the directory test, which would otherwise find no current folder after an
    // interrupted swap.
    PackInstall::Recover(Boards());
    std::error_code ec;
    const std::string current = TileGameLevelMapLoadUtility::SetFolder();
    if (!fs::is_directory(current, ec)) return;
    for (const fs::directory_entry& entry : fs::directory_iterator(current, ec)) {
        const int id = PackInstall::FileId(entry.path().filename().string());
        // Id 0 is a valid board; a negative id marks a file name that is left out.
        if (id >= 0 && entry.is_regular_file(ec)) index.files[id] = entry.path().string();
    }
}

}  // namespace

std::string TileGameLevelMapLoadUtility::SetFolder() { return PackInstall::Current(Boards()); }

// Packaged layouts are dropped too and load again on demand. Boards already handed out live on
// through their shared pointers.
void TileGameLevelMapLoadUtility::ForgetIndex() { Index() = SetIndex(); }

bool TileGameLevelMapLoadUtility::InstallSet(const std::string& zipPath) {
    // A kill before the swap leaves the set in use, which the index must then list itself.
    EnsureListed();
    return PackInstall::Install(Boards(), zipPath, "");
}

void TileGameLevelMapLoadUtility::DownloadLevelMap() {
    const std::string recorded = NetResources::GetLocalResourceName(RESOURCE_ID);
    const std::string folder = engine::Application::PersistentDataPath() + "/" + DOWNLOAD_TO_PATH;
    // Installs only when a download is recorded, differs from the source of the set in use, and
    // its archive is still on disk.
    if (!recorded.empty() && recorded != PackInstall::SourceInUse(Boards()) && FileUtils::Exists(folder + recorded)) {
        EnsureListed();
        PackInstall::InstallInBackground(Boards(), folder + recorded, "");
    }
    NetResources::DownloadResource(
        RESOURCE_ID, DOWNLOAD_TO_PATH,
        [](const std::string& path) {
            // Listed before the background install is started, so that a refused archive leaves a
            // complete index of the present set.
            EnsureListed();
            PackInstall::InstallInBackground(Boards(), path, "");
        },
        [] {});
}

std::shared_ptr<const DataAsset> TileGameLevelMapLoadUtility::LoadPackaged(int boardId) {
    SetIndex& index = Index();
    if (auto it = index.packaged.find(boardId); it != index.packaged.end()) return it->second;
    const std::string path = engine::AssetStore::BundlePath(PACKAGED_PATH + std::to_string(boardId));
    engine::AssetStore& store = engine::AssetStore::Get();
    // A board that is not packaged is an ordinary answer and is not logged.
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
    // Released after the parse has finished reading the text; a layout that does not parse comes
    // through here as well.
    if (handle) store.Release(handle);
    // Only a parsed board is remembered, so a failed one is loaded and logged again at the next
    // lookup.
    if (board) index.packaged[boardId] = board;
    return board;
}

std::shared_ptr<const DataAsset> TileGameLevelMapLoadUtility::LoadLevelMapData(int boardId) {
    // Without a recorded download the set folder is not touched at all.
    if (!NetResources::GetLocalResourceName(RESOURCE_ID).empty()) {
        EnsureListed();
        SetIndex& index = Index();
        if (auto parsed = index.parsed.find(boardId); parsed != index.parsed.end()) return parsed->second;
        auto file = index.files.find(boardId);
        if (file != index.files.end()) {
            const std::optional<std::string> text = PackInstall::ReadFile(file->second);
            // Stays the logged reason when there was no text to parse.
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
            // Logged only when the index has no files at all; a set that merely lacks this board
            // falls back without a word.
            engine::Debug::Log("The downloaded tile boards are missing: " + SetFolder());
        }
    }
    return LoadPackaged(boardId);
}

}  // namespace lexora
