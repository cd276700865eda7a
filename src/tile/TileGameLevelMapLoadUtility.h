// The boards of the 2D tile game (play modes 0 to 2): a packaged set ("TileGameLevelData/<id>", one
// layout per board id) and a downloaded set (remote resource 20) that wins over it.
//
// The downloaded set is our own format: a zip of "<id>.json" layouts. The download lands in
// "TileGameLevelMap/" of the data folder; it is installed as PackInstall does (unpacked into a
// temporary folder, every layout parsed, then swapped in whole). An archive that is refused, holds
// anything but "<id>.json" files, or a layout that does not parse is refused with a log line and the
// set in use stays. No digest is published for the downloads, so that is all the checking there is.
// The sets live apart from the download folder ("TileGameBoards/"), where no published file name can
// reach them.
//
// The set in use is indexed once (its file list, and the layouts parsed at install), not per lookup.
// A download recorded by the resource service whose set was never swapped in (the game was killed
// while unpacking) is installed again at the next start.
#pragma once

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "data/remote/NetResources.h"
#include "tile/engine2d/TileLayoutAsset.h"

namespace lexora {

class TileGameLevelMapLoadUtility {
public:
    static constexpr const char* DOWNLOAD_TO_PATH = "TileGameLevelMap/";
    static constexpr ResourceID RESOURCE_ID = ResourceID::TileGameLevelMap;
    static constexpr const char* PACKAGED_PATH = "TileGameLevelData/";
    // Limits of one downloaded set.
    static constexpr size_t kMaxBoards = 5000;
    static constexpr uint64_t kMaxSetBytes = uint64_t(64) << 20;

    // At start-up: installs a recorded download that is not in use yet, then asks the resource service
    // for a newer set; a finished download is installed on a worker thread and swapped in on the main
    // thread. A failed download leaves the sets as they are.
    static void DownloadLevelMap();
    // Unpacks, parses and swaps in the set of the zip (at once, on this thread); false when it was dropped.
    static bool InstallSet(const std::string& zipPath);

    // The board: from the downloaded set when one is recorded and holds it, else the packaged one;
    // none when neither has it.
    static std::shared_ptr<const DataAsset> LoadLevelMapData(int boardId);
    // The packaged board alone.
    static std::shared_ptr<const DataAsset> LoadPackaged(int boardId);

    // "<data folder>/TileGameBoards/current/": the downloaded set in use.
    static std::string SetFolder();
    // Forgets the index (the next lookup lists the set folder again).
    static void ForgetIndex();

    // Observes the install's steps (on the installing thread): "unpacking", "unpacked" (the new set
    // parsed in the temporary folder, before the swap) and "swapped". For tests that stop the game in
    // between.
    static inline std::function<void(const std::string& step)> installStep;

};

}  // namespace lexora
