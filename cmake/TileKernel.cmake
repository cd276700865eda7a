# The 2D tile engine's layout kernel: cell geometry, the cover graph, the layout asset and its
# authoring rules. Pure code, compiled into the game and also, on its own, into lexora-content (the
# tile layouts are generated and checked at build time).
# LEXORA_SOURCE_ROOT: the repository root.
set(LEXORA_TILE_KERNEL_SOURCES "")
foreach(name TileGeometry TileCoverGraph TileLayoutAsset TileLayoutRules)
    list(APPEND LEXORA_TILE_KERNEL_SOURCES ${LEXORA_SOURCE_ROOT}/src/tile/engine2d/${name}.cpp)
endforeach()
# The deal generator (its script entry stays in the game).
set(LEXORA_TILE_DEAL_SOURCES "")
foreach(name HardConfig Node StrictGenerateNew)
    list(APPEND LEXORA_TILE_DEAL_SOURCES ${LEXORA_SOURCE_ROOT}/src/tile/deal/${name}.cpp)
endforeach()
# The difficulty analyser and its layout inputs (the analyser tool's own part).
set(LEXORA_TILE_ANALYSER_SOURCES "")
foreach(name AIHard2 AnalyserLayout)
    list(APPEND LEXORA_TILE_ANALYSER_SOURCES ${LEXORA_SOURCE_ROOT}/src/tile/deal/${name}.cpp)
endforeach()
