// The 3D tile game's level-map archive.
#pragma once


namespace lexora {

class TileGame3DLevelMapLoadUtility {
public:
    static void DownloadLevelMap() { ++requests; }
    static inline int requests = 0;
};

}  // namespace lexora
