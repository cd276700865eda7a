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
# The packaged databases: one per folder content/db/<Name>.db, built by lexora-content, with the
# "SQLite3Version" data asset listing their MD5 texts.
file(GLOB LEXORA_DB_FOLDERS LIST_DIRECTORIES true CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/db/*.db)
file(GLOB_RECURSE LEXORA_DB_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/db/*)
set(LEXORA_DB_OUTPUTS ${LEXORA_ASSETS_DIR}/SQLite3Version.json)
foreach(folder ${LEXORA_DB_FOLDERS})
    get_filename_component(db_name ${folder} NAME)
    list(APPEND LEXORA_DB_OUTPUTS ${LEXORA_ASSETS_DIR}/${db_name})
endforeach()
add_custom_command(OUTPUT ${LEXORA_DB_OUTPUTS}
    COMMAND lexora-content build --content ${CMAKE_SOURCE_DIR}/content --out ${LEXORA_ASSETS_DIR}
    DEPENDS lexora-content ${LEXORA_DB_SOURCES}
    COMMENT "Building the packaged databases")
list(APPEND LEXORA_CONTENT_OUTPUTS ${LEXORA_DB_OUTPUTS})
# The main and daily levels' layouts, generated from the built level database into the packaged merged texts.
set(LEXORA_LAYOUT_STAMP ${LEXORA_ASSETS_DIR}/Bundles/LevelMapData_English/LevelDataMerge/layouts.stamp)
add_custom_command(OUTPUT ${LEXORA_LAYOUT_STAMP}
    COMMAND lexora-content layouts --assets ${LEXORA_ASSETS_DIR}
    COMMAND ${CMAKE_COMMAND} -E touch ${LEXORA_LAYOUT_STAMP}
    DEPENDS lexora-content ${LEXORA_ASSETS_DIR}/LevelConfig.db
    COMMENT "Laying out the main and daily levels")
list(APPEND LEXORA_CONTENT_OUTPUTS ${LEXORA_LAYOUT_STAMP})
add_custom_target(lexora_content ALL DEPENDS ${LEXORA_CONTENT_OUTPUTS})
add_dependencies(lexora lexora_content)
target_compile_definitions(lexora_root PUBLIC LEXORA_BUILD_ASSETS_DIR="${LEXORA_ASSETS_DIR}")

# The UI's default font, copied from the system's DejaVu package (fonts-dejavu-core, installed by setup).
foreach(face DejaVuSans DejaVuSans-Bold)
    set(font_src /usr/share/fonts/truetype/dejavu/${face}.ttf)
    if(EXISTS ${font_src})
        set(font_out ${LEXORA_ASSETS_DIR}/Fonts/${face}.ttf)
        add_custom_command(OUTPUT ${font_out} COMMAND ${CMAKE_COMMAND} -E copy_if_different ${font_src} ${font_out}
                           DEPENDS ${font_src})
        target_sources(lexora_content PRIVATE ${font_out})
    endif()
endforeach()
