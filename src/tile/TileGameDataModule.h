// The lookup of one 2D tile board by its id, for the play page and the activity hub: the downloaded
// set when it holds the board, else the packaged one (TileGameLevelMapLoadUtility). Init only marks
// the module ready; the hub clears the mark and calls Init again when a configuration database is
// replaced.
#pragma once

#include <memory>

#include "app/core/Singleton.h"
#include "tile/engine2d/TileLayoutAsset.h"

namespace lexora {

class TileGameDataModule : public Singleton<TileGameDataModule> {
public:
    void Init() { initialized = true; }
    // The layout of the board id, or none when neither set has it.
    std::shared_ptr<const DataAsset> LoadLevelAsset(int boardId) const;

    bool initialized = false;
};

}  // namespace lexora
