// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "report/html_report.h"
#include "common/utf8_path.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "report/report_overview.h"
#include "session_log/reader/answers_view.h"
#include "session_log/reader/game_comparison.h"
#include "session_log/reader/korean_time_text.h"
#include "session_log/reader/log_text_file.h"
#include "session_log/reader/text_bounds.h"
#include "session_log/reader/training_days.h"

namespace salim {

namespace {

// The chart area in SVG units: the bars stand between the left and right edges, above the
// foot where the labels go.
constexpr int CHART_WIDTH = 960;
constexpr int CHART_HEIGHT = 340;
constexpr int PLOT_LEFT = 84;
constexpr int PLOT_RIGHT = 944;
constexpr int PLOT_TOP = 20;
constexpr int PLOT_BOTTOM = 284;

// The page's own calm palette, every text at a contrast of 7:1 or more on white.
constexpr const char* STYLE = R"(
:root { --text: #30323e; --text-soft: #4b4e5c; --heading: #4a4478; --bar: #3d3770;
        --today: #17552f; --grid: #d6d4e6; --border: #a8a4cc; --background: #f9f8fc; }
* { box-sizing: border-box; }
body { margin: 0; background: var(--background); color: var(--text);
       font-family: "Noto Sans KR", "Noto Sans CJK KR", "Malgun Gothic", sans-serif;
       font-size: 22px; line-height: 1.5; }
main { max-width: 1040px; margin: 0 auto; padding: 32px 24px 64px; }
h1 { margin: 0 0 4px; font-size: 48px; color: var(--heading); }
h2 { margin: 40px 0 12px; font-size: 32px; color: var(--heading); }
.made { margin: 0; color: var(--text-soft); }
.summary { display: grid; grid-template-columns: repeat(3, 1fr); gap: 16px; margin: 24px 0 0; }
.summary div { background: #fff; border: 2px solid var(--border); border-radius: 16px;
               padding: 12px 20px; }
.summary dt { color: var(--text-soft); font-size: 20px; }
.summary dd { margin: 0; font-size: 30px; font-weight: 800; }
figure { margin: 0; background: #fff; border: 2px solid var(--border); border-radius: 16px;
         padding: 16px; }
svg { display: block; width: 100%; height: auto; }
figcaption { margin-top: 8px; color: var(--text-soft); }
.empty { font-size: 28px; background: #fff; border: 2px solid var(--border); border-radius: 16px;
         padding: 24px; }
table { width: 100%; border-collapse: collapse; background: #fff; }
caption { text-align: left; color: var(--text-soft); padding-bottom: 8px; }
th, td { border: 1px solid var(--border); padding: 10px 14px; text-align: left; }
th { background: #eeedf6; }
tbody th { font-weight: 400; background: #fff; }
.note { background: #fff; border: 2px solid var(--border); border-radius: 16px; padding: 12px 20px; }
td.number { text-align: right; font-variant-numeric: tabular-nums; }
.sources { color: var(--text-soft); font-size: 18px; word-break: break-all; }
.report-head { display: flex; flex-wrap: wrap; justify-content: space-between; align-items: start;
               gap: 16px; }
.print-button { font: inherit; font-weight: 700; color: #fff; background: var(--bar);
                border: 2px solid var(--bar); border-radius: 12px; padding: 10px 28px;
                min-height: 56px; cursor: pointer; }
.print-button:focus-visible { outline: 4px solid var(--today); outline-offset: 3px; }
.range { margin: 8px 0 0; font-weight: 700; }
.player + .player, .overview + .player { margin-top: 64px; border-top: 3px solid var(--border); }
.overview a { color: var(--heading); font-weight: 700; }
.overview-wrap { overflow-x: auto; }
.overview-wrap:focus-visible { outline: 4px solid var(--today); outline-offset: 3px; }
.overview-table { min-width: 760px; }
.overview-table th, .overview-table td { word-break: keep-all; }
.overview-table tbody th { white-space: nowrap; }
.comparison-note { margin: 12px 0 0; }
.sentence { font-weight: 700; }
.printed { display: none; }
.calendar { width: auto; border-collapse: separate; border-spacing: 3px; }
.calendar th, .calendar td { border: 0; padding: 0 6px; background: none; font-weight: 400; }
.calendar tbody th { text-align: right; white-space: nowrap; }
.calendar td { padding: 0; }
.shade { display: block; width: 30px; height: 30px; border: 1px solid #30323e; background-color: #fff;
         -webkit-print-color-adjust: exact; print-color-adjust: exact; }
.s1 { background-image: radial-gradient(#30323e 20%, transparent 24%); background-size: 6px 6px; }
.s2 { background-image: repeating-linear-gradient(45deg, #30323e 0 2px, transparent 2px 6px); }
.s3 { background-image: repeating-linear-gradient(45deg, #30323e 0 2px, transparent 2px 5px),
                        repeating-linear-gradient(-45deg, #30323e 0 2px, transparent 2px 5px); }
.s4 { background-color: #30323e; }
.today-mark { outline: 3px solid #000; outline-offset: 1px; }
.sr { position: absolute; width: 1px; height: 1px; overflow: hidden; clip: rect(0 0 0 0);
      white-space: nowrap; }
.legend { display: flex; flex-wrap: wrap; gap: 8px 20px; margin: 8px 0; padding: 0;
          list-style: none; }
.legend li { display: flex; align-items: center; gap: 8px; }
@page { size: A4; margin: 16mm 14mm; }
@media print {
  :root { --text: #000; --text-soft: #222; --heading: #000; --border: #555; }
  body { background: #fff; font-size: 11pt; }
  main { max-width: none; padding: 0; }
  h1 { font-size: 20pt; }
  h2 { font-size: 14pt; margin: 14pt 0 6pt; break-after: avoid; }
  .print-button { display: none; }
  .printed { display: inline; }
  .player + .player, .overview + .player { break-before: page; margin-top: 0; border-top: 0; }
  .overview a { color: #000; text-decoration: none; }
  .overview-wrap { overflow: visible; }
  .overview-table { min-width: 0; }
  table, figure, .summary, .note, .comparison, .empty { break-inside: avoid; }
  tr { break-inside: avoid; }
  thead { display: table-header-group; }
  .summary { gap: 6pt; }
  .summary div, figure, .note, .empty { border-radius: 0; border: 1pt solid #000; }
  .summary dd { font-size: 14pt; }
  th { background: #fff; border-bottom: 2pt solid #000; }
  th, td { border-color: #000; padding: 4pt 6pt; }
  svg { max-height: 62mm; }
  .sources { font-size: 8pt; }
}
)";

std::string number(long long value) {
    return std::to_string(value);
}

// An SVG number with at most one decimal, so the page stays small and readable.
std::string svg_number(double value) {
    const long long tenths = static_cast<long long>(value * 10.0 + (value < 0 ? -0.5 : 0.5));
    std::string text = std::to_string(tenths / 10);
    if (tenths % 10 != 0) {
        text += "." + std::to_string(std::abs(tenths % 10));
    }
    return text;
}

struct Bar {
    double value = 0;  // in the chart's unit
    std::string label;
    std::string tip;
    bool show_label = false;
    bool highlight = false;
};

// A bar chart with grid lines at `ticks` (values with their labels), `slots` places for bars
// of which the last bars.size() are filled, and `top` the value at the top of the plot.
std::string bar_chart_svg(const std::string& id, const std::string& title,
                          const std::vector<Bar>& bars, std::size_t slots, double top,
                          const std::vector<std::pair<double, std::string>>& ticks) {
    std::string svg = "<svg viewBox=\"0 0 " + number(CHART_WIDTH) + " " + number(CHART_HEIGHT) +
                      "\" role=\"img\" aria-labelledby=\"" + id + "-title\" aria-describedby=\"" +
                      id + "-caption\">";
    svg += "<title id=\"" + id + "-title\">" + html_escape(title) + "</title>";
    const double plot_height = PLOT_BOTTOM - PLOT_TOP;
    for (const auto& [value, label] : ticks) {
        const std::string y = svg_number(PLOT_BOTTOM - plot_height * value / top);
        svg += "<line x1=\"" + number(PLOT_LEFT) + "\" x2=\"" + number(PLOT_RIGHT) + "\" y1=\"" +
               y + "\" y2=\"" + y + "\" stroke=\"#d6d4e6\" stroke-width=\"2\"/>";
        svg += "<text x=\"" + number(PLOT_LEFT - 12) + "\" y=\"" + y +
               "\" text-anchor=\"end\" dominant-baseline=\"middle\" font-size=\"20\" "
               "fill=\"#4b4e5c\">" +
               html_escape(label) + "</text>";
    }
    const double slot = static_cast<double>(PLOT_RIGHT - PLOT_LEFT) / static_cast<double>(slots);
    const std::size_t first_slot = slots - std::min(slots, bars.size());
    for (std::size_t i = 0; i < bars.size() && i < slots; ++i) {
        const Bar& bar = bars[i];
        const double x = PLOT_LEFT + slot * static_cast<double>(first_slot + i) + slot * 0.15;
        const double height = plot_height * std::clamp(bar.value / top, 0.0, 1.0);
        svg += "<rect x=\"" + svg_number(x) + "\" y=\"" + svg_number(PLOT_BOTTOM - height) +
               "\" width=\"" + svg_number(slot * 0.7) + "\" height=\"" + svg_number(height) +
               "\" rx=\"3\" " +
               // The highlighted bar is hollow as well as of another colour, so that it stands
               // apart on paper printed in black and white.
               (bar.highlight ? "fill=\"#fff\" stroke=\"#17552f\" stroke-width=\"4\""
                              : "fill=\"#3d3770\"") +
               "><title>" + html_escape(bar.tip) + "</title></rect>";
        if (bar.show_label) {
            svg += "<text x=\"" + svg_number(x + slot * 0.35) + "\" y=\"" +
                   number(PLOT_BOTTOM + 32) +
                   "\" text-anchor=\"middle\" font-size=\"20\" fill=\"#30323e\">" +
                   html_escape(bar.label) + "</text>";
        }
    }
    svg += "<line x1=\"" + number(PLOT_LEFT) + "\" x2=\"" + number(PLOT_RIGHT) + "\" y1=\"" +
           number(PLOT_BOTTOM) + "\" y2=\"" + number(PLOT_BOTTOM) +
           "\" stroke=\"#4b4e5c\" stroke-width=\"2\"/></svg>";
    return svg;
}

std::string figure(const std::string& id, const std::string& svg, const std::string& caption) {
    return "<figure>" + svg + "<figcaption id=\"" + id + "-caption\">" + html_escape(caption) +
           "</figcaption></figure>";
}

std::string accuracy_chart(const RecordsView& view, const std::string& prefix) {
    std::vector<Bar> bars;
    for (std::size_t i = 0; i < view.recent.size(); ++i) {
        const AccuracyBar& bar = view.recent[i];
        const std::size_t from_end = view.recent.size() - 1 - i;
        bars.push_back({static_cast<double>(bar.percent), bar.label,
                        bar.label + ": " + number(bar.correct) + " / " + number(bar.answers) +
                            " (" + number(bar.percent) + "%)",
                        from_end % 5 == 0, false});
    }
    return figure(
        prefix + "accuracy",
        bar_chart_svg(
            prefix + "accuracy",
            "최근 " + number(static_cast<long long>(view.recent.size())) + "번의 맞힌 비율", bars,
            RECENT_SESSIONS_CHARTED, 100.0, {{0, "0%"}, {50, "50%"}, {100, "100%"}}),
        view.recent_description);
}

std::string days_chart(const RecordsView& view, const std::string& prefix) {
    const int top = view.days_top_minutes;
    std::vector<Bar> bars;
    for (std::size_t i = 0; i < view.days.size(); ++i) {
        const DayBar& day = view.days[i];
        const std::size_t from_end = view.days.size() - 1 - i;
        bars.push_back({static_cast<double>(day.seconds) / 60.0, day.label,
                        day.label + " (" + day.weekday + "): " + day.minutes, from_end % 7 == 0,
                        day.today});
    }
    return figure(prefix + "minutes",
                  bar_chart_svg(prefix + "minutes", "지난 4주 동안 날마다 한 시간(분)", bars,
                                DAYS_CHARTED, top,
                                {{0, "0분"},
                                 {top / 2.0, svg_number(top / 2.0) + "분"},
                                 {static_cast<double>(top), number(top) + "분"}}),
                  view.days_description);
}

std::string answer_times_chart(const AnswersView& answers, const std::string& prefix) {
    const int top = answers.times_top_seconds;
    std::vector<Bar> bars;
    for (std::size_t i = 0; i < answers.times.size(); ++i) {
        const AnswerTimeBar& bar = answers.times[i];
        const std::size_t from_end = answers.times.size() - 1 - i;
        bars.push_back({static_cast<double>(bar.median_ms) / 1000.0, bar.label,
                        bar.label + ": " + bar.value, from_end % 5 == 0, false});
    }
    std::vector<std::pair<double, std::string>> ticks;
    for (const auto& [seconds, label] : answers.times_ticks) {
        ticks.emplace_back(static_cast<double>(seconds), label);
    }
    return figure(prefix + "answer-times",
                  bar_chart_svg(prefix + "answer-times",
                                "최근 " + number(static_cast<long long>(answers.times.size())) +
                                    "번, 문제 하나에 걸린 시간(가운데 값)",
                                bars, ANSWER_SESSIONS_CHARTED, top, ticks),
                  answers.times_description);
}

std::string kinds_table(const AnswersView& answers) {
    std::string html = "<table><caption>" + html_escape(answers.kinds_description) +
                       "</caption><thead><tr><th scope=\"col\">문제 종류</th><th "
                       "scope=\"col\">맞힌 문제</th><th scope=\"col\">맞힌 "
                       "비율</th></tr></thead><tbody>";
    for (const KindRow& row : answers.kinds) {
        html += "<tr><th scope=\"row\">" + html_escape(row.label) + "</th><td class=\"number\">" +
                number(row.correct) + " / " + number(row.answers) + "</td><td class=\"number\">" +
                number(row.percent) + "%</td></tr>";
    }
    return html + "</tbody></table>";
}

std::string answers_sections(const AnswersView& answers, const std::string& prefix) {
    std::string html;
    if (!answers.note.empty()) {
        html += "<p class=\"note\">" + html_escape(answers.note) + "</p>\n";
    }
    if (!answers.kinds.empty()) {
        html += "<h2>문제 종류별 맞힌 비율</h2>\n" + kinds_table(answers) + "\n";
    }
    if (!answers.times.empty()) {
        html += "<h2>문제 하나에 걸린 시간</h2>\n" + answer_times_chart(answers, prefix) + "\n";
    }
    return html;
}

std::string sessions_table(const RecordsView& view) {
    std::string html =
        "<table><caption>가장 최근에 한 것부터 " +
        number(static_cast<long long>(view.rows.size())) +
        "번</caption><thead><tr><th scope=\"col\">날짜와 시간</th><th scope=\"col\">결과</th>"
        "<th scope=\"col\">맞힌 문제</th><th scope=\"col\">푼 단계</th><th scope=\"col\">걸린 "
        "시간</th></tr></thead><tbody>";
    for (const SessionRow& row : view.rows) {
        html += "<tr><td>" + html_escape(row.when) + "</td><td>" + html_escape(row.result) +
                "</td><td class=\"number\">" + number(row.correct) + " / " + number(row.answers) +
                "</td><td class=\"number\">" + number(row.levels) + "</td><td class=\"number\">" +
                html_escape(row.duration) + "</td></tr>";
    }
    return html + "</tbody></table>";
}

}  // namespace

std::string html_escape(std::string_view raw) {
    // Whatever reaches the page is valid UTF-8 without control characters (a log, a player's
    // name or a file's name may hold any bytes); a tab or a line end there is only a space.
    std::string spaced(raw);
    std::replace_if(
        spaced.begin(), spaced.end(), [](char c) { return c == '\t' || c == '\n' || c == '\r'; },
        ' ');
    const std::string text = valid_text(spaced, spaced.size());
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&#39;";
                break;
            default:
                out.push_back(c);
        }
    }
    return out;
}

namespace {

std::string comparison_section(const GameComparison& comparison) {
    std::string html = "<h2>처음과 최근</h2>\n<div class=\"comparison\">";
    if (comparison.compared()) {
        html += "<table><caption class=\"sentence\">" + html_escape(comparison.sentence) +
                "</caption><thead><tr><th scope=\"col\">문제 종류</th><th scope=\"col\">" +
                html_escape(comparison.first_label) + "</th><th scope=\"col\">" +
                html_escape(comparison.recent_label) + "</th></tr></thead><tbody>";
        for (const ComparisonRow& row : comparison.rows) {
            html += "<tr><th scope=\"row\">" + html_escape(row.label) +
                    "</th><td class=\"number\">" + html_escape(row.first) +
                    "</td><td class=\"number\">" + html_escape(row.recent) + "</td></tr>";
        }
        html += "</tbody></table>";
    }
    if (!comparison.note.empty()) {
        html += "<p class=\"note comparison-note\">" + html_escape(comparison.note) + "</p>";
    }
    return html + "</div>\n";
}

// The days the sessions of a section span, for its heading when the range is open.
std::string days_covered(const std::vector<SessionRecord>& sessions, const DateRange& range) {
    if (!range.whole() || sessions.empty()) {
        return range_text(range);
    }
    auto [first, last] = std::minmax_element(
        sessions.begin(), sessions.end(),
        [](const SessionRecord& a, const SessionRecord& b) { return a.started_at < b.started_at; });
    return "전체 기간 (" +
           range_text({std::chrono::floor<std::chrono::days>(first->started_at),
                       std::chrono::floor<std::chrono::days>(last->started_at)}) +
           ")";
}

std::string korean_full_date(std::chrono::local_days day) {
    const std::chrono::year_month_day date{day};
    return std::to_string(int{date.year()}) + "년 " + std::to_string(unsigned{date.month()}) +
           "월 " + std::to_string(unsigned{date.day()}) + "일";
}

// The date printed is the day of printing, which the page puts in just before (the day the
// report was made stands there where scripts do not run). Handlers on the elements, so that the
// page holds no script element.
constexpr const char* PRINT_HANDLER =
    "var d=new Date(),t=d.getFullYear()+'년 '+(d.getMonth()+1)+'월 '+d.getDate()+'일';"
    "document.querySelectorAll('.printed-on').forEach(function(n){n.textContent=t;})";

// The print button, at the top of the page's first part.
constexpr const char* PRINT_BUTTON =
    "<button type=\"button\" class=\"print-button\" onclick=\"window.print()\">인쇄</button>";

// The heading of a person's part, and of the records that bear no name among others.
std::string section_title(const ReportPlayer& player, bool among_others) {
    if (!player.name.empty()) {
        return player.name + "님의 살림셈표 기록";
    }
    return among_others ? std::string(UNNAMED_RECORDS_TITLE) : "살림셈표 기록";
}

std::string shade(int step, bool today) {
    return "<span class=\"shade s" + number(step) + (today ? " today-mark" : "") +
           "\" aria-hidden=\"true\"></span>";
}

// The last twelve weeks up to the report's day as a calendar, weeks as rows, Monday first, each
// day shaded by its minutes in patterns that print in black and white, with the words of each
// day for a screen reader, a legend, and the weeks of the range in which the goal was met.
std::string calendar_section(const ReportPlayer& player, const ReportRange& range) {
    const auto played = played_ms_by_day(player.answers);
    const std::vector<CalendarWeek> rows =
        training_calendar(played, range.today, player.weekly_goal);
    std::string html =
        "<h2>" + std::string(CALENDAR_HEADING) + "</h2>\n<p>" +
        html_escape(week_line(week_progress(played, range.today, player.weekly_goal))) +
        "</p>\n<table class=\"calendar\"><caption class=\"sr\">" +
        html_escape(calendar_summary(rows)) +
        "</caption><thead><tr class=\"weekdays\"><th class=\"weekday\" scope=\"col\">" +
        std::string(CALENDAR_WEEK_HEAD) + "</th>";
    for (const std::string_view name : CALENDAR_WEEKDAYS) {
        html += "<th class=\"weekday\" scope=\"col\">" + std::string(name) + "</th>";
    }
    html += "</tr></thead><tbody>";
    for (const CalendarWeek& row : rows) {
        html +=
            "<tr><th scope=\"row\">" + html_escape(calendar_week_label(row.days[0].day)) + "</th>";
        for (const CalendarDay& day : row.days) {
            html += "<td data-date=\"" + iso_day_text(day.day) + "\" data-step=\"" +
                    number(day.step) + "\">" + (day.later ? "" : shade(day.step, day.today)) +
                    "<span class=\"sr\">" + html_escape(calendar_day_text(day)) + "</span></td>";
        }
        html += "</tr>";
    }
    html += "</tbody></table>\n<ul class=\"legend\" aria-label=\"표시\">";
    int step = 0;
    for (const std::string& text : calendar_legend()) {
        html += "<li>" + shade(step++, false) + html_escape(text) + "</li>";
    }
    html += "<li>" + shade(0, true) + "오늘</li></ul>\n";
    return html + "<p class=\"goal-weeks\">" +
           html_escape(goal_weeks_text(weeks_goal_met(played, range.range, player.weekly_goal),
                                       player.weekly_goal)) +
           "</p>\n";
}

std::string player_section(const ReportPlayer& player, std::size_t index, const ReportRange& range,
                           const ReportInfo& info, bool among_others) {
    const std::string prefix = "p" + number(static_cast<long long>(index) + 1) + "-";
    const RangedRecords kept = records_in_range(player.sessions, player.answers, range.range);
    const std::size_t table_rows = std::min(kept.sessions.size(), MAX_TABLE_ROWS);
    const RecordsView view = make_records_view(
        kept.sessions, range_chart_end(range.range, range.today), table_rows, kept.answers);
    const std::string title = section_title(player, among_others);
    std::string html = "<section class=\"player\" aria-labelledby=\"" + prefix + "title\">\n";
    html +=
        "<div class=\"report-head\"><h1 id=\"" + prefix + "title\">" + html_escape(title) + "</h1>";
    if (index == 0 && !among_others) {
        html += PRINT_BUTTON;
    }
    html += "</div>\n<p class=\"range\">기간: " +
            html_escape(days_covered(kept.sessions, range.range)) + "</p>\n";
    html += "<p class=\"made\">" + html_escape(info.made_at) +
            "에 만든 보고서입니다.<span class=\"printed\"> 인쇄한 날: <span "
            "class=\"printed-on\">" +
            html_escape(info.printed_on) + "</span></span></p>\n";
    if (view.summary.sessions == 0) {
        html += "<p class=\"empty\">" +
                html_escape(range.range.whole() ? NO_RECORDS_TEXT
                                                : "이 기간에는 기록이 없습니다. 기간을 넓혀 "
                                                  "보세요.") +
                "</p>\n";
    } else {
        html += "<h2>한눈에 보기</h2>\n<dl class=\"summary\">";
        for (const SummaryItem& item : view.summary_items) {
            html += "<div><dt>" + html_escape(item.label) + "</dt><dd>" + html_escape(item.value) +
                    "</dd></div>";
        }
        html += "</dl>\n";
        html += calendar_section(player, range);
        html += comparison_section(compare_games(kept.sessions, kept.answers));
        html += "<h2>맞힌 비율</h2>\n" + accuracy_chart(view, prefix) + "\n";
        html += "<h2>날마다 한 시간</h2>\n" + days_chart(view, prefix) + "\n";
        html += answers_sections(view.answers, prefix);
        html += "<h2>지난 기록</h2>\n" + sessions_table(view) + "\n";
        if (kept.sessions.size() > table_rows) {
            html += "<p class=\"note\">표에는 가장 최근의 " +
                    number(static_cast<long long>(table_rows)) + "번만 넣었습니다. 나머지 " +
                    number(static_cast<long long>(kept.sessions.size() - table_rows)) +
                    "번을 더한 모든 기록은 CSV 파일(salimsem-report --csv)에 있습니다.</p>\n";
        }
    }
    const std::vector<ReportSource>& sources = player.sources;
    html += "<h2>읽은 파일</h2>\n<ul class=\"sources\">";
    for (const ReportSource& source : sources) {
        html += "<li>" + html_escape(utf8_of(source.path)) + ": " +
                (source.answer_log ? "문제 기록 " + number(source.answers) + "개"
                                   : number(source.sessions) + "번");
        if (source.skipped_rows > 0) {
            html += ", 읽지 못한 줄 " + number(source.skipped_rows) + "개";
        }
        html += "</li>";
    }
    if (sources.empty()) {
        html += "<li>기록 파일을 찾지 못했습니다.</li>";
    }
    html += "</ul>\n";
    if (player.repeated_sessions > 0) {
        html += "<p class=\"sources\">여러 파일에 같이 있던 " + number(player.repeated_sessions) +
                "번은 한 번만 셌습니다.</p>\n";
    }
    return html + "</section>\n";
}

std::string share_cell(std::size_t group_size, long long correct, long long answers) {
    if (group_size == 0 || answers == 0) {
        return "—";
    }
    std::string text = number(overview_percent(correct, answers)) + "%";
    // Fewer than ten games are halved, so that no game stands in both groups.
    if (group_size < COMPARED_GAMES) {
        text += " (" + number(static_cast<long long>(group_size)) + "번)";
    }
    return text;
}

std::string last_day_cell(const std::optional<std::chrono::local_days>& day,
                          std::chrono::local_days today) {
    if (!day) {
        return "—";
    }
    const std::chrono::year year = std::chrono::year_month_day{*day}.year();
    const std::string text = korean_day_text(*day);
    return year == std::chrono::year_month_day{today}.year()
               ? text
               : std::to_string(int{year}) + "년 " + text;
}

// The table a coordinator reads first: a line per person, each name a link to the person's part.
std::string overview_section(const std::vector<OverviewRow>& rows, const ReportRange& range,
                             const ReportInfo& info) {
    std::string html = "<section class=\"overview\" aria-labelledby=\"overview-title\">\n";
    html += "<div class=\"report-head\"><h1 id=\"overview-title\">살림셈표 기록: " +
            number(static_cast<long long>(rows.size())) + "명</h1>" + PRINT_BUTTON + "</div>\n";
    html += "<p class=\"range\">기간: " + html_escape(range_text(range.range)) + "</p>\n";
    html += "<p class=\"made\">" + html_escape(info.made_at) +
            "에 만든 보고서입니다.<span class=\"printed\"> 인쇄한 날: <span "
            "class=\"printed-on\">" +
            html_escape(info.printed_on) + "</span></span></p>\n";
    // A phone scrolls the table sideways rather than squeeze its columns to a letter a line.
    html +=
        "<h2 id=\"overview-table-title\">한눈에 보기</h2>\n<div class=\"overview-wrap\" "
        "tabindex=\"0\" role=\"region\" aria-labelledby=\"overview-table-title\"><table "
        "class=\"overview-table\"><caption>이름을 누르면 그 "
        "사람의 기록으로 갑니다.</caption><thead><tr><th scope=\"col\">이름</th><th "
        "scope=\"col\">마지막으로 한 날</th><th scope=\"col\">지난 4주에 한 날</th><th "
        "scope=\"col\">기간 안의 게임</th><th scope=\"col\">처음 5번 맞힌 비율</th><th "
        "scope=\"col\">최근 5번 맞힌 비율</th><th scope=\"col\">답하는 데 걸린 시간(가운데 "
        "값)</th></tr></thead><tbody>";
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const OverviewRow& row = rows[i];
        html +=
            "<tr><th scope=\"row\"><a href=\"#p" + number(static_cast<long long>(i) + 1) +
            "-title\">" +
            html_escape(row.name.empty() ? std::string(UNNAMED_RECORDS_TITLE) : row.name) +
            "</a></th><td>" + html_escape(last_day_cell(row.last_day, range.today)) +
            "</td><td class=\"number\">" + number(row.days_in_4_weeks) +
            "일</td><td class=\"number\">" + number(row.games) + "번</td><td class=\"number\">" +
            share_cell(row.group_size, row.first_correct, row.first_answers) +
            "</td><td class=\"number\">" +
            share_cell(row.group_size, row.recent_correct, row.recent_answers) +
            "</td><td class=\"number\">" +
            html_escape(row.median_ms ? answer_seconds_text(*row.median_ms) : "—") + "</td></tr>";
    }
    return html + "</tbody></table></div>\n</section>\n";
}

}  // namespace

ReportBuilder::ReportBuilder(const ReportRange& range, LocalTime now, std::size_t players)
    : _range(range), _players(players), _title("살림셈표 기록") {
    _info.made_at = korean_date_time_text(now);
    _info.printed_on = korean_full_date(std::chrono::floor<std::chrono::days>(now));
}

void ReportBuilder::add(const ReportPlayer& player) {
    const bool among_others = _players > 1;
    if (!among_others && !player.name.empty()) {
        _title = player.name + "님의 살림셈표 기록";
    }
    _sections.push_back(player_section(player, _sections.size(), _range, _info, among_others));
    if (among_others) {
        _overview.push_back(overview_row(player, _range));
    }
}

std::string ReportBuilder::page() const {
    std::string html =
        "<!doctype html>\n<html lang=\"ko\">\n<head>\n<meta charset=\"utf-8\">\n"
        "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
        "<title>" +
        html_escape(_title) + "</title>\n<style>" + std::string(STYLE) +
        "</style>\n</head>\n<body onbeforeprint=\"" + std::string(PRINT_HANDLER) + "\">\n<main>\n";
    if (_players > 1) {
        html += overview_section(_overview, _range, _info);
    }
    for (const std::string& section : _sections) {
        html += section;
    }
    return html + "</main>\n</body>\n</html>\n";
}

std::string html_report(const std::vector<ReportPlayer>& players, const ReportRange& range,
                        LocalTime now) {
    ReportBuilder report(range, now, players.size());
    for (const ReportPlayer& player : players) {
        report.add(player);
    }
    return report.page();
}

std::string html_report(const std::vector<SessionRecord>& sessions,
                        const std::vector<AnswerEntry>& answers, LocalTime now,
                        std::chrono::local_days today, ReportInfo info) {
    ReportPlayer player{"", sessions, answers, std::move(info.sources), info.repeated_sessions, {}};
    return html_report({player}, {{}, today}, now);
}

ReportPlayer report_player_of_log(const std::filesystem::path& session_log, std::string name,
                                  LocalTime now) {
    ReportPlayer player;
    player.name = std::move(name);
    // The goal lives in the player's settings beside their logs.
    player.weekly_goal = read_settings(session_log.parent_path()).weekly_goal;
    const ViewReading view{now};
    const SessionLogFile sessions = read_session_log_file(session_log, &view);
    if (sessions.status == SessionLogFile::Status::unreadable) {
        player.unreadable.push_back(utf8_of(session_log) + ": " + sessions.error);
    }
    if (sessions.status == SessionLogFile::Status::read) {
        player.sources.push_back(
            {session_log, static_cast<long long>(sessions.content.sessions.size()),
             sessions.content.skipped_rows, false, 0, sessions.content.skipped_lines});
    }
    const std::filesystem::path answer_path = answer_log_beside(session_log);
    const LogText answer_file = read_log_text(answer_path);
    const AnswerLogRead answers = read_answer_log(answer_file.text);
    if (answer_file.status == LogText::Status::unreadable) {
        player.unreadable.push_back(utf8_of(answer_path) + ": " + answer_file.error);
    }
    if (answer_file.status == LogText::Status::read) {
        player.sources.push_back({answer_path, 0, answers.skipped_rows, true,
                                  static_cast<long long>(answers.answers.size()),
                                  answers.skipped_lines});
    }
    player.sessions = merge_sessions({sessions.content}, &player.repeated_sessions);
    player.answers = merge_answers({answers});
    return player;
}

std::string html_report_of_log(const std::filesystem::path& session_log, LocalTime now,
                               std::string name, const DateRange& range, int weekly_goal) {
    ReportPlayer player = report_player_of_log(session_log, std::move(name), now);
    if (weekly_goal >= 1 && weekly_goal <= MAX_WEEKLY_GOAL) {
        player.weekly_goal = weekly_goal;
    }
    return html_report({std::move(player)}, {range, std::chrono::floor<std::chrono::days>(now)},
                       now);
}

}  // namespace salim
