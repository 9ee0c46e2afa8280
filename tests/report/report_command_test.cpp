// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "report/report_command.h"

#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/game.h"
#include "report/html_report.h"
#include "session_log/reader/session_log_reader.h"
#include "temp_dir.h"

namespace salim {
namespace {

using testing_support::read_bytes;
using testing_support::TempDir;

const std::filesystem::path FIXTURES = SALIM_REPORT_FIXTURES;
const std::filesystem::path MACHINE_A = FIXTURES / "machine_a" / "torvek_68_salimsem_sessions.csv";

// The environment of a machine at 17 December 2026, 15:05, whose game log is `files`.
ReportEnvironment fixed_environment(std::vector<std::filesystem::path> files) {
    return {[] {
                return LocalTime{std::chrono::local_days{std::chrono::year{2026} / 12 / 17}} +
                       std::chrono::hours{15} + std::chrono::minutes{5};
            },
            [files] { return files; }};
}

struct ReportRun {
    int status;
    std::string out;
    std::string err;
};

ReportRun run(const std::vector<std::string>& args, std::vector<std::filesystem::path> files = {}) {
    std::ostringstream out;
    std::ostringstream err;
    const int status = run_report(args, out, err, fixed_environment(std::move(files)));
    return {status, out.str(), err.str()};
}

std::size_t count_of(const std::string& text, std::string_view part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos;
         at = text.find(part, at + part.size())) {
        ++count;
    }
    return count;
}

TEST(SalimsemReport, TotalsTheLogsOfTwoMachinesOneOfThemDamaged) {
    TempDir temp;
    const std::filesystem::path html = temp.path() / "report.html";
    const ReportRun result =
        run({FIXTURES.string(), "--output", html.string(), "--csv", "--today", "2026-12-17"});
    ASSERT_EQ(result.status, REPORT_OK) << result.err;
    const std::filesystem::path csv = temp.path() / "report.csv";
    EXPECT_EQ(result.out, html.string() + "\n" + csv.string() + "\n");
    // The damaged file's two bad rows are named by their lines.
    EXPECT_NE(result.err.find("2 damaged row(s) skipped"), std::string::npos) << result.err;
    EXPECT_NE(result.err.find("(line 7 9)"), std::string::npos) << result.err;

    const std::string page = read_bytes(html);
    const struct {
        const char* what;
        const char* text;
    } totals[] = {
        {"sessions, the one in both files counted once", "<dt>한 횟수</dt><dd>6번</dd>"},
        {"games played to the end", "<dt>끝까지 한 횟수</dt><dd>2번</dd>"},
        {"right answers", "<dt>맞힌 문제</dt><dd>186 / 212 (88%)</dd>"},
        {"play time this week (from Monday 14 December)",
         "<dt>이번 주에 한 시간</dt><dd>13분</dd>"},
        {"play time in all", "<dt>모두 한 시간</dt><dd>54분</dd>"},
        {"best score", "<dt>가장 높은 점수</dt><dd>75점</dd>"},
        {"the newest session first in the table",
         "<tbody><tr><td>12월 17일 (목) 오전 11:00</td><td>그만둠</td><td "
         "class=\"number\">30 / 36</td><td class=\"number\">9</td><td "
         "class=\"number\">10분</td></tr>"},
        {"an unknown status as it stands", "<td>paused</td>"},
        {"a game played to its end",
         "<td>끝까지</td><td class=\"number\">75 / 80</td><td "
         "class=\"number\">20</td>"},
        {"the repeated session noted", "같이 있던 1번은 한 번만 셌습니다"},
        {"the made-at time", "12월 17일 (목) 오후 3:05에 만든 보고서입니다."},
    };
    for (const auto& total : totals) {
        EXPECT_NE(page.find(total.text), std::string::npos) << total.what;
    }
    EXPECT_EQ(count_of(page, "<tr><td>"), 6u);
    // Two charts, each an image with a name and a text alternative.
    EXPECT_EQ(count_of(page, "role=\"img\""), 2u);
    EXPECT_EQ(count_of(page, "<figcaption"), 2u);
    EXPECT_EQ(count_of(page, "<th scope=\"col\">"), 5u);
    // Six sessions charted, and 28 days of which five have play.
    EXPECT_EQ(count_of(page, "<rect "), 6u + 28u);
    // Self-contained: nothing is loaded from anywhere.
    for (const char* outside : {"src=", "href=", "url(", "@import", "http"}) {
        EXPECT_EQ(page.find(outside), std::string::npos) << outside;
    }

    const std::string exported = read_bytes(csv);
    EXPECT_EQ(exported.substr(0, 3), "\xEF\xBB\xBF");
    const SessionLogRead again = read_session_log(exported);
    EXPECT_EQ(again.sessions.size(), 6u);
    EXPECT_EQ(again.skipped_rows, 0);
}

TEST(SalimsemReport, ReadsTheGamesOwnLogWhenGivenNoPaths) {
    TempDir temp;
    const std::filesystem::path html = temp.path() / "r.html";
    const ReportRun found = run({"-o", html.string()}, {MACHINE_A});
    ASSERT_EQ(found.status, REPORT_OK) << found.err;
    EXPECT_NE(read_bytes(html).find("<dt>한 횟수</dt><dd>3번</dd>"), std::string::npos);
    EXPECT_EQ(found.err, "");

    const ReportRun none = run({"-o", html.string()}, {});
    ASSERT_EQ(none.status, REPORT_OK);
    EXPECT_NE(none.err.find("no session log found"), std::string::npos);
    const std::string empty_page = read_bytes(html);
    EXPECT_NE(empty_page.find(NO_RECORDS_TEXT), std::string::npos);
    EXPECT_EQ(empty_page.find("<svg"), std::string::npos);
}

TEST(SalimsemReport, AnswersEachCommandLineWithItsExitStatus) {
    TempDir temp;
    const std::string html = (temp.path() / "r.html").string();
    const std::string missing = (temp.path() / "nowhere.csv").string();
    const struct {
        const char* name;
        std::vector<std::string> args;
        int status;
        std::string in_out;
        std::string in_err;
    } cases[] = {
        {"help", {"--help"}, REPORT_OK, "사용법: salimsem-report", ""},
        {"help in English too", {"-h"}, REPORT_OK, "Usage: salimsem-report", ""},
        {"version",
         {"--version"},
         REPORT_OK,
         std::string("salimsem-report ") + SALIM_EXPECTED_VERSION + "\n",
         ""},
        {"the version with its licence",
         {"--version"},
         REPORT_OK,
         "\nLicense GPL-3.0-or-later: GNU GPL version 3 or later",
         ""},
        {"an unknown option",
         {"--bogus"},
         REPORT_USAGE,
         "",
         "unknown option / 모르는 옵션: --bogus"},
        {"an output option without a file", {"-o"}, REPORT_USAGE, "", "-o needs a value"},
        {"a day that is no date", {"--today", "2026-13-01"}, REPORT_USAGE, "", "2026-13-01"},
        {"a path that does not exist",
         {missing, "-o", html},
         REPORT_UNREADABLE,
         "",
         "cannot read / 읽을 수 없습니다: " + missing + ": no such file or folder"},
        {"an output that cannot be written",
         {MACHINE_A.string(), "-o", (temp.path() / "no" / "such" / "r.html").string()},
         REPORT_UNREADABLE,
         "",
         "cannot write / 쓸 수 없습니다"},
        {"a file", {MACHINE_A.string(), "-o", html}, REPORT_OK, html + "\n", ""},
    };
    for (const auto& c : cases) {
        const ReportRun result = run(c.args);
        EXPECT_EQ(result.status, c.status) << c.name;
        EXPECT_NE(result.out.find(c.in_out), std::string::npos) << c.name << ": " << result.out;
        EXPECT_NE(result.err.find(c.in_err), std::string::npos) << c.name << ": " << result.err;
        if (c.status != REPORT_OK) {
            EXPECT_EQ(result.out, "") << c.name;
        }
    }
}

TEST(SalimsemReport, LooksForTheGamesOwnLogFile) {
    EXPECT_EQ(REPORT_GAME_KEY, Game::SESSION_NAME);
}

TEST(HtmlEscape, EscapesEveryCharacterThatMeansSomethingInHtml) {
    EXPECT_EQ(html_escape("<a href=\"x\">Tom & Jerry's</a> 살림"),
              "&lt;a href=&quot;x&quot;&gt;Tom &amp; Jerry&#39;s&lt;/a&gt; 살림");
}

}  // namespace
}  // namespace salim
