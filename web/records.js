// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The 내 기록 ("my records") dialog of the title menu: the share of right answers in the latest
// sessions, the right answers by kind of question, the time an answer took per session, the
// minutes played per day over four weeks and a table of the latest sessions, with the buttons
// that send and bring in the record files (records_transfer.js), for a range of days chosen
// here, with the first and the most recent games of it compared. The game's own log reader
// gives the records (recordsEngine.salimRecordsJsonFor, records_engine.js) with every text ready to show;
// this script only draws them, with DOM calls and textContent. It sends the game no action.

// The page's start, which has run before this module comes: named so that the bundle keeps
// all of the start's code in one chunk rather than split by which later screens use each part.
import "./main.js";
import {logStore} from "./log_store.js";
import {players} from "./players.js";
import {calendarSection} from "./week.js";
import {recordsTransfer} from "./records_transfer.js";
import {recordsEngine} from "./records_engine.js";

var SVG_NS = "http://www.w3.org/2000/svg";
// The chart area in SVG units, as in the desktop report.
var CHART_WIDTH = 960;
var CHART_HEIGHT = 340;
var PLOT_LEFT = 84;
var PLOT_RIGHT = 944;
// On a narrow screen the chart is drawn narrower in its own units, so that its labels (20
// units) come to at least 14 CSS px at 보통, and larger by the chosen text size (its --size),
// rather than shrinking with the whole picture; labels stand at least this far apart, the
// latest kept.
var LABEL_UNITS = 20;
var SMALLEST_LABEL_PX = 14;
var NARROWEST_CHART = 300;
var LABEL_GAP = 72;
var PLOT_TOP = 20;
var PLOT_BOTTOM = 284;
// How many bars each chart has room for.
var RECENT_SLOTS = 30;
var DAY_SLOTS = 28;
var BAR_COLOR = "#3d3770";
var TODAY_COLOR = "#17552f";
var GRID_COLOR = "#d6d4e6";
var AXIS_COLOR = "#4b4e5c";
var READ_ERROR_TEXT = "기록을 읽지 못했습니다. 잠시 뒤에 다시 열어 보세요.";
// Opened before the game has loaded, the dialog says so and shows the records once it has.
var LOADING_TEXT = "게임을 불러오는 중입니다. 기록은 곧 나타납니다.";
var READING_TEXT = "기록을 읽고 있습니다. 곧 나타납니다.";
var LOADING_CHECK_MS = 250;
// The ranges of days offered; "days" takes its two ends from the date fields.
var RANGES = [
  ["weeks", "지난 4주"],
  ["months", "지난 3달"],
  ["all", "전체"],
  ["days", "날짜 정하기"],
];
var EMPTY_RANGE_TEXT = "이 기간에는 기록이 없습니다. 기간을 넓혀 보세요.";

var openButton = document.getElementById("records-button");
var dialog = null;
var body = null;
// The 기록 보내기 and 기록 가져오기 buttons with their status line (records_transfer.js).
var tools = null;
// The choice of range, with its date fields and the range in words; kept, like the buttons,
// while the records are drawn again.
var rangeBox = null;
var rangeText = null;
var fromField = null;
var toField = null;
var chosen = "all";

function element(tag, className, text) {
  var node = document.createElement(tag);
  if (className) {
    node.className = className;
  }
  if (text !== undefined) {
    node.textContent = text;
  }
  return node;
}

function svgElement(tag, attributes) {
  var node = document.createElementNS(SVG_NS, tag);
  Object.keys(attributes).forEach(function (name) {
    node.setAttribute(name, String(attributes[name]));
  });
  return node;
}

function svgText(x, y, text, attributes) {
  var node = svgElement("text", Object.assign({x: x, y: y, "font-size": LABEL_UNITS}, attributes));
  node.textContent = text;
  return node;
}

// A bar chart: `bars` fill the last of `slots` places, each {value, label, tip, showLabel,
// highlight}; `top` is the value at the top, `ticks` the grid lines [value, label]. The chart
// is one image named by `title` and described by the figure's caption.
// The chart's width in its units for the room the dialog gives it now.
function chartWidth() {
  // The figure stands inside the body's padding.
  var room = body ? body.clientWidth - 40 : 0;
  if (room <= 0 || printing) {
    return CHART_WIDTH;
  }
  var size = parseFloat(getComputedStyle(document.documentElement).getPropertyValue("--size")) || 1;
  var unitsPerPx = LABEL_UNITS / (SMALLEST_LABEL_PX * size);
  return Math.max(NARROWEST_CHART, Math.min(CHART_WIDTH, Math.round(room * unitsPerPx)));
}

function barChart(id, title, bars, slots, top, ticks, description) {
  var figure = element("figure", "records-figure");
  var width = chartWidth();
  var plotRight = width - (CHART_WIDTH - PLOT_RIGHT);
  var svg = svgElement("svg", {
    viewBox: "0 0 " + width + " " + CHART_HEIGHT,
    role: "img",
    "aria-labelledby": id + "-title",
    "aria-describedby": id + "-caption",
  });
  var svgTitle = svgElement("title", {id: id + "-title"});
  svgTitle.textContent = title;
  svg.appendChild(svgTitle);
  var plotHeight = PLOT_BOTTOM - PLOT_TOP;
  ticks.forEach(function (tick) {
    var y = PLOT_BOTTOM - (plotHeight * tick[0]) / top;
    svg.appendChild(
      svgElement("line", {x1: PLOT_LEFT, x2: plotRight, y1: y, y2: y, stroke: GRID_COLOR, "stroke-width": 2})
    );
    svg.appendChild(
      svgText(PLOT_LEFT - 12, y, tick[1], {"text-anchor": "end", "dominant-baseline": "middle", fill: AXIS_COLOR})
    );
  });
  var slot = (plotRight - PLOT_LEFT) / slots;
  var labels = [];
  var firstSlot = slots - Math.min(slots, bars.length);
  bars.slice(0, slots).forEach(function (bar, index) {
    var x = PLOT_LEFT + slot * (firstSlot + index) + slot * 0.15;
    var height = plotHeight * Math.min(1, Math.max(0, bar.value / top));
    var rect = svgElement("rect", {
      x: x.toFixed(1),
      y: (PLOT_BOTTOM - height).toFixed(1),
      width: (slot * 0.7).toFixed(1),
      height: height.toFixed(1),
      rx: 3,
      fill: bar.highlight ? TODAY_COLOR : BAR_COLOR,
    });
    if (bar.highlight) {
      rect.setAttribute("class", "today");
    }
    var tip = svgElement("title", {});
    tip.textContent = bar.tip;
    rect.appendChild(tip);
    svg.appendChild(rect);
    if (bar.showLabel) {
      labels.push({x: x + slot * 0.35, text: bar.label});
    }
  });
  var lastX = Infinity;
  labels.reverse().forEach(function (label) {
    // A label under the last bar of a narrow chart would stand over its right edge.
    var x = Math.min(label.x, width - LABEL_GAP / 2);
    if (lastX - x >= LABEL_GAP) {
      svg.appendChild(svgText(x.toFixed(1), PLOT_BOTTOM + 32, label.text, {"text-anchor": "middle", fill: "#30323e"}));
      lastX = x;
    }
  });
  svg.appendChild(
    svgElement("line", {x1: PLOT_LEFT, x2: plotRight, y1: PLOT_BOTTOM, y2: PLOT_BOTTOM, stroke: AXIS_COLOR, "stroke-width": 2})
  );
  figure.appendChild(svg);
  var caption = element("figcaption", "records-caption", description);
  caption.id = id + "-caption";
  figure.appendChild(caption);
  return figure;
}

function accuracyChart(records) {
  var count = records.recent.length;
  var bars = records.recent.map(function (bar, index) {
    return {
      value: bar.percent,
      label: bar.label,
      tip: bar.label + ": " + bar.correct + " / " + bar.answers + " (" + bar.percent + "%)",
      showLabel: (count - 1 - index) % 5 === 0,
      highlight: false,
    };
  });
  return barChart(
    "records-accuracy",
    "최근 " + count + "번의 맞힌 비율",
    bars,
    RECENT_SLOTS,
    100,
    [[0, "0%"], [50, "50%"], [100, "100%"]],
    records.recentDescription
  );
}

function daysChart(records) {
  var top = records.daysTopMinutes;
  var count = records.days.length;
  var bars = records.days.map(function (day, index) {
    return {
      value: day.seconds / 60,
      label: day.label,
      tip: day.label + " (" + day.weekday + "): " + day.minutes,
      showLabel: (count - 1 - index) % 7 === 0,
      highlight: day.today,
    };
  });
  return barChart(
    "records-minutes",
    "지난 4주 동안 날마다 한 시간(분)",
    bars,
    DAY_SLOTS,
    top,
    [[0, "0분"], [top / 2, top / 2 + "분"], [top, top + "분"]],
    records.daysDescription
  );
}

// Right answers by kind of question: each kind's sentence with a bar of its share.
function kindsList(answers) {
  var list = element("ul", "records-kinds");
  list.setAttribute("aria-describedby", "records-kinds-caption");
  answers.kinds.forEach(function (kind) {
    var item = element("li", "records-kind");
    item.appendChild(element("span", "records-kind-text", kind.text));
    // The sentence says the share; the bar only shows it.
    var track = element("span", "records-kind-track");
    track.setAttribute("aria-hidden", "true");
    var bar = element("span", "records-kind-bar");
    bar.style.width = Math.min(100, Math.max(0, kind.percent)) + "%";
    track.appendChild(bar);
    item.appendChild(track);
    list.appendChild(item);
  });
  var part = element("div");
  part.appendChild(list);
  var caption = element("p", "records-caption", answers.kindsDescription);
  caption.id = "records-kinds-caption";
  part.appendChild(caption);
  return part;
}

function timesChart(answers) {
  var top = answers.timesTopSeconds;
  var count = answers.times.length;
  var bars = answers.times.map(function (time, index) {
    return {
      value: time.medianMs / 1000,
      label: time.label,
      tip: time.label + ": " + time.value,
      showLabel: (count - 1 - index) % 5 === 0,
      highlight: false,
    };
  });
  return barChart(
    "records-times",
    "최근 " + count + "번의 답하는 데 걸린 시간(가운데 값)",
    bars,
    RECENT_SLOTS,
    top,
    answers.timesTicks,
    answers.timesDescription
  );
}

// The answer figures, where the log has them, and the note on sessions without them.
function answerSections(answers) {
  var parts = [];
  if (!answers) {
    return parts;
  }
  if (answers.note) {
    parts.push(element("p", "records-note records-answers-note", answers.note));
  }
  if (answers.hasAnswers && answers.kinds.length > 0) {
    parts.push(section("문제 종류별 맞힌 비율", kindsList(answers)));
  }
  if (answers.hasAnswers && answers.times.length > 0 && answers.timesTopSeconds > 0) {
    parts.push(section("답하는 데 걸린 시간", timesChart(answers)));
  }
  return parts;
}

function summaryList(items) {
  var list = element("dl", "records-summary");
  items.forEach(function (item) {
    var entry = element("div");
    entry.appendChild(element("dt", "", item.label));
    entry.appendChild(element("dd", "", item.value));
    list.appendChild(entry);
  });
  return list;
}

function sessionsTable(rows) {
  var table = element("table", "records-table");
  table.appendChild(element("caption", "", "가장 최근에 한 것부터 " + rows.length + "번"));
  var head = element("thead");
  var headRow = element("tr");
  ["날짜와 시간", "결과", "맞힌 문제", "푼 단계", "걸린 시간"].forEach(function (name) {
    var cell = element("th", "", name);
    cell.scope = "col";
    headRow.appendChild(cell);
  });
  head.appendChild(headRow);
  table.appendChild(head);
  var tbody = element("tbody");
  rows.forEach(function (row) {
    var tr = element("tr");
    tr.appendChild(element("td", "", row.when));
    tr.appendChild(element("td", "", row.result));
    tr.appendChild(element("td", "number", row.correct + " / " + row.answers));
    tr.appendChild(element("td", "number", String(row.levels)));
    tr.appendChild(element("td", "number", row.duration));
    tbody.appendChild(tr);
  });
  table.appendChild(tbody);
  return table;
}

function section(title, content) {
  var part = element("section", "records-section");
  part.appendChild(element("h3", "records-heading", title));
  part.appendChild(content);
  return part;
}

// The first and the most recent games of the range side by side, with the sentence that says
// what the numbers show and, when the games are few, why the comparison is limited.
function comparisonPart(comparison) {
  var part = element("div", "records-comparison");
  if (comparison.compared) {
    var table = element("table", "records-table records-comparison-table");
    table.appendChild(element("caption", "", comparison.sentence));
    var headRow = element("tr");
    ["문제 종류", comparison.firstLabel, comparison.recentLabel].forEach(function (name) {
      var cell = element("th", "", name);
      cell.scope = "col";
      headRow.appendChild(cell);
    });
    table.appendChild(element("thead")).appendChild(headRow);
    var tbody = element("tbody");
    comparison.rows.forEach(function (row) {
      var tr = element("tr");
      var label = element("th", "", row.label);
      label.scope = "row";
      tr.appendChild(label);
      tr.appendChild(element("td", "number", row.first));
      tr.appendChild(element("td", "number", row.recent));
      tbody.appendChild(tr);
    });
    table.appendChild(tbody);
    part.appendChild(table);
  }
  if (comparison.note) {
    part.appendChild(element("p", "records-caption", comparison.note));
  }
  return part;
}

function isoDay(date) {
  var month = date.getMonth() + 1;
  var day = date.getDate();
  return date.getFullYear() + (month < 10 ? "-0" : "-") + month + (day < 10 ? "-0" : "-") + day;
}

// A range's first and last days, "YYYY-MM-DD" or "" for an open end: 지난 4주 is the 28 days
// ending today, 지난 3달 the days after the same date three months back (the month's last day
// where that month is shorter), as the game's own reader counts them.
function rangeOf(choice) {
  var today = new Date();
  var year = today.getFullYear();
  var month = today.getMonth();
  var day = today.getDate();
  if (choice === "weeks") {
    return {from: isoDay(new Date(year, month, day - 27)), to: isoDay(today)};
  }
  if (choice === "months") {
    var lastDay = new Date(year, month - 2, 0).getDate();
    return {from: isoDay(new Date(year, month - 3, Math.min(day, lastDay) + 1)), to: isoDay(today)};
  }
  if (choice === "days") {
    return {from: fromField.value, to: toField.value};
  }
  return {from: "", to: ""};
}

function chosenRange() {
  return rangeOf(chosen);
}

function dateField(id, text) {
  var label = element("label", "records-date", text);
  var field = element("input");
  field.type = "date";
  field.id = id;
  field.addEventListener("change", redraw);
  label.appendChild(field);
  return label;
}

// A large radio button per range, the two date fields of 날짜 정하기 below them.
function makeRangeBox() {
  rangeBox = element("fieldset", "records-range");
  rangeBox.appendChild(element("legend", "", "기간"));
  var options = element("div", "records-range-options");
  var days = element("div", "records-dates");
  RANGES.forEach(function (range) {
    var label = element("label", "records-range-option");
    var radio = element("input");
    radio.type = "radio";
    radio.name = "records-range";
    radio.id = "records-range-" + range[0];
    radio.value = range[0];
    radio.checked = range[0] === chosen;
    radio.addEventListener("change", function () {
      chosen = radio.value;
      days.hidden = chosen !== "days";
      if (chosen === "days" && !fromField.value && !toField.value) {
        var weeks = rangeOf("weeks");
        fromField.value = weeks.from;
        toField.value = weeks.to;
      }
      redraw();
    });
    label.appendChild(radio);
    label.appendChild(document.createTextNode(range[1]));
    options.appendChild(label);
  });
  var from = dateField("records-from", "시작 날짜");
  var to = dateField("records-to", "끝 날짜");
  fromField = from.lastChild;
  toField = to.lastChild;
  days.appendChild(from);
  days.appendChild(to);
  days.hidden = true;
  rangeText = element("p", "records-range-text");
  rangeText.setAttribute("role", "status");
  rangeBox.appendChild(options);
  rangeBox.appendChild(days);
  rangeBox.appendChild(rangeText);
}

function redraw() {
  drawRecords();
}

// Draws the records once their program has read the logs: years of answers are read a slice at
// a time (records_engine.js), and meanwhile the dialog says so.
function drawRecords() {
  var drawn = recordsEngine.whenLogsRead(function () {
    if (dialog.open) {
      fill(readRecords());
    }
  });
  if (!drawn) {
    fill(null, true, READING_TEXT);
  }
}

// Whether the game has loaded, and so can read its log.
function gameReady() {
  return recordsEngine.ready();
}

// The records of the game's log for the chosen range, or null when they cannot be had.
function readRecords() {
  try {
    var range = chosenRange();
    var text = recordsEngine.salimRecordsJsonFor(range.from, range.to);
    return text ? JSON.parse(text) : null;
  } catch (error) {
    return null;
  }
}

// Whether the browser keeps the records for good, and what to do when it may not
// (log_store.js).
function storeNote() {
  return element("p", "records-note", logStore.noteText());
}

function dateText(date) {
  return date.getFullYear() + "년 " + (date.getMonth() + 1) + "월 " + date.getDate() + "일";
}

// The dates the records shown cover: the range the records name, or else from the first to
// the last session (from the game, or else from the table's rows, newest first, each starting
// with its date).
function coveredDates(records) {
  // A range with a start or an end names its own dates; 전체 is told by the sessions it holds.
  if (records.range && records.range.text && (records.range.from || records.range.to)) {
    return records.range.text;
  }
  // Every session's days, beyond the table's latest rows.
  if (records.covers) {
    return records.covers;
  }
  var days = records.rows.map(function (row) {
    return String(row.when).replace(/ \(.*$/, "");
  });
  var first = days[days.length - 1];
  return first === days[0] ? first : first + " ~ " + days[0];
}

// The heading of the printed records, shown only on paper: whose they are, the dates they
// cover and the day they were printed.
function printHead(records) {
  var head = element("div", "records-print-head");
  var current = players.current();
  var name = current && current.name ? String(current.name) : "";
  head.appendChild(element("p", "records-print-title", "살림셈표 내 기록" + (name ? " · " + name : "")));
  if (records && records.sessions > 0) {
    head.appendChild(element("p", "", "기간: " + coveredDates(records)));
  }
  head.appendChild(element("p", "", "인쇄한 날: " + dateText(new Date())));
  return head;
}

// Draws the records below the store's note, the buttons and the choice of range, which stay
// where they are, so that the status line keeps what it says when the records are drawn again
// after an import, and a chosen range keeps the focus.
var printing = false;
var shown = null;
function fill(records, loading, loadingText) {
  shown = records;
  var range = records && !loading ? records.range : null;
  // Without a single record there is no range to choose.
  var ranged = Boolean(range && (records.sessions > 0 || range.from || range.to));
  Array.prototype.slice.call(body.children).forEach(function (node) {
    if (node !== tools && (node !== rangeBox || !ranged)) {
      node.remove();
    }
  });
  var note = storeNote();
  if (note) {
    body.insertBefore(note, body.firstChild);
  }
  // Shown only on paper, above everything else.
  body.insertBefore(printHead(loading ? null : records), body.firstChild);
  if (tools && !tools.parentNode) {
    body.appendChild(tools);
  }
  if (ranged) {
    rangeText.textContent = range.text;
    if (!rangeBox.parentNode) {
      body.appendChild(rangeBox);
    }
  }
  if (loading) {
    var waiting = element("p", "records-empty", loadingText || LOADING_TEXT);
    waiting.setAttribute("role", "status");
    body.appendChild(waiting);
    return;
  }
  if (!records) {
    body.appendChild(element("p", "records-empty", READ_ERROR_TEXT));
    return;
  }
  if (records.sessions === 0) {
    body.appendChild(element("p", "records-empty", ranged ? EMPTY_RANGE_TEXT : records.emptyText));
    return;
  }
  body.appendChild(summaryList(records.summary));
  if (records.calendar) {
    body.appendChild(calendarSection(records.calendar));
  }
  if (records.comparison) {
    body.appendChild(section("처음과 최근", comparisonPart(records.comparison)));
  }
  body.appendChild(section("맞힌 비율", accuracyChart(records)));
  answerSections(records.answers).forEach(function (part) {
    body.appendChild(part);
  });
  body.appendChild(section("날마다 한 시간", daysChart(records)));
  // On a narrow screen the table scrolls sideways within its own frame, never the page; the
  // frame takes the keyboard focus so that the arrow keys scroll it too.
  var wrap = element("div", "records-table-wrap");
  wrap.tabIndex = 0;
  wrap.setAttribute("role", "region");
  wrap.setAttribute("aria-label", "지난 기록 표");
  wrap.appendChild(sessionsTable(records.rows));
  body.appendChild(section("지난 기록", wrap));
}

// Fills the dialog now, or, while the game is still loading, says so and fills it once the
// game has loaded (as long as the dialog stays open).
var loadingCheck = null;
function show() {
  if (gameReady()) {
    drawRecords();
    return;
  }
  fill(null, true);
  if (loadingCheck === null) {
    loadingCheck = setInterval(function () {
      if (!dialog.open || gameReady()) {
        clearInterval(loadingCheck);
        loadingCheck = null;
        if (dialog.open) {
          drawRecords();
        }
      }
    }, LOADING_CHECK_MS);
  }
}

function makeDialog() {
  dialog = element("dialog", "records");
  dialog.id = "records-dialog";
  dialog.setAttribute("aria-labelledby", "records-title");
  var head = element("div", "records-head");
  var title = element("h2", "records-title", "내 기록");
  title.id = "records-title";
  var close = element("button", "button button-secondary records-close", "닫기");
  close.type = "button";
  close.id = "records-close";
  close.addEventListener("click", function () {
    dialog.close();
  });
  // Prints the records alone (the style sheet's print rules), as the report prints.
  var print = element("button", "button button-secondary records-print", "인쇄");
  print.type = "button";
  print.id = "records-print";
  print.addEventListener("click", function () {
    window.print();
  });
  head.appendChild(title);
  head.appendChild(print);
  head.appendChild(close);
  // The part that scrolls takes the keyboard focus too, so that the arrow keys and Page Up and
  // Page Down move through the charts and the table.
  body = element("div", "records-body");
  body.tabIndex = 0;
  body.setAttribute("role", "region");
  body.setAttribute("aria-labelledby", "records-title");
  dialog.appendChild(head);
  dialog.appendChild(body);
  tools = recordsTransfer.makeTools(redraw, chosenRange);
  makeRangeBox();
  // Tab goes round within the dialog rather than out of the page.
  dialog.addEventListener("keydown", function (event) {
    if (event.key !== "Tab") {
      return;
    }
    var focusable = Array.prototype.filter.call(
      dialog.querySelectorAll("button, [tabindex='0']"),
      function (node) {
        return !node.disabled && node.getClientRects().length > 0;
      }
    );
    var first = focusable[0];
    var last = focusable[focusable.length - 1];
    if (event.shiftKey && document.activeElement === first) {
      event.preventDefault();
      last.focus();
    } else if (!event.shiftKey && document.activeElement === last) {
      event.preventDefault();
      first.focus();
    }
  });
  // Escape closes the dialog (the browser's own cancel); the focus goes back where it was.
  // The close event comes a task after the closing, by which time the player may have gone
  // on to another button: only a focus left nowhere, or in the dialog, is taken back.
  dialog.addEventListener("close", function () {
    var focused = document.activeElement;
    if (!focused || focused === document.body || dialog.contains(focused)) {
      openButton.focus({preventScroll: true});
    }
  });
  document.body.appendChild(dialog);
  // On paper the charts are drawn at their full width, and the day printed is today.
  function redrawFor(forPrint) {
    if (dialog.open && shown) {
      printing = forPrint;
      var top = body.scrollTop;
      fill(shown);
      body.scrollTop = top;
    }
  }
  window.addEventListener("beforeprint", function () {
    redrawFor(true);
  });
  window.addEventListener("afterprint", function () {
    redrawFor(false);
  });
}

// Opens the dialog (the title menu's 내 기록, through screens.js).
export function openRecords() {
  if (!dialog) {
    makeDialog();
  }
  // Open first, so that the charts are drawn for the room the dialog has.
  // Whose records they are, with two players or more (players.js).
  var name = players.list().length > 1 ? players.current().name : "";
  document.getElementById("records-title").textContent = name ? name + " 님의 기록" : "내 기록";
  dialog.showModal();
  show();
  body.scrollTop = 0;
  document.getElementById("records-close").focus({preventScroll: true});
}
