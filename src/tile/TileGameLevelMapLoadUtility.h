// The tile activity's level-map archive.
#pragma once


namespace lexora {

class TileGameLevelMapLoadUtility {
public:
    // Starts the download of the level-map archive; the remote download is not built yet.
    static void DownloadLevelMap() { ++requests; }
    static inline int requests = 0;
};

}  // namespace lexora
