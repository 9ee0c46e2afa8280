// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

// 게임 안내 in the page: the guide's text inside the guide dialog, below its one line on how to
// leave. The game hands the page the guide in its parts (state.guide: the title, the sections
// with their lines, the closing notes and the research document's page); this script shows
// them, with the ways to play worded for the device: touch words where the main pointer is a
// finger that cannot hover, keys elsewhere. Every text is set with textContent.

var container = document.getElementById("guide");
// read_aloud.js puts its button for the guide here.
var tools = element("div", "guide-tools");
tools.id = "guide-tools";
var content = element("div", "guide-content");
container.append(tools, content);

// Where the browser has no matchMedia, a stand-in that never matches.
/** @type {{matches: boolean, addEventListener?: MediaQueryList["addEventListener"]}} */
var touchOnly = window.matchMedia ? window.matchMedia("(hover: none) and (pointer: coarse)") : {matches: false};
var shownGuide = null;
var shownTouch = null;

function element(tag, className, text) {
  var node = document.createElement(tag);
  node.className = className;
  if (typeof text === "string") {
    node.textContent = text;
  }
  return node;
}

function lines(value) {
  return Array.isArray(value)
    ? value.filter(function (line) {
        return typeof line === "string" && line !== "";
      })
    : [];
}

function text(value) {
  return typeof value === "string" ? value : "";
}

function section(part, touch) {
  var block = element("section", "guide-section");
  block.appendChild(element("h3", "guide-heading", text(part.heading)));
  var list = element("ul", "guide-items");
  lines(part.items)
    .concat(lines(touch ? part.touchItems : part.keyItems))
    .forEach(function (line) {
      list.appendChild(element("li", "", line));
    });
  block.appendChild(list);
  return block;
}

function build(guide, touch) {
  var parts = [element("p", "guide-title", text(guide.title))];
  (Array.isArray(guide.sections) ? guide.sections : []).forEach(function (part) {
    if (part && typeof part === "object") {
      parts.push(section(part, touch));
    }
  });
  var notes = element("div", "guide-notes");
  lines(guide.notes).forEach(function (line) {
    notes.appendChild(element("p", "", line));
  });
  parts.push(notes);
  if (text(guide.researchPage)) {
    var research = element("p", "guide-research", text(guide.researchLine) + " ");
    var link = element("a", "guide-research-link", text(guide.researchLabel));
    link.href = guide.researchPage;
    link.target = "_blank";
    link.rel = "noopener";
    research.appendChild(link);
    parts.push(research);
  }
  content.replaceChildren.apply(content, parts);
}

function render(state) {
  var guide = state && state.modalVisible && state.guide && typeof state.guide === "object" ? state.guide : null;
  container.hidden = !guide;
  if (!guide) {
    shownGuide = null;
    return false;
  }
  var key = JSON.stringify(guide);
  if (key !== shownGuide || touchOnly.matches !== shownTouch) {
    var opened = shownGuide === null;
    shownGuide = key;
    shownTouch = touchOnly.matches;
    build(guide, touchOnly.matches);
    // A guide opened afresh starts at its top.
    if (opened) {
      container.closest(".modal").scrollTop = 0;
    }
  }
  return true;
}

var lastState = null;
if (typeof touchOnly.addEventListener === "function") {
  touchOnly.addEventListener("change", function () {
    render(lastState);
  });
}

export const guide = {
  render: function (state) {
    lastState = state;
    return render(state);
  },
  // The lines a reader speaks, in the order shown: the page's own words, as the player sees them.
  spokenLines: function () {
    if (container.hidden) {
      return [];
    }
    return Array.prototype.map
      .call(content.querySelectorAll(".guide-title, .guide-heading, li, .guide-notes p, .guide-research"), function (node) {
        return node.textContent.trim();
      })
      .filter(Boolean);
  },
  shown: function () {
    return !container.hidden;
  },
  // Where read_aloud.js puts its button for the guide.
  tools: tools,
};
