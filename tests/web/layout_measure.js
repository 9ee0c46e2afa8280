// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Measures what a player sees of the page at one screen size: whether anything lies outside the
// viewport where it cannot be scrolled to, whether the page scrolls sideways, the smallest text
// and the smallest target, in CSS pixels. Shared by scripts/measure_layouts.sh and the tests.
"use strict";

// The screens measured: phones held upright and sideways, a tablet both ways, a laptop and a
// desktop monitor. `touch` screens are emulated as phones and tablets run the page.
const SCREENS = [
  {width: 320, height: 568, touch: true},
  {width: 568, height: 320, touch: true},
  {width: 360, height: 740, touch: true},
  {width: 740, height: 360, touch: true},
  {width: 390, height: 844, touch: true},
  {width: 844, height: 390, touch: true},
  {width: 412, height: 915, touch: true},
  {width: 915, height: 412, touch: true},
  {width: 768, height: 1024, touch: true},
  {width: 1024, height: 768, touch: true},
  {width: 1280, height: 800, touch: false},
  {width: 1920, height: 1080, touch: false},
];

const SIZES = [
  {name: "normal", label: "보통"},
  {name: "large", label: "크게"},
  {name: "larger", label: "아주 크게"},
];

// In the page: the measures of the screen now shown.
function measureScreen() {
  const root = document.documentElement;
  const viewportWidth = root.clientWidth;
  const viewportHeight = window.innerHeight;
  const pageHeight = Math.max(root.scrollHeight, document.body.scrollHeight);

  function visible(element) {
    if (!element.getClientRects().length) {
      return false;
    }
    const style = getComputedStyle(element);
    return style.visibility !== "hidden" && Number(style.opacity) > 0;
  }

  // CSS pixels per layout pixel of an element: the picture layout scales its layer.
  const layer = document.getElementById("layer");
  const layerScale = root.classList.contains("layout-picture")
    ? layer.getBoundingClientRect().width / layer.offsetWidth
    : 1;
  function scaleOf(element) {
    return layer.contains(element) ? layerScale : 1;
  }

  const outside = [];
  let smallestText = Infinity;
  let smallestTextOf = "";
  const playText = {ledger: Infinity, question: Infinity, answers: Infinity};
  const walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
  for (let node = walker.nextNode(); node; node = walker.nextNode()) {
    const element = node.parentElement;
    if (!node.textContent.trim() || !element || !visible(element) || element.closest(".visually-hidden")) {
      continue;
    }
    const range = document.createRange();
    range.selectNodeContents(node);
    const rects = Array.from(range.getClientRects()).filter((r) => r.width > 0 && r.height > 0);
    if (rects.length === 0) {
      continue;
    }
    const size = parseFloat(getComputedStyle(element).fontSize) * scaleOf(element);
    if (size < smallestText) {
      smallestText = size;
      smallestTextOf = node.textContent.trim().slice(0, 24);
    }
    if (element.closest("#ledger-rows") || (element.closest(".blocks") && !element.closest(".answer"))) {
      playText.ledger = Math.min(playText.ledger, size);
    }
    if (element.closest("#ledger-question") || element.closest(".blocks")) {
      playText.question = Math.min(playText.question, size);
    }
    if (element.closest(".answer")) {
      playText.answers = Math.min(playText.answers, size);
    }
    for (const r of rects) {
      // Outside: to either side of the viewport, above the page, or below its scrollable end.
      if (r.left < -0.5 || r.right > viewportWidth + 0.5 || r.top + window.scrollY < -0.5 ||
          r.bottom + window.scrollY > pageHeight + 0.5) {
        outside.push(node.textContent.trim().slice(0, 24));
        break;
      }
    }
  }

  // Targets: the page's buttons that take presses, and in the picture layout the game's own
  // answer buttons, which the page's answers lie exactly over.
  let smallestTarget = Infinity;
  let smallestTargetOf = "";
  for (const element of document.querySelectorAll("button, [role=button], a[href]")) {
    if (!visible(element)) {
      continue;
    }
    const r = element.getBoundingClientRect();
    const size = Math.min(r.width, r.height);
    if (size < smallestTarget) {
      smallestTarget = size;
      smallestTargetOf = element.id || element.textContent.trim().slice(0, 24);
    }
    if (r.left < -0.5 || r.right > viewportWidth + 0.5) {
      outside.push(element.id || element.textContent.trim().slice(0, 24));
    }
  }

  return {
    layout: root.classList.contains("layout-picture") ? "picture" : "flow",
    outside,
    sideways: root.scrollWidth > root.clientWidth + 0.5,
    fitsHeight: pageHeight <= viewportHeight + 0.5,
    smallestText: Math.round(smallestText * 10) / 10,
    smallestTextOf,
    ledger: Math.round(playText.ledger * 10) / 10,
    question: Math.round(playText.question * 10) / 10,
    answers: Math.round(playText.answers * 10) / 10,
    smallestTarget: Math.round(smallestTarget * 10) / 10,
    smallestTargetOf,
  };
}

module.exports = {SCREENS, SIZES, measureScreen};
