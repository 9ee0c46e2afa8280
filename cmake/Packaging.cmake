# SPDX-FileCopyrightText: 2026 The 살림셈표 authors
# SPDX-License-Identifier: GPL-3.0-or-later

# Installation and the Debian package (`make package`, the `package` presets): the game in
# /usr/games as Debian puts games, its font in /usr/share/salimsem, a menu entry, icons drawn from
# one SVG, AppStream metadata, a manual page and the licence texts. The version is the one in
# project(VERSION).
include(GNUInstallDirs)

# The AppStream ID names the menu entry and the metadata; it must never change once published.
set(SALIM_APP_ID "kr.salimsem.salimsem")
set(SALIM_MAINTAINER_NAME "Seed 5da59563 maintainers")
set(SALIM_MAINTAINER_EMAIL "maintainers@users.noreply.c-seed-5da59563.example")
set(SALIM_MAINTAINER "${SALIM_MAINTAINER_NAME} <${SALIM_MAINTAINER_EMAIL}>")
# The release of PROJECT_VERSION, in the two forms that the metadata and the changelog want.
set(SALIM_RELEASE_DATE "2026-12-17")
set(SALIM_CHANGELOG_DATE "Thu, 17 Dec 2026 12:00:00 +0000")
set(SALIM_SCREENSHOT_BASE_URL "https://salimsem.example/screenshots/" CACHE STRING
    "Web address, ending in a slash, under which docs/screenshots is published for software centres")

set(SALIM_INSTALL_GAMESDIR games)
set(SALIM_INSTALL_DATASUBDIR ${CMAKE_INSTALL_DATADIR}/salimsem)
set(SALIM_INSTALLED_DATA_DIR ${CMAKE_INSTALL_FULL_DATADIR}/salimsem)
if(SALIM_DATA_DIR AND NOT SALIM_DATA_DIR STREQUAL SALIM_INSTALLED_DATA_DIR)
    message(WARNING "SALIM_DATA_DIR is ${SALIM_DATA_DIR}, but the font is installed in "
                    "${SALIM_INSTALLED_DATA_DIR}: the installed game will use its built-in copy")
endif()

# Texts made from the templates in packaging/.
set(SALIM_EXEC ${CMAKE_INSTALL_PREFIX}/${SALIM_INSTALL_GAMESDIR}/salimsem)
set(SALIM_PACKAGING_DIR ${CMAKE_BINARY_DIR}/packaging)
file(READ ${PROJECT_SOURCE_DIR}/assets/fonts/OFL.txt SALIM_OFL_TEXT)
# A copyright file's licence text is indented by one space, and its empty lines are " .".
string(STRIP "${SALIM_OFL_TEXT}" SALIM_OFL_TEXT)
string(REGEX REPLACE "\n[ \t]*\n" "\n.\n" SALIM_OFL_TEXT "${SALIM_OFL_TEXT}")
string(REGEX REPLACE "\n[ \t]*\n" "\n.\n" SALIM_OFL_TEXT "${SALIM_OFL_TEXT}")
string(REPLACE "\n" "\n " SALIM_OFL_TEXT " ${SALIM_OFL_TEXT}")
configure_file(${PROJECT_SOURCE_DIR}/packaging/salimsem.desktop.in
               ${SALIM_PACKAGING_DIR}/${SALIM_APP_ID}.desktop @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/packaging/metainfo.xml.in
               ${SALIM_PACKAGING_DIR}/${SALIM_APP_ID}.metainfo.xml @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/packaging/copyright.in ${SALIM_PACKAGING_DIR}/copyright @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/packaging/changelog.in ${SALIM_PACKAGING_DIR}/changelog @ONLY)
set(SALIM_MAN_DATA_DIR ${SALIM_INSTALLED_DATA_DIR})
configure_file(${PROJECT_SOURCE_DIR}/packaging/salimsem.6.in ${SALIM_PACKAGING_DIR}/salimsem.6 @ONLY)

# Debian keeps manual pages and changelogs compressed, without a time stamp in the gzip header so
# that the same sources give the same package.
set(SALIM_GZIPPED_NAMES salimsem.6 changelog)
if(TARGET salimsem-report)
    configure_file(${PROJECT_SOURCE_DIR}/packaging/salimsem-report.1.in
                   ${SALIM_PACKAGING_DIR}/salimsem-report.1 @ONLY)
    list(APPEND SALIM_GZIPPED_NAMES salimsem-report.1)
endif()
set(SALIM_GZIPPED)
foreach(name IN LISTS SALIM_GZIPPED_NAMES)
    list(APPEND SALIM_GZIPPED ${SALIM_PACKAGING_DIR}/${name}.gz)
    add_custom_command(
        OUTPUT ${SALIM_PACKAGING_DIR}/${name}.gz
        COMMAND gzip -9 -n -f -k ${SALIM_PACKAGING_DIR}/${name}
        DEPENDS ${SALIM_PACKAGING_DIR}/${name}
        VERBATIM)
endforeach()

# The menu icon in every size that the desktops ask for, drawn from the one SVG at build time.
set(SALIM_ICON_SVG ${PROJECT_SOURCE_DIR}/packaging/salimsem.svg)
set(SALIM_ICON_SIZES 48 64 128 256 512)
find_program(RSVG_CONVERT rsvg-convert)
if(SALIM_DATA_DIR AND NOT RSVG_CONVERT)
    message(FATAL_ERROR "rsvg-convert (Debian's librsvg2-bin) draws the icons of the installed "
                        "game: run scripts/install_deps.sh package")
endif()
set(SALIM_ICON_PNGS)
if(RSVG_CONVERT)
    foreach(size IN LISTS SALIM_ICON_SIZES)
        set(png ${SALIM_PACKAGING_DIR}/icons/${size}x${size}/salimsem.png)
        add_custom_command(
            OUTPUT ${png}
            COMMAND ${CMAKE_COMMAND} -E make_directory ${SALIM_PACKAGING_DIR}/icons/${size}x${size}
            COMMAND ${RSVG_CONVERT} --width ${size} --height ${size} --output ${png} ${SALIM_ICON_SVG}
            DEPENDS ${SALIM_ICON_SVG}
            VERBATIM)
        list(APPEND SALIM_ICON_PNGS ${png})
    endforeach()
else()
    message(STATUS "rsvg-convert missing: the PNG icons are not drawn and not installed")
endif()
# The research document that the guide names, as written and as a page to open in a browser.
salim_research_page(${SALIM_PACKAGING_DIR}/RESEARCH_BASIS.html)
add_custom_target(salim_package_files ALL DEPENDS ${SALIM_GZIPPED} ${SALIM_ICON_PNGS}
                  ${SALIM_PACKAGING_DIR}/RESEARCH_BASIS.html)

# What is installed.
install(TARGETS salimsem RUNTIME DESTINATION ${SALIM_INSTALL_GAMESDIR})
# The report tool goes beside the game: a package of the games section keeps its programs in
# /usr/games (lintian: package-section-games-but-has-usr-bin).
if(TARGET salimsem-report)
    install(TARGETS salimsem-report RUNTIME DESTINATION ${SALIM_INSTALL_GAMESDIR})
    install(FILES ${SALIM_PACKAGING_DIR}/salimsem-report.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endif()
install(FILES ${PROJECT_SOURCE_DIR}/assets/fonts/NotoSansKR-ExtraBold-subset.ttf
        DESTINATION ${SALIM_INSTALL_DATASUBDIR} RENAME NotoSansKR-VF.ttf)
install(FILES ${SALIM_PACKAGING_DIR}/${SALIM_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${SALIM_PACKAGING_DIR}/${SALIM_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${SALIM_ICON_SVG} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(size IN LISTS SALIM_ICON_SIZES)
    if(RSVG_CONVERT)
        install(FILES ${SALIM_PACKAGING_DIR}/icons/${size}x${size}/salimsem.png
                DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
    endif()
endforeach()
install(FILES ${SALIM_PACKAGING_DIR}/salimsem.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${SALIM_PACKAGING_DIR}/copyright ${SALIM_PACKAGING_DIR}/changelog.gz
        ${PROJECT_SOURCE_DIR}/RESEARCH_BASIS.md ${SALIM_PACKAGING_DIR}/RESEARCH_BASIS.html
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/salimsem)

# The Debian package.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME salimsem)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${SALIM_MAINTAINER}")
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "calm household-account training game for older adults
Salimsem (살림셈표, the household account sheet) is a calm cognitive-training
game for older adults in Korea. Every trial shows one month of a household
account, one income line and three to five expense lines in won, and asks one
question about it: how much money is left, how much was spent, where the most
went, how much is short, or which item must be cut to live within the income.

Twenty levels of four trials, four large answers, mouse, touch or keyboard,
and no time limit; every text is Korean. Each play session is kept as one row
of a CSV file in the player's own data folder. The game trains the judgment
that running a household takes; it does not diagnose or treat anything.")
include(CPack)
