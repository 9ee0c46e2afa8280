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
