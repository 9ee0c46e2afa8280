// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

// 틀린 문제 다시 보기: one wrong answer of the level (or of the game) at a time, inside the
// level-complete or game-complete dialog. The game hands the page the question as it was shown
// (state.review: the month's lines, the question, the player's answer, the right one and the
// worked lines); this script shows it in the dialog in place of the dialog's plain lines. The
// dialog's buttons (다음 문제, 이전 문제, 돌아가기) are the game's, as in every dialog. A field
// the game does not send is left out. Every text is set with textContent.

var TEXTS = {
  ledger: "이번 달 살림",
  chosen: "고른 답",
  correct: "정답",
  worked: "풀이",
};

var container = document.getElementById("review");
// read_aloud.js puts its button for the review here.
var tools = element("div", "review-tools");
tools.id = "review-tools";
var content = element("div", "review-content");
// Says which question is shown when 다음 문제 or 이전 문제 changes it; the dialog's own name
// is read when it opens.
var announce = element("p", "visually-hidden");
announce.setAttribute("aria-live", "polite");
container.append(tools, content, announce);

var shown = "";
var shownIndex = 0;

function element(tag, className, text) {
  var node = document.createElement(tag);
  node.className = className;
  if (text !== undefined && text !== null) {
    node.textContent = String(text);
  }
  return node;
}

function text(value) {
  return typeof value === "string" || typeof value === "number" ? String(value) : "";
}

// A line of the month: its name as the row's header, after 수입 or 지출 (as the play screen's
// table says it), its amount beside it.
function ledgerRow(kind, name, amount) {
  var row = document.createElement("tr");
  var head = element("th", "");
  head.append(element("span", "ledger-kind", kind), " " + text(name));
  head.scope = "row";
  row.append(head, element("td", "", text(amount)));
  return row;
}

function ledger(review) {
  var rows = Array.isArray(review.rows) ? review.rows : [];
  if (!text(review.incomeName) && rows.length === 0) {
    return null;
  }
  var table = element("table", "ledger-table review-ledger");
  var caption = element("caption", "visually-hidden", TEXTS.ledger);
  var body = document.createElement("tbody");
  if (text(review.incomeName)) {
    body.appendChild(ledgerRow("수입", review.incomeName, review.income));
  }
  rows.forEach(function (row) {
    if (row && typeof row === "object") {
      body.appendChild(ledgerRow("지출", row.name, row.amount));
    }
  });
  table.append(caption, body);
  return table;
}

// 고른 답 and 정답, each a label and its answer; the right one in green with a check.
function answer(kind, label, value) {
  var line = element("p", "review-answer review-" + kind);
  var name = element("span", "review-label");
  if (kind === "correct") {
    var check = element("span", "check");
    check.setAttribute("aria-hidden", "true");
    name.appendChild(check);
  }
  name.appendChild(document.createTextNode(label));
  line.append(name, " ", element("span", "review-value", value));
  return line;
}

function build(review) {
  var parts = [];
  // The month's lines and the question, as the play screen's board showed them.
  var board = element("div", "review-board");
  var table = ledger(review);
  if (table) {
    board.appendChild(table);
  }
  if (text(review.questionLine)) {
    board.appendChild(element("p", "review-question", review.questionLine));
  }
  if (board.children.length > 0) {
    parts.push(board);
  }
  var answers = element("div", "review-answers");
  if (text(review.chosen)) {
    answers.appendChild(answer("chosen", TEXTS.chosen, text(review.chosen)));
  }
  if (text(review.correct)) {
    answers.appendChild(answer("correct", TEXTS.correct, text(review.correct)));
  }
  if (answers.children.length > 0) {
    parts.push(answers);
  }
  var worked = (Array.isArray(review.worked) ? review.worked : []).map(text).filter(Boolean);
  if (worked.length > 0) {
    var section = element("div", "review-worked");
    section.appendChild(element("p", "review-worked-title", TEXTS.worked));
    var list = element("ul", "review-worked-lines");
    worked.forEach(function (line) {
      list.appendChild(element("li", "", line));
    });
    section.appendChild(list);
    parts.push(section);
  }
  content.replaceChildren.apply(content, parts);
}

// Shows the review of `state` (null or absent: none); true while one is shown.
function render(state) {
  var review = state && state.review && typeof state.review === "object" ? state.review : null;
  container.hidden = !review;
  if (!review) {
    shown = "";
    shownIndex = 0;
    content.replaceChildren();
    announce.textContent = "";
    return false;
  }
  var identity = JSON.stringify(review);
  if (identity !== shown) {
    if (shown && review.index !== shownIndex) {
      announce.textContent = [text(state.modalTitle), text(state.modalBody)].filter(Boolean).join(". ");
    }
    shown = identity;
    shownIndex = review.index;
    build(review);
  }
  return true;
}

export const review = {
  render: render,
  // Where read_aloud.js puts its button for the review.
  tools: tools,
};
