// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The buttons that open 알림 만들기 (on the title menu and in 내 기록): the dialog and its
// builders are fetched only when first asked for, since the first question needs neither.
import {players} from "./players.js";
import {goalOf} from "./week.js";

let loading = null;

// The player's weekly goal of days (한 주에 할 날), which presets the days.
function goal() {
  return goalOf(String(players.current().id));
}

export function openReminder(opener = document.activeElement) {
  loading = loading || import("./reminder_dialog.js");
  return loading.then((dialog) => dialog.openReminder({goal: goal(), opener}));
}

document.addEventListener("click", (event) => {
  const target = /** @type {Element} */ (event.target);
  const button = target.closest && target.closest("#reminder-button, #records-reminder");
  if (button) {
    openReminder(button);
  }
});
