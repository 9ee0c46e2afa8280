// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

// What the page shows measured as failing eyes need it, in the page: the contrast of every text
// shown against what lies behind it, of what marks each control and panel, and the size of each
// target. Colours are the computed ones, composed over the backgrounds behind them; in the
// picture layout the game's own drawing on the canvas is behind the page's texts.
"use strict";

// In the page: what falls short on the screen now shown, each as a line that says what, where
// and by how much. Texts under `textRatio`, the marks of controls and panels under `edgeRatio`,
// targets under `target` CSS px. Only the open dialog counts while one is open: the rest is
// inert behind it.
function legibilityFaults({textRatio, edgeRatio, target}) {
  const root = document.documentElement;
  const picture = root.classList.contains("layout-picture");
  const canvas = document.getElementById("canvas");
  const layer = document.getElementById("layer");
  const forced = matchMedia("(forced-colors: active)").matches;

  function parse(text) {
    const m = /rgba?\(([\d.]+),? ([\d.]+),? ([\d.]+)(?:,? \/? ?([\d.]+))?\)/.exec(text);
    return m ? [Number(m[1]), Number(m[2]), Number(m[3]), m[4] === undefined ? 1 : Number(m[4])] : [0, 0, 0, 0];
  }
  function over(top, below) {
    const a = top[3];
    return [0, 1, 2].map((i) => top[i] * a + below[i] * (1 - a)).concat(1);
  }
  function luminance(c) {
    const [r, g, b] = c.slice(0, 3).map((v) => {
      const s = v / 255;
      return s <= 0.04045 ? s / 12.92 : ((s + 0.055) / 1.055) ** 2.4;
    });
    return 0.2126 * r + 0.7152 * g + 0.0722 * b;
  }
  function ratio(a, b) {
    const [hi, lo] = [luminance(a), luminance(b)].sort((x, y) => y - x);
    return (hi + 0.05) / (lo + 0.05);
  }
  function hex(c) {
    return "#" + c.slice(0, 3).map((v) => Math.round(v).toString(16).padStart(2, "0")).join("");
  }

  // The colour the canvas shows most within `rect` (the game's fill behind a text, not its edge).
  function canvasColour(rect) {
    const box = canvas.getBoundingClientRect();
    const context = canvas.getContext("2d");
    const counts = new Map();
    for (let i = 1; i < 8; i++) {
      for (let j = 1; j < 8; j++) {
        const x = ((rect.left + (rect.width * i) / 8 - box.left) * canvas.width) / box.width;
        const y = ((rect.top + (rect.height * j) / 8 - box.top) * canvas.height) / box.height;
        const key = Array.from(context.getImageData(Math.floor(x), Math.floor(y), 1, 1).data.slice(0, 3)).join(",");
        counts.set(key, (counts.get(key) || 0) + 1);
      }
    }
    const [best] = Array.from(counts).sort((a, b) => b[1] - a[1]);
    return best[0].split(",").map(Number).concat(1);
  }

  // What lies behind `element` (its own background not included), opaque.
  function behind(element, rect) {
    const layers = [];
    let base = [255, 255, 255, 1];
    for (let e = element.parentElement; e; e = e.parentElement) {
      if (picture && e === layer) {
        base = canvasColour(rect);
        break;
      }
      const bg = parse(getComputedStyle(e).backgroundColor);
      if (bg[3] > 0) {
        layers.push(bg);
        if (bg[3] >= 1) {
          base = bg;
          layers.pop();
          break;
        }
      }
    }
    return layers.reverse().reduce((below, top) => over(top, below), base);
  }

  const dialog = document.querySelector("dialog[open]") || (document.getElementById("modal").hidden ? null : document.querySelector("#modal .modal"));
  const scope = dialog || document.body;
  const faults = [];
  const shown = (e) =>
    e.getClientRects().length > 0 && getComputedStyle(e).visibility !== "hidden" && !e.closest(".visually-hidden, [hidden]");

  const walker = document.createTreeWalker(scope, NodeFilter.SHOW_TEXT);
  for (let node = walker.nextNode(); node; node = walker.nextNode()) {
    const element = node.parentElement;
    if (!node.textContent.trim() || !element || element.closest("script, style, title") || !shown(element)) {
      continue;
    }
    const range = document.createRange();
    range.selectNodeContents(node);
    const rect = Array.from(range.getClientRects()).find((r) => r.width > 0 && r.height > 0);
    if (!rect) {
      continue;
    }
    const style = getComputedStyle(element);
    const background = behind(element, rect);
    const own = parse(style.backgroundColor);
    const under = own[3] > 0 ? over(own, background) : background;
    const colour = over(parse(element instanceof SVGElement ? style.fill : style.color), under);
    const r = ratio(colour, under);
    if (r < textRatio) {
      faults.push(`text "${node.textContent.trim().slice(0, 24)}" ${hex(colour)} on ${hex(under)}: ${r.toFixed(2)}`);
    }
  }

  // Controls and panels: told apart from what lies around them by their fill or their border.
  const EDGED = ".button, .answer, .answer-mark, .hud, .ledger, .ledger-kind, .modal, .records, .people, .keep, .toast, .people-input, .records-range-option, .records-date input, .records-summary div, .review-board, .review-answer";
  for (const element of scope.querySelectorAll(EDGED)) {
    // In the picture the game draws its answers' fill and edge on the canvas itself.
    if (!shown(element) || (picture && element.matches(".answer"))) {
      continue;
    }
    const style = getComputedStyle(element);
    const rect = element.getBoundingClientRect();
    const around = behind(element, rect);
    const fill = over(parse(style.backgroundColor), around);
    const fillRatio = ratio(fill, around);
    const edged = parseFloat(style.borderTopWidth) >= 1 && style.borderTopStyle !== "none";
    const borderRatio = edged ? ratio(over(parse(style.borderTopColor), around), around) : 1;
    // An answer stands out by its fill; in forced colours, which fill every control alike, by
    // its border.
    const need = element.matches(".answer") && !forced ? fillRatio : Math.max(fillRatio, borderRatio);
    if (need < edgeRatio) {
      const name = element.id || element.className;
      faults.push(`edge of ${name}: fill ${hex(fill)} ${fillRatio.toFixed(2)}, border ${borderRatio.toFixed(2)} on ${hex(around)}`);
    }
  }

  for (const element of scope.querySelectorAll("button, a[href], input, select, [role=radio]")) {
    // A check box or radio button inside its label has the label's size as its target.
    if (!shown(element) || element.matches("#canvas") || (picture && element.matches(".answer")) || element.matches("label input")) {
      continue;
    }
    const rect = element.getBoundingClientRect();
    if (rect.width < target - 0.5 || rect.height < target - 0.5) {
      faults.push(`target ${element.id || element.textContent.trim().slice(0, 20)}: ${rect.width.toFixed(1)} × ${rect.height.toFixed(1)}`);
    }
  }
  return faults;
}

module.exports = {legibilityFaults};
