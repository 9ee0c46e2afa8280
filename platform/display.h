// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "content/constants.h"

namespace salim {

// The window size for the display the program starts on: the window rule applied to the
// current display mode, read before any window exists. The browser build always gets
// 1440 x 900 and leaves the media layer alone; when the display cannot be read the size is
// the default. On the desktop the media layer's video part is left initialised.
ScreenSize get_optimal_screen_size();

}  // namespace salim
