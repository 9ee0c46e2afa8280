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
  const printed = execFileSync(REPORT, [path.relative(ROOT, FIXTURES), "--today", "2026-12-17", "-o", html], {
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
  const rows = await page.locator("tbody tr").evaluateAll((trs) => trs.map((tr) => Array.from(tr.cells, (c) => c.textContent)));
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
