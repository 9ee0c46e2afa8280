# SPDX-FileCopyrightText: 2026 The 살림셈표 authors
# SPDX-License-Identifier: GPL-3.0-or-later

# The Windows programs' icon and version, and what a Windows user gets (`make windows-package`):
# a portable zip and an installer made with NSIS, both holding salimsem.exe and
# salimsem-report.exe, statically linked, with the font's licence. The version is the one in
# project(VERSION).
#
# No font file goes beside the programs: on a Korean Windows the game takes Malgun Gothic from
# the system, and elsewhere its built-in copy of the shipped font.

set(SALIM_WINDOWS_DIR ${PROJECT_SOURCE_DIR}/packaging/windows)
set(SALIM_WINDOWS_ICON ${SALIM_WINDOWS_DIR}/salimsem.ico)
foreach(part MAJOR MINOR PATCH TWEAK)
    set(SALIM_VERSION_${part} "${PROJECT_VERSION_${part}}")
    if(SALIM_VERSION_${part} STREQUAL "")
        set(SALIM_VERSION_${part} 0)
    endif()
endforeach()
set(SALIM_VERSION_COMMAS
    "${SALIM_VERSION_MAJOR},${SALIM_VERSION_MINOR},${SALIM_VERSION_PATCH},${SALIM_VERSION_TWEAK}")
set(SALIM_VERSION_DOTS
    "${SALIM_VERSION_MAJOR}.${SALIM_VERSION_MINOR}.${SALIM_VERSION_PATCH}.${SALIM_VERSION_TWEAK}")

# One resource file per program, with the icon in the game's and a description in each.
function(salim_windows_resources target description with_icon)
    set(SALIM_RC_NAME ${target})
    set(SALIM_RC_DESCRIPTION "${description}")
    if(with_icon)
        set(SALIM_RC_ICON_LINE "1 ICON \"${SALIM_WINDOWS_ICON}\"")
    else()
        set(SALIM_RC_ICON_LINE "")
    endif()
    set(rc ${CMAKE_BINARY_DIR}/packaging/windows/${target}.rc)
    configure_file(${SALIM_WINDOWS_DIR}/salimsem.rc.in ${rc} @ONLY)
    target_sources(${target} PRIVATE ${rc})
    set_property(SOURCE ${rc} APPEND PROPERTY OBJECT_DEPENDS ${SALIM_WINDOWS_ICON})
endfunction()

# The game is a window program: Windows opens no console window beside it.
set_target_properties(salimsem PROPERTIES WIN32_EXECUTABLE ON)
salim_windows_resources(salimsem "살림셈표" ON)
salim_windows_resources(salimsem-report "살림셈표 기록 보고서 (salimsem-report)" OFF)

# --- The portable zip and the installer -----------------------------------------------------

set(SALIM_WINDOWS_STAGE ${CMAKE_BINARY_DIR}/windows_package/salimsem-${PROJECT_VERSION})
set(SALIM_WINDOWS_ZIP ${CMAKE_BINARY_DIR}/salimsem-${PROJECT_VERSION}-windows-portable.zip)
set(SALIM_WINDOWS_INSTALLER ${CMAKE_BINARY_DIR}/salimsem-${PROJECT_VERSION}-windows-setup.exe)
configure_file(${SALIM_WINDOWS_DIR}/README.txt.in ${CMAKE_BINARY_DIR}/packaging/windows/README.txt
               @ONLY NEWLINE_STYLE CRLF)
configure_file(${PROJECT_SOURCE_DIR}/assets/fonts/OFL.txt
               ${CMAKE_BINARY_DIR}/packaging/windows/OFL.txt COPYONLY)
# The game's licence, and the notices of the libraries linked into both programs, which their
# licences ask to go with every copy; the source code is published beside the zip and the
# installer.
configure_file(${PROJECT_SOURCE_DIR}/LICENSE ${CMAKE_BINARY_DIR}/packaging/windows/LICENSE.txt
               NEWLINE_STYLE CRLF)
salim_check_third_party_versions(sdl2 sdl2_ttf freetype harfbuzz)
salim_write_third_party_notices(${CMAKE_BINARY_DIR}/packaging/windows/NOTICES.txt
    header-windows.txt CRLF sdl2 sdl2_ttf freetype harfbuzz mingw-w64)
set(SALIM_WINDOWS_SOURCE ${CMAKE_BINARY_DIR}/salimsem-${PROJECT_VERSION}-source.zip)
# The research document that the guide names, beside the game.
salim_research_page(${CMAKE_BINARY_DIR}/packaging/windows/RESEARCH_BASIS.html)
configure_file(${PROJECT_SOURCE_DIR}/RESEARCH_BASIS.md
               ${CMAKE_BINARY_DIR}/packaging/windows/RESEARCH_BASIS.md NEWLINE_STYLE CRLF)

add_custom_command(
    OUTPUT ${SALIM_WINDOWS_ZIP}
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${SALIM_WINDOWS_STAGE}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${SALIM_WINDOWS_STAGE}
    COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:salimsem> $<TARGET_FILE:salimsem-report>
            ${CMAKE_BINARY_DIR}/packaging/windows/README.txt
            ${CMAKE_BINARY_DIR}/packaging/windows/OFL.txt
            ${CMAKE_BINARY_DIR}/packaging/windows/LICENSE.txt
            ${CMAKE_BINARY_DIR}/packaging/windows/NOTICES.txt
            ${CMAKE_BINARY_DIR}/packaging/windows/RESEARCH_BASIS.md
            ${CMAKE_BINARY_DIR}/packaging/windows/RESEARCH_BASIS.html ${SALIM_WINDOWS_STAGE}
    COMMAND ${CMAKE_COMMAND} -E rm -f ${SALIM_WINDOWS_ZIP}
    COMMAND ${CMAKE_COMMAND} -E chdir ${SALIM_WINDOWS_STAGE}/..
            ${CMAKE_COMMAND} -E tar cf ${SALIM_WINDOWS_ZIP} --format=zip
            salimsem-${PROJECT_VERSION}
    DEPENDS salimsem salimsem-report ${SALIM_WINDOWS_DIR}/README.txt.in
            ${CMAKE_BINARY_DIR}/packaging/windows/LICENSE.txt
            ${CMAKE_BINARY_DIR}/packaging/windows/NOTICES.txt
            ${CMAKE_BINARY_DIR}/packaging/windows/RESEARCH_BASIS.md
            ${CMAKE_BINARY_DIR}/packaging/windows/RESEARCH_BASIS.html
    COMMENT "Packing the portable zip ${SALIM_WINDOWS_ZIP}"
    VERBATIM)

find_program(SALIM_MAKENSIS makensis)
if(SALIM_MAKENSIS)
    add_custom_command(
        OUTPUT ${SALIM_WINDOWS_INSTALLER}
        COMMAND ${SALIM_MAKENSIS} -V2 -INPUTCHARSET UTF8
                -DVERSION=${PROJECT_VERSION} -DVERSION4=${SALIM_VERSION_DOTS}
                -DSTAGE=${SALIM_WINDOWS_STAGE} -DICON=${SALIM_WINDOWS_ICON}
                -DOUTFILE=${SALIM_WINDOWS_INSTALLER}
                ${SALIM_WINDOWS_DIR}/salimsem.nsi
        DEPENDS ${SALIM_WINDOWS_ZIP} ${SALIM_WINDOWS_DIR}/salimsem.nsi ${SALIM_WINDOWS_ICON}
        COMMENT "Making the installer ${SALIM_WINDOWS_INSTALLER}"
        VERBATIM)
    add_custom_target(windows_package DEPENDS ${SALIM_WINDOWS_ZIP} ${SALIM_WINDOWS_INSTALLER})
else()
    message(STATUS "makensis missing: windows_package makes the portable zip only")
    add_custom_target(windows_package DEPENDS ${SALIM_WINDOWS_ZIP})
endif()
salim_source_archive(windows_source ${SALIM_WINDOWS_SOURCE})
set_target_properties(windows_source PROPERTIES EXCLUDE_FROM_ALL ON)
add_dependencies(windows_package windows_source)
