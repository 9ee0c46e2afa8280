// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

// salimsem-report, the desktop report of past sessions: run on the logs of two machines (one of
// them damaged), its HTML page opens in Chromium from a file without a single error or request,
// holds the right totals and passes the accessibility checks. Needs the desktop build
// (`make test-native`, or SALIM_REPORT pointing at the program).
"use strict";

const assert = require("node:assert/strict");
const {execFileSync} = require("node:child_process");
const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");
const test = require("./time_limit");
const {pathToFileURL} = require("node:url");
const {chromium} = require("playwright-core");
const {CHROMIUM, BROWSER_ARGS, SCREENSHOT_DIR} = require("./game_page");

const ROOT = path.join(__dirname, "../..");
const REPORT = path.resolve(process.env.SALIM_REPORT || path.join(ROOT, "build/ci/bin/salimsem-report"));
const FIXTURES = path.join(ROOT, "tests/report/fixtures");
const FONT = path.join(ROOT, "assets/fonts/NotoSansKR-ExtraBold-subset.ttf");

test("the report of two machines' logs opens without errors and shows the right totals", async (t) => {
  assert.ok(fs.existsSync(REPORT), `${REPORT}; build it with make test-native`);
  const out = fs.mkdtempSync(path.join(os.tmpdir(), "salimsem-report-"));
  const html = path.join(out, "report.html");
  // Run from the top of the work tree, so that the report names the files as the repository does.
  // The two machines' files given one by one: a folder of folders would be a folder per person.
  const machines = ["machine_a", "machine_b"].map((machine) =>
    path.relative(ROOT, path.join(FIXTURES, machine, "torvek_68_salimsem_sessions.csv"))
  );
  const printed = execFileSync(REPORT, [...machines, "--today", "2026-12-17", "-o", html], {
    cwd: ROOT,
    encoding: "utf8",
    stdio: ["ignore", "pipe", "pipe"],
  });
  assert.equal(printed, html + "\n");

  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "salimsem-chromium-"));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: CHROMIUM,
    headless: true,
    args: BROWSER_ARGS,
    viewport: {width: 1100, height: 900},
  });
  t.after(async () => {
    await context.close();
    fs.rmSync(profile, {recursive: true, force: true});
    fs.rmSync(out, {recursive: true, force: true});
  });
  const page = context.pages()[0] || (await context.newPage());
  const problems = [];
  const requests = [];
  page.on("console", (message) => {
    if (message.type() === "error" || message.type() === "warning") {
      problems.push(message.text());
    }
  });
  page.on("pageerror", (error) => problems.push(String(error)));
  page.on("request", (request) => requests.push(request.url()));
  await page.goto(pathToFileURL(html).href);

  const summary = await page.locator(".summary div").evaluateAll((items) =>
    items.map((item) => item.querySelector("dt").textContent + "=" + item.querySelector("dd").textContent)
  );
  assert.deepEqual(summary, [
    "한 횟수=6번",
    "끝까지 한 횟수=2번",
    "맞힌 문제=186 / 212 (88%)",
    "이번 주에 한 시간=13분",
    "모두 한 시간=54분",
    "가장 높은 점수=75점",
  ]);
  const rows = await page.locator("table:not(.calendar) tbody tr").evaluateAll((trs) => trs.map((tr) => Array.from(tr.cells, (c) => c.textContent)));
  assert.equal(rows.length, 6);
  assert.deepEqual(rows[0], ["12월 17일 (목) 오전 11:00", "그만둠", "30 / 36", "9", "10분"]);
  assert.deepEqual(rows[5], ["12월 1일 (화) 오전 9:00", "끝까지", "70 / 80", "20", "15분"]);
  assert.equal(await page.locator("svg[role=img]").count(), 2);

  await page.addScriptTag({path: require.resolve("axe-core/axe.min.js")});
  const violations = await page.evaluate(async () => {
    const result = await window.axe.run(document, {
      runOnly: {type: "tag", values: ["wcag2a", "wcag2aa", "wcag21a", "wcag21aa", "best-practice"]},
    });
    return result.violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(" ")).join(", ")}`);
  });
  assert.deepEqual(violations, []);
  // The page itself is the only thing loaded: no font, script or picture from anywhere.
  assert.deepEqual(requests, [pathToFileURL(html).href]);
  assert.deepEqual(problems, []);

  // For the picture only: the game's own Korean font stands in for the one a Korean desktop has
  // (the test machine has none).
  await page.addStyleTag({
    content: `@font-face { font-family: "Noto Sans KR"; src: url("${pathToFileURL(FONT).href}"); }`,
  });
  await page.evaluate(() => document.fonts.ready);
  fs.mkdirSync(SCREENSHOT_DIR, {recursive: true});
  await page.screenshot({path: path.join(SCREENSHOT_DIR, "report.png"), fullPage: true});

  // On paper: nothing to press, and each player's range in words under the heading.
  const pdf = path.join(SCREENSHOT_DIR, "report_print.pdf");
  await page.emulateMedia({media: "print"});
  await page.pdf({path: pdf, format: "A4"});
  let text;
  try {
    text = execFileSync("pdftotext", ["-layout", pdf, "-"], {encoding: "utf8"});
  } catch (error) {
    if (error.code === "ENOENT" && !process.env.SALIM_REQUIRE_ENGINES) {
      t.diagnostic("pdftotext is missing; scripts/install_deps.sh web installs poppler-utils");
      return;
    }
    throw error;
  }
  const lines = text.split("\n").map((line) => line.trim()).filter(Boolean);
  assert.ok(!lines.some((line) => line.split(/\s{2,}/).includes("인쇄")), "no 인쇄 button on paper");
  assert.ok(lines.some((line) => /^기간: /.test(line)), `the range in words: ${lines.slice(0, 4).join(" | ")}`);
});

// A centre's report: files sent by three people, named after them, in one folder.
test("a centre's report opens with the overview, links each name to its section and prints each person on a page of their own", async (t) => {
  assert.ok(fs.existsSync(REPORT), `${REPORT}; build it with make test-native`);
  const out = fs.mkdtempSync(path.join(os.tmpdir(), "salimsem-centre-"));
  const logs = path.join(out, "받은 기록");
  fs.mkdirSync(logs);
  const machineA = fs.readFileSync(path.join(FIXTURES, "machine_a", "torvek_68_salimsem_sessions.csv"));
  const machineB = fs.readFileSync(path.join(FIXTURES, "machine_b", "torvek_68_salimsem_sessions.csv"));
  fs.writeFileSync(path.join(logs, "torvek_68_salimsem_sessions-박영희.csv"), machineA);
  fs.writeFileSync(path.join(logs, "torvek_68_salimsem_sessions-김순자.csv"), machineB);
  fs.writeFileSync(path.join(logs, "torvek_68_salimsem_sessions-이철수.csv"), machineA);
  const html = path.join(out, "centre.html");
  execFileSync(REPORT, [logs, "--today", "2026-12-17", "-o", html], {stdio: ["ignore", "pipe", "pipe"]});

  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "salimsem-chromium-"));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: CHROMIUM,
    headless: true,
    args: BROWSER_ARGS,
    viewport: {width: 360, height: 740},
    isMobile: true,
    hasTouch: true,
  });
  t.after(async () => {
    await context.close();
    fs.rmSync(profile, {recursive: true, force: true});
    fs.rmSync(out, {recursive: true, force: true});
  });
  const page = context.pages()[0] || (await context.newPage());
  const problems = [];
  page.on("pageerror", (error) => problems.push(String(error)));
  page.on("console", (message) => {
    if (message.type() === "error" || message.type() === "warning") {
      problems.push(message.text());
    }
  });
  await page.goto(pathToFileURL(html).href);

  const names = await page.locator(".overview tbody th a").allTextContents();
  assert.deepEqual(names, ["김순자", "박영희", "이철수"]);
  const headings = await page.locator(".player h1").allTextContents();
  assert.deepEqual(headings, ["김순자님의 살림셈표 기록", "박영희님의 살림셈표 기록", "이철수님의 살림셈표 기록"]);
  // The overview is the page's first part, with its print button; a name leads to the section.
  assert.equal(await page.locator(".print-button").count(), 1);
  await page.locator(".overview a", {hasText: "이철수"}).click();
  await page.waitForFunction(() => location.hash === "#p3-title");
  const top = await page.locator("#p3-title").evaluate((h) => Math.round(h.getBoundingClientRect().top));
  assert.ok(top >= 0 && top < 100, `이철수's heading at the top of the screen: ${top}`);

  await page.addScriptTag({path: require.resolve("axe-core/axe.min.js")});
  const violations = await page.evaluate(async () => {
    const result = await window.axe.run(document, {
      runOnly: {type: "tag", values: ["wcag2a", "wcag2aa", "wcag21a", "wcag21aa", "best-practice"]},
    });
    return result.violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(" ")).join(", ")}`);
  });
  assert.deepEqual(violations, []);
  assert.deepEqual(problems, []);

  await page.addStyleTag({
    content: `@font-face { font-family: "Noto Sans KR"; src: url("${pathToFileURL(FONT).href}"); }`,
  });
  await page.evaluate(() => document.fonts.ready);
  await page.evaluate(() => window.scrollTo(0, 0));
  await page.waitForFunction(() => window.scrollY === 0);
  fs.mkdirSync(SCREENSHOT_DIR, {recursive: true});
  await page.screenshot({path: path.join(SCREENSHOT_DIR, "report_centre_phone.png")});

  // On paper, the overview alone on the first page and each person from a new one.
  const pdf = path.join(SCREENSHOT_DIR, "report_centre_print.pdf");
  await page.emulateMedia({media: "print"});
  await page.pdf({path: pdf, format: "A4"});
  let text;
  try {
    text = execFileSync("pdftotext", ["-layout", pdf, "-"], {encoding: "utf8"});
  } catch (error) {
    if (error.code === "ENOENT" && !process.env.SALIM_REQUIRE_ENGINES) {
      t.diagnostic("pdftotext is missing; scripts/install_deps.sh web installs poppler-utils");
      return;
    }
    throw error;
  }
  const pages = text.split("\f").filter((one) => one.trim() !== "");
  const firstLines = pages.map((one) => one.split("\n").map((line) => line.trim()).find(Boolean));
  const starts = firstLines.filter((line) => /살림셈표 기록/.test(line));
  assert.deepEqual(starts.slice(0, 1), ["살림셈표 기록: 3명"], firstLines.join(" | "));
  for (const name of ["김순자", "박영희", "이철수"]) {
    assert.ok(starts.includes(`${name}님의 살림셈표 기록`), `${name} from a new page: ${firstLines.join(" | ")}`);
  }
  assert.ok(!pages[0].includes("님의 살림셈표 기록"), "the overview's page holds no person's section");
});
