# The block puzzle's rules kernel: shapes and catalogue, board, pieces and hold slot, with the event
# bus, the record mapping and the log wrapper they stand on. Compiled into the game and also, on its
# own, into lexora-content (the BlockPool checks) and the fuzz targets. It leaves out the two files
# that reach the archive and the database (PuzzleDataManagerLoad, CommonMethodPlayer).
# LEXORA_SOURCE_ROOT: the repository root.
set(LEXORA_BLOCK_KERNEL_SOURCES "")
foreach(name CommonMethod CellData PuzzleData PuzzleDataManager ChessboardData PuzzleItemData PuzzlesRootData
        PuzzleHolderData)
    list(APPEND LEXORA_BLOCK_KERNEL_SOURCES ${LEXORA_SOURCE_ROOT}/src/minigames/block/${name}.cpp)
endforeach()
foreach(path app/core/EventController app/core/EventDispatcher app/core/EventKey app/core/Callback app/core/Log
        data/records/SyncBase data/records/ConvertTypeUtility)
    list(APPEND LEXORA_BLOCK_KERNEL_SOURCES ${LEXORA_SOURCE_ROOT}/src/${path}.cpp)
endforeach()
