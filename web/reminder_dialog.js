// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

// 알림 만들기: the player or a caregiver picks the days and the time; the page makes the calendar
// file (reminder.js) and hands it to the share sheet where the browser can share files, or
// downloads it, and on Android offers as well the calendar's own new-event screen filled in.
// Loaded only when the dialog is asked for (reminder_open.js).

// The page's start, which has run before this module comes: named so that the bundle keeps
// all of the start's code in one chunk rather than split by which later screens use each part.
import "./main.js";
import {DAYS, SUMMARY, calendarFile, calendarIntent, daysForGoal, isAndroid} from "./reminder.js";
import {players} from "./players.js";

const TEXTS = {
  title: "알림 만들기",
  intro: "고른 요일과 시각에 휴대전화의 캘린더가 살림셈표를 할 시간이라고 알려 줍니다. 이 페이지를 열어 두지 않아도 됩니다.",
  days: "요일",
  time: "시각",
  steps: ["알림 파일 만들기를 누르고 파일을 엽니다.", "캘린더에 추가를 누릅니다."],
  android: "파일이 열리지 않으면 캘린더에서 바로 만들기를 누르고 저장을 누릅니다.",
  make: "알림 파일 만들기",
  intent: "캘린더에서 바로 만들기",
  close: "닫기",
  noDay: "요일을 하나 이상 고르세요.",
  shared: "알림 파일을 보냈습니다. 캘린더에 추가되었는지 확인해 보세요.",
  downloaded: "알림 파일을 내려받았습니다. 내려받은 파일을 엽니다.",
  again: "요일이나 시각을 바꾸어 다시 만들면 전의 알림을 바꿉니다.",
};
const FILE_NAME = "salimsem-reminder.ics";
// The times offered: every half hour from 6:00 to 22:00; 10:00 unless chosen otherwise.
const FIRST_HOUR = 6;
const LAST_HOUR = 22;
const DEFAULT_TIME = "10:00";

function element(tag, className, text) {
  const node = document.createElement(tag);
  if (className) {
    node.className = className;
  }
  if (text) {
    node.textContent = text;
  }
  return node;
}

// "오전 10시", "오후 1시 30분".
export function timeLabel(hour, minute) {
  const half = hour < 12 ? "오전 " : "오후 ";
  const shown = hour % 12 === 0 ? 12 : hour % 12;
  return half + shown + "시" + (minute ? " " + minute + "분" : "");
}

function timeChoice() {
  const select = element("select", "reminder-time");
  select.id = "reminder-time";
  for (let hour = FIRST_HOUR; hour <= LAST_HOUR; hour++) {
    for (const minute of hour < LAST_HOUR ? [0, 30] : [0]) {
      const option = element("option", "", timeLabel(hour, minute));
      option.value = String(hour).padStart(2, "0") + ":" + String(minute).padStart(2, "0");
      select.appendChild(option);
    }
  }
  select.value = DEFAULT_TIME;
  return select;
}

function dayChoice(chosen) {
  const box = element("fieldset", "reminder-days");
  box.appendChild(element("legend", "", TEXTS.days));
  const row = element("div", "reminder-day-options");
  for (const day of DAYS) {
    const label = element("label", "reminder-day");
    const input = document.createElement("input");
    input.type = "checkbox";
    input.value = day.code;
    input.checked = chosen.includes(day.code);
    label.append(input, day.label);
    row.appendChild(label);
  }
  box.appendChild(row);
  return box;
}

function gameAddress() {
  return new URL(".", location.href).href;
}

function player() {
  return players.current().id || "";
}

function download(file) {
  const url = URL.createObjectURL(file);
  const link = element("a", "");
  link.href = url;
  link.download = file.name;
  document.body.appendChild(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(url), 60000);
}

// Hands `file` to the share sheet where the browser can share files, else downloads it; says
// which on `status`.
async function handOver(file, status) {
  const files = {files: [file]};
  if (navigator.canShare && navigator.share && navigator.canShare(files)) {
    try {
      await navigator.share({files: [file], title: SUMMARY});
      status.textContent = TEXTS.shared;
    } catch (error) {
      // Closed without sharing: the dialog stays as it was. Refused (no gesture left, say):
      // the file downloads instead.
      if (error && /** @type {Error} */ (error).name !== "AbortError") {
        download(file);
        status.textContent = TEXTS.downloaded;
      }
    }
    return;
  }
  download(file);
  status.textContent = TEXTS.downloaded;
}

let open = null;

// Opens the dialog with the days of a weekly goal of `goal` days chosen; the focus goes back to
// `opener` when it closes.
export function openReminder({goal = 3, opener = document.activeElement} = {}) {
  if (open) {
    return open;
  }
  const dialog = element("dialog", "keep reminder");
  dialog.id = "reminder-dialog";
  dialog.setAttribute("aria-labelledby", "reminder-title");
  dialog.setAttribute("aria-describedby", "reminder-intro");
  const heading = element("h2", "keep-title", TEXTS.title);
  heading.id = "reminder-title";
  const intro = element("p", "keep-text", TEXTS.intro);
  intro.id = "reminder-intro";
  const days = dayChoice(daysForGoal(goal));
  const timeRow = element("div", "reminder-time-row");
  const timeName = element("label", "reminder-time-label", TEXTS.time);
  timeName.htmlFor = "reminder-time";
  const time = timeChoice();
  timeRow.append(timeName, time);
  const steps = element("ol", "keep-steps reminder-steps");
  for (const text of TEXTS.steps) {
    steps.appendChild(element("li", "keep-step", text));
  }
  const android = isAndroid(navigator.userAgent);
  const parts = [heading, intro, days, timeRow, steps];
  if (android) {
    parts.push(element("p", "keep-text", TEXTS.android));
  }
  parts.push(element("p", "keep-text", TEXTS.again));
  const status = element("p", "reminder-status");
  status.id = "reminder-status";
  status.setAttribute("role", "status");

  function chosen() {
    const [hour, minute] = time.value.split(":").map(Number);
    const codes = Array.from(days.querySelectorAll("input:checked"), (input) => input.value);
    return {days: codes, hour, minute, now: new Date(), player: player(), address: gameAddress()};
  }

  const buttons = element("div", "keep-buttons");
  const make = element("button", "button button-primary", TEXTS.make);
  make.type = "button";
  make.id = "reminder-make";
  make.addEventListener("click", () => {
    const choice = chosen();
    if (!choice.days.length) {
      status.textContent = TEXTS.noDay;
      return;
    }
    status.textContent = "";
    const file = new File([calendarFile(choice)], FILE_NAME, {type: "text/calendar"});
    handOver(file, status);
  });
  buttons.appendChild(make);
  if (android) {
    // A link, so that the browser hands it to the calendar; its address follows the choice.
    const intent = element("a", "button button-secondary reminder-intent", TEXTS.intent);
    intent.id = "reminder-intent";
    const update = () => {
      const choice = chosen();
      intent.href = choice.days.length ? calendarIntent(choice) : "#";
    };
    intent.addEventListener("click", (event) => {
      update();
      if (!chosen().days.length) {
        event.preventDefault();
        status.textContent = TEXTS.noDay;
      }
    });
    days.addEventListener("change", update);
    time.addEventListener("change", update);
    update();
    buttons.appendChild(intent);
  }
  const close = element("button", "button button-secondary", TEXTS.close);
  close.type = "button";
  close.id = "reminder-close";
  close.addEventListener("click", () => dialog.close());
  buttons.appendChild(close);
  parts.push(buttons, status);
  dialog.append(...parts);

  // Tab stays within it (app.js, as in every open dialog). Escape closes it (the browser's own
  // cancel); the focus goes back where it was.
  dialog.addEventListener("close", () => {
    dialog.remove();
    open = null;
    const back = /** @type {HTMLElement} */ (opener);
    if (back && back.focus && document.contains(back)) {
      back.focus({preventScroll: true});
    }
  });
  document.body.appendChild(dialog);
  dialog.showModal();
  open = dialog;
  days.querySelector("input").focus({preventScroll: true});
  dialog.scrollTop = 0;
  return dialog;
}
