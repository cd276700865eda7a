# Fails when a source file includes a header of a higher layer, or a feature folder includes another
# feature folder's implementation header.
#
# Layers, lowest first: engine and platform; the core (app, data, ui/framework); the framework
# (framework/activities, tasks, sync, net, script); the features; main, the composition root. A folder
# may include its own layer and those below it: a framework folder includes the core, the engine, the
# platform and the other framework folders, never a feature (it asks the game through its own ports,
# which the composition root answers). The exceptions are
# listed in cmake/LayerAllow.txt, one "including-file included-header  # reason" per line.
#
# Between feature folders (word, home, shop, ..., and each folder under events/, meta/ and minigames/)
# a file includes the other folder's interface headers (`...Api.h`) only; a record two features share
# lives in the interface header or a layer below. Any other include of another feature folder's header
# is refused, and one that closes a cycle (the other folder already depends, directly or through others,
# on this one) is shown with the way back.
#
# An interface header hands out no more than interfaces and plain records: of its own feature folder it
# includes only other interface headers and plain records. A plain record is a header of data types
# (structs, enums, table rows and the value functions on them: no manager, page or component) that says
# so with a line of its own, "// layer: plain record"; it too includes of its own folder only interface
# headers and other plain records, so nothing reaches the feature's implementation through it.
#
# Both forms of include are read: "..." resolves against the including file's folder first and then
# against src/, <...> against src/ only, as the compiler finds them.
#
# Run: cmake -DSOURCE_DIR=<repository> -P cmake/LayerCheck.cmake
cmake_minimum_required(VERSION 3.25)
if(NOT SOURCE_DIR)
    message(FATAL_ERROR "LayerCheck: SOURCE_DIR is not set")
endif()

set(LAYER_engine 0)
set(LAYER_platform 0)
set(LAYER_app 1)
set(LAYER_data 1)
set(LAYER_ui 1)
set(LAYER_framework 2)
foreach(feature word home online shop ads analytics tile minigames events meta)
    set(LAYER_${feature} 3)
endforeach()
set(LAYER_main 4)
# The local server is a program of its own: it includes only its own headers, and nothing includes it.
set(LAYER_server 5)
# engine may not include platform (both are the lowest layer but the engine stands alone)
set(LAYER_NAMES "engine and platform" "the core" "the framework" "a feature" "the composition root"
    "the local server")
set(FEATURE_LAYER 3)
# The folders whose subfolders are features of their own.
set(FEATURE_GROUPS events meta minigames)

# The allowed exceptions.
set(allowed "")
if(EXISTS ${SOURCE_DIR}/cmake/LayerAllow.txt)
    file(STRINGS ${SOURCE_DIR}/cmake/LayerAllow.txt allow_lines)
    foreach(line ${allow_lines})
        string(REGEX REPLACE "#.*$" "" line "${line}")
        string(STRIP "${line}" line)
        if(line STREQUAL "")
            continue()
        endif()
        string(REGEX REPLACE "[ \t]+" ";" pair "${line}")
        list(LENGTH pair n)
        if(NOT n EQUAL 2)
            message(FATAL_ERROR "LayerCheck: bad allow-list line '${line}' (want: file header  # reason)")
        endif()
        list(JOIN pair "->" key)
        list(APPEND allowed "${key}")
    endforeach()
endif()

# The top folder of a path under src/, and its layer number ("" when it is not a layered folder).
function(layer_of path out_folder out_layer)
    string(REGEX MATCH "^[a-z]+" top "${path}")
    set(${out_folder} "${top}" PARENT_SCOPE)
    if(DEFINED LAYER_${top})
        set(${out_layer} ${LAYER_${top}} PARENT_SCOPE)
    else()
        set(${out_layer} "" PARENT_SCOPE)
    endif()
endfunction()

# The feature folder of a path of the feature layer: "shop", "events/festival".
function(feature_of path out)
    string(REGEX MATCH "^[a-z]+" top "${path}")
    if(top IN_LIST FEATURE_GROUPS AND path MATCHES "^[a-z]+/([a-z_]+)/")
        set(${out} "${top}/${CMAKE_MATCH_1}" PARENT_SCOPE)
    else()
        set(${out} "${top}" PARENT_SCOPE)
    endif()
endfunction()

# Whether a header under src/ is a plain record: it has the line "// layer: plain record".
function(plain_record path out)
    string(MAKE_C_IDENTIFIER "${path}" key)
    if(NOT DEFINED PLAIN_${key})
        set(marker "")
        if(path MATCHES "\\.h$" AND EXISTS ${SOURCE_DIR}/src/${path})
            file(STRINGS ${SOURCE_DIR}/src/${path} marker REGEX "^// layer: plain record[ \t\r]*$")
        endif()
        if(marker)
            set(PLAIN_${key} TRUE PARENT_SCOPE)
            set(PLAIN_${key} TRUE)
        else()
            set(PLAIN_${key} FALSE PARENT_SCOPE)
            set(PLAIN_${key} FALSE)
        endif()
    endif()
    set(${out} ${PLAIN_${key}} PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE sources RELATIVE ${SOURCE_DIR}/src ${SOURCE_DIR}/src/*.h ${SOURCE_DIR}/src/*.cpp)
list(SORT sources)
set(violations 0)
set(used_allowed "")
# The implementation includes between feature folders: the folders, and for each pair one example.
set(feature_units "")
foreach(src ${sources})
    layer_of("${src}" from_folder from_layer)
    if(from_layer STREQUAL "")
        message(SEND_ERROR "LayerCheck: src/${src} is in a folder with no layer; add it to cmake/LayerCheck.cmake")
        math(EXPR violations "${violations} + 1")
        continue()
    endif()
    file(STRINGS ${SOURCE_DIR}/src/${src} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"][^>\"]+[>\"]")
    # An interface header or a plain record of a feature folder: what it hands out of its own folder.
    set(src_hands_out "")
    if(from_layer EQUAL FEATURE_LAYER AND src MATCHES "\\.h$")
        if(src MATCHES "Api\\.h$")
            set(src_hands_out "an interface header")
        else()
            plain_record("${src}" src_plain)
            if(src_plain)
                set(src_hands_out "a plain record")
            endif()
        endif()
    endif()
    get_filename_component(src_dir "${src}" DIRECTORY)
    foreach(inc ${includes})
        string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*([<\"])([^>\"]+)[>\"].*$" "\\1;\\2" form_and_name "${inc}")
        list(GET form_and_name 0 form)
        list(GET form_and_name 1 header)
        # "..." finds a header beside the file before one under src/.
        if(form STREQUAL "\"" AND NOT src_dir STREQUAL "")
            set(beside "${src_dir}/${header}")
            cmake_path(NORMAL_PATH beside)
            if(EXISTS ${SOURCE_DIR}/src/${beside} AND NOT IS_DIRECTORY ${SOURCE_DIR}/src/${beside})
                if(beside MATCHES "^\\.\\./")
                    continue()  # outside src/
                endif()
                set(header "${beside}")
            endif()
        endif()
        cmake_path(NORMAL_PATH header)
        layer_of("${header}" to_folder to_layer)
        if(to_layer STREQUAL "" OR header MATCHES "^\\.\\./" OR NOT EXISTS ${SOURCE_DIR}/src/${header})
            continue()  # a system header, or a dependency's
        endif()
        set(bad FALSE)
        if(to_layer GREATER from_layer)
            set(bad TRUE)
        elseif(from_folder STREQUAL "engine" AND to_folder STREQUAL "platform")
            set(bad TRUE)  # the engine stands on its own
        elseif(from_folder STREQUAL "platform" AND NOT to_folder MATCHES "^(platform|engine)$")
            set(bad TRUE)
        elseif(from_folder STREQUAL "server" AND NOT to_folder STREQUAL "server")
            set(bad TRUE)  # the server shares no code with the game
        endif()
        if(bad)
            if("${src}->${header}" IN_LIST allowed)
                list(APPEND used_allowed "${src}->${header}")
                continue()
            endif()
            list(GET LAYER_NAMES ${from_layer} from_name)
            list(GET LAYER_NAMES ${to_layer} to_name)
            message(SEND_ERROR "LayerCheck: src/${src} (${from_name}) includes \"${header}\" (${to_name})")
            math(EXPR violations "${violations} + 1")
            continue()
        endif()
        # An interface header or plain record that hands out an implementation header of its own folder.
        if(NOT src_hands_out STREQUAL "" AND to_layer EQUAL FEATURE_LAYER AND NOT header MATCHES "Api\\.h$")
            feature_of("${src}" from_unit)
            feature_of("${header}" to_unit)
            plain_record("${header}" header_plain)
            if(from_unit STREQUAL to_unit AND NOT header_plain)
                if("${src}->${header}" IN_LIST allowed)
                    list(APPEND used_allowed "${src}->${header}")
                    continue()
                endif()
                message(SEND_ERROR "LayerCheck: src/${src} (${from_unit}), ${src_hands_out}, includes \"${header}\", "
                                   "which is neither an interface header nor a plain record of ${from_unit}; an "
                                   "interface hands out only its folder's interfaces and plain records (headers of "
                                   "data types marked \"// layer: plain record\"): move what the others need into "
                                   "one, or keep the include in the implementation")
                math(EXPR violations "${violations} + 1")
                continue()
            endif()
        endif()
        # An implementation header of another feature folder.
        if(from_layer EQUAL FEATURE_LAYER AND to_layer EQUAL FEATURE_LAYER AND NOT header MATCHES "Api\\.h$")
            feature_of("${src}" from_unit)
            feature_of("${header}" to_unit)
            if(NOT from_unit STREQUAL to_unit)
                if("${src}->${header}" IN_LIST allowed)
                    list(APPEND used_allowed "${src}->${header}")
                    continue()
                endif()
                message(SEND_ERROR "LayerCheck: src/${src} (${from_unit}) includes \"${header}\", an implementation "
                                   "header of ${to_unit}; a feature folder includes only another's interface "
                                   "(${to_unit}/...Api.h): ask through it, or move a shared record into it or a "
                                   "layer below")
                math(EXPR violations "${violations} + 1")
                string(REPLACE "/" "__" from_id "${from_unit}")
                string(REPLACE "/" "__" to_id "${to_unit}")
                list(APPEND feature_units ${from_unit} ${to_unit})
                list(APPEND DEPS_${from_id} ${to_unit})
                list(APPEND INCLUDES_${from_id}__TO__${to_id} "src/${src} includes \"${header}\"")
            endif()
        endif()
    endforeach()
endforeach()

# A cycle of implementation includes: an edge A -> B where B reaches A again.
list(REMOVE_DUPLICATES feature_units)
foreach(unit ${feature_units})
    string(REPLACE "/" "__" id "${unit}")
    if(DEFINED DEPS_${id})
        list(REMOVE_DUPLICATES DEPS_${id})
    endif()
endforeach()
# The path from one folder to another over the edges ("" when there is none), as "a;b;...;z".
function(path_between from to out)
    set(queue ${from})
    set(seen ${from})
    string(REPLACE "/" "__" from_id "${from}")
    set(PREV_${from_id} "")
    while(queue)
        list(POP_FRONT queue at)
        string(REPLACE "/" "__" at_id "${at}")
        foreach(next ${DEPS_${at_id}})
            if(next IN_LIST seen)
                continue()
            endif()
            list(APPEND seen ${next})
            string(REPLACE "/" "__" next_id "${next}")
            set(PREV_${next_id} ${at})
            if(next STREQUAL to)
                set(path ${to})
                set(cur ${to})
                while(NOT cur STREQUAL from)
                    string(REPLACE "/" "__" cur_id "${cur}")
                    set(cur ${PREV_${cur_id}})
                    list(PREPEND path ${cur})
                endwhile()
                set(${out} "${path}" PARENT_SCOPE)
                return()
            endif()
            list(APPEND queue ${next})
        endforeach()
    endwhile()
    set(${out} "" PARENT_SCOPE)
endfunction()
foreach(unit ${feature_units})
    string(REPLACE "/" "__" id "${unit}")
    foreach(dep ${DEPS_${id}})
        path_between(${dep} ${unit} back)
        if(back STREQUAL "")
            continue()
        endif()
        string(REPLACE "/" "__" dep_id "${dep}")
        # The way back, one example include per step.
        set(steps "")
        set(prev "")
        foreach(hop ${back})
            if(NOT prev STREQUAL "")
                string(REPLACE "/" "__" prev_id "${prev}")
                string(REPLACE "/" "__" hop_id "${hop}")
                list(GET INCLUDES_${prev_id}__TO__${hop_id} 0 example)
                string(APPEND steps "\n    ${example}")
            endif()
            set(prev ${hop})
        endforeach()
        foreach(include ${INCLUDES_${id}__TO__${dep_id}})
            list(JOIN back " -> " shown)
            message(SEND_ERROR "LayerCheck: ${include}, an implementation header of ${dep}, and ${dep} depends on "
                               "${unit} (${shown}):${steps}\n  feature folders may not depend on each other in a "
                               "cycle; include the other folder's interface (${dep}/...Api.h) instead")
            math(EXPR violations "${violations} + 1")
        endforeach()
    endforeach()
endforeach()

# An exception nobody needs any more is a stale line.
foreach(key ${allowed})
    if(NOT "${key}" IN_LIST used_allowed)
        string(REPLACE "->" " " shown "${key}")
        message(SEND_ERROR "LayerCheck: cmake/LayerAllow.txt allows '${shown}', which no file needs; remove it")
        math(EXPR violations "${violations} + 1")
    endif()
endforeach()

if(violations GREATER 0)
    message(FATAL_ERROR "LayerCheck: ${violations} layer violation(s)")
endif()
list(LENGTH sources checked)
message(STATUS "LayerCheck: ${checked} files follow the layers")
