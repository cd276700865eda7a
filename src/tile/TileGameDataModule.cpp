/*
 * Forwards a board lookup to the level map utility; the ready mark is not consulted on the way.
 */
#include "tile/TileGameDataModule.h"

#include "tile/TileGameLevelMapLoadUtility.h"

namespace lexora {

std::shared_ptr<const DataAsset> TileGameDataModule::LoadLevelAsset(int boardId) const {
    return TileGameLevelMapLoadUtility::LoadLevelMapData(boardId);
}

}  // namespace lexora
