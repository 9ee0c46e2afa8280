# SPDX-FileCopyrightText: 2026 The 살림셈표 authors
# SPDX-License-Identifier: GPL-3.0-or-later

# The tests of the Windows build run under Wine (scripts/wine_run.sh, the preset's
# CMAKE_CROSSCOMPILING_EMULATOR). Each start of a program under Wine costs a good part of a
# second, so each test program is one test that runs all of its cases, rather than one start per
# case as gtest_discover_tests would make; its output still names every case that fails.
function(gtest_discover_tests target)
    cmake_parse_arguments(arg "" "DISCOVERY_TIMEOUT;TEST_SUFFIX" "PROPERTIES" ${ARGN})
    set(name ${target}${arg_TEST_SUFFIX})
    add_test(NAME ${name} COMMAND ${target})
    set_tests_properties(${name} PROPERTIES TIMEOUT 600)
    # The callers pass only an environment, as one list: ENVIRONMENT "A=1;B=2".
    if(arg_PROPERTIES)
        list(POP_FRONT arg_PROPERTIES property)
        if(NOT property STREQUAL "ENVIRONMENT")
            message(FATAL_ERROR "gtest_discover_tests under Wine takes only an ENVIRONMENT")
        endif()
        set_tests_properties(${name} PROPERTIES ENVIRONMENT "${arg_PROPERTIES}")
    endif()
endfunction()


add_compile_options(-include ${PROJECT_SOURCE_DIR}/tests/windows/posix_env.h)
