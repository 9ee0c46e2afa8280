# SPDX-FileCopyrightText: 2026 The 살림셈표 authors
# SPDX-License-Identifier: GPL-3.0-or-later

# The Windows build, cross-built with MinGW-w64 (cmake/toolchains/mingw-w64-x86_64.cmake, the
# `windows` presets, `make windows`).
#
# Every program is linked statically, the compiler's own C and C++ run-time libraries included,
# so that salimsem.exe and salimsem-report.exe each run on their own with no DLL beside them.
add_link_options(-static -static-libgcc -static-libstdc++)
# A release program carries no symbols: they would double its size, and nobody debugs a player's
# copy.
add_link_options($<$<CONFIG:Release>:-s>)
# The wide-character forms of the Windows functions, which are the ones that take any path.
add_compile_definitions(UNICODE _UNICODE NOMINMAX)
# The static HarfBuzz names Threads::Threads among its link libraries without looking for it.
find_package(Threads REQUIRED)
