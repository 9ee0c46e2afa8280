// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The answer figures of the 내 기록 dialog and its two buttons: 기록 보내기 hands the report and
// both log files to the share sheet, or downloads them where files cannot be shared; 기록
// 가져오기 brings the files of another browser into this one, each session and answer once, and
// a file that is not a log changes nothing.
"use strict";

const assert = require("node:assert/strict");
const crypto = require("node:crypto");
const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");
const url = require("node:url");
const test = require("./time_limit");
const {addAxe, holdButton, holdGameUntilReleased, openGame} = require("./game_page");

const AXE_TAGS = ["wcag2a", "wcag2aa", "wcag21a", "wcag21aa", "best-practice"];
const LOG_NAMES = {sessions: "torvek_68_salimsem_sessions.csv", answers: "torvek_68_salimsem_answers.csv"};
const REPORT_NAME = /^salimsem-기록-\d{4}-\d\d-\d\d\.html$/;
const KIND_ORDER = ["left", "spent", "most", "short", "cut"];
// What the status line says while the work is still under way.
const UNDER_WAY = /준비하고 있습니다|읽고 있습니다|가져오고 있습니다/;
const SESSION_HEADER =
  "game,status,started_at,ended_at,duration_seconds,language,levels_cleared,correct_actions," +
  "wrong_actions,hints_used,restarts,score";
const ANSWER_HEADER = "game,session_started_at,level,question,kind,correct,chosen_option,correct_option,answer_ms";

async function assertAccessible(page) {
  await addAxe(page);
  const violations = await page.evaluate(async (tags) => {
    const result = await window.axe.run(document, {runOnly: {type: "tag", values: tags}});
    return result.violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(" ")).join(", ")}`);
  }, AXE_TAGS);
  assert.deepEqual(violations, []);
}

// Runs before the page: a share sheet whose answer the test chooses (window.__shareMode:
// "share" completes, "abort" is the sheet closed, "fail" another error, "none" a browser that
// cannot share files at all), keeping what it was given.
function shareSpy() {
  window.__shareMode = "none";
  window.__shared = [];
  Object.defineProperty(Navigator.prototype, "canShare", {
    configurable: true,
    get() {
      if (window.__shareMode === "none") {
        return undefined;
      }
      return (data) => Boolean(data && Array.isArray(data.files) && data.files.length > 0);
    },
  });
  Object.defineProperty(Navigator.prototype, "share", {
    configurable: true,
    get() {
      if (window.__shareMode === "none") {
        return undefined;
      }
      return async (data) => {
        const mode = window.__shareMode;
        const files = await Promise.all(
          data.files.map(async (file) => ({name: file.name, type: file.type, text: await file.text()}))
        );
        window.__shared.push({title: data.title, text: data.text, files});
        if (mode === "abort") {
          throw new DOMException("The share sheet was closed", "AbortError");
        }
        if (mode === "fail") {
          throw new DOMException("Sharing is not allowed here", "NotAllowedError");
        }
      };
    },
  });
}

// Level 1 by keyboard, the questions in `wrong` answered wrong, and back to the title menu
// once the session's row is stored.
async function playLevelOne(game, wrong = []) {
  await game.waitForState((s) => s.menuVisible, {what: "the menu"});
  await game.focusCanvas();
  await game.press("Enter");
  let current = await game.waitForQuestion(1, 1, 0);
  for (let question = 1; question <= 4; question++) {
    await game.answerWithKeys(current.state, {wrong: wrong.includes(question)});
    if (question < 4) {
      current = await game.waitForQuestion(1, question + 1, current.index + 1);
    }
  }
  const done = await game.waitForState((s) => s.modalVisible, {from: current.index + 1, what: "a dialog"});
  await game.page.click("#modal-secondary");
  await game.waitForState((s) => s.menuVisible, {from: done.index + 1, what: "the menu"});
  await game.logSaved();
}

// Both log files as the page's store holds them (null for one without rows).
async function storedLogs(page) {
  return page.evaluate(() => {
    const store = window.Module.salimLogStore;
    const text = (file) => {
      const bytes = store.csvBytes(file);
      return bytes ? new TextDecoder().decode(bytes) : null;
    };
    return {sessions: text("sessions"), answers: text("answers")};
  });
}

function rowsOf(text) {
  return text ? text.split("\r\n").slice(1, -1) : [];
}

async function openRecords(page) {
  await page.click("#records-button");
  await page.waitForFunction(() => Boolean(document.getElementById("records-dialog")?.open));
}

// Presses `selector` (or does `act`) with the status line cleared and resolves to what it says
// once the work is done.
async function statusAfter(page, act) {
  await page.evaluate(() => {
    document.getElementById("records-status").textContent = "";
  });
  await act();
  const handle = await page.waitForFunction((underWay) => {
    const text = document.getElementById("records-status").textContent;
    return text && !new RegExp(underWay).test(text) ? text : null;
  }, UNDER_WAY.source);
  return handle.jsonValue();
}

// Chooses a file through the 기록 가져오기 button, held for the caregiver's three seconds, and
// the browser's file picker.
async function importFile(page, file) {
  await holdButton(page, "#records-import");
  return statusAfter(page, async () => {
    const [chooser] = await Promise.all([page.waitForEvent("filechooser"), page.click("#records-import-choose")]);
    await chooser.setFiles(file);
  });
}

// The downloads of one press of 기록 보내기, by file name.
async function sendByDownload(page, count) {
  const downloads = [];
  const listener = (download) => downloads.push(download);
  page.on("download", listener);
  const status = await statusAfter(page, () => page.click("#records-send"));
  for (let i = 0; downloads.length < count && i < 100; i++) {
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
  page.off("download", listener);
  const files = {};
  for (const download of downloads) {
    files[download.suggestedFilename()] = fs.readFileSync(await download.path());
  }
  return {status, files};
}

async function answerFigures(page) {
  return page.evaluate(async () => JSON.parse(window.Module.salimRecordsEngine.salimRecordsJson()).answers);
}

async function shownKinds(page) {
  return page.locator("#records-dialog .records-kind-text").allTextContents();
}

test("after a level, 내 기록 shows the right answers by kind and the answer time, and 기록 보내기 shares or downloads the files", {timeout: 120000}, async (t) => {
  const game = await openGame(t, {initScript: shareSpy});
  const page = game.page;
  await playLevelOne(game, [1]);
  const logBefore = await game.readLog();
  const actionsBefore = await game.actions();

  await openRecords(page);
  const answers = await answerFigures(page);
  assert.equal(answers.hasAnswers, true);
  assert.equal(answers.note, "");
  // Every answer of the level is counted under its kind, the kinds in the game's order.
  assert.equal(answers.kinds.reduce((sum, kind) => sum + kind.answers, 0), 4);
  assert.equal(answers.kinds.reduce((sum, kind) => sum + kind.correct, 0), 3);
  const order = answers.kinds.map((kind) => KIND_ORDER.indexOf(kind.kind));
  assert.ok(order.every((at, i) => at >= 0 && (i === 0 || at > order[i - 1])), `kinds in order: ${order}`);
  assert.deepEqual(await shownKinds(page), answers.kinds.map((kind) => kind.text));
  // Each kind's bar is as long as its share.
  const widths = await page.locator("#records-dialog .records-kind-bar").evaluateAll((bars) => bars.map((bar) => bar.style.width));
  assert.deepEqual(widths, answers.kinds.map((kind) => kind.percent + "%"));
  assert.equal(await page.locator("#records-dialog .records-answers-note").count(), 0);

  // One bar of the session's median answer time, described for screen readers.
  const chart = await page.locator("#records-times-title").evaluate((title) => {
    const svg = title.closest("svg");
    return {
      role: svg.getAttribute("role"),
      description: document.getElementById(svg.getAttribute("aria-describedby")).textContent,
      bars: Array.from(svg.querySelectorAll("rect title"), (tip) => tip.textContent),
      ticks: Array.from(svg.querySelectorAll("text"), (text) => text.textContent),
    };
  });
  assert.equal(chart.role, "img");
  assert.equal(chart.description, answers.timesDescription);
  assert.deepEqual(chart.bars, [answers.times[0].label + ": " + answers.times[0].value]);
  for (const [, label] of answers.timesTicks) {
    assert.ok(chart.ticks.includes(label), `tick ${label}`);
  }
  assert.ok(answers.times[0].medianMs > 0);
  await assertAccessible(page);

  // What each press of 기록 보내기 must hand over: the report and the two logs as stored.
  const stored = await storedLogs(page);
  assert.equal(rowsOf(stored.sessions).length, 1);
  // The four answers of the session, the first one wrong, each joined to the session's row.
  const startedAt = rowsOf(stored.sessions)[0].split(",")[2];
  assert.deepEqual(
    rowsOf(stored.answers).map((row) => {
      const cells = row.split(",");
      return [cells[1], cells[2], cells[3], cells[5]].join(",");
    }),
    ["1,1,0", "1,2,1", "1,3,1", "1,4,1"].map((row) => startedAt + "," + row)
  );
  const expected = {
    [LOG_NAMES.sessions]: stored.sessions,
    [LOG_NAMES.answers]: stored.answers,
  };

  const cases = [
    {mode: "share", status: "기록 파일을 보냈습니다.", shares: 1, downloads: 0},
    {mode: "abort", status: "보내기를 그만두었습니다. 언제든 다시 보낼 수 있습니다.", shares: 1, downloads: 0},
    {mode: "fail", status: /^기록 파일 3개를 내려받았습니다\./, shares: 1, downloads: 3},
    {mode: "none", status: /^기록 파일 3개를 내려받았습니다\./, shares: 0, downloads: 3},
  ];
  for (const c of cases) {
    await page.evaluate((mode) => {
      window.__shareMode = mode;
      window.__shared = [];
    }, c.mode);
    const sent = await sendByDownload(page, c.downloads);
    if (typeof c.status === "string") {
      assert.equal(sent.status, c.status, c.mode);
    } else {
      assert.match(sent.status, c.status, c.mode);
    }
    const shared = await page.evaluate(() => window.__shared);
    assert.equal(shared.length, c.shares, c.mode);
    assert.equal(Object.keys(sent.files).length, c.downloads, c.mode);
    // The files the player ends up with: from the share sheet, or the downloads after it.
    const received = c.downloads
      ? Object.entries(sent.files).map(([name, bytes]) => ({name, text: bytes.toString("utf8")}))
      : shared[0].files;
    if (c.shares) {
      assert.equal(shared[0].title, "살림셈표 기록", c.mode);
      assert.deepEqual(shared[0].files.map((file) => file.type).sort(), ["text/csv", "text/csv", "text/html"], c.mode);
    }
    const report = received.find((file) => REPORT_NAME.test(file.name));
    assert.ok(report, `${c.mode}: a report among ${received.map((file) => file.name)}`);
    assert.match(report.text, /^<!doctype html>/i);
    for (const kind of answers.kinds) {
      assert.ok(report.text.includes(kind.label), `${c.mode}: the report names ${kind.label}`);
    }
    for (const [name, text] of Object.entries(expected)) {
      const file = received.find((f) => f.name === name);
      assert.ok(file, `${c.mode}: ${name}`);
      assert.equal(file.text, text, `${c.mode}: ${name} holds the stored log`);
    }
  }

  // Sending changed nothing: no action for the game, the same log.
  assert.deepEqual(await game.actions(), actionsBefore);
  assert.equal(await game.readLog(), logBefore);
  assert.deepEqual(game.errors, []);
});

// Random bytes that are the same on every run.
function noise(length) {
  const out = Buffer.alloc(length);
  let at = 0;
  for (let block = 0; at < length; block++) {
    const digest = crypto.createHash("sha256").update("salimsem " + block).digest();
    at += digest.copy(out, at);
  }
  return out;
}

test("기록 가져오기 brings another browser's sessions and answers in once, and a file that is not a log changes nothing", {timeout: 180000}, async (t) => {
  // The first browser plays a level and downloads its files.
  const first = await openGame(t, {initScript: shareSpy});
  await playLevelOne(first);
  await openRecords(first.page);
  const sent = await sendByDownload(first.page, 3);
  assert.match(sent.status, /^기록 파일 3개를 내려받았습니다\./);
  const reportName = Object.keys(sent.files).find((name) => REPORT_NAME.test(name));
  const firstLogs = await storedLogs(first.page);
  assert.equal(sent.files[LOG_NAMES.sessions].toString("utf8"), firstLogs.sessions);
  assert.equal(sent.files[LOG_NAMES.answers].toString("utf8"), firstLogs.answers);

  // The second, another profile, has a session of its own.
  const second = await openGame(t);
  const page = second.page;
  await playLevelOne(second, [2]);
  await openRecords(page);
  const before = await storedLogs(page);
  const tableRows = () => page.locator("#records-dialog .records-table-wrap tbody tr").count();
  assert.equal(await tableRows(), 1);

  const csv = (name, buffer) => ({name, mimeType: "text/csv", buffer});
  const notLogs = [
    {what: "the report", file: {name: reportName, mimeType: "text/html", buffer: sent.files[reportName]}, says: /기록 파일이 아닙니다/},
    {what: "random bytes", file: csv("noise.csv", noise(3000)), says: /기록 파일이 아닙니다/},
    {what: "an empty file", file: csv("empty.csv", Buffer.alloc(0)), says: /기록 파일이 아닙니다/},
    {what: "megabytes of one line", file: csv("large.csv", Buffer.alloc(5 * 1024 * 1024 + 1, 0x61)), says: /기록 파일이 아닙니다/},
  ];
  for (const c of notLogs) {
    const status = await importFile(page, c.file);
    assert.match(status, c.says, c.what);
    assert.deepEqual(await storedLogs(page), before, c.what);
    assert.equal(await tableRows(), 1, c.what);
  }

  // The first browser's files: the session joins, then its answers.
  const sessionsFile = csv(LOG_NAMES.sessions, sent.files[LOG_NAMES.sessions]);
  const answersFile = csv(LOG_NAMES.answers, sent.files[LOG_NAMES.answers]);
  await importFile(page, sessionsFile);
  await page.waitForFunction(() => document.querySelectorAll("#records-dialog .records-table-wrap tbody tr").length === 2);
  await importFile(page, answersFile);
  const after = await storedLogs(page);
  for (const file of ["sessions", "answers"]) {
    assert.deepEqual(rowsOf(after[file]).sort(), rowsOf(before[file]).concat(rowsOf(firstLogs[file])).sort(), file);
  }
  const answers = await answerFigures(page);
  assert.equal(answers.kinds.reduce((sum, kind) => sum + kind.answers, 0), 8);
  assert.equal(answers.kinds.reduce((sum, kind) => sum + kind.correct, 0), 7);
  assert.deepEqual(await shownKinds(page), answers.kinds.map((kind) => kind.text));
  assert.equal(answers.times.length, 2);

  // The same files again add nothing, and say so.
  for (const file of [sessionsFile, answersFile]) {
    const status = await importFile(page, file);
    assert.ok(status.length > 0, file.name);
    assert.deepEqual(await storedLogs(page), after, file.name);
  }
  assert.equal(await tableRows(), 2);
  await assertAccessible(page);
  assert.deepEqual(first.errors, []);
  assert.deepEqual(second.errors, []);
});

// A session row of an hour of one day, as the game writes it.
function sessionRow(hour) {
  const at = (minute) => `2026-03-02T${String(hour).padStart(2, "0")}:${minute}:00`;
  return `torvek_68_salimsem,stopped,${at("00")},${at("10")},600,ko,0,3,1,0,0,3`;
}

// The game's session log gains rows while 내 기록 is open, after it last read them; each file
// brought in then is compared with the log as it stands.
const GROWN_CASES = [
  {appended: [10], file: [9, 10], says: "새로 더할 기록이 없습니다. 이 파일의 기록은 이미 모두 들어 있습니다."},
  {appended: [11], file: [9, 10, 11, 12], says: "게임 1판의 기록을 더했습니다."},
];

test("기록 가져오기 compares a file with the game's log as it stands when the import begins", async (t) => {
  const game = await openGame(t);
  const page = game.page;
  await game.waitForState((s) => s.menuVisible, {what: "the menu"});
  const writeLog = (rows, append) =>
    page.evaluate(
      ([text, append]) => {
        const module = window.Module;
        const bytes = new TextEncoder().encode(text);
        const stream = module.FS.open(module.salimLogPath, append ? "a" : "w");
        module.FS.write(stream, bytes, 0, bytes.length);
        module.FS.close(stream);
      },
      [rows.map((row) => row + "\r\n").join(""), append]
    );
  await writeLog([SESSION_HEADER, sessionRow(9)], false);
  await openRecords(page);
  for (const c of GROWN_CASES) {
    await writeLog(c.appended.map(sessionRow), true);
    const file = {
      name: LOG_NAMES.sessions,
      mimeType: "text/csv",
      buffer: Buffer.from([SESSION_HEADER, ...c.file.map(sessionRow)].map((row) => row + "\r\n").join("")),
    };
    assert.equal(await importFile(page, file), c.says, `the file of hours ${c.file}`);
  }
  assert.deepEqual(game.errors, []);
});

test("before the game has loaded, the two buttons ask calmly to wait", async (t) => {
  const game = await openGame(t, {initScript: holdGameUntilReleased});
  const page = game.page;
  await page.waitForSelector("#menu");
  await openRecords(page);
  // 기록 가져오기 asks for the caregiver's hold first.
  const presses = {"#records-send": () => page.click("#records-send"), "#records-import": () => holdButton(page, "#records-import")};
  for (const [button, press] of Object.entries(presses)) {
    const status = await statusAfter(page, press);
    assert.equal(status, "게임을 불러오는 중입니다. 잠시 뒤에 다시 눌러 보세요.", button);
  }
  assert.equal(await page.evaluate(() => Boolean(window.Module && window.Module.calledRun)), false);
  assert.deepEqual(await game.actions(), []);
  assert.deepEqual(game.errors, []);
});

// Three sessions on three days, with answers of every kind, written as the game writes its logs.
function fixtureLogs() {
  const started = ["2026-12-15T09:00:00", "2026-12-16T09:30:00", "2026-12-17T10:00:00"];
  const sessions = started.map(
    (at, i) => `torvek_68_salimsem,stopped,${at},${at.slice(0, 14)}${String(Number(at.slice(14, 16)) + 5).padStart(2, "0")}:00,300,ko,0,${3 + (i % 2)},${1 - (i % 2)},0,0,${3 + (i % 2)}`
  );
  const answers = [];
  started.forEach((at, i) => {
    KIND_ORDER.slice(0, 4).forEach((kind, q) => {
      const correct = q === i ? 0 : 1;
      answers.push(`torvek_68_salimsem,${at},1,${q + 1},${kind},${correct},${correct ? 2 : 3},2,${6000 + 1500 * i + 250 * q}`);
    });
    answers.push(`torvek_68_salimsem,${at},2,1,cut,1,1,1,${9000 - 1000 * i}`);
  });
  const file = (header, rows) => Buffer.from([header, ...rows].join("\r\n") + "\r\n");
  return {sessions: file(SESSION_HEADER, sessions), answers: file(ANSWER_HEADER, answers)};
}

const FIT_CASES = [
  {what: "a phone held upright, largest text", viewport: {width: 360, height: 740}, size: "larger"},
  {what: "a phone held sideways", viewport: {width: 740, height: 360}, size: "normal"},
  {what: "a desktop window", viewport: {width: 1440, height: 900}, size: "large", mobile: false},
];

for (const c of FIT_CASES) {
  test(`내 기록 with answer figures fits ${c.what} without sideways scrolling`, async (t) => {
    const mobile = c.mobile !== false;
    const game = await openGame(t, {viewport: c.viewport, hasTouch: mobile, isMobile: mobile});
    const page = game.page;
    await game.waitForState((s) => s.menuVisible, {what: "the menu"});
    await page.click(`.size-option[data-size=${c.size}]`);
    await openRecords(page);
    const logs = fixtureLogs();
    await importFile(page, {name: LOG_NAMES.sessions, mimeType: "text/csv", buffer: logs.sessions});
    await importFile(page, {name: LOG_NAMES.answers, mimeType: "text/csv", buffer: logs.answers});
    await page.waitForFunction(() => document.querySelectorAll("#records-dialog .records-kind").length === 5);
    // Every kind, with the counts of the files, and a bar per session.
    assert.deepEqual(await shownKinds(page), (await answerFigures(page)).kinds.map((kind) => kind.text));
    const kinds = (await answerFigures(page)).kinds.map((kind) => [kind.kind, kind.correct, kind.answers]);
    assert.deepEqual(kinds, [
      ["left", 2, 3],
      ["spent", 2, 3],
      ["most", 2, 3],
      ["short", 3, 3],
      ["cut", 3, 3],
    ]);
    assert.equal(await page.locator("#records-times-title").evaluate((title) => title.closest("svg").querySelectorAll("rect").length), 3);

    const fit = await page.evaluate(() => {
      const dialog = document.getElementById("records-dialog");
      const body = dialog.querySelector(".records-body");
      const box = dialog.getBoundingClientRect();
      return {
        page: document.documentElement.scrollWidth <= window.innerWidth,
        dialog: box.left >= 0 && box.right <= window.innerWidth,
        body: body.scrollWidth <= body.clientWidth,
        // 기록 보내기, 기록 가져오기 and 알림 만들기; 파일 고르기 shows only after the caregiver's
        // hold, until a file is chosen.
        buttons: Array.from(dialog.querySelectorAll(".records-tool:not([hidden])"), (b) => {
          const r = b.getBoundingClientRect();
          return r.height >= 48 && r.width >= 48 && r.right <= box.right;
        }),
      };
    });
    assert.deepEqual(fit, {page: true, dialog: true, body: true, buttons: [true, true, true]});
    // No text of the dialog is small for the chosen size: its notes at least 16 CSS px and its
    // charts' labels at least 14 at 보통, both larger by the size chosen.
    const small = await page.evaluate(() => {
      const size = parseFloat(getComputedStyle(document.documentElement).getPropertyValue("--size"));
      const found = [];
      const walker = document.createTreeWalker(document.getElementById("records-dialog"), NodeFilter.SHOW_TEXT);
      for (let node = walker.nextNode(); node; node = walker.nextNode()) {
        const parent = node.parentElement;
        const box = parent.getBoundingClientRect();
        if (!node.textContent.trim() || box.width <= 1 || box.height <= 1) {
          continue;
        }
        const svg = parent.closest("svg");
        if (svg && parent.tagName !== "text") {
          continue; // a chart's name and its bars' tips, not drawn
        }
        const px = svg
          ? (parseFloat(parent.getAttribute("font-size")) * svg.getBoundingClientRect().width) / svg.viewBox.baseVal.width
          : parseFloat(getComputedStyle(parent).fontSize);
        if (px < (svg ? 14 : 16) * size - 0.5) {
          found.push(`${node.textContent.trim().slice(0, 20)}: ${px.toFixed(1)} px`);
        }
      }
      return found;
    });
    assert.deepEqual(small, []);
    await assertAccessible(page);
    await game.screenshot(`web_records_answers_${c.viewport.width}x${c.viewport.height}.png`);
    // And the answer figures themselves, scrolled up to the top of the dialog's records.
    await page.locator("#records-dialog .records-kind").first().evaluate((kind) =>
      kind.closest("section").scrollIntoView({block: "start"})
    );
    await game.screenshot(`web_records_figures_${c.viewport.width}x${c.viewport.height}.png`);
    await page.locator("#records-times-title").evaluate((title) =>
      title.closest("section").scrollIntoView({block: "start"})
    );
    await game.screenshot(`web_records_times_${c.viewport.width}x${c.viewport.height}.png`);
    assert.deepEqual(game.errors, []);
  });
}

// The page's module that tells whose records a file holds, loaded in Node as the page loads it.
async function importWhose() {
  const copy = path.join(fs.mkdtempSync(path.join(os.tmpdir(), "salim-whose-")), "file_owner.mjs");
  fs.copyFileSync(path.join(__dirname, "../../web/file_owner.js"), copy);
  globalThis.window = {};
  try {
    return await import(url.pathToFileURL(copy).href);
  } finally {
    delete globalThis.window;
    fs.rmSync(path.dirname(copy), {recursive: true});
  }
}

test("the player's name is read from a log file's name as the page writes it, and matched to this device's players", async () => {
  const {nameInFileName, ownerOf} = await importWhose();
  const sessions = (name) => `torvek_68_salimsem_sessions-${name}.csv`;
  const names = [
    {file: sessions("박영희"), name: "박영희"},
    {file: "torvek_68_salimsem_answers-박영희.csv", name: "박영희"},
    {file: sessions("김 순자"), name: "김 순자"},
    {file: sessions("  김   순자 "), name: "김 순자"},
    {file: sessions("이-영희"), name: "이-영희"},
    {file: sessions("Kim-Lee"), name: "Kim-Lee"},
    {file: "torvek_68_salimsem_sessions-Kim.CSV", name: "Kim"},
    // Hangul in separate letters, as a file copied through a Mac names it.
    {file: sessions("박영희".normalize("NFD")), name: "박영희"},
    {file: "torvek_68_salimsem_sessions.csv", name: ""},
    {file: "torvek_68_salimsem_answers.csv", name: ""},
    {file: "torvek_68_salimsem_sessions-.csv", name: ""},
    {file: "noise-박영희.csv", name: ""},
    {file: "salimsem-기록-2026-12-17-박영희.html", name: ""},
    {file: "torvek_68_salimsem_sessions-박영희.csv.txt", name: ""},
  ];
  for (const c of names) {
    assert.equal(nameInFileName(c.file), c.name, c.file);
  }

  const players = [
    {id: "", name: "김순자"},
    {id: "pyoung", name: "박영희"},
    {id: "pkim", name: "Kim"},
    {id: "pslash", name: "1/2 반"},
    {id: "punder", name: "1_2 반"},
  ];
  const [kim, park, latin] = players;
  const owners = [
    {what: "another player", file: sessions("박영희"), current: kim, owner: {name: "박영희", player: park}},
    {what: "another player's answers", file: "torvek_68_salimsem_answers-박영희.csv", current: kim, owner: {name: "박영희", player: park}},
    {what: "the one playing", file: sessions("김순자"), current: kim, owner: null},
    {what: "no name", file: "torvek_68_salimsem_sessions.csv", current: park, owner: null},
    {what: "other capitals: the listed player", file: sessions("KIM"), current: kim, owner: {name: "Kim", player: latin}},
    {what: "other capitals: the one playing", file: sessions("kim"), current: latin, owner: null},
    {what: "a name spelled as the list has it", file: sessions("1_2 반"), current: kim, owner: {name: "1_2 반", player: players[4]}},
    {what: "a character a file's name cannot hold", file: sessions("1_2 반"), current: kim, list: players.slice(0, 4), owner: {name: "1/2 반", player: players[3]}},
    {what: "a name no player has", file: sessions("이철수"), current: kim, owner: {name: "이철수", player: null}},
    {what: "a name longer than a player's may be", file: sessions("가".repeat(25)), current: kim, owner: {name: "가".repeat(20), player: null}},
    {what: "the one playing, not yet named", file: sessions("박영희"), current: {id: "", name: ""}, list: [{id: "", name: ""}], owner: {name: "박영희", player: null}},
  ];
  for (const c of owners) {
    assert.deepEqual(ownerOf(c.file, c.list || players, c.current), c.owner, c.what);
  }
});
