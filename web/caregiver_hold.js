// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The caregiver's step before what a player should not do by accident (adding, renaming or
// removing a player, bringing in records, deleting them): the button is held down for three
// seconds, by finger, mouse or pen, or with Return or Space while it has the keyboard focus. A
// bar inside it fills while it is held; let go earlier, nothing happens and the line below it
// says so calmly. Nothing is stored, so there is nothing to remember or to forget.
//
// caregiverHold(button, onConfirmed): the button keeps its own words; the line
// below it, which describes it to assistive technology too, says how to hold it.

var HOLD_MS = 3000;
var TEXTS = {
  how: "보호자 확인: 3초 동안 누르고 계세요",
  holding: "그대로 누르고 계세요. 3초가 지나면 됩니다.",
  early: "아직 아무것도 바뀌지 않았습니다. 3초 동안 누르고 계시면 됩니다.",
};
// With less motion asked for, the bar fills by whole seconds rather than gliding.
var lessMotion = window.matchMedia ? window.matchMedia("(prefers-reduced-motion: reduce)") : {matches: false};
var made = 0;
// After the release, a click this soon, with no new press, is still the holding finger's.
var RELEASE_MS = 400;

function swallow(event) {
  event.preventDefault();
  event.stopPropagation();
}

// The finger, mouse button or key that confirmed is still down: neither its release nor the
// key's repeats may press whatever then lies under it or has the focus.
function quietRelease() {
  var ends = ["pointerup", "pointercancel", "keyup"];
  var presses = ["pointerdown", "keydown"];
  function repeated(event) {
    if (event.repeat) {
      swallow(event);
    }
  }
  function listen(types, listener, on) {
    types.forEach(function (type) {
      window[on ? "addEventListener" : "removeEventListener"](type, listener, true);
    });
  }
  function done() {
    listen(["click"], swallow, false);
    listen(presses, done, false);
  }
  function released(event) {
    if (event.type === "keyup") {
      swallow(event);
    }
    listen(ends, released, false);
    listen(["keydown"], repeated, false);
    listen(presses, done, true);
    setTimeout(done, RELEASE_MS);
  }
  listen(["click"], swallow, true);
  listen(["keydown"], repeated, true);
  listen(ends, released, true);
}

export function caregiverHold(button, onConfirmed) {
  var fill = document.createElement("span");
  fill.className = "hold-fill";
  fill.setAttribute("aria-hidden", "true");
  var note = document.createElement("span");
  note.className = "hold-note";
  note.id = "hold-note-" + ++made;
  note.setAttribute("role", "status");
  note.textContent = TEXTS.how;
  button.classList.add("hold");
  button.appendChild(fill);
  button.setAttribute("aria-describedby", note.id);
  button.after(note);

  var since = 0;
  var timer = 0;
  var frame = 0;

  function show(part) {
    fill.style.transform = "scaleX(" + part + ")";
  }

  function grow() {
    var part = Math.min(1, (Date.now() - since) / HOLD_MS);
    show(lessMotion.matches ? Math.floor(part * 3) / 3 : part);
    frame = requestAnimationFrame(grow);
  }

  function end(text) {
    clearTimeout(timer);
    cancelAnimationFrame(frame);
    since = 0;
    show(0);
    note.textContent = text;
  }

  function start() {
    if (since) {
      return;
    }
    since = Date.now();
    note.textContent = TEXTS.holding;
    grow();
    timer = setTimeout(function () {
      end(TEXTS.how);
      // A button taken away or hidden meanwhile confirms nothing.
      if (button.isConnected && button.getClientRects().length > 0 && !button.disabled) {
        quietRelease();
        onConfirmed();
      }
    }, HOLD_MS);
  }

  function letGo() {
    if (since) {
      end(TEXTS.early);
    }
  }

  button.addEventListener("pointerdown", function (event) {
    if (event.button !== 0) {
      return;
    }
    event.preventDefault();
    button.focus({preventScroll: true});
    try {
      button.setPointerCapture(event.pointerId);
    } catch (error) {
      // Without capture a finger that slides off lets go.
    }
    start();
  });
  ["pointerup", "pointercancel", "lostpointercapture", "pointerleave", "blur"].forEach(function (type) {
    button.addEventListener(type, letGo);
  });
  // A long press on a touch screen opens no menu.
  button.addEventListener("contextmenu", function (event) {
    event.preventDefault();
  });
  button.addEventListener("keydown", function (event) {
    if (event.key !== "Enter" && event.key !== " ") {
      return;
    }
    // The browser would press the button at once.
    event.preventDefault();
    event.stopPropagation();
    if (!event.repeat) {
      start();
    }
  });
  button.addEventListener("keyup", function (event) {
    if (event.key === "Enter" || event.key === " ") {
      event.preventDefault();
      letGo();
    }
  });
  document.addEventListener("visibilitychange", letGo);
}
