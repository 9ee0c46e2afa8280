// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Which of the page's two layouts the screen gets, and the text size the player chose.
//
// The game's 1440 × 900 picture, scaled to the window, is kept where it is legible: the screen
// is wider than tall, the chosen size is 보통, and the picture's smallest play text (the top
// bar's 32 game pixels) comes to at least 24 CSS pixels. Everywhere else (a phone held either
// way, a small or zoomed window, 크게 and 아주 크게) the page shows the same screens as its own
// flowing column, sized in rem. Turning the phone, resizing, zooming or choosing a size switches
// at once; the game is not told, since nothing of it changes.
//

var GAME_WIDTH = 1440;
var GAME_HEIGHT = 900;
// The smallest text of the picture's play screen, in game pixels, and the least it may come
// to in CSS pixels.
var SMALLEST_PICTURE_TEXT = 32;
var LEGIBLE_TEXT = 24;
var SIZES = ["normal", "large", "larger"];
var SIZE_NAMES = {normal: "보통", large: "크게", larger: "아주 크게"};
var SIZE_KEY = "salimsem.textSize";

var root = document.documentElement;
var stage = document.getElementById("stage");
var canvas = document.getElementById("canvas");
var sizeButton = document.getElementById("size-button");
var sizeNote = document.getElementById("size-button-note");
var sizeOptions = Array.prototype.slice.call(document.querySelectorAll(".size-option"));

// The choice is kept on the device; a browser that keeps nothing (storage off) still honours
// it for the visit.
function storedSize() {
  try {
    var value = window.localStorage.getItem(SIZE_KEY);
    return SIZES.indexOf(value) >= 0 ? value : "normal";
  } catch (error) {
    return "normal";
  }
}

var size = storedSize();
var listeners = [];

function pictureScale() {
  return Math.min(window.innerWidth / GAME_WIDTH, window.innerHeight / GAME_HEIGHT);
}

function wantsPicture() {
  var width = window.innerWidth;
  var height = window.innerHeight;
  return (
    size === "normal" && width > height && SMALLEST_PICTURE_TEXT * pictureScale() >= LEGIBLE_TEXT
  );
}

// ---- Telling the game where the canvas is ------------------------------------------------

var metrics = {};
window.__zuntoCanvasMetrics = metrics;

function updateMetrics() {
  var rect = canvas.getBoundingClientRect();
  metrics.left = rect.left;
  metrics.top = rect.top;
  metrics.width = rect.width;
  metrics.height = rect.height;
  metrics.viewportWidth = window.innerWidth;
  metrics.viewportHeight = window.innerHeight;
}

function trackPointer(event) {
  metrics.clientX = event.clientX;
  metrics.clientY = event.clientY;
  updateMetrics();
}

// ---- Applying the layout and the size ----------------------------------------------------

function showSize() {
  root.classList.toggle("size-large", size === "large");
  root.classList.toggle("size-larger", size === "larger");
  sizeOptions.forEach(function (option) {
    option.setAttribute("aria-checked", option.getAttribute("data-size") === size ? "true" : "false");
    option.tabIndex = option.getAttribute("data-size") === size ? 0 : -1;
  });
  sizeButton.textContent = "글자 크기: " + SIZE_NAMES[size];
  sizeNote.textContent = "누를 때마다 보통, 크게, 아주 크게로 바뀝니다.";
}

// At load the canvas's place is read in a task of its own, once the page has been laid out,
// rather than forcing that layout in the middle of the page's scripts; every later change of
// layout reads it at once.
function apply(atLoad) {
  var picture = wantsPicture();
  var changed = root.classList.contains("layout-picture") !== picture;
  root.classList.toggle("layout-picture", picture);
  root.classList.toggle("layout-flow", !picture);
  // Side by side only where each half still has room for the answers.
  var remPixels = parseFloat(getComputedStyle(root).fontSize) || 16;
  var sizeFactor = {normal: 1, large: 7 / 6, larger: 4 / 3}[size];
  root.classList.toggle(
    "flow-sideways",
    !picture && window.innerWidth > window.innerHeight && window.innerWidth >= 30 * remPixels * sizeFactor
  );
  if (picture) {
    var scale = pictureScale();
    root.style.setProperty("--scale", String(scale));
    stage.style.width = GAME_WIDTH * scale + "px";
    stage.style.height = GAME_HEIGHT * scale + "px";
  } else {
    stage.style.width = "";
    stage.style.height = "";
  }
  if (atLoad === true) {
    setTimeout(updateMetrics, 0);
  } else {
    updateMetrics();
  }
  if (changed) {
    listeners.forEach(function (listener) {
      listener(picture);
    });
  }
}

function choose(next) {
  if (SIZES.indexOf(next) < 0 || next === size) {
    return;
  }
  size = next;
  try {
    window.localStorage.setItem(SIZE_KEY, size);
  } catch (error) {
    // Kept for this visit only.
  }
  showSize();
  apply();
}

sizeOptions.forEach(function (option) {
  option.addEventListener("click", function () {
    choose(option.getAttribute("data-size"));
  });
});

// The three sizes are one radio group: the arrow keys move between them.
document.getElementById("size-choice").addEventListener("keydown", function (event) {
  var step = {ArrowRight: 1, ArrowDown: 1, ArrowLeft: -1, ArrowUp: -1}[event.key];
  if (!step) {
    return;
  }
  event.preventDefault();
  event.stopPropagation();
  var next = SIZES[(SIZES.indexOf(size) + step + SIZES.length) % SIZES.length];
  choose(next);
  sizeOptions[SIZES.indexOf(next)].focus();
});

// During play the top bar's button steps through the sizes without leaving the game.
sizeButton.addEventListener("click", function (event) {
  choose(SIZES[(SIZES.indexOf(size) + 1) % SIZES.length]);
  // A click or touch hands the keys back to the game; a keyboard press keeps its place.
  if (event.detail > 0) {
    canvas.focus({preventScroll: true});
  }
});

window.addEventListener("resize", apply);
window.addEventListener("orientationchange", apply);
if (window.visualViewport) {
  window.visualViewport.addEventListener("resize", updateMetrics);
}
window.addEventListener("scroll", updateMetrics, true);
window.addEventListener("pointerdown", trackPointer, {capture: true, passive: true});
window.addEventListener("pointermove", trackPointer, {capture: true, passive: true});

showSize();
apply(true);

export const layout = {
  // True while the game's picture is shown, false for the flowing layout.
  picture: function () {
    return root.classList.contains("layout-picture");
  },
  size: function () {
    return size;
  },
  // Calls listener(picture) whenever the layout switches.
  onChange: function (listener) {
    listeners.push(listener);
  },
  updateMetrics: updateMetrics,
};
