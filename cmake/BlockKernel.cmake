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
foreach(path app/core/EventController app/core/EventDispatcher app/core/Registrations app/core/EventKey app/core/Callback app/core/Log
        data/records/SyncBase data/records/ConvertTypeUtility)
    list(APPEND LEXORA_BLOCK_KERNEL_SOURCES ${LEXORA_SOURCE_ROOT}/src/${path}.cpp)
endforeach()

# The piece generator on top of the kernel (without the file that reads its rule rows from the
# database, BlockGenerateLogicLoad, nor the entry point's set-up from the game, PuzzleGeneratorLoad).
set(LEXORA_BLOCK_GENERATOR_SOURCES "")
foreach(name GenerateBType BlockGenerateLogic SimulateData SimulateChessboardData BoardSims PuzzleGeneratorD
        PuzzleGeneratorDCell PuzzleGenerator)
    list(APPEND LEXORA_BLOCK_GENERATOR_SOURCES ${LEXORA_SOURCE_ROOT}/src/minigames/block/generator/${name}.cpp)
endforeach()
