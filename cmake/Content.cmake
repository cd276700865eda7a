# Packaged assets: copied (and, for generated data, built) into the build tree's assets folder.
set(LEXORA_ASSETS_DIR ${CMAKE_BINARY_DIR}/assets)
file(GLOB_RECURSE LEXORA_CONTENT_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/assets/*)
set(LEXORA_CONTENT_OUTPUTS "")
foreach(src ${LEXORA_CONTENT_FILES})
    file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR}/content/assets ${src})
    set(out ${LEXORA_ASSETS_DIR}/${rel})
    add_custom_command(OUTPUT ${out} COMMAND ${CMAKE_COMMAND} -E copy_if_different ${src} ${out} DEPENDS ${src})
    list(APPEND LEXORA_CONTENT_OUTPUTS ${out})
endforeach()
# The levels: lexora-content levels generates the main, daily and endless level tables (with chapters,
# level names and endless pools) from content/levels and Debian's word lists into table files that the
# database build takes in.
file(GLOB_RECURSE LEXORA_LEVEL_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/levels/* ${CMAKE_SOURCE_DIR}/content/words/*)
file(GLOB LEXORA_WORD_LISTS /usr/share/dict/american-english* /usr/share/dict/british-english*)
set(LEXORA_GENERATED_DIR ${CMAKE_BINARY_DIR}/content-generated)
set(LEXORA_LEVELS_STAMP ${LEXORA_GENERATED_DIR}/levels.stamp)
add_custom_command(OUTPUT ${LEXORA_LEVELS_STAMP}
    COMMAND lexora-content levels --content ${CMAKE_SOURCE_DIR}/content --out ${LEXORA_GENERATED_DIR}
    COMMAND ${CMAKE_COMMAND} -E touch ${LEXORA_LEVELS_STAMP}
    DEPENDS lexora-content ${LEXORA_LEVEL_SOURCES} ${LEXORA_WORD_LISTS}
    COMMENT "Generating the levels")
# A mini-game's generated content: lexora-content KIND makes it from content/KIND into the generated
# table files and the packaged assets; STAMP_VAR names the stamp the database build waits for.
function(lexora_minigame_content kind stamp_var comment)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/${kind}/*)
    set(stamp ${LEXORA_GENERATED_DIR}/${kind}.stamp)
    add_custom_command(OUTPUT ${stamp}
        COMMAND lexora-content ${kind} --content ${CMAKE_SOURCE_DIR}/content --out ${LEXORA_GENERATED_DIR} --assets ${LEXORA_ASSETS_DIR}
        COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
        DEPENDS lexora-content ${sources}
        COMMENT "${comment}")
    set(${stamp_var} ${stamp} PARENT_SCOPE)
endfunction()
# The block puzzle's journey levels, their starting boards and the tile activity's block week (seeded).
lexora_minigame_content(block LEXORA_BLOCK_STAMP "Generating the block puzzle's levels")
# The jam puzzle's maps (templates and terrains), their level groups and the tile activity's jam week;
# maps that break the jam rules are refused.
lexora_minigame_content(jam LEXORA_JAM_STAMP "Generating the jam puzzle's maps")
# The screw puzzle's board shapes, colours, layouts and the tile activity's screw week; a layout that
# breaks the rules or cannot be won is refused.
lexora_minigame_content(screw LEXORA_SCREW_STAMP "Generating the screw puzzle's levels")
# The Pebblix game's levels and the tile activity's Pebblix week; a level that the game's rules script
# cannot play to a win is refused.
lexora_minigame_content(pebblix LEXORA_PEBBLIX_STAMP "Generating the Pebblix levels")
# The 3D tile game's tile templates, levels and the tile activity's 3D week; a level that the game's
# loader or the level rules refuse is refused.
lexora_minigame_content(tile3d LEXORA_TILE3D_STAMP "Generating the 3D tile levels")
# The tile activity's content, in parts: lexora-content tiles makes the week's level table from
# content/tiles, seeded, into the generated table files, then writes a layout
# Bundles/TileGameLevelData/<id>.json for every board id of the 2D tile level tables (read from the
# generated and content table files), before the databases are built.
file(GLOB_RECURSE LEXORA_TILE_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/tiles/*)
file(GLOB LEXORA_TILE_TABLES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/db/*.db/Tile_LevelConfig*.csv)
set(LEXORA_TILES_STAMP ${LEXORA_GENERATED_DIR}/tiles.stamp)
add_custom_command(OUTPUT ${LEXORA_TILES_STAMP}
    COMMAND lexora-content tiles --content ${CMAKE_SOURCE_DIR}/content --out ${LEXORA_GENERATED_DIR} --assets ${LEXORA_ASSETS_DIR}
    COMMAND ${CMAKE_COMMAND} -E touch ${LEXORA_TILES_STAMP}
    DEPENDS lexora-content ${LEXORA_TILE_SOURCES} ${LEXORA_TILE_TABLES} ${LEXORA_LEVELS_STAMP}
    COMMENT "Generating the tile activity's levels and laying out their boards")
# The timed events' calendars: lexora-content calendars extends the open tables of content/db with the
# rotations of content/calendars, for years ahead of the day it runs.
file(GLOB LEXORA_CALENDAR_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/calendars/*)
file(GLOB LEXORA_CALENDAR_TABLES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/db/*.db/*OpenConfig.csv ${CMAKE_SOURCE_DIR}/content/db/*.db/AchievementConfig.csv)
set(LEXORA_CALENDARS_STAMP ${LEXORA_GENERATED_DIR}/calendars.stamp)
add_custom_command(OUTPUT ${LEXORA_CALENDARS_STAMP}
    COMMAND lexora-content calendars --content ${CMAKE_SOURCE_DIR}/content --out ${LEXORA_GENERATED_DIR}
    COMMAND ${CMAKE_COMMAND} -E touch ${LEXORA_CALENDARS_STAMP}
    DEPENDS lexora-content ${LEXORA_CALENDAR_SOURCES} ${LEXORA_CALENDAR_TABLES}
    COMMENT "Making the events' calendars")
# The packaged databases: one per folder content/db/<Name>.db (and per generated one), built by
# lexora-content, with the "SQLite3Version" data asset listing their MD5 texts.
file(GLOB LEXORA_DB_FOLDERS LIST_DIRECTORIES true CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/db/*.db)
file(GLOB_RECURSE LEXORA_DB_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/db/*)
set(LEXORA_DB_OUTPUTS ${LEXORA_ASSETS_DIR}/SQLite3Version.json)
foreach(folder ${LEXORA_DB_FOLDERS})
    get_filename_component(db_name ${folder} NAME)
    list(APPEND LEXORA_DB_OUTPUTS ${LEXORA_ASSETS_DIR}/${db_name})
endforeach()
add_custom_command(OUTPUT ${LEXORA_DB_OUTPUTS}
    COMMAND lexora-content build --content ${CMAKE_SOURCE_DIR}/content --generated ${LEXORA_GENERATED_DIR} --out ${LEXORA_ASSETS_DIR}
    DEPENDS lexora-content ${LEXORA_DB_SOURCES} ${LEXORA_LEVELS_STAMP} ${LEXORA_BLOCK_STAMP} ${LEXORA_JAM_STAMP} ${LEXORA_SCREW_STAMP} ${LEXORA_PEBBLIX_STAMP} ${LEXORA_TILE3D_STAMP} ${LEXORA_TILES_STAMP} ${LEXORA_CALENDARS_STAMP} ${LEXORA_WORD_LISTS}
    COMMENT "Building the packaged databases")
list(APPEND LEXORA_CONTENT_OUTPUTS ${LEXORA_DB_OUTPUTS})
# The block puzzle's levels are checked as soon as they are built: their parameters and boards, the
# block week, and the tutorial levels' first placements.
set(LEXORA_BLOCK_CHECK_STAMP ${LEXORA_GENERATED_DIR}/block-check.stamp)
add_custom_command(OUTPUT ${LEXORA_BLOCK_CHECK_STAMP}
    COMMAND lexora-content validate-block --assets ${LEXORA_ASSETS_DIR}
    COMMAND ${CMAKE_COMMAND} -E touch ${LEXORA_BLOCK_CHECK_STAMP}
    DEPENDS lexora-content ${LEXORA_DB_OUTPUTS} ${LEXORA_BLOCK_STAMP}
    COMMENT "Checking the block puzzle's levels")
list(APPEND LEXORA_CONTENT_OUTPUTS ${LEXORA_BLOCK_CHECK_STAMP})
# The layouts of the main, daily, British and endless levels, generated from the built level databases
# into the packaged merged texts (the levels laid by hand under content/levels keep theirs).
set(LEXORA_LAYOUT_STAMP ${LEXORA_ASSETS_DIR}/Bundles/LevelMapData_English/LevelDataMerge/layouts.stamp)
add_custom_command(OUTPUT ${LEXORA_LAYOUT_STAMP}
    COMMAND lexora-content layouts --assets ${LEXORA_ASSETS_DIR} --content ${CMAKE_SOURCE_DIR}/content
    COMMAND ${CMAKE_COMMAND} -E touch ${LEXORA_LAYOUT_STAMP}
    DEPENDS lexora-content ${LEXORA_ASSETS_DIR}/LevelConfig.db ${LEXORA_ASSETS_DIR}/LevelConfigBritish.db
            ${LEXORA_ASSETS_DIR}/EndlessLevelConfig.db ${LEXORA_LEVEL_SOURCES}
    COMMENT "Laying out the levels")
list(APPEND LEXORA_CONTENT_OUTPUTS ${LEXORA_LAYOUT_STAMP})
add_custom_target(lexora_content ALL DEPENDS ${LEXORA_CONTENT_OUTPUTS})
add_dependencies(lexora lexora_content)
target_compile_definitions(lexora_root PUBLIC LEXORA_BUILD_ASSETS_DIR="${LEXORA_ASSETS_DIR}")

# The fonts: the body face DejaVu Sans (fonts-dejavu-core) and the display face Comfortaa
# (fonts-comfortaa) for titles and letter tiles, both installed by setup.
set(LEXORA_FONT_OUTPUTS "")
foreach(pair "dejavu/DejaVuSans:DejaVuSans" "dejavu/DejaVuSans-Bold:DejaVuSans-Bold"
             "comfortaa/Comfortaa-Regular:Comfortaa" "comfortaa/Comfortaa-Bold:Comfortaa-Bold")
    string(REPLACE ":" ";" pair ${pair})
    list(GET pair 0 font_from)
    list(GET pair 1 face)
    set(font_src /usr/share/fonts/truetype/${font_from}.ttf)
    if(EXISTS ${font_src})
        set(font_out ${LEXORA_ASSETS_DIR}/Fonts/${face}.ttf)
        add_custom_command(OUTPUT ${font_out} COMMAND ${CMAKE_COMMAND} -E copy_if_different ${font_src} ${font_out}
                           DEPENDS ${font_src})
        target_sources(lexora_content PRIVATE ${font_out})
        list(APPEND LEXORA_FONT_OUTPUTS ${font_out})
    endif()
endforeach()

# Pictures and sounds: lexora-art renders content/art (SVG text, with librsvg) into Bundles/Art and
# builds Bundles/Audio from content/sounds/sounds.txt (Debian's freedesktop sound theme, or tones and
# music loops it synthesizes); then it checks that every picture a template names, every font and every
# clip name the audio manager plays is packaged, that no label is under 22 px on the 720 x 1280 screen,
# and that no page template stands on a flat colour (but those of content/art/flat-colours-allowed.txt).
# A failed check fails the build. The tools run without leak detection: glib keeps its caches.
set(LEXORA_ART_ENV ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0)
file(GLOB_RECURSE LEXORA_ART_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/art/*)
set(LEXORA_PICTURES_STAMP ${LEXORA_GENERATED_DIR}/pictures.stamp)
add_custom_command(OUTPUT ${LEXORA_PICTURES_STAMP}
    COMMAND ${LEXORA_ART_ENV} $<TARGET_FILE:lexora-art> pictures --art ${CMAKE_SOURCE_DIR}/content/art
            --assets ${LEXORA_ASSETS_DIR} --stamp ${LEXORA_PICTURES_STAMP}
    DEPENDS lexora-art ${LEXORA_ART_SOURCES}
    COMMENT "Rendering the pictures")
file(GLOB LEXORA_SOUND_THEME CONFIGURE_DEPENDS /usr/share/sounds/freedesktop/stereo/*.oga)
set(LEXORA_SOUNDS_STAMP ${LEXORA_GENERATED_DIR}/sounds.stamp)
add_custom_command(OUTPUT ${LEXORA_SOUNDS_STAMP}
    COMMAND ${LEXORA_ART_ENV} $<TARGET_FILE:lexora-art> sounds --list ${CMAKE_SOURCE_DIR}/content/sounds/sounds.txt
            --assets ${LEXORA_ASSETS_DIR} --stamp ${LEXORA_SOUNDS_STAMP}
    DEPENDS lexora-art ${CMAKE_SOURCE_DIR}/content/sounds/sounds.txt ${LEXORA_SOUND_THEME}
    COMMENT "Building the sounds")
set(LEXORA_MEDIA_STAMP ${LEXORA_GENERATED_DIR}/media-check.stamp)
add_custom_command(OUTPUT ${LEXORA_MEDIA_STAMP}
    COMMAND ${LEXORA_ART_ENV} $<TARGET_FILE:lexora-art> check --assets ${LEXORA_ASSETS_DIR}
            --audio-names ${CMAKE_SOURCE_DIR}/src/app/audio/AudioNames.cpp --min-label 22
            --allow-flat ${CMAKE_SOURCE_DIR}/content/art/flat-colours-allowed.txt --stamp ${LEXORA_MEDIA_STAMP}
    DEPENDS lexora-art ${LEXORA_PICTURES_STAMP} ${LEXORA_SOUNDS_STAMP} ${LEXORA_CONTENT_OUTPUTS} ${LEXORA_FONT_OUTPUTS}
            ${CMAKE_SOURCE_DIR}/src/app/audio/AudioNames.cpp ${CMAKE_SOURCE_DIR}/content/art/flat-colours-allowed.txt
    COMMENT "Checking the packaged pictures, labels and sounds")
target_sources(lexora_content PRIVATE ${LEXORA_PICTURES_STAMP} ${LEXORA_SOUNDS_STAMP} ${LEXORA_MEDIA_STAMP})
