// Where the 3D tile game's levels, tile templates and card icons come from.
//
// Levels ship as texts "Tile3D/Levels/{board}"; a downloaded level pack (remote resource 21) wins over
// them. The pack is our own format: a zip of "{board}.json" level texts. It is made safe before use:
// the published name must be a plain file name (the resource service refuses others), the download's
// digest must equal the one the resource record carries when it carries one ("sha256"), the zip is
// unpacked confined to a fresh temporary folder and bounded in entries and bytes, every level must be a
// "{board}.json" file that parses and passes the level checks (ParseLevel, with a template for every
// card id), and only then is the folder swapped in whole. Any refusal keeps the levels in use (the
// packaged ones, or the previous pack); a kill while unpacking leaves the previous pack in place.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "tile/modes/tile3d/Tile3DGame.h"
#include "tile/modes/tile3d/Tile3dLevelData.h"

namespace lexora::tile3d {

class Tile3dResLoader {
public:
    // The level of the board: from the pack in use when it holds it, else the packaged text.
    static std::optional<Tile3dLevelData> LoadMap(int level, std::string* why = nullptr);
    // "Tile3D/Common/{id}", else "Tile3D/Common/{id}_M" (the level argument is not used).
    static std::optional<TileTemplate> LoadTileItem(const std::string& level, const std::string& itemId);
    static bool HasTileItem(const std::string& itemId) { return LoadTileItem("", itemId).has_value(); }
    // The card icons, packaged pictures drawn from content/art/UI/Tile3D/Icon.
    static constexpr const char* kIconFolder = "Art/UI/Tile3D/Icon/";
    // The icon "{kIconFolder}{name}", else the same without the name's last two characters (so "X_M"
    // falls back to "X"); "" when neither is packaged.
    static std::string SpritePath(const std::string& name);
};

class TileGame3DLevelMapLoadUtility {
public:
    static constexpr const char* LOCAL_RESOURCE_PATH = "Tile3D/";
    static constexpr const char* DOWNLOAD_TO_PATH = "TileGame3DLevelMap/";
    static constexpr int kMaxLevels = 2000;
    static constexpr uint64_t kMaxPackBytes = uint64_t(64) << 20;

    // At start-up: installs a recorded pack not in use yet, then asks the resource service for a newer
    // one (installed when it arrives). The installs unpack and read on a worker thread and swap on the
    // main thread.
    static void DownloadLevelMap();
    // Checks, unpacks and swaps in the pack (at once); false when it was refused. expectedDigest: the
    // SHA-256 the resource record carries ("" when none).
    static bool InstallPack(const std::string& zipPath, const std::string& expectedDigest = "");
    // The text of the board's level: from the pack in use, else the packaged text; none when neither.
    static std::optional<std::string> LoadLevelMapData(int pLevel);
    // "<data folder>/Tile3DLevels/current/": the pack in use.
    static std::string PackFolder();
    // Observes the install's steps: "unpacking", "unpacked" (before the swap), "swapped".
    static inline std::function<void(const std::string& step)> installStep;

};

}  // namespace lexora::tile3d
