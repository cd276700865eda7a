#include "tile/modes/tile3d/Tile3dResLoader.h"

#include <atomic>
#include <cstdio>
#include <set>
#include <thread>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/core/Log.h"
#include "data/remote/NetResources.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/MainThread.h"
#include "engine/Md5.h"
#include "engine/ZipArchive.h"
#include "engine/assets/AssetStore.h"

namespace lexora::tile3d {

namespace fs = std::filesystem;

namespace {

constexpr const char* kSourceMarker = ".source";

std::string Root() { return engine::Application::PersistentDataPath() + "/Tile3DLevels/"; }
std::string UnpackFolder() { return Root() + "unpack/"; }
std::string OldFolder() { return Root() + "old/"; }

std::optional<std::string> PackagedText(const std::string& path) {
    engine::AssetStore& store = engine::AssetStore::Get();
    const std::string full = engine::AssetStore::BundlePath(path);
    if (!store.Exists(full, engine::AssetType::Text)) return std::nullopt;
    engine::AssetHandle handle = store.Load(full, engine::AssetType::Text, false);
    auto text = handle ? handle->As<engine::TextAsset>() : nullptr;
    std::optional<std::string> out;
    if (text) out = text->Text();
    if (handle) store.Release(handle);
    return out;
}

std::optional<std::string> ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// "{board}.json" with a decimal board of at most 9 digits; -1 for any other name.
int BoardOfFile(const std::string& name) {
    constexpr std::string_view suffix = ".json";
    if (name.size() <= suffix.size() || name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0) return -1;
    const std::string digits = name.substr(0, name.size() - suffix.size());
    if (digits.size() > 9 || (digits.size() > 1 && digits[0] == '0')) return -1;
    for (char c : digits) {
        if (c < '0' || c > '9') return -1;
    }
    return std::stoi(digits);
}

std::optional<Tile3dLevelData> Parse(const std::string& text, std::string* why) {
    return ParseLevel(text, [](const std::string& id) { return Tile3dResLoader::HasTileItem(id); }, why);
}

// A folder left aside by a kill between the two renames of a swap is put back.
void Recover() {
    std::error_code ec;
    const std::string current = TileGame3DLevelMapLoadUtility::PackFolder();
    if (!fs::is_directory(current, ec) && fs::is_directory(OldFolder(), ec)) fs::rename(OldFolder(), current, ec);
}

std::atomic<bool>& Installing() {
    static std::atomic<bool> installing{false};
    return installing;
}

std::string SourceOfPack() { return ReadFile(fs::path(TileGame3DLevelMapLoadUtility::PackFolder()) / kSourceMarker).value_or(""); }

}  // namespace

std::optional<TileTemplate> Tile3dResLoader::LoadTileItem(const std::string&, const std::string& itemId) {
    if (!IsPlainCardId(itemId)) return std::nullopt;
    std::optional<std::string> text = PackagedText(std::string("Tile3D/Common/") + itemId);
    if (!text) text = PackagedText(std::string("Tile3D/Common/") + itemId + "_M");
    if (!text) return std::nullopt;
    const nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
    if (!j.is_object()) return std::nullopt;
    TileTemplate t;
    if (j.contains("size") && j["size"].is_array() && j["size"].size() == 3) {
        t.halfExtents = {j["size"][0].get<float>() / 2, j["size"][1].get<float>() / 2, j["size"][2].get<float>() / 2};
    }
    if (j.contains("color") && j["color"].is_string()) {
        const std::string c = j["color"].get<std::string>();
        engine::Color32 c32;
        if (engine::ParseHexColor(c.data(), c.size(), &c32)) t.color = c32.ToColor();
    }
    t.label = j.value("label", itemId);
    return t;
}

std::string Tile3dResLoader::SpritePath(const std::string& name) {
    engine::AssetStore& store = engine::AssetStore::Get();
    const std::string first = std::string(kIconFolder) + name;
    if (store.Exists(engine::AssetStore::BundlePath(first), engine::AssetType::Sprite)) return first;
    if (name.size() >= 2) {
        const std::string second = std::string(kIconFolder) + name.substr(0, name.size() - 2);
        if (store.Exists(engine::AssetStore::BundlePath(second), engine::AssetType::Sprite)) return second;
    }
    return "";
}

std::optional<Tile3dLevelData> Tile3dResLoader::LoadMap(int level, std::string* why) {
    const std::optional<std::string> text = TileGame3DLevelMapLoadUtility::LoadLevelMapData(level);
    if (!text) {
        if (why) *why = "no level text Tile3D/Levels/" + std::to_string(level);
        return std::nullopt;
    }
    return Parse(*text, why);
}

std::string TileGame3DLevelMapLoadUtility::PackFolder() { return Root() + "current/"; }

std::optional<std::string> TileGame3DLevelMapLoadUtility::LoadLevelMapData(int pLevel) {
    if (!NetResources::GetLocalResourceName(ResourceID::TileGame3DLevelMap).empty()) {
        Recover();
        const fs::path path = fs::path(PackFolder()) / (std::to_string(pLevel) + ".json");
        std::error_code ec;
        if (fs::is_regular_file(path, ec)) {
            if (std::optional<std::string> text = ReadFile(path)) {
                engine::Debug::Log("OnLineData TileGame3D加载下载名称为" + std::to_string(pLevel) + "的关卡");
                return text;
            }
        } else {
            engine::Debug::Log("不存在路径:" + path.string());
        }
    }
    engine::Debug::Log("OnLineData TileGame3D加载本地名称为" + std::to_string(pLevel) + "的关卡");
    return PackagedText(std::string(LOCAL_RESOURCE_PATH) + "Levels/" + std::to_string(pLevel));
}

// What an install found before the swap: the unpacked levels' card ids, or why the pack is refused.
struct TileGame3DLevelMapLoadUtility::Prepared {
    std::string source;
    std::string refusal;
    std::set<std::string> cards;
    int levels = 0;
};

std::shared_ptr<TileGame3DLevelMapLoadUtility::Prepared> TileGame3DLevelMapLoadUtility::Prepare(const std::string& zipPath,
                                                                                              const std::string& expectedDigest) {
    auto prepared = std::make_shared<Prepared>();
    prepared->source = fs::path(zipPath).filename().string();
    if (!expectedDigest.empty()) {
        const std::optional<std::string> digest = engine::Sha256::HexOfFile(zipPath);
        if (!digest || *digest != expectedDigest) {
            prepared->refusal = "the pack's digest is not the published one";
            return prepared;
        }
    }
    std::error_code ec;
    const std::string unpack = UnpackFolder();
    fs::remove_all(unpack, ec);
    if (installStep) installStep("unpacking");
    try {
        engine::ZipArchive::ExtractToDirectory(zipPath, unpack, "", engine::ZipLimits{static_cast<size_t>(kMaxLevels), kMaxPackBytes});
    } catch (const std::exception& e) {
        prepared->refusal = std::string("the archive is refused: ") + e.what();
        return prepared;
    }
    for (const fs::directory_entry& entry : fs::directory_iterator(unpack, ec)) {
        const std::string name = entry.path().filename().string();
        const int board = BoardOfFile(name);
        if (board < 0 || entry.is_symlink(ec) || !entry.is_regular_file(ec)) {
            prepared->refusal = "\"" + engine::Debug::Escape(name) + "\" is not a level \"{board}.json\"";
            return prepared;
        }
        const std::optional<std::string> text = ReadFile(entry.path());
        std::string why = "unreadable";
        // The templates are asked on the main thread, before the swap.
        std::optional<Tile3dLevelData> level = text ? ParseLevel(*text, nullptr, &why) : std::nullopt;
        if (!level) {
            prepared->refusal = "level " + std::to_string(board) + ": " + why;
            return prepared;
        }
        for (const CardLayout& layout : level->cardsLayout) prepared->cards.insert(layout.id);
        ++prepared->levels;
    }
    std::ofstream(fs::path(unpack) / kSourceMarker, std::ios::binary) << prepared->source;
    return prepared;
}

bool TileGame3DLevelMapLoadUtility::SwapIn(const std::shared_ptr<Prepared>& prepared) {
    const auto refuse = [](const std::string& why) {
        std::error_code ec;
        fs::remove_all(UnpackFolder(), ec);
        Log::Error("The downloaded 3D tile levels are refused, the levels in use stay: " + why);
        return false;
    };
    if (!prepared->refusal.empty()) return refuse(prepared->refusal);
    for (const std::string& card : prepared->cards) {
        if (!Tile3dResLoader::HasTileItem(card)) return refuse("the card id " + card + " has no tile template");
    }
    if (installStep) installStep("unpacked");
    Recover();
    std::error_code ec;
    const std::string current = PackFolder();
    if (fs::is_directory(current, ec)) {
        fs::remove_all(OldFolder(), ec);
        fs::rename(current, OldFolder(), ec);
        if (ec) return refuse("the pack in use cannot be moved aside: " + ec.message());
    }
    fs::rename(UnpackFolder(), current, ec);
    if (ec) {
        std::error_code back;
        fs::rename(OldFolder(), current, back);
        return refuse("the new pack cannot be put in place: " + ec.message());
    }
    fs::remove_all(OldFolder(), ec);
    engine::Debug::Log("The downloaded 3D tile levels are in use: " + std::to_string(prepared->levels) + " levels from " + prepared->source);
    if (installStep) installStep("swapped");
    return true;
}

bool TileGame3DLevelMapLoadUtility::InstallPack(const std::string& zipPath, const std::string& expectedDigest) {
    bool expected = false;
    if (!Installing().compare_exchange_strong(expected, true)) {
        Log::Error("A 3D tile level pack is being installed already; " + zipPath + " waits for the next start");
        return false;
    }
    const bool done = SwapIn(Prepare(zipPath, expectedDigest));
    Installing() = false;
    return done;
}

void TileGame3DLevelMapLoadUtility::InstallInBackground(const std::string& zipPath, const std::string& expectedDigest) {
    bool expected = false;
    if (!Installing().compare_exchange_strong(expected, true)) return;
    // Unpacked and read on a worker thread; the templates are asked and the folder swapped on the main one.
    engine::MainThread::Expect();
    std::thread([zipPath, expectedDigest] {
        std::shared_ptr<Prepared> prepared = Prepare(zipPath, expectedDigest);
        engine::MainThread::PostExpected([prepared] {
            SwapIn(prepared);
            Installing() = false;
        });
    }).detach();
}

void TileGame3DLevelMapLoadUtility::DownloadLevelMap() {
    const ResourceID id = ResourceID::TileGame3DLevelMap;
    const std::string recorded = NetResources::GetLocalResourceName(id);
    const std::string folder = engine::Application::PersistentDataPath() + "/" + DOWNLOAD_TO_PATH;
    if (!recorded.empty() && recorded != SourceOfPack()) {
        if (std::optional<std::string> path = NetResources::TargetPath(DOWNLOAD_TO_PATH, recorded); path && fs::exists(*path)) {
            InstallInBackground(*path, NetResources::GetLocalResourceDigest(id));
        }
    }
    NetResources::DownloadResource(
        id, DOWNLOAD_TO_PATH, [](const std::string& path) { InstallInBackground(path, ""); }, [] {});
}

}  // namespace lexora::tile3d
