# SPDX-FileCopyrightText: 2026 The 살림셈표 authors
# SPDX-License-Identifier: GPL-3.0-or-later

# The research document (RESEARCH_BASIS.md) as a page a player can open in a browser, written by
# scripts/research_page.py. `output` is the page; with STYLESHEET the page links that style sheet
# beside it (the browser build's policy allows no inline style), without it the page carries its
# style inside, one file to go with the desktop game.
find_program(SALIM_PYTHON python3 REQUIRED)
set(SALIM_RESEARCH_SOURCE ${PROJECT_SOURCE_DIR}/RESEARCH_BASIS.md)
set(SALIM_RESEARCH_STYLE ${PROJECT_SOURCE_DIR}/web/research.css)

function(salim_research_page output)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "STYLESHEET" "")
    if(arg_STYLESHEET)
        set(style --stylesheet ${arg_STYLESHEET})
    else()
        set(style --inline-style ${SALIM_RESEARCH_STYLE})
    endif()
    get_filename_component(folder ${output} DIRECTORY)
    add_custom_command(
        OUTPUT ${output}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
        COMMAND ${SALIM_PYTHON} ${PROJECT_SOURCE_DIR}/scripts/research_page.py
                ${SALIM_RESEARCH_SOURCE} ${output} ${style}
        DEPENDS ${SALIM_RESEARCH_SOURCE} ${SALIM_RESEARCH_STYLE}
                ${PROJECT_SOURCE_DIR}/scripts/research_page.py
        VERBATIM)
endfunction()
