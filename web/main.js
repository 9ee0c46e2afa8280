// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The page's one entry module (index.html). The modules run in this order, each after those
// it imports: the layout first, then the players, whose choice the log store reads as it
// starts, the store, the host of the game's screens (app.js), which loads the game, and those
// that follow its screens (read-aloud's buttons, keeping the records). What the title menu
// opens later is imported when asked for (screens.js), and so are the review and the guide
// (app.js) and the reading aloud itself (read_aloud_buttons.js).
//
// A module of the page imports what it uses and exports what others use; only the host
// interface (window.__zuntoGameUi, window.__zuntoCanvasMetrics) and the game's `Module` are
// set on window, for salimsem.js and the page's tests.

import "./layout.js";
import "./players.js";
import "./log_store.js";
import "./app.js";
import "./read_aloud_buttons.js";
import "./keep_records.js";
import "./week.js";
import "./screens.js";
import "./reminder_open.js";
