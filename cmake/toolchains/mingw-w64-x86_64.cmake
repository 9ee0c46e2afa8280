# SPDX-FileCopyrightText: 2026 The 살림셈표 authors
# SPDX-License-Identifier: GPL-3.0-or-later

# 64-bit Windows with Debian's MinGW-w64 (g++-mingw-w64-x86-64-posix). The POSIX thread model
# is the one whose C++ library has std::thread and std::mutex.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(SALIM_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${SALIM_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${SALIM_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${SALIM_MINGW_TRIPLE}-windres)
set(CMAKE_AR ${SALIM_MINGW_TRIPLE}-gcc-ar-posix CACHE FILEPATH "")
set(CMAKE_RANLIB ${SALIM_MINGW_TRIPLE}-gcc-ranlib-posix CACHE FILEPATH "")

# Libraries and headers come only from MinGW's own folder and the cross-built dependency prefix
# (CMAKE_PREFIX_PATH, which the callers also make a find root); programs from the build machine.
list(APPEND CMAKE_FIND_ROOT_PATH /usr/${SALIM_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(CMAKE_FIND_PACKAGE_NO_PACKAGE_REGISTRY ON)
