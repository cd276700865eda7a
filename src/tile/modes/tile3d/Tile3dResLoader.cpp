/*
 * Finds the texts behind levels and tile templates and keeps a downloaded level pack installed. A
 * level comes from the pack's folder when a pack is recorded and holds the board, otherwise from
 * the packaged asset, and its text then passes ParseLevel. The install is driven by the hooks in
 * Packs: reset empties the set of card ids, take checks a level and adds its ids, and beforeSwap
 * looks for their templates before the new folder may replace the old. DownloadLevelMap starts
 * that install both for a file already on disk and for one that arrives later.
 */
#include "tile/modes/tile3d/Tile3dResLoader.h"

#include <filesystem>
#include <set>

#include <nlohmann/json.hpp>

#include "app/core/Log.h"
#include "data/remote/NetResources.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/assets/AssetStore.h"
#include "tile/PackInstall.h"

namespace lexora::tile3d {

namespace fs = std::filesystem;

namespace {

std::string Root() { return engine::Application::PersistentDataPath() + "/Tile3DLevels/"; }

std::optional<std::string> PackagedText(const std::string& path) {
    engine::AssetStore& store = engine::AssetStore::Get();
    const std::string full = engine::AssetStore::BundlePath(path);
    // A missing asset is answered without a load. An asset with no characters still gives a value,
    // the empty string.
    if (!store.Exists(full, engine::AssetType::Text)) return std::nullopt;
    engine::AssetHandle handle = store.Load(full, engine::AssetType::Text, false);
    auto text = handle ? handle->As<engine::TextAsset>() : nullptr;
    std::optional<std::string> out;
    // The text is copied into out before the release, so the result does not depend on the asset
    // staying loaded.
    if (text) out = text->Text();
    if (handle) store.Release(handle);
    return out;
}

std::optional<Tile3dLevelData> Parse(const std::string& text, std::string* why) {
    return ParseLevel(text, [](const std::string& id) { return Tile3dResLoader::HasTileItem(id); }, why);
}

// The card ids of the levels of the pack being installed, read as it unpacks; their templates are asked
// on the main thread before the swap.
std::set<std::string>& UnpackedCards() {
    // One set for the whole process, without a lock: reset, take and beforeSwap have to follow one
    // another and must not overlap.
    static std::set<std::string> cards;
    return cards;
}

PackInstall::Kind& Packs() {
    static PackInstall::Kind kind;
    // A static's initializer runs once, so the hooks are set on the first call and later calls
    // return the same object.
    static const bool configured = [](PackInstall::Kind& k) {
        k.root = Root;
        k.holds = "3D tile levels";
        k.one = "3D tile level pack";
        k.file = "a level \"{board}.json\"";
        // At most 2000 entries and 64 MiB, that is 64 shifted by 20 bits or 67108864 bytes.
        k.limits = engine::ZipLimits{static_cast<size_t>(TileGame3DLevelMapLoadUtility::kMaxLevels), TileGame3DLevelMapLoadUtility::kMaxPackBytes};
        k.reset = [] { UnpackedCards().clear(); };
        k.take = [](int board, const std::string& text) -> std::string {
            std::string why;
            // Templates are not tested here, because take may run on the worker thread and a
            // template is read through the asset store. The ids are kept for beforeSwap instead.
            // An empty return means the level is accepted.
            std::optional<Tile3dLevelData> level = ParseLevel(text, nullptr, &why);
            if (!level) return "level " + std::to_string(board) + ": " + why;
            for (const CardLayout& layout : level->cardsLayout) UnpackedCards().insert(layout.id);
            return "";
        };
        k.beforeSwap = []() -> std::string {
            // The set holds an id once however many levels use it, so its template is looked up
            // once per install.
            for (const std::string& card : UnpackedCards()) {
                if (!Tile3dResLoader::HasTileItem(card)) return "the card id " + card + " has no tile template";
            }
            return "";
        };
        // The address is passed and not a copy of the function, so an observer set after this
        // configuration is still seen.
        k.installStep = &TileGame3DLevelMapLoadUtility::installStep;
        return true;
    }(kind);
    (void)configured;
    return kind;
}

}  // namespace

std::optional<TileTemplate> Tile3dResLoader::LoadTileItem(const std::string&, const std::string& itemId) {
    // The id becomes part of an asset path, so anything but a plain id is turned away first.
    if (!IsPlainCardId(itemId)) return std::nullopt;
    std::optional<std::string> text = PackagedText(std::string("Tile3D/Common/") + itemId);
    // The second name is tried only when the first has no text; a first text that is not a JSON
    // object ends the lookup.
    if (!text) text = PackagedText(std::string("Tile3D/Common/") + itemId + "_M");
    if (!text) return std::nullopt;
    const nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
    if (!j.is_object()) return std::nullopt;
    TileTemplate t;
    // The text gives full edge lengths and the template holds halves: [2, 1, 3] becomes 1, 0.5 and
    // 1.5. Without a three-part size the template's default stays, as it does for a colour that
    // cannot be read.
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
    // BundlePath serves the test alone; the path handed back is the short one, which PictureOf
    // gives to LoadSprite.
    if (store.Exists(engine::AssetStore::BundlePath(first), engine::AssetType::Sprite)) return first;
    if (name.size() >= 2) {
        // Cuts the last two characters whatever they are, not just "_M".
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

std::string TileGame3DLevelMapLoadUtility::PackFolder() { return PackInstall::Current(Packs()); }

std::optional<std::string> TileGame3DLevelMapLoadUtility::LoadLevelMapData(int pLevel) {
    if (!NetResources::GetLocalResourceName(ResourceID::TileGame3DLevelMap).empty()) {
        // Recover comes before the folder is asked for, so the lookup sees the folder as Recover
        // leaves it.
        PackInstall::Recover(Packs());
        const fs::path path = fs::path(PackFolder()) / (std::to_string(pLevel) + ".json");
        std::error_code ec;
        // The error_code form reports a failed lookup as false instead of throwing. A board the
        // pack lacks, or a file that cannot be read, falls through to the packaged level.
        if (fs::is_regular_file(path, ec)) {
            if (std::optional<std::string> text = PackInstall::ReadFile(path)) {
                engine::Debug::LogDebug("OnLineData TileGame3D loads the downloaded level " + std::to_string(pLevel));
                return text;
            }
        } else {
            engine::Debug::LogDebug("No such path: " + path.string());
        }
    }
    engine::Debug::LogDebug("OnLineData TileGame3D loads the packaged level " + std::to_string(pLevel));
    return PackagedText(std::string(LOCAL_RESOURCE_PATH) + "Levels/" + std::to_string(pLevel));
}

bool TileGame3DLevelMapLoadUtility::InstallPack(const std::string& zipPath, const std::string& expectedDigest) {
    return PackInstall::Install(Packs(), zipPath, expectedDigest);
}

void TileGame3DLevelMapLoadUtility::DownloadLevelMap() {
    const ResourceID id = ResourceID::TileGame3DLevelMap;
    const std::string recorded = NetResources::GetLocalResourceName(id);
    const std::string folder = engine::Application::PersistentDataPath() + "/" + DOWNLOAD_TO_PATH;
    // A recorded pack that is not the one in use, for instance after an interrupted install, is
    // tried again from the file on disk.
    if (!recorded.empty() && recorded != PackInstall::SourceInUse(Packs())) {
        if (std::optional<std::string> path = NetResources::TargetPath(DOWNLOAD_TO_PATH, recorded); path && fs::exists(*path)) {
            PackInstall::InstallInBackground(Packs(), *path, NetResources::GetLocalResourceDigest(id));
        }
    }
    NetResources::DownloadResource(
        id, DOWNLOAD_TO_PATH, [](const std::string& path) { PackInstall::InstallInBackground(Packs(), path, ""); }, [] {});
}

}  // namespace lexora::tile3d
