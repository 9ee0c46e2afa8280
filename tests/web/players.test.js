// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Players in the browser (players.js) and the caregiver's hold (caregiver_hold.js): one player
// is asked nothing; a caregiver adds, renames and removes players only by holding the button for
// three seconds, by finger, mouse or keys; each player's sessions are kept, shown, downloaded
// and brought in apart from the others', in one tab or two at once; a removed player's records
// stay until a caregiver deletes them; and the new dialogs pass axe-core at every text size.
"use strict";

const assert = require("node:assert/strict");
const fs = require("node:fs");
const test = require("./time_limit");
const {holdButton, openGame, sleep} = require("./game_page");
const {axeViolations, chooseSize, playLevel} = require("./play_steps");

const PHONE = {viewport: {width: 390, height: 844}, hasTouch: true, isMobile: true};
const PLAYERS_KEY = "salimsem.players";
const SESSIONS_FILE = "torvek_68_salimsem_sessions.csv";
// A press far shorter than the three seconds the hold asks for.
const SHORT_MS = 600;
const EARLY = /^아직 아무것도 바뀌지 않았습니다/;

// Two players as the page stores them: the first keeps the keys of a single player.
const TWO = [
  {id: "", name: "정미", last: 2, removed: 0},
  {id: "psujin", name: "수진", last: 1, removed: 0},
];

// An init script: the players' list of a device that already has `list`.
function seedPlayers([key, list]) {
  if (!localStorage.getItem(key)) {
    localStorage.setItem(key, JSON.stringify(list));
  }
}

function openWith(t, list, options = {}) {
  return openGame(t, {...PHONE, ...options, initScript: [seedPlayers, [PLAYERS_KEY, list]]});
}

async function storedPlayers(page) {
  return page.evaluate((key) => JSON.parse(localStorage.getItem(key)), PLAYERS_KEY);
}

// Every key of the session rows as stored in IndexedDB.
async function storedKeys(page) {
  return page.evaluate(
    () =>
      new Promise((resolve, reject) => {
        const open = indexedDB.open("salimsem-log", 1);
        open.onsuccess = () => {
          const read = open.result.transaction("rows").objectStore("rows").getAllKeys();
          read.onsuccess = () => resolve(read.result);
          read.onerror = () => reject(read.error);
        };
      })
  );
}

async function openDialog(page, id) {
  await page.waitForFunction((which) => {
    const dialog = document.getElementById(which);
    return dialog && dialog.open;
  }, id);
}

async function chooserNames(page) {
  await openDialog(page, "chooser");
  return page.locator("#chooser .people-names button").allTextContents();
}

async function choose(page, name) {
  await chooserNames(page);
  await page.locator("#chooser .people-names button", {hasText: name}).tap();
}

// Plays level 1 by taps and goes back to the title; the session row is then saved.
async function playOne(game) {
  const from = await game.stateCount();
  await game.page.tap("#start-button");
  const first = await game.waitForQuestion(1, 1, from);
  const {dialog} = await playLevel(game, 1, first);
  const hud = await game.page.evaluate(() => {
    const name = document.getElementById("hud-player");
    return name.hidden ? "" : name.textContent;
  });
  await game.page.tap("#modal-secondary");
  await game.waitForState((s) => s.menuVisible, {from: dialog.index + 1, what: "the menu"});
  await game.page.waitForFunction(() => window.Module.salimLogStore.saves > 0 && !window.Module.salimLogStore.saving);
  return hud;
}

// 내 기록 as shown: its title and the rows of its table.
async function shownRecords(page) {
  await page.click("#records-button");
  await openDialog(page, "records-dialog");
  await page.waitForSelector("#records-dialog .records-table, #records-dialog .records-empty");
  const shown = await page.evaluate(() => ({
    title: document.getElementById("records-title").textContent,
    rows: document.querySelectorAll("#records-dialog .records-table-wrap tbody tr").length,
  }));
  await page.click("#records-close");
  return shown;
}

// 기록 내려받기 of the title menu: the file's name and its rows.
async function downloaded(page) {
  const [download] = await Promise.all([page.waitForEvent("download"), page.click("#download-button")]);
  const text = fs.readFileSync(await download.path(), "utf8");
  return {name: download.suggestedFilename(), rows: text.split("\r\n").slice(1, -1)};
}

test("one player: no question, no name, the files as before", async (t) => {
  const game = await openGame(t, PHONE);
  const page = game.page;
  await game.waitForState((s) => s.menuVisible, {what: "the menu"});
  assert.equal(await page.evaluate(() => document.querySelector("dialog[open]")), null);
  assert.equal(await page.textContent("#players-button"), "사람 관리");
  assert.equal(await page.isHidden("#menu-player"), true);
  assert.equal(await playOne(game), "");
  assert.deepEqual(await shownRecords(page), {title: "내 기록", rows: 1});
  const file = await downloaded(page);
  assert.equal(file.name, SESSIONS_FILE);
  assert.equal(file.rows.length, 1);
  // Nothing stored for the players, and the row under a single player's key.
  assert.equal(await storedPlayers(page), null);
  const keys = await storedKeys(page);
  assert.equal(keys.length, 1);
  assert.equal(typeof keys[0][0], "number");
  assert.deepEqual(await page.evaluate(() => window.Module.salimPlayers.current()), {id: "", name: ""});
  assert.deepEqual(game.errors, []);
});

test("a caregiver's hold adds the second player, and each plays, sees and downloads only their own", {timeout: 240000}, async (t) => {
  const game = await openGame(t, PHONE);
  const page = game.page;
  await game.waitForState((s) => s.menuVisible, {what: "the menu"});
  await playOne(game);

  // 사람 관리: the first player, still unnamed, is asked their name with the new one's.
  await page.tap("#players-button");
  await openDialog(page, "manager");
  await page.tap("#manager .people-add");
  const labels = await page.locator("#manager .people-field span").allTextContents();
  assert.deepEqual(labels, ["지금 하시는 분의 이름", "새로 더할 분의 이름"]);
  const inputs = page.locator("#manager .people-input");
  await inputs.nth(0).fill("영희");
  await inputs.nth(1).fill(" 철수 ");

  // A press shorter than the hold changes nothing and says so calmly; the hold adds.
  const note = () => page.locator("#manager .hold-note").textContent();
  assert.equal(await page.getAttribute("#manager .people-confirm", "aria-describedby"), await page.getAttribute("#manager .hold-note", "id"));
  assert.equal(await note(), "보호자 확인: 3초 동안 누르고 계세요");
  await holdButton(page, "#manager .people-confirm", "finger", SHORT_MS);
  assert.match(await note(), EARLY);
  assert.equal(await storedPlayers(page), null);
  await holdButton(page, "#manager .people-confirm", "finger");
  await page.waitForFunction(() => /더했습니다/.test(document.querySelector("#manager .people-status").textContent));
  assert.deepEqual(
    (await storedPlayers(page)).map((one) => one.name),
    ["영희", "철수"]
  );
  assert.deepEqual(await page.locator("#manager .people-name").allTextContents(), ["영희", "철수"]);

  // Closed, the page asks who plays; 철수 plays a level, his name in the top bar.
  await page.tap("#manager .people-close");
  assert.deepEqual(await chooserNames(page), ["영희", "철수"]);
  await choose(page, "철수");
  assert.equal(await page.textContent("#menu-player"), "철수 님, 반갑습니다.");
  assert.deepEqual(await shownRecords(page), {title: "철수 님의 기록", rows: 0});
  assert.equal(await playOne(game), "철수 님");
  assert.deepEqual(await shownRecords(page), {title: "철수 님의 기록", rows: 1});
  const his = await downloaded(page);
  assert.equal(his.name, "torvek_68_salimsem_sessions-철수.csv");
  assert.equal(his.rows.length, 1);

  // Back to 영희, the one who played last first: her session alone, as before.
  await page.tap("#players-button");
  assert.deepEqual(await chooserNames(page), ["철수", "영희"]);
  await choose(page, "영희");
  assert.deepEqual(await shownRecords(page), {title: "영희 님의 기록", rows: 1});
  const hers = await downloaded(page);
  assert.equal(hers.name, "torvek_68_salimsem_sessions-영희.csv");
  assert.equal(hers.rows.length, 1);
  assert.notDeepEqual(hers.rows, his.rows);

  // Stored: hers under a single player's keys, his under keys that start with his id.
  const id = (await storedPlayers(page))[1].id;
  const owners = (await storedKeys(page)).map((key) => (typeof key[0] === "string" ? key[0] : ""));
  assert.deepEqual(owners.sort(), ["", id]);

  // 기록 가져오기 asks for the hold too: a press opens no file picker.
  await page.click("#records-button");
  await openDialog(page, "records-dialog");
  let picked = false;
  page.on("filechooser", () => {
    picked = true;
  });
  await page.tap("#records-import");
  await sleep(500);
  assert.equal(picked, false);
  assert.match(await page.textContent("#records-dialog .hold-note"), EARLY);
  await holdButton(page, "#records-import", "mouse");
  const [chooser] = await Promise.all([page.waitForEvent("filechooser"), page.click("#records-import-choose")]);
  assert.equal(chooser.isMultiple(), false);
  assert.deepEqual(game.errors, []);
});

test("two tabs as two players keep both sessions, each under its player", {timeout: 240000}, async (t) => {
  const first = await openWith(t, TWO);
  await choose(first.page, "정미");
  const second = await first.newTab();
  await choose(second.page, "수진");
  await Promise.all([playOne(first), playOne(second)]);

  const fresh = await first.newTab();
  assert.deepEqual(await chooserNames(fresh.page), ["수진", "정미"]);
  await choose(fresh.page, "정미");
  assert.equal((await shownRecords(fresh.page)).rows, 1);
  const hers = await downloaded(fresh.page);
  await fresh.page.click("#players-button");
  await choose(fresh.page, "수진");
  assert.equal((await shownRecords(fresh.page)).rows, 1);
  const his = await downloaded(fresh.page);
  assert.equal(hers.rows.length + his.rows.length, 2);
  assert.notDeepEqual(hers.rows, his.rows);
  const owners = (await storedKeys(fresh.page)).map((key) => (typeof key[0] === "string" ? key[0] : ""));
  assert.deepEqual(owners.sort(), ["", "psujin"]);
  for (const tab of [first, second, fresh]) {
    assert.deepEqual(tab.errors, []);
  }
});

test("a removed player's records stay, and can be downloaded, until a caregiver deletes them", {timeout: 240000}, async (t) => {
  const game = await openWith(t, TWO);
  const page = game.page;
  await choose(page, "수진");
  await playOne(game);
  await page.click("#players-button");
  await choose(page, "정미");
  await playOne(game);
  const before = await storedKeys(page);
  assert.equal(before.length, 2);

  // Renamed by the Return key held, removed by the mouse held.
  await page.click("#players-button");
  await page.click("#chooser .people-manage");
  await openDialog(page, "manager");
  await page.locator("#manager .people-item", {hasText: "수진"}).getByText("이름 바꾸기").click();
  await page.fill("#manager .people-input", "김수진");
  // Return in the field goes on to the button to hold.
  await page.press("#manager .people-input", "Enter");
  assert.equal(await page.evaluate(() => document.activeElement.className), "button button-primary people-confirm hold");
  await holdButton(page, "#manager .people-confirm", "keys");
  await page.waitForFunction(() => /바꾸었습니다/.test(document.querySelector("#manager .people-status").textContent));
  await page.locator("#manager .people-item", {hasText: "김수진"}).getByText("목록에서 빼기").click();
  await holdButton(page, "#manager .people-confirm", "mouse", SHORT_MS);
  assert.equal((await storedPlayers(page))[1].removed, 0);
  await holdButton(page, "#manager .people-confirm", "mouse");
  await page.waitForFunction(() => /목록에 없습니다/.test(document.querySelector("#manager .people-status").textContent));
  assert.notEqual((await storedPlayers(page))[1].removed, 0);
  assert.deepEqual(await storedKeys(page), before);

  // One player left: nobody is asked, and 정미's records are hers alone.
  const again = await game.newTab();
  await again.waitForState((s) => s.menuVisible, {what: "the menu"});
  assert.equal(await again.page.evaluate(() => document.querySelector("dialog[open]")), null);
  assert.equal(await again.page.textContent("#players-button"), "사람 관리");
  assert.equal((await shownRecords(again.page)).rows, 1);

  // His records are downloaded from the list of removed players, then deleted by a second hold.
  const removed = page.locator("#manager .people-item", {hasText: "김수진"});
  const [download] = await Promise.all([page.waitForEvent("download"), removed.getByText("기록 내려받기").click()]);
  assert.equal(download.suggestedFilename(), "torvek_68_salimsem_sessions-김수진.csv");
  const rows = fs.readFileSync(await download.path(), "utf8").split("\r\n").slice(1, -1);
  assert.equal(rows.length, 1);
  await removed.getByText("기록 지우기").click();
  await holdButton(page, "#manager .people-confirm", "finger");
  await page.waitForFunction(() => /기록이 이제 없습니다/.test(document.querySelector("#manager .people-status").textContent));
  const after = await storedKeys(page);
  assert.deepEqual(after, before.filter((key) => typeof key[0] === "number"));
  assert.deepEqual((await storedPlayers(page)).map((one) => one.name), ["정미"]);
  assert.deepEqual(game.errors, []);
});

test("누가 하시나요? and 사람 관리 pass axe-core at every text size, on a phone and a desktop", {timeout: 240000}, async (t) => {
  for (const device of [{name: "phone", ...PHONE}, {name: "desktop", viewport: {width: 1440, height: 900}}]) {
    const game = await openWith(t, TWO, device);
    const page = game.page;
    await choose(page, "정미");
    await game.waitForState((s) => s.menuVisible, {what: "the menu"});
    for (const size of ["normal", "large", "larger"]) {
      await chooseSize(game, size);
      await page.click("#players-button");
      await chooserNames(page);
      assert.deepEqual(await axeViolations(page), [], `${device.name} ${size}: 누가 하시나요?`);
      t.diagnostic(await game.screenshot(`web_players_${device.name}_${size}.png`));
      await page.click("#chooser .people-manage");
      await openDialog(page, "manager");
      assert.deepEqual(await axeViolations(page), [], `${device.name} ${size}: 사람 관리`);
      t.diagnostic(await game.screenshot(`web_players_manage_${device.name}_${size}.png`));
      await page.click("#manager .people-add");
      await page.fill("#manager .people-input", "하나");
      assert.deepEqual(await axeViolations(page), [], `${device.name} ${size}: 사람 더하기`);
      t.diagnostic(await game.screenshot(`web_players_add_${device.name}_${size}.png`));
      await page.keyboard.press("Escape");
      await page.waitForFunction(() => !document.getElementById("manager").open);
    }

    // During play the name shows without covering the question, the answers or the top bar's
    // line, in the page's column on the phone and beside the game's picture on the desktop.
    await chooseSize(game, "normal");
    const from = await game.stateCount();
    await page.click("#start-button");
    await game.waitForQuestion(1, 1, from);
    const shown = await page.evaluate(() => {
      const box = (element) => element.getBoundingClientRect();
      const name = box(document.getElementById("hud-player"));
      const center = document.getElementById("hud-center");
      const covered = Array.from(document.querySelectorAll("#blocks > *, #ledger, #answers > *, #hud-center, #hud-tools > *"))
        .map(box)
        .filter((other) => other.width > 0 && name.left < other.right && other.left < name.right && name.top < other.bottom && other.top < name.bottom);
      return {
        picture: document.documentElement.classList.contains("layout-picture"),
        text: document.getElementById("hud-player").textContent,
        covered: covered.length,
        centerWhole: center.scrollWidth <= center.clientWidth,
      };
    });
    assert.deepEqual(shown, {picture: device.name === "desktop", text: "정미 님", covered: 0, centerWhole: true});
    assert.deepEqual(await axeViolations(page), [], `${device.name}: play`);
    assert.deepEqual(game.errors, []);
  }
});

test("with less motion asked for, the hold's bar fills by whole seconds; let go early, nothing changes", async (t) => {
  const game = await openGame(t, PHONE);
  const page = game.page;
  await game.waitForState((s) => s.menuVisible, {what: "the menu"});
  await page.tap("#players-button");
  await openDialog(page, "manager");
  await page.tap("#manager .people-add");
  await page.fill("#manager .people-input >> nth=1", "하나");
  const fill = () => page.evaluate(() => new DOMMatrix(getComputedStyle(document.querySelector("#manager .hold-fill")).transform).a);
  for (const c of [
    {motion: "reduce", at: 1600, part: (p) => Math.abs(p - 1 / 3) < 0.01},
    {motion: "no-preference", at: 1600, part: (p) => p > 0.4 && p < 0.9},
  ]) {
    await page.emulateMedia({reducedMotion: c.motion});
    const box = await page.locator("#manager .people-confirm").boundingBox();
    await page.mouse.move(box.x + box.width / 2, box.y + box.height / 2);
    await page.mouse.down();
    await sleep(c.at);
    const part = await fill();
    await page.mouse.up();
    assert.ok(c.part(part), `${c.motion}: the bar at ${part}`);
    assert.equal(await fill(), 0, `${c.motion}: emptied when let go`);
    assert.match(await page.textContent("#manager .hold-note"), EARLY);
  }
  assert.equal(await storedPlayers(page), null);
  assert.deepEqual(game.errors, []);
});

// Two players with names that have capital letters.
const LATIN = [
  {id: "", name: "Kim", last: 2, removed: 0},
  {id: "plee", name: "Lee", last: 1, removed: 0},
];
const SAME_NAME = "같은 이름이 이미 있습니다. 다른 이름을 적어 주세요.";

// 사람 관리 as a caregiver reaches it: from 누가 하시나요? with two players or more, from the title
// menu with one.
async function openManager(game, several) {
  const page = game.page;
  if (several) {
    await chooserNames(page);
    await page.tap("#chooser .people-manage");
  } else {
    await game.waitForState((s) => s.menuVisible, {what: "the menu"});
    await page.tap("#players-button");
  }
  await openDialog(page, "manager");
}

// The names 사람 관리 lists, and the one it says nothing about.
function listedNames(page) {
  return page.locator("#manager .people-name").allTextContents();
}

function personItem(page, name) {
  return page.locator("#manager .people-item").filter({has: page.locator(".people-name", {hasText: new RegExp(`^${name}$`)})});
}

test("a name that differs from another player's only in capital letters is refused, and a player may write their own so", {timeout: 240000}, async (t) => {
  const cases = [
    {what: "a new player named as one on the list", players: LATIN, task: {add: true}, names: ["kim"], said: SAME_NAME},
    {what: "a player renamed as another on the list", players: LATIN, task: {rename: "Lee"}, names: ["KIM"], said: SAME_NAME},
    {what: "the first player and the new one named alike", players: null, task: {add: true}, names: ["Park", "PARK"], said: SAME_NAME},
    {what: "a player renamed as themselves", players: LATIN, task: {rename: "Kim"}, names: ["KIM"], said: "KIM 님으로 이름을 바꾸었습니다.", after: ["KIM", "Lee"]},
  ];
  for (const c of cases) {
    const game = c.players ? await openWith(t, c.players) : await openGame(t, PHONE);
    const page = game.page;
    await openManager(game, Boolean(c.players));
    const before = await listedNames(page);
    if (c.task.add) {
      await page.tap("#manager .people-add");
    } else {
      await personItem(page, c.task.rename).getByText("이름 바꾸기").tap();
    }
    const inputs = page.locator("#manager .people-input");
    assert.equal(await inputs.count(), c.names.length, c.what);
    for (const [index, name] of c.names.entries()) {
      await inputs.nth(index).fill(name);
    }
    await holdButton(page, "#manager .people-confirm", "finger");
    await page.waitForFunction(() => document.querySelector("#manager .people-status").textContent !== "");
    assert.equal(await page.textContent("#manager .people-status"), c.said, c.what);
    if (c.after) {
      assert.deepEqual(await listedNames(page), c.after, c.what);
      assert.deepEqual((await storedPlayers(page)).map((one) => one.name), c.after, c.what);
    } else {
      // Refused: the names stay typed to be mended, and nothing is kept.
      assert.equal(await inputs.nth(c.names.length - 1).inputValue(), c.names[c.names.length - 1], c.what);
      assert.deepEqual(await storedPlayers(page), c.players, c.what);
      await page.locator("#manager .people-task").getByText("그만두기").tap();
      assert.deepEqual(await listedNames(page), before, c.what);
    }
    assert.deepEqual(game.errors, [], c.what);
  }
});

// Runs before the page: a share sheet that completes and keeps the names of the files it was given.
function shareSpy() {
  window.__shared = [];
  Navigator.prototype.canShare = (data) => Boolean(data && data.files && data.files.length);
  Navigator.prototype.share = async (data) => {
    window.__shared.push(data.files.map((file) => file.name));
  };
}

test("a player's name is made safe in the names of the files they download and send", {timeout: 180000}, async (t) => {
  const cases = [
    {name: "a\\b", safe: "a_b"},
    {name: "1/2 반", safe: "1_2 반"},
    {name: '<별>: "달"?*|', safe: "_별__ _달____"},
    {name: "정미", safe: "정미"},
  ];
  const game = await openGame(t, {...PHONE, initScript: shareSpy});
  const page = game.page;
  await game.waitForState((s) => s.menuVisible, {what: "the menu"});
  await playOne(game);
  const now = new Date();
  const day = `${now.getFullYear()}-${String(now.getMonth() + 1).padStart(2, "0")}-${String(now.getDate()).padStart(2, "0")}`;
  for (const c of cases) {
    // The one player, named as the page stores a name typed in 사람 관리; the session stays hers.
    await page.evaluate(([key, name]) => localStorage.setItem(key, JSON.stringify([{id: "", name, last: 1, removed: 0}])), [PLAYERS_KEY, c.name]);
    await page.reload();
    await game.waitForState((s) => s.menuVisible, {what: "the menu"});
    await page.waitForFunction(() => window.Module && window.Module.salimLogStore && window.Module.salimLogStore.loaded);
    // Chromium makes a download's name safe by itself; the share sheet takes the names as given.
    const file = await downloaded(page);
    assert.equal(file.name, `torvek_68_salimsem_sessions-${c.safe}.csv`, c.name);
    assert.equal(file.rows.length, 1, c.name);
    await page.tap("#records-button");
    await openDialog(page, "records-dialog");
    await page.tap("#records-send");
    await page.waitForFunction(() => window.__shared.length === 1);
    assert.deepEqual(
      (await page.evaluate(() => window.__shared[0])).sort(),
      [`salimsem-기록-${day}-${c.safe}.html`, `torvek_68_salimsem_answers-${c.safe}.csv`, `torvek_68_salimsem_sessions-${c.safe}.csv`].sort(),
      c.name
    );
  }
  assert.deepEqual(game.errors, []);
});

test("a caregiver's button hidden while it is held does nothing when the three seconds are up", {timeout: 240000}, async (t) => {
  const closed = (page, id) => page.waitForFunction((which) => !document.getElementById(which).open, id);
  const cases = [
    {
      what: "사람 더하기, with 사람 관리 closed by Escape under the mouse",
      players: null,
      how: "mouse",
      start: async (game) => {
        await openManager(game, false);
        await game.page.tap("#manager .people-add");
        await game.page.fill("#manager .people-input >> nth=1", "하나");
        return "#manager .people-confirm";
      },
      hide: (page) => page.keyboard.press("Escape"),
      dialog: "manager",
      check: async (game) => {
        assert.equal(await storedPlayers(game.page), null);
        await game.page.tap("#players-button");
        await openDialog(game.page, "manager");
        assert.deepEqual(await listedNames(game.page), ["처음 하신 분 (이름 없음)"]);
      },
    },
    {
      what: "목록에서 빼기, with 사람 관리 of 누가 하시나요? closed by Escape under a finger",
      players: TWO,
      how: "finger",
      start: async (game) => {
        await openManager(game, true);
        await personItem(game.page, "수진").getByText("목록에서 빼기").tap();
        return "#manager .people-confirm";
      },
      hide: (page) => page.keyboard.press("Escape"),
      dialog: "manager",
      check: async (game) => {
        assert.deepEqual(await storedPlayers(game.page), TWO);
        await game.page.tap("#players-button");
        assert.deepEqual(await chooserNames(game.page), ["정미", "수진"]);
      },
    },
    {
      what: "기록 가져오기, with 내 기록 closed by Escape under the mouse",
      players: null,
      how: "mouse",
      start: async (game) => {
        await game.waitForState((s) => s.menuVisible, {what: "the menu"});
        await game.page.click("#records-button");
        await openDialog(game.page, "records-dialog");
        return "#records-import";
      },
      hide: (page) => page.keyboard.press("Escape"),
      dialog: "records-dialog",
      check: async (game) => {
        await game.page.click("#records-button");
        await openDialog(game.page, "records-dialog");
        assert.equal(await game.page.isHidden("#records-import-choose"), true, "no 파일 고르기 offered");
        assert.equal(await game.page.textContent("#records-status"), "");
      },
    },
  ];
  for (const c of cases) {
    const game = c.players ? await openWith(t, c.players) : await openGame(t, PHONE);
    const page = game.page;
    let picked = false;
    page.on("filechooser", () => {
      picked = true;
    });
    const button = await c.start(game);
    await holdButton(page, button, c.how, undefined, async () => {
      await c.hide(page);
      await closed(page, c.dialog);
    });
    await sleep(SHORT_MS);
    assert.equal(picked, false, `${c.what}: no file picker`);
    await c.check(game);
    assert.deepEqual(game.errors, [], c.what);
  }
});

// ---- 기록 가져오기 of a file named after a player ------------------------------------------------

const SESSION_HEADER =
  "game,status,started_at,ended_at,duration_seconds,language,levels_cleared,correct_actions," +
  "wrong_actions,hints_used,restarts,score";
const ANSWER_HEADER = "game,session_started_at,level,question,kind,correct,chosen_option,correct_option,answer_ms";

// The start of a session `daysAgo` days before today, at `hour`, as the logs write it.
function startOf(daysAgo, hour) {
  const day = new Date();
  day.setDate(day.getDate() - daysAgo);
  const two = (n) => String(n).padStart(2, "0");
  return `${day.getFullYear()}-${two(day.getMonth() + 1)}-${two(day.getDate())}T${two(hour)}:00:00`;
}

// A log file of one session started at `start` (its row, or one answer of it), named for `name`.
function logFile(kind, start, name = "") {
  const rows =
    kind === "sessions"
      ? [SESSION_HEADER, `torvek_68_salimsem,stopped,${start},${start.slice(0, 14)}05:00,300,ko,0,3,1,0,0,3`]
      : [ANSWER_HEADER, `torvek_68_salimsem,${start},1,1,left,1,2,2,6000`];
  return {
    name: `torvek_68_salimsem_${kind}${name ? "-" + name : ""}.csv`,
    mimeType: "text/csv",
    buffer: Buffer.from(rows.join("\r\n") + "\r\n"),
  };
}

// The sessions (or the answers') start times in the stored log of the player named `name`.
async function startsOf(page, name, kind = "sessions") {
  const one = (await page.evaluate(() => window.Module.salimPlayers.list())).find((player) => player.name === name);
  assert.ok(one, `${name} is a player`);
  const text = await page.evaluate(async ([id, log]) => {
    const bytes = await window.Module.salimLogStore.playerCsv(id, log);
    return bytes ? new TextDecoder().decode(bytes) : "";
  }, [one.id, kind]);
  return text
    .split("\r\n")
    .slice(1, -1)
    .map((row) => row.split(",")[kind === "sessions" ? 2 : 1])
    .sort();
}

async function openRecords(page) {
  await page.click("#records-button");
  await openDialog(page, "records-dialog");
}

async function closeRecords(page) {
  await page.click("#records-close");
  await page.waitForFunction(() => !document.getElementById("records-dialog").open);
}

// Brings `file` in through 기록 가져오기, held for the caregiver; `answer(page)`, when given,
// answers the question the page must ask first. Resolves to what the question said and what
// the status line says once the import is done.
async function bringIn(page, file, answer = null) {
  await holdButton(page, "#records-import");
  await page.evaluate(() => {
    document.getElementById("records-status").textContent = "";
  });
  const [chooser] = await Promise.all([page.waitForEvent("filechooser"), page.click("#records-import-choose")]);
  await chooser.setFiles(file);
  let asked = null;
  if (answer) {
    await openDialog(page, "import-whose");
    asked = await page.evaluate(() => ({
      what: document.getElementById("import-whose-what").textContent,
      buttons: Array.from(document.querySelectorAll("#import-whose button"), (button) => button.textContent),
      focused: document.activeElement.textContent,
    }));
    await answer(page);
  }
  // Without a question the import goes on by itself; a question left unanswered never ends it.
  const status = await page.waitForFunction(() => {
    const text = document.getElementById("records-status").textContent;
    return text && !/읽고 있습니다|가져오고 있습니다/.test(text) ? text : null;
  });
  return {
    asked,
    status: await status.jsonValue(),
    open: await page.evaluate(() => Boolean(document.querySelector("#import-whose[open]"))),
    focused: await page.evaluate(() => document.activeElement.id),
  };
}

const press = (text) => (page) => page.locator("#import-whose button", {hasText: text}).tap();

test("기록 가져오기 of a file named after another player asks whose records they are, and puts them where the answer says", {timeout: 300000}, async (t) => {
  const game = await openWith(t, [
    {id: "", name: "김순자", last: 2, removed: 0},
    {id: "pyounghee", name: "박영희", last: 1, removed: 0},
  ]);
  const page = game.page;
  const [a, b, c, d, e, f, g, h] = [7, 6, 5, 4, 3, 2, 1, 1].map((days, i) => startOf(days, 9 + i));

  // Files without a name go to the one playing, each player's, with no question.
  await choose(page, "박영희");
  await game.waitForState((s) => s.menuVisible, {what: "the menu"});
  await openRecords(page);
  assert.match((await bringIn(page, logFile("sessions", a))).status, /^게임 1판의 기록을 더했습니다/);
  await closeRecords(page);
  await page.tap("#players-button");
  await choose(page, "김순자");
  await openRecords(page);
  assert.match((await bringIn(page, logFile("sessions", b))).status, /^게임 1판의 기록을 더했습니다/);

  const asksPark = {
    what: "이 기록은 박영희 님의 것입니다. 누구의 기록에 더할까요?",
    buttons: ["박영희 님에게 더하기", "김순자 님에게 더하기", "그만두기"],
    focused: "박영희 님에게 더하기",
  };
  const unchanged = "가져오기를 그만두었습니다. 아무것도 바뀌지 않았습니다.";
  const cases = [
    {
      what: "to the player the file is named after",
      file: logFile("sessions", c, "박영희"),
      answer: press("박영희 님에게 더하기"),
      asked: asksPark,
      status: "박영희 님의 기록에 넣었습니다. 게임 1판의 기록을 더했습니다.",
      sessions: {김순자: [b], 박영희: [a, c]},
    },
    {
      what: "the answers file likewise",
      file: logFile("answers", c, "박영희"),
      answer: press("박영희 님에게 더하기"),
      asked: asksPark,
      status: "박영희 님의 기록에 넣었습니다. 문제 기록 1개를 더했습니다.",
      sessions: {김순자: [b], 박영희: [a, c]},
      answers: {김순자: [], 박영희: [c]},
    },
    {
      what: "to the one playing, by the keys",
      file: logFile("sessions", d, "박영희"),
      answer: async (p) => {
        await p.keyboard.press("Tab");
        await p.keyboard.press("Enter");
      },
      asked: asksPark,
      status: /^게임 1판의 기록을 더했습니다/,
      sessions: {김순자: [b, d], 박영희: [a, c]},
    },
    {
      what: "그만두기",
      file: logFile("sessions", e, "박영희"),
      answer: press("그만두기"),
      asked: asksPark,
      status: unchanged,
      sessions: {김순자: [b, d], 박영희: [a, c]},
    },
    {
      what: "the dialog closed by Escape",
      file: logFile("sessions", e, "박영희"),
      answer: (p) => p.keyboard.press("Escape"),
      asked: asksPark,
      status: unchanged,
      sessions: {김순자: [b, d], 박영희: [a, c]},
    },
    {
      what: "the one playing's own name, in other letters' spacing",
      file: logFile("sessions", f, " 김순자 "),
      status: /^게임 1판의 기록을 더했습니다/,
      sessions: {김순자: [b, d, f], 박영희: [a, c]},
    },
    {
      what: "a new player for a file that is not a log after all",
      file: {name: "torvek_68_salimsem_sessions-이철수.csv", mimeType: "text/csv", buffer: Buffer.from("아무 글\r\n")},
      answer: press("새로 이철수 님을 만들어 더하기"),
      asked: {
        what: "이 기록은 이철수 님의 것입니다. 이 기기에는 아직 이철수 님이 없습니다. 누구의 기록에 더할까요?",
        buttons: ["새로 이철수 님을 만들어 더하기", "김순자 님에게 더하기", "그만두기"],
        focused: "새로 이철수 님을 만들어 더하기",
      },
      status: /^살림셈표 기록 파일이 아닙니다/,
      sessions: {김순자: [b, d, f], 박영희: [a, c]},
      players: ["김순자", "박영희"],
    },
    {
      what: "a name no player here has, kept for the one playing",
      file: logFile("sessions", g, "이철수"),
      answer: press("김순자 님에게 더하기"),
      asked: {
        what: "이 기록은 이철수 님의 것입니다. 이 기기에는 아직 이철수 님이 없습니다. 누구의 기록에 더할까요?",
        buttons: ["새로 이철수 님을 만들어 더하기", "김순자 님에게 더하기", "그만두기"],
        focused: "새로 이철수 님을 만들어 더하기",
      },
      status: /^게임 1판의 기록을 더했습니다/,
      sessions: {김순자: [b, d, f, g], 박영희: [a, c]},
    },
    {
      what: "a name no player here has, made a new player",
      file: logFile("sessions", h, "이철수"),
      answer: async (p) => {
        assert.deepEqual(await axeViolations(p), [], "the question");
        t.diagnostic(await game.screenshot("web_import_whose_new_player.png"));
        await press("새로 이철수 님을 만들어 더하기")(p);
      },
      asked: {
        what: "이 기록은 이철수 님의 것입니다. 이 기기에는 아직 이철수 님이 없습니다. 누구의 기록에 더할까요?",
        buttons: ["새로 이철수 님을 만들어 더하기", "김순자 님에게 더하기", "그만두기"],
        focused: "새로 이철수 님을 만들어 더하기",
      },
      status: "이철수 님의 기록에 넣었습니다. 게임 1판의 기록을 더했습니다.",
      sessions: {김순자: [b, d, f, g], 박영희: [a, c], 이철수: [h]},
      players: ["김순자", "박영희", "이철수"],
    },
  ];
  const tableRows = () => page.locator("#records-dialog .records-table-wrap tbody tr").count();
  for (const one of cases) {
    const done = await bringIn(page, one.file, one.answer);
    assert.deepEqual(done.asked, one.asked || null, one.what);
    if (typeof one.status === "string") {
      assert.equal(done.status, one.status, one.what);
    } else {
      assert.match(done.status, one.status, one.what);
    }
    // The question gone, the keyboard back on the button that brought it.
    assert.equal(done.open, false, one.what);
    assert.equal(done.focused, "records-import", one.what);
    for (const [name, starts] of Object.entries(one.sessions)) {
      assert.deepEqual(await startsOf(page, name), starts, `${one.what}: ${name}'s sessions`);
    }
    if (one.players) {
      assert.deepEqual((await storedPlayers(page)).map((player) => player.name), one.players, one.what);
    }
    for (const [name, starts] of Object.entries(one.answers || {})) {
      assert.deepEqual(await startsOf(page, name, "answers"), starts, `${one.what}: ${name}'s answers`);
    }
    // 내 기록 still shows the one playing's.
    await page.waitForFunction(
      (count) => document.querySelectorAll("#records-dialog .records-table-wrap tbody tr").length === count,
      one.sessions.김순자.length
    );
    assert.equal(await tableRows(), one.sessions.김순자.length, one.what);
  }

  // Each player's 내 기록 holds what the answers put there.
  await closeRecords(page);
  for (const [name, rows] of [
    ["이철수", 1],
    ["박영희", 2],
    ["김순자", 4],
  ]) {
    await page.tap("#players-button");
    await choose(page, name);
    assert.deepEqual(await shownRecords(page), {title: `${name} 님의 기록`, rows}, name);
  }
  assert.deepEqual(game.errors, []);
});
