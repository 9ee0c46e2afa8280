# SPDX-FileCopyrightText: 2026 The 살림셈표 authors
# SPDX-License-Identifier: GPL-3.0-or-later

# One place for compiler warnings so every target is held to the same bar.
option(SALIM_WARNINGS_AS_ERRORS "Treat compiler warnings as errors" OFF)

function(salim_set_warnings target)
    target_compile_options(${target} PRIVATE
        -Wall -Wextra -Wpedantic -Wshadow -Wconversion
        -Wnon-virtual-dtor -Wold-style-cast -Woverloaded-virtual
        -Wformat=2 -Wimplicit-fallthrough)
    # GCC 12 reports false -Wrestrict warnings inside std::string at -O3 (GCC bug 105329).
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
        target_compile_options(${target} PRIVATE -Wno-restrict)
    endif()
    if(SALIM_WARNINGS_AS_ERRORS)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
endfunction()
