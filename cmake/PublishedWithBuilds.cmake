# SPDX-FileCopyrightText: 2026 The 살림셈표 authors
# SPDX-License-Identifier: GPL-3.0-or-later

# What travels with a build that carries other people's libraries inside it (the page's
# WebAssembly, the statically linked Windows programs): the notices of those libraries, which
# their licences ask to go with every copy, and the game's own source code, which the GNU GPL
# asks to be offered from where the program is.

set(SALIM_THIRD_PARTY_DIR ${PROJECT_SOURCE_DIR}/packaging/third_party)

# Writes OUTPUT at configure time: HEADER (with @PROJECT_VERSION@ filled in), then each of the
# library notices named in ARGN (packaging/third_party/<name>.txt) under a rule. LINE_END is
# LF or CRLF.
function(salim_write_third_party_notices output header line_end)
    configure_file(${SALIM_THIRD_PARTY_DIR}/${header} ${output}.header @ONLY)
    file(READ ${output}.header text)
    file(REMOVE ${output}.header)
    set(rule "==============================================================================")
    foreach(name IN LISTS ARGN)
        set(piece ${SALIM_THIRD_PARTY_DIR}/${name}.txt)
        file(READ ${piece} notice)
        string(APPEND text "\n${rule}\n\n${notice}")
        set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${piece})
    endforeach()
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
        ${SALIM_THIRD_PARTY_DIR}/${header})
    if(line_end STREQUAL "CRLF")
        string(REPLACE "\n" "\r\n" text "${text}")
    endif()
    # Written as it stands (the notices hold e-mail addresses, which configure_file would read as
    # variables), and only when it changed, so the builds that take it are not redone.
    set(old "")
    if(EXISTS ${output})
        file(READ ${output} old)
    endif()
    if(NOT old STREQUAL text)
        file(WRITE ${output} "${text}")
    endif()
endfunction()

# Stops the configure step when a library compiled in (those named in ARGN, as in
# packaging/third_party) is of another version than its notice names (Debian moved on): its
# notice must then be taken again from the new sources. The versions are the libraries' own, as
# CMake finds them.
function(salim_check_third_party_versions)
    set(found)
    if("sdl2" IN_LIST ARGN)
        list(APPEND found "sdl2=${SDL2_VERSION}")
    endif()
    if("sdl2_ttf" IN_LIST ARGN)
        list(APPEND found "sdl2_ttf=${SDL2_ttf_VERSION}")
    endif()
    if("freetype" IN_LIST ARGN)
        find_package(freetype CONFIG QUIET)
        list(APPEND found "freetype=${freetype_VERSION}")
    endif()
    if("harfbuzz" IN_LIST ARGN)
        find_file(SALIM_HB_VERSION_HEADER hb-version.h PATH_SUFFIXES harfbuzz)
        set(harfbuzz_version "")
        if(SALIM_HB_VERSION_HEADER)
            file(STRINGS ${SALIM_HB_VERSION_HEADER} line REGEX "#define HB_VERSION_STRING ")
            string(REGEX REPLACE ".*\"(.*)\".*" "\\1" harfbuzz_version "${line}")
        endif()
        list(APPEND found "harfbuzz=${harfbuzz_version}")
    endif()
    foreach(pair IN LISTS found)
        string(REPLACE "=" ";" pair "${pair}")
        list(GET pair 0 name)
        list(LENGTH pair fields)
        set(version "")
        if(fields GREATER 1)
            list(GET pair 1 version)
        endif()
        file(STRINGS ${SALIM_THIRD_PARTY_DIR}/${name}.txt first LIMIT_COUNT 1 ENCODING UTF-8)
        string(REPLACE "." "\\." version_pattern "${version}")
        if(version STREQUAL "" OR NOT first MATCHES " ${version_pattern} ")
            message(FATAL_ERROR "packaging/third_party/${name}.txt names \"${first}\", but the "
                "build links version \"${version}\": take its notice again from that version's "
                "sources")
        endif()
    endforeach()
endfunction()

# A target that writes the source archive to OUTPUT (scripts/source_archive.sh) on every build:
# it is made in well under a second, and a rule that knew when the sources changed would have
# to know every file.
function(salim_source_archive target output)
    add_custom_target(${target} ALL
        COMMAND ${PROJECT_SOURCE_DIR}/scripts/source_archive.sh ${output} ${PROJECT_VERSION}
        BYPRODUCTS ${output}
        COMMENT "Writing the source archive ${output}"
        VERBATIM)
endfunction()
