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
    # The callers pass a time limit for one case and an environment, as one list:
    # TIMEOUT 30 ENVIRONMENT "A=1;B=2". Here one test runs every case of the program, so its
    # limit is the whole program's instead.
    cmake_parse_arguments(property "" "TIMEOUT" "ENVIRONMENT" ${arg_PROPERTIES})
    if(property_UNPARSED_ARGUMENTS)
        message(FATAL_ERROR "gtest_discover_tests under Wine takes only a TIMEOUT and an ENVIRONMENT")
    endif()
    set_tests_properties(${name} PROPERTIES TIMEOUT 600)
    if(property_ENVIRONMENT)
        set_tests_properties(${name} PROPERTIES ENVIRONMENT "${property_ENVIRONMENT}")
    endif()
endfunction()


add_compile_options(-include ${PROJECT_SOURCE_DIR}/tests/windows/posix_env.h)
