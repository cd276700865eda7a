# Links each framework and feature library alone, with only the libraries its CMake declares (for a
# framework library the core and the folders named in LEXORA_FRAMEWORK_USES_<folder>; for a feature the
# framework, the core and the features named in LEXORA_USES_<feature>), into a program that does nothing:
# every object of the library goes in, so a use of code the library does not declare is an undefined
# symbol (or, under lld, a reference back to an earlier archive, which GNU ld would leave undefined) and
# fails. The programs (targets <library>_linkcheck, tests/CMakeLists.txt) are deleted once
# linked: only the link matters.
#
# Run: cmake -DBUILD_DIR=<build> -DCHECKS="target=file,..." -P cmake/FeatureLinkCheck.cmake
cmake_minimum_required(VERSION 3.25)
if(NOT BUILD_DIR OR NOT CHECKS)
    message(FATAL_ERROR "FeatureLinkCheck: BUILD_DIR and CHECKS are needed")
endif()
string(REPLACE "," ";" CHECKS "${CHECKS}")
set(failed "")
list(LENGTH CHECKS count)
foreach(check ${CHECKS})
    string(REGEX REPLACE "=.*$" "" target "${check}")
    string(REGEX REPLACE "^[^=]*=" "" program "${check}")
    string(REGEX REPLACE "_linkcheck$" "" library "${target}")
    execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD_DIR} --target ${target}
                    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
    file(REMOVE "${program}")
    if(NOT status EQUAL 0)
        # The undefined symbols and where they were used, as the linker names them.
        string(REGEX MATCHALL "[^\n]*(undefined (symbol|reference)|>>> referenced by|backward reference)[^\n]*" lines "${out}")
        list(JOIN lines "\n  " shown)
        if(shown STREQUAL "")
            set(shown "${out}")
        endif()
        message(SEND_ERROR "FeatureLinkCheck: ${library} does not link with the libraries it declares; name "
                           "the library whose code it uses in LEXORA_USES_<feature> or, for a framework "
                           "library, LEXORA_FRAMEWORK_USES_<folder> (CMakeLists.txt), or ask a feature "
                           "through its ...Api.h:\n  ${shown}")
        list(APPEND failed ${library})
    endif()
endforeach()
if(failed)
    list(LENGTH failed n)
    message(FATAL_ERROR "FeatureLinkCheck: ${n} of ${count} libraries do not link alone: ${failed}")
endif()
message(STATUS "FeatureLinkCheck: ${count} framework and feature libraries link alone with what they declare")
