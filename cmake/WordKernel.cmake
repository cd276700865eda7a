# The word game's layout kernel: layout text, level map builder and map data. Pure code on the
# engine's random source and the log wrapper, compiled into the game and also, on its own, into
# lexora-content (layout replay and generation at build time) and the fuzz targets.
# LEXORA_SOURCE_ROOT: the repository root.
set(LEXORA_WORD_KERNEL_SOURCES "")
foreach(name LayoutText WordAnswer LevelMapBuildStep LevelMapBuildManualMove LevelMapRandom LevelMapConfigInfos
        LevelMapBuilder MapData)
    list(APPEND LEXORA_WORD_KERNEL_SOURCES ${LEXORA_SOURCE_ROOT}/src/word/${name}.cpp)
endforeach()
# The text helpers and the hint records the kernel uses live in the core.
list(APPEND LEXORA_WORD_KERNEL_SOURCES ${LEXORA_SOURCE_ROOT}/src/app/helpers/WordText.cpp
     ${LEXORA_SOURCE_ROOT}/src/data/records/TopWordHintInfo.cpp)
list(APPEND LEXORA_WORD_KERNEL_SOURCES ${LEXORA_SOURCE_ROOT}/src/app/core/Log.cpp)
