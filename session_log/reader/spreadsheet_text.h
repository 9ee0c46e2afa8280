// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>
#include <string_view>

namespace salim {

// The mark that a text field exported for spreadsheets gets in front when it would otherwise
// start a formula: office software takes a cell that begins with '=', '+', '-', '@', a tab or a
// carriage return as a formula, and a damaged or hostile log row could run one on the
// caregiver's machine. A leading apostrophe makes the cell plain text.
inline constexpr char SPREADSHEET_TEXT_MARK = '\'';

// Whether a spreadsheet would take a cell that holds `text` as a formula.
bool starts_spreadsheet_formula(std::string_view text);

// `text` as a spreadsheet shows it as written: with the text mark in front when it would start
// a formula, unchanged otherwise.
std::string spreadsheet_safe_text(std::string_view text);

// The text that spreadsheet_safe_text() was given: the text mark taken off again where it
// stands in front of what would start a formula, so that an exported file reads back as the
// sessions it was made from.
std::string_view spreadsheet_plain_text(std::string_view text);

}  // namespace salim
