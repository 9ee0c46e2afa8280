# SPDX-FileCopyrightText: 2026 The 살림셈표 authors
# SPDX-License-Identifier: GPL-3.0-or-later

# The real salimsem-report, started as a user starts it, with Hangul in every argument: a folder
# of logs and an output file, both under a folder named like a Korean user's. On Windows the
# arguments reach the program through the wide-character command line (under Wine in the
# tests), so a narrow path anywhere would lose the names.
# Usage: cmake -DREPORT=<program> -DFIXTURES=<folder> -DWORK=<folder> [-DEMULATOR=<runner>]
#        -P hangul_arguments_test.cmake

set(home "${WORK}/홍길동의 기록")
set(logs "${home}/두 대의 컴퓨터")
set(report "${home}/어머니 보고서.html")
file(REMOVE_RECURSE "${home}")
# One person's folder, holding a folder per computer.
file(MAKE_DIRECTORY "${logs}/홍길동/가" "${logs}/홍길동/나")
file(COPY "${FIXTURES}/machine_a/torvek_68_salimsem_sessions.csv" DESTINATION "${logs}/홍길동/가")
file(COPY "${FIXTURES}/machine_b/torvek_68_salimsem_sessions.csv" DESTINATION "${logs}/홍길동/나")

execute_process(
    COMMAND ${EMULATOR} "${REPORT}" --csv --today 2026-12-18 -o "${report}" "${logs}"
    RESULT_VARIABLE status
    OUTPUT_VARIABLE out
    ERROR_VARIABLE err)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "salimsem-report ended with ${status}:\n${out}\n${err}")
endif()
foreach(file "${report}" "${home}/어머니 보고서.csv")
    if(NOT EXISTS "${file}")
        message(FATAL_ERROR "salimsem-report did not write ${file}:\n${out}\n${err}")
    endif()
endforeach()
# The six sessions of the two machines' logs (one of them in both, counted once).
file(READ "${report}" page)
string(FIND "${page}" "<dt>한 횟수</dt><dd>6번</dd>" found)
if(found EQUAL -1)
    message(FATAL_ERROR "the report does not count the six sessions of ${logs}")
endif()
# It names the file it wrote, with its Hangul.
string(FIND "${out}" "어머니 보고서.html" named)
if(named EQUAL -1)
    message(FATAL_ERROR "salimsem-report did not name ${report}:\n${out}")
endif()
file(REMOVE_RECURSE "${home}")
