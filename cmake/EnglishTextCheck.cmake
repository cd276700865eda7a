# Fails when a file under src/ holds Chinese, Japanese or Korean characters (CJK ideographs, kana,
# Hangul, CJK punctuation and full-width forms) outside the files listed in cmake/EnglishTextAllow.txt.
# Log texts, exception messages, comments and constants are English; the player's texts come from the
# language tables, which live in content/ and are not read here. A file that must keep such text (a
# player's text built in code, or a constant compared with stored data) is listed with its reason, one
# "path  # reason" per line.
#
# Run: cmake -DSOURCE_DIR=<repository> -P cmake/EnglishTextCheck.cmake
cmake_minimum_required(VERSION 3.25)
if(NOT SOURCE_DIR)
    message(FATAL_ERROR "EnglishTextCheck: SOURCE_DIR is not set")
endif()

get_filename_component(SOURCE_DIR "${SOURCE_DIR}" ABSOLUTE)

# UTF-8 lead bytes: E3 to E9 start U+3000 to U+9FFF (CJK punctuation, kana, ideographs), EA to ED
# U+A000 to U+D7FF (Hangul); EF followed by BC to BF starts U+FF00 to U+FFFF (full-width forms).
string(ASCII 227 e3)
string(ASCII 233 e9)
string(ASCII 234 ea)
string(ASCII 237 ed)
string(ASCII 239 ef)
string(ASCII 188 bc)
string(ASCII 191 bf)
set(cjk "[${e3}-${e9}${ea}-${ed}]|${ef}[${bc}-${bf}]")

set(allowed "")
set(allow_file "${SOURCE_DIR}/cmake/EnglishTextAllow.txt")
if(EXISTS "${allow_file}")
    file(STRINGS "${allow_file}" allow_lines)
    foreach(line ${allow_lines})
        string(REGEX REPLACE "#.*" "" path "${line}")
        string(STRIP "${path}" path)
        if(path)
            list(APPEND allowed "${path}")
        endif()
    endforeach()
endif()

file(GLOB_RECURSE sources RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/src/*.h" "${SOURCE_DIR}/src/*.hpp"
     "${SOURCE_DIR}/src/*.cpp" "${SOURCE_DIR}/src/*.cc" "${SOURCE_DIR}/src/*.c" "${SOURCE_DIR}/src/*.inc")
set(count 0)
set(report "")
foreach(source ${sources})
    if(source IN_LIST allowed)
        continue()
    endif()
    file(STRINGS "${SOURCE_DIR}/${source}" hits ENCODING UTF-8 REGEX "${cjk}")
    foreach(hit ${hits})
        math(EXPR count "${count} + 1")
        string(STRIP "${hit}" hit)
        string(APPEND report "\n  ${source}: ${hit}")
    endforeach()
endforeach()
if(count GREATER 0)
    message(FATAL_ERROR "EnglishTextCheck: ${count} line(s) under src/ hold CJK text; write them in English "
                        "(or list the file with its reason in cmake/EnglishTextAllow.txt):${report}")
endif()
list(LENGTH sources checked)
message(STATUS "EnglishTextCheck: ${checked} files, no CJK text outside the listed ones")
