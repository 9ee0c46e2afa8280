// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <filesystem>

namespace salim {

// The directory every resource path is joined onto. An installed game reads its resources from
// the data folder that its build names (SALIM_DATA_DIR), because its executable lies in a folder
// shared with every other program; a build from source uses the executable's folder, or the
// current directory when that cannot be found; the browser build uses the application's folder
// "/".
std::filesystem::path resource_base_dir();

}  // namespace salim
