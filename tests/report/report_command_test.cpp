// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "report/report_command.h"

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <csignal>

#include "special_files.h"
#endif

#include "common/utf8_path.h"
#include "engine/game.h"
#include "report/html_report.h"
#include "session_log/csv_row.h"
#include "session_log/players.h"
#include "session_log/reader/csv_records.h"
#include "session_log/reader/log_import.h"
#include "session_log/reader/session_log_reader.h"
#include "session_log/reader/text_bounds.h"
#include "session_log/shared_session_logger.h"
#include "temp_dir.h"
#include "web_overlay/records_payload.h"

namespace salim {
namespace {

using testing_support::read_bytes;
using testing_support::TempDir;
using testing_support::write_bytes;

// The folder comes from the build as a macro. The first machine's log holds three sessions, of 1,
// 10 and 16 December; the second is the damaged one. Together they give six sessions once the one
// found in both is counted once, and several tests rely on these counts.
const std::filesystem::path FIXTURES = SALIM_REPORT_FIXTURES;
const std::filesystem::path MACHINE_A = FIXTURES / "machine_a" / "torvek_68_salimsem_sessions.csv";
const std::filesystem::path MACHINE_B = FIXTURES / "machine_b" / "torvek_68_salimsem_sessions.csv";

// The environment of a machine at 17 December 2026, 15:05, whose game log is `files`.
ReportEnvironment fixed_environment(std::vector<std::filesystem::path> files) {
    // A fixed clock keeps "this week", the time in the heading and the check for sessions in the
    // future the same on whatever day the tests run. The second function returns a copy of the
    // captured list, so it can be called more than once.
    return {[] {
                return LocalTime{std::chrono::local_days{std::chrono::year{2026} / 12 / 17}} +
                       std::chrono::hours{15} + std::chrono::minutes{5};
            },
            [files = std::move(files)] { return files; }};
}

// The exit status and the two output streams of one run, kept as plain text so that a test can
// look into them after the streams are gone.
struct ReportRun {
    int status;
    std::string out;
    std::string err;
};

// The command runs inside the test process with string streams in place of the real ones. `files`
// stands for the logs the game itself would have on this machine, which matter when the arguments
// name no path; by default there are none.
ReportRun run(const std::vector<std::string>& args, std::vector<std::filesystem::path> files = {}) {
    std::ostringstream out;
    std::ostringstream err;
    const int status = run_report(args, out, err, fixed_environment(std::move(files)));
    return {status, out.str(), err.str()};
}

// Counts occurrences that do not overlap, since the search goes on behind the end of each match.
// `part` must not be empty, as the search would then not move forward.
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
    const ReportRun result = run({MACHINE_A.string(), MACHINE_B.string(), "--output", html.string(),
                                  "--csv", "--today", "2026-12-17"});
    ASSERT_EQ(result.status, REPORT_OK) << result.err;
    const std::filesystem::path csv = temp.path() / "report.csv";
    // Each file written is named on a line of its own, the report first. The CSV takes the
    // report's path with the extension replaced, so report.html gives report.csv.
    EXPECT_EQ(result.out, html.string() + "\n" + csv.string() + "\n");
    // The damaged file's two bad rows are named by their lines.
    EXPECT_NE(result.err.find("2 damaged row(s) skipped"), std::string::npos) << result.err;
    EXPECT_NE(result.err.find("(line 7 9)"), std::string::npos) << result.err;

    const std::string page = read_bytes(html);
    // The expected texts carry their markup so that a number is tied to its label. The percentage
    // is rounded: 186 of 212 is 87.7, shown as 88. The report's day is a Thursday, so its week
    // began on Monday the 14th.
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
    // Only rows that begin with a plain cell are counted, which leaves out the heading row, whose
    // cells are th elements.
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
    // The export begins with the UTF-8 byte order mark. The reader called next gets the text with
    // the mark still on it and has to cope with it.
    EXPECT_EQ(exported.substr(0, 3), "\xEF\xBB\xBF");
    const SessionLogRead again = read_session_log(exported);
    // Six sessions and no skipped row show that the export holds the merged sessions without the
    // damaged lines, and that the log reader accepts the export's format.
    EXPECT_EQ(again.sessions.size(), 6u);
    EXPECT_EQ(again.skipped_rows, 0);
}

TEST(SalimsemReport, ReadsTheGamesOwnLogWhenGivenNoPaths) {
    TempDir temp;
    const std::filesystem::path html = temp.path() / "r.html";
    // The second argument is the game's own log as the environment reports it. It is used here
    // because the command line names an output but no input.
    const ReportRun found = run({"-o", html.string()}, {MACHINE_A});
    ASSERT_EQ(found.status, REPORT_OK) << found.err;
    EXPECT_NE(read_bytes(html).find("<dt>한 횟수</dt><dd>3번</dd>"), std::string::npos);
    EXPECT_EQ(found.err, "");

    // Finding no log is not a failure: the run succeeds, says so on the error stream and still
    // writes a page. That page replaces the one of the run before, as both use the same output.
    const ReportRun none = run({"-o", html.string()}, {});
    ASSERT_EQ(none.status, REPORT_OK);
    EXPECT_NE(none.err.find("no session log found"), std::string::npos);
    const std::string empty_page = read_bytes(html);
    EXPECT_NE(empty_page.find(NO_RECORDS_TEXT), std::string::npos);
    // With nothing to chart the page must leave the charts out altogether instead of drawing empty
    // ones.
    EXPECT_EQ(empty_page.find("<svg"), std::string::npos);
}

TEST(SalimsemReport, AnswersEachCommandLineWithItsExitStatus) {
    TempDir temp;
    const std::string html = (temp.path() / "r.html").string();
    const std::string missing = (temp.path() / "nowhere.csv").string();
    // An empty in_out or in_err sets no condition, because a search for an empty string succeeds
    // at position 0. The two help cases look for different languages, since either option prints
    // both.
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
        // A failed run must leave standard output empty. The search above can't show this, as an
        // empty expectation would match whatever had been printed.
        if (c.status != REPORT_OK) {
            EXPECT_EQ(result.out, "") << c.name;
        }
    }
}

// A log whose rows hold the given text fields, each row otherwise an ordinary session.
std::string log_with_text_fields(const std::vector<std::vector<std::string>>& rows) {
    // The header row is built from the game's own list of columns and the fields go through
    // csv_row, so quotes and commas in the test texts are written the way the game writes them.
    // Each row holds game, status, language and, if there is a fourth field, the duration, which
    // is "0" otherwise.
    std::string text =
        csv_row(std::vector<std::string>(SESSION_LOG_COLUMNS.begin(), SESSION_LOG_COLUMNS.end()));
    // Starting at minute 10 keeps two digits in the time without padding. It works for up to 50
    // rows, the last one then being at minute 59.
    int minute = 0;
    for (const std::vector<std::string>& row : rows) {
        // In the order of the rows, as the export lists sessions by their start.
        const std::string at = "2026-12-10T10:" + std::to_string(10 + minute++) + ":00";
        // The fields have to follow the order of the log's columns, with language after the
        // duration although it comes third in `row`. Start and end are the same moment.
        text += csv_row({row[0], row[1], at, at, row.size() > 3 ? row[3] : "0", row[2], "1", "4",
                         "0", "0", "0", "4"});
    }
    return text;
}

TEST(SalimsemReport, KeepsSpreadsheetFormulasOutOfTheCsvAndReadsItBackAsTheSameSessions) {
    TempDir temp;
    const std::filesystem::path log = temp.path() / "log.csv";
    // game, status, language (and a duration): each text that a spreadsheet would run.
    const std::vector<std::vector<std::string>> rows = {
        {"=HYPERLINK(\"http://x\",\"y\")", "stopped", "ko"},
        {"torvek_68_salimsem", "+1+1", "ko"},
        {"torvek_68_salimsem", "-2+3", "ko"},
        {"torvek_68_salimsem", "@SUM(A1)", "ko"},
        {"torvek_68_salimsem", "\tcmd", "ko"},
        {"torvek_68_salimsem", "\r=1", "=cmd|' /C calc'!A0"},
        {"torvek_68_salimsem", "completed", "ko", "-5"},
        {"'=already marked", "'plain", "ko"},
    };
    write_bytes(log, log_with_text_fields(rows));
    const std::filesystem::path html = temp.path() / "r.html";
    const ReportRun result = run({log.string(), "--csv", "-o", html.string()});
    ASSERT_EQ(result.status, REPORT_OK) << result.err;

    const std::string exported = read_bytes(temp.path() / "r.csv");
    // The reader works on a view of `exported`, which must therefore stay alive and unchanged
    // while reading. The first three bytes are the byte order mark, which would otherwise become
    // part of the first field.
    CsvRecordReader reader(std::string_view(exported).substr(3));
    CsvRecord record;
    std::vector<std::vector<std::string>> cells;
    while (reader.next(record)) {
        cells.push_back(record.fields);
    }
    // One more than the rows, for the header. This must hold before the fixed indexes below are
    // used.
    ASSERT_EQ(cells.size(), rows.size() + 1);
    // The player's name (none here) stands first, before the log's own columns.
    for (std::vector<std::string>& row : cells) {
        ASSERT_FALSE(row.empty());
        // With the name removed, the columns have the same numbers as in the log: 0 for the game,
        // 1 for the status, 4 for the duration and 5 for the language.
        row.erase(row.begin());
    }
    for (std::size_t i = 1; i < cells.size(); ++i) {
        // These are the three columns of free text. Numbers are left out because a leading minus
        // is allowed there.
        for (const std::size_t column : {0u, 1u, 5u}) {
            const std::string& cell = cells[i][column];
            // The check below takes the first character, which an empty cell does not have.
            ASSERT_FALSE(cell.empty());
            EXPECT_EQ(std::string("=+-@\t\r").find(cell.front()), std::string::npos)
                << "row " << i << " column " << column << ": " << cell;
        }
    }
    // The mark is a single apostrophe in front, which makes a spreadsheet take the cell as text.
    // The quotes inside the formula come back unchanged.
    EXPECT_EQ(cells[1][0], "'=HYPERLINK(\"http://x\",\"y\")");
    // The carriage return is dropped as every control character is; what is left is still marked.
    EXPECT_EQ(cells[6][1], "'=1");
    EXPECT_EQ(cells[6][5], "'=cmd|' /C calc'!A0");
    // Numbers stay numbers, a negative duration too, and a text that starts no formula stays.
    EXPECT_EQ(cells[7][4], "-5");
    EXPECT_EQ(cells[7][1], "completed");
    // An apostrophe followed by an ordinary letter is left alone: nothing is added to it and
    // nothing taken away.
    EXPECT_EQ(cells[8][1], "'plain");

    const std::vector<SessionRecord> original = read_session_log(read_bytes(log)).sessions;
    // All eight rows must be readable to begin with. Otherwise the comparison below could pass
    // with a row missing on both sides.
    ASSERT_EQ(original.size(), rows.size());
    const SessionLogRead again = read_session_log(exported);
    EXPECT_EQ(again.skipped_rows, 0);
    const ViewReading view{fixed_environment({}).clock()};
    // Reading the export back has to take the added marks off again, so that the sessions equal
    // those read from the log with the report's clock and merged. Without that step the texts
    // would differ by an apostrophe.
    EXPECT_EQ(again.sessions, merge_sessions({read_session_log(read_bytes(log), view)}));
}

TEST(SalimsemReport, RefusesAnOutputThatWouldReplaceALogItReadsOrTheOtherOutput) {
    TempDir temp;
    const std::filesystem::path logs = temp.path() / "logs";
    std::filesystem::create_directories(logs);
    const std::filesystem::path log = logs / "torvek_68_salimsem_sessions.csv";
    // A copy of the fixture is used, so a run that did overwrite its input would damage a file in
    // the temporary folder and not the fixture.
    const std::string log_bytes = read_bytes(MACHINE_A);
    const std::string r_csv = (temp.path() / "r.csv").string();
    const struct {
        const char* name;
        std::vector<std::string> args;
        std::string in_err;
    } cases[] = {
        {"the report over the log",
         {log.string(), "-o", log.string()},
         "the output would replace a log it reads"},
        {"the report over the log, named another way",
         {log.string(), "-o", (logs / ".." / "logs" / log.filename()).string()},
         "the output would replace a log it reads"},
        {"the CSV over the log",
         {"--csv", "-o", (logs / "torvek_68_salimsem_sessions.html").string(), log.string()},
         "the output would replace a log it reads"},
        {"the CSV over a log of a folder it reads",
         {logs.string(), "--csv", "-o", (logs / "torvek_68_salimsem_sessions.htm").string()},
         "the output would replace a log it reads"},
        {"the CSV over the report", {log.string(), "--csv", "-o", r_csv}, "would be one file"},
    };
    for (const auto& c : cases) {
        // The log is written afresh so that damage done in one case can't spill over into the
        // next.
        write_bytes(log, log_bytes);
        const ReportRun result = run(c.args);
        EXPECT_EQ(result.status, REPORT_UNREADABLE) << c.name;
        EXPECT_NE(result.err.find(c.in_err), std::string::npos) << c.name << ": " << result.err;
        EXPECT_NE(result.err.find("-o"), std::string::npos) << c.name << ": " << result.err;
        EXPECT_EQ(result.out, "") << c.name;
        EXPECT_EQ(read_bytes(log), log_bytes) << c.name;
        // Only the last case names r.csv, as the path of both outputs at once. It must be turned
        // down before either of them is written.
        EXPECT_FALSE(std::filesystem::exists(r_csv)) << c.name;
    }
    // Beside the log, under names of its own, both files are written.
    const ReportRun beside = run({log.string(), "--csv", "-o", (logs / "report.html").string()});
    // Sharing a folder with the log is allowed. What counts is whether an output has the same path
    // as a file the run reads.
    EXPECT_EQ(beside.status, REPORT_OK) << beside.err;
    EXPECT_EQ(read_bytes(log), log_bytes);
    EXPECT_TRUE(std::filesystem::exists(logs / "report.csv"));
}

#ifndef _WIN32
TEST(SalimsemReport, AWriteThatFailsLeavesTheEarlierFilesWholeAndNoPartOfTheNewOnes) {
    TempDir temp;
    const std::filesystem::path html = temp.path() / "r.html";
    const std::filesystem::path csv = temp.path() / "r.csv";
    write_bytes(html, "the earlier report");
    write_bytes(csv, "the earlier export");
    // A file may grow to 1,000 bytes only, in a child process, as on a disk that fills up in
    // the middle of the report; the report and the export are larger.
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        // The signal's default action ends the process as soon as the limit is passed. With the
        // signal ignored, the write fails with an error instead, which the report can handle like
        // a full disk.
        std::signal(SIGXFSZ, SIG_IGN);
        // The soft and the hard limit are both set. They apply to the child process alone, so the
        // parent can still write full-sized files further down.
        const rlimit limit{1000, 1000};
        setrlimit(RLIMIT_FSIZE, &limit);
        std::ostringstream out;
        std::ostringstream err;
        const int status =
            run_report({MACHINE_A.string(), MACHINE_B.string(), "--csv", "-o", html.string()}, out,
                       err, fixed_environment({}));
        // Leaves at once without running destructors or exit handlers. The child has copies of the
        // temporary folder object and of the test framework's state, and cleaning up is left to
        // the parent, which still needs the folder.
        _exit(status);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Tells a normal exit from an end by a signal. WEXITSTATUS has a meaning only after a normal
    // exit.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), REPORT_UNREADABLE);
    // The old contents must survive in full, so the new text can't have been written straight into
    // the existing file.
    EXPECT_EQ(read_bytes(html), "the earlier report");
    EXPECT_EQ(read_bytes(csv), "the earlier export");
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(temp.path())) {
        names.push_back(entry.path().filename().string());
    }
    // A directory is listed in no particular order, so the names are sorted before they are
    // compared.
    std::sort(names.begin(), names.end());
    // Just the two earlier files may be there. A third name would be a half-written file left
    // behind by the failed run.
    EXPECT_EQ(names, (std::vector<std::string>{"r.csv", "r.html"}));

    // Written, the files are whole.
    const ReportRun written =
        run({MACHINE_A.string(), MACHINE_B.string(), "--csv", "-o", html.string()});
    ASSERT_EQ(written.status, REPORT_OK) << written.err;
    // The page's closing tag and its final line end show that the text was written through to the
    // end, not merely that the file exists.
    EXPECT_TRUE(read_bytes(html).ends_with("</html>\n"));
    EXPECT_EQ(read_session_log(read_bytes(csv)).sessions.size(), 6u);
}
#endif

TEST(SalimsemReport, EscapesMarkupInTheLogsTextsAndInTheNamesOfItsFiles) {
    TempDir temp;
#ifdef _WIN32
    // Windows refuses < > and " in file names; & and ' are the ones it allows.
    const std::string folder_name = "care &' centre";
    const std::string file_name = "a&b'c.csv";
    const std::string folder_escaped = "care &amp;&#39; centre";
    const std::string file_escaped = "a&amp;b&#39;c.csv";
#else
    // Elsewhere nearly every character may stand in a name, so the folder and the file together
    // carry all five that have a meaning in HTML: <, >, &, " and '.
    const std::string folder_name = "care <&\"'> centre";
    const std::string file_name = "a<b>&c.csv";
    const std::string folder_escaped = "care &lt;&amp;&quot;&#39;&gt; centre";
    const std::string file_escaped = "a&lt;b&gt;&amp;c.csv";
#endif
    const std::filesystem::path folder = temp.path() / folder_name;
    std::filesystem::create_directories(folder);
    const std::filesystem::path log = folder / file_name;
    const std::vector<std::vector<std::string>> rows = {
        {"<script>alert(1)</script>", "<b>bold</b> & \"quoted\"", "<i lang='x'>ko</i>"},
        {"torvek_68_salimsem", "<img src=x onerror=alert(2)>", "ko"},
    };
    write_bytes(log, log_with_text_fields(rows));
    const std::filesystem::path html = temp.path() / "r.html";
    // The folder is given instead of the file, so the log is found by looking through the folder,
    // and both names reach the page.
    const ReportRun result = run({folder.string(), "--today", "2026-12-17", "-o", html.string()});
    ASSERT_EQ(result.status, REPORT_OK) << result.err;
    const std::string page = read_bytes(html);
    // The search covers the whole page, so the page's own markup may not use these tags either.
    // The last pieces are the raw folder and file names of the two platforms; those of the other
    // platform are simply absent.
    for (const std::string raw :
         {"<script", "<b>", "<img", "<i ", "care <&", "a<b>&c", "care &'", "a&b'c"}) {
        EXPECT_EQ(page.find(raw), std::string::npos) << raw;
    }
    // Text that had been dropped would also pass the loop above. This one requires that it is on
    // the page in its escaped form.
    for (const std::string& escaped :
         {std::string("&lt;b&gt;bold&lt;/b&gt; &amp; &quot;quoted&quot;"),
          std::string("&lt;img src=x onerror=alert(2)&gt;"), folder_escaped, file_escaped}) {
        EXPECT_NE(page.find(escaped), std::string::npos) << escaped;
    }
}

// It has to stand before the strings built from it, since constants of this kind in one source
// file are initialised in the order they are written.
const std::string ANSWER_HEADER =
    "game,session_started_at,level,question,kind,correct,chosen_option,correct_option,"
    "answer_ms\r\n";
// Answers of the sessions of 10 and 16 December in machine_a's log; that of 1 December has none.
const std::string ANSWERS_OF_MACHINE_A =
    ANSWER_HEADER +
    "torvek_68_salimsem,2026-12-10T14:30:00,1,1,left,1,2,2,6000\r\n"
    "torvek_68_salimsem,2026-12-10T14:30:00,1,2,most,0,1,3,12000\r\n"
    "torvek_68_salimsem,2026-12-16T15:05:00,1,1,left,0,4,2,4000\r\n"
    "torvek_68_salimsem,2026-12-16T15:05:00,1,2,cut,1,1,1,5000\r\n"
    "torvek_68_salimsem,2026-12-16T15:05:00,1,3,left,1,3,3,4500\r\n"
    "torvek_68_salimsem,2026-12-16T15:05:00,1,4,left,1,0,0,4500\r\n";

TEST(SalimsemReport, ReadsTheAnswerLogBesideEachSessionLogOrGivenByName) {
    TempDir temp;
    const std::filesystem::path machine = temp.path() / "machine";
    const std::filesystem::path elsewhere = temp.path() / "elsewhere";
    std::filesystem::create_directories(machine);
    std::filesystem::create_directories(elsewhere);
    const std::filesystem::path log = machine / "torvek_68_salimsem_sessions.csv";
    write_bytes(log, read_bytes(MACHINE_A));
    // The answer log is found through the session log's name, with "sessions" replaced by
    // "answers" in the same folder.
    const std::filesystem::path beside = machine / "torvek_68_salimsem_answers.csv";
    // Neither the name nor the folder says what this file holds, so it can be told from a session
    // log by its header line alone.
    const std::filesystem::path named = elsewhere / "copied from the tablet.csv";
    const std::filesystem::path html = temp.path() / "r.html";
    const struct {
        const char* name;
        std::vector<std::string> args;
        std::vector<std::filesystem::path> default_files;
        bool answers_beside;
    } cases[] = {
        {"beside a log given on the command line", {log.string()}, {}, true},
        {"beside the game's own log", {}, {log}, true},
        {"in a folder given on the command line, read once", {machine.string()}, {}, true},
        {"given by name, told by its header", {log.string(), named.string()}, {}, false},
    };
    for (const auto& c : cases) {
        // Both places are cleared first, so each case has exactly one answer log and none left
        // from the case before. Removing a file that is not there is no error.
        std::filesystem::remove(beside);
        std::filesystem::remove(named);
        write_bytes(c.answers_beside ? beside : named, ANSWERS_OF_MACHINE_A);
        std::vector<std::string> args = c.args;
        for (const char* arg : {"--today", "2026-12-17", "-o"}) {
            args.push_back(arg);
        }
        args.push_back(html.string());
        // The default files matter in the case without paths. In the others the arguments name the
        // logs and the list is empty.
        const ReportRun result = run(args, c.default_files);
        ASSERT_EQ(result.status, REPORT_OK) << c.name << ": " << result.err;
        // The line of the answer log whose option 0 is out of range is named.
        EXPECT_NE(result.err.find("1 damaged row(s) skipped"), std::string::npos)
            << c.name << ": " << result.err;
        EXPECT_NE(result.err.find("(line 7)"), std::string::npos) << c.name << ": " << result.err;
        const std::string page = read_bytes(html);
        // The rates follow from the five answers that remain. Of the three of kind "left" two are
        // right, 2 / 3 or 67%; the single "most" is wrong, 0%; the single "cut" is right, 100%.
        // The damaged row is of kind "left" too and marked right, so counting it would give 3 / 4.
        for (const char* part : {
                 "<h2>문제 종류별 맞힌 비율</h2>",
                 "<caption>문제 종류별로 맞힌 비율입니다. 남은 돈 67%, 가장 많이 쓴 곳 0%, 줄일 "
                 "항목 100%입니다.</caption>",
                 "<tr><th scope=\"row\">남은 돈</th><td class=\"number\">2 / 3</td><td "
                 "class=\"number\">67%</td></tr>",
                 "<h2>문제 하나에 걸린 시간</h2>",
                 // 10 December: 6 and 12 s, the middle 9 s; 16 December: 4, 4.5 and 5 s.
                 "가장 짧을 때 4.5초, 가장 길 때 9.0초, 마지막에 한 것은 4.5초입니다.",
                 "<title>12/16: 4.5초</title>",
                 // The session of 1 December was played before answers were logged.
                 "그 전에 한 1번은",
                 "문제 기록 5개, 읽지 못한 줄 1개",
             }) {
            EXPECT_NE(page.find(part), std::string::npos) << c.name << ": " << part;
        }
        // One image more than in a report without answer logs, which has two.
        EXPECT_EQ(count_of(page, "role=\"img\""), 3u) << c.name;
        // In the folder case the same answer log can be reached both as a file of the folder and
        // as the neighbour of the session log. A single mention with five answers shows that it
        // was not read twice.
        EXPECT_EQ(count_of(page, "문제 기록 5개"), 1u) << c.name;
        EXPECT_EQ(page.find("http"), std::string::npos) << c.name;
    }
    // The report never takes the place of the answer log it reads.
    write_bytes(beside, ANSWERS_OF_MACHINE_A);
    // The answer log is not named among the inputs here. It still counts as one, because the
    // report reads it beside the session log.
    const ReportRun over = run({log.string(), "-o", beside.string()});
    EXPECT_EQ(over.status, REPORT_UNREADABLE);
    EXPECT_EQ(read_bytes(beside), ANSWERS_OF_MACHINE_A);
}

TEST(SalimsemReport, WithoutAnswerLogsShowsOnlyTheNoteAboutThem) {
    TempDir temp;
    const std::filesystem::path html = temp.path() / "r.html";
    const ReportRun result = run({MACHINE_A.string(), "-o", html.string()});
    ASSERT_EQ(result.status, REPORT_OK) << result.err;
    const std::string page = read_bytes(html);
    // All three sessions of the log are counted as played before answers were kept, as none of
    // them has an answer.
    EXPECT_NE(page.find("<p class=\"note\">문제마다의 기록은 이번 버전부터 남습니다. 그 전에 한 "
                        "3번은"),
              std::string::npos);
    // The closing tag is part of the search so that it looks for the section's heading, not for a
    // mention of the words in the note.
    EXPECT_EQ(page.find("문제 종류별 맞힌 비율</h2>"), std::string::npos);
    EXPECT_EQ(count_of(page, "role=\"img\""), 2u);
}

TEST(HtmlReportOfLog, BuildsTheReportFromTheFilesOfOneDevice) {
    TempDir temp;
    const std::filesystem::path log = temp.path() / "torvek_68_salimsem_sessions.csv";
    write_bytes(log, read_bytes(MACHINE_A));
    write_bytes(temp.path() / "torvek_68_salimsem_answers.csv", ANSWERS_OF_MACHINE_A);
    const LocalTime now = LocalTime{std::chrono::local_days{std::chrono::year{2026} / 12 / 17}} +
                          std::chrono::hours{15} + std::chrono::minutes{5};
    // Takes just the session log and the time; the answer log written above is picked up because
    // it stands beside the session log. The checks correspond to those of the command, so both
    // ways lead to the same kind of page.
    const std::string page = html_report_of_log(log, now);
    EXPECT_NE(page.find("<dt>한 횟수</dt><dd>3번</dd>"), std::string::npos);
    EXPECT_NE(page.find("12월 17일 (목) 오후 3:05에 만든 보고서입니다."), std::string::npos);
    EXPECT_NE(page.find("<h2>문제 종류별 맞힌 비율</h2>"), std::string::npos);
    EXPECT_NE(page.find("문제 기록 5개"), std::string::npos);

    // A device that has played no game yet: the page that says so.
    const std::string empty = html_report_of_log(temp.path() / "none_sessions.csv", now);
    // A log that does not exist gives a complete page with the notice, not an error.
    EXPECT_NE(empty.find(NO_RECORDS_TEXT), std::string::npos);
    EXPECT_EQ(empty.find("<svg"), std::string::npos);
}

// The person's calendar of days trained: their answers shaded by day over twelve weeks to the
// report's day, today marked, and for the range the weeks that met their goal: the one the page
// gives, else the one of their settings.
TEST(HtmlReportOfLog, ShowsTheCalendarOfDaysTrainedAndTheWeeksThatMetTheGoal) {
    TempDir temp;
    const std::filesystem::path log = temp.path() / "torvek_68_salimsem_sessions.csv";
    // The two sessions lie in the week that begins on Monday 14 December, which makes two days
    // trained. The first has a duration of 1800 seconds, 30 minutes, chosen to differ from the
    // time its answers add up to.
    write_bytes(log,
                "game,status,started_at,ended_at,duration_seconds,language,levels_cleared,"
                "correct_actions,wrong_actions,hints_used,restarts,score\r\n"
                "torvek_68_salimsem,stopped,2026-12-14T09:00:00,2026-12-14T09:30:00,1800,ko,0,2,"
                "0,0,0,2\r\n"
                "torvek_68_salimsem,stopped,2026-12-16T09:00:00,2026-12-16T09:01:00,60,ko,0,1,0,"
                "0,0,1\r\n");
    // The answers of the 14th take 1,500,000 + 1,000,000 ms, that is 2,500 seconds or 41.7
    // minutes. The calendar shows them as 42 minutes, so it goes by the answers and not by the
    // session's 30 minutes. The 16th has just half a minute.
    write_bytes(temp.path() / "torvek_68_salimsem_answers.csv",
                "game,session_started_at,level,question,kind,correct,chosen_option,"
                "correct_option,answer_ms\r\n"
                "torvek_68_salimsem,2026-12-14T09:00:00,1,1,left,1,2,2,1500000\r\n"
                "torvek_68_salimsem,2026-12-14T09:00:00,1,2,left,1,2,2,1000000\r\n"
                "torvek_68_salimsem,2026-12-16T09:00:00,1,1,left,1,2,2,30000\r\n");
    const LocalTime now = LocalTime{std::chrono::local_days{std::chrono::year{2026} / 12 / 17}} +
                          std::chrono::hours{15};
    // `goal` is the player's goal as the page gives it (0 for none, the settings' then).
    const char* const GOAL_OF_2 = "setting,value\r\nweekly_goal,2\r\n";
    // Two days were trained, so a goal of 2 or 1 is met and one of 3 or 5 is not. With neither a
    // settings file nor a goal from the page, 3 applies. The goal of 8 is more than the days of a
    // week, and the settings' 2 is used in its place.
    const struct {
        const char* settings;
        int goal;
        const char* line;
        const char* weeks;
    } cases[] = {
        {nullptr, 0, "<p>이번 주 2일 했습니다 · 목표 3일</p>",
         "목표 3일을 채운 주는 이 기간에 아직 없습니다"},
        {GOAL_OF_2, 0, "<p>이번 주 2일 했습니다 · 목표 2일을 채웠습니다</p>",
         "목표 2일을 채운 주: 12월 14일 주"},
        {nullptr, 1, "<p>이번 주 2일 했습니다 · 목표 1일을 채웠습니다</p>",
         "목표 1일을 채운 주: 12월 14일 주"},
        {GOAL_OF_2, 5, "<p>이번 주 2일 했습니다 · 목표 5일</p>",
         "목표 5일을 채운 주는 이 기간에 아직 없습니다"},
        {GOAL_OF_2, 8, "<p>이번 주 2일 했습니다 · 목표 2일을 채웠습니다</p>",
         "목표 2일을 채운 주: 12월 14일 주"},
    };
    for (const auto& c : cases) {
        // The settings file of the case before has to go, because a null in this case means that
        // there is none.
        std::filesystem::remove(temp.path() / "settings.csv");
        if (c.settings != nullptr) {
            write_bytes(temp.path() / "settings.csv", c.settings);
        }
        const std::string page = html_report_of_log(log, now, "", {}, c.goal);
        EXPECT_NE(page.find("<h2>최근 12주에 한 날</h2>"), std::string::npos);
        EXPECT_NE(page.find(c.line), std::string::npos) << c.line;
        EXPECT_NE(page.find(c.weeks), std::string::npos) << c.weeks;
        // Step 4 is the darkest shade and stands for 40 minutes or more, as the legend checked
        // below says; 42 minutes reach it.
        EXPECT_NE(page.find("<td data-date=\"2026-12-14\" data-step=\"4\"><span class=\"shade "
                            "s4\" aria-hidden=\"true\"></span><span class=\"sr\">12월 14일 "
                            "월요일 · 42분</span></td>"),
                  std::string::npos);
        // The report's day has no answers, so its cell has the lightest shade and carries the mark
        // for today as well.
        EXPECT_NE(page.find("<span class=\"shade s0 today-mark\""), std::string::npos);
        // Half a minute is enough to lift a day from step 0 to step 1, so a short day can be told
        // from one without training.
        EXPECT_NE(page.find("<td data-date=\"2026-12-16\" data-step=\"1\">"), std::string::npos);
        EXPECT_NE(
            page.find("<td data-date=\"2026-12-15\" data-step=\"0\"><span class=\"shade s0\""),
            std::string::npos);
        // Twelve weeks of seven days, with a dated cell for each day, trained or not.
        EXPECT_EQ(count_of(page, "data-date="), 84u);
        EXPECT_NE(page.find("<li><span class=\"shade s4\" aria-hidden=\"true\"></span>40분 "
                            "이상</li>"),
                  std::string::npos);
    }
}

TEST(SalimsemReport, LooksForTheGamesOwnLogFile) {
    // These constants are defined separately from the game. If one drifted from the name the game
    // writes, the rows would no longer match, so a change to the name has to be made in each
    // place.
    EXPECT_EQ(REPORT_GAME_KEY, Game::SESSION_NAME);
    // An import takes the rows of the same game.
    EXPECT_EQ(IMPORT_GAME_KEY, Game::SESSION_NAME);
    // 내 기록's calendar counts the answers of the same game.
    EXPECT_EQ(RECORDS_GAME_KEY, Game::SESSION_NAME);
}

TEST(HtmlEscape, EscapesEveryCharacterThatMeansSomethingInHtml) {
    // The ampersands that the escaping itself puts in must not be escaped again, and the Korean
    // text passes through unchanged.
    EXPECT_EQ(html_escape("<a href=\"x\">Tom & Jerry's</a> 살림"),
              "&lt;a href=&quot;x&quot;&gt;Tom &amp; Jerry&#39;s&lt;/a&gt; 살림");
}

// A session row of the game on `day` of December 2026 at 10:00, with `right` of 10 answers.
std::string session_on(int day, int right) {
    // The day is padded to two digits because the log's dates have a fixed width: 5 gives
    // 2026-12-05.
    const std::string start = "2026-12-" + std::string(day < 10 ? "0" : "") + std::to_string(day);
    // `right` must lie between 0 and 10, as the wrong answers are the rest of ten. The score
    // equals the right answers, and the 300 seconds match the five minutes between start and end.
    return "torvek_68_salimsem,stopped," + start + "T10:00:00," + start + "T10:05:00,300,ko,0," +
           std::to_string(right) + "," + std::to_string(10 - right) + ",0,0," +
           std::to_string(right) + "\r\n";
}

const std::string SESSIONS_HEADER =
    "game,status,started_at,ended_at,duration_seconds,language,levels_cleared,correct_actions,"
    "wrong_actions,hints_used,restarts,score\r\n";

// The game's log folder with four players: the first keeps the folder's own files, one has a
// name with a space, one a name with markup, and a row of the list points outside.
class PlayersFolder {
  public:
    // The sessions give each player a different count, 2, 3 and 1, so a section that shows the
    // wrong player's log is noticed. The list covers an empty folder, a folder equal to the name
    // and one that differs from it.
    PlayersFolder() {
        write_bytes(temp.path() / "players.csv",
                    "name,folder,last_played_at,removed_at\r\n"
                    "김영희,,2026-12-16T10:00:00,\r\n"
                    "박 철수,박 철수,2026-12-10T10:00:00,\r\n"
                    "\"<b>순자</b>, 이\",b_순자_,,\r\n"
                    "몰래,../outside,,\r\n");
        write_log({}, {session_on(1, 5), session_on(16, 9)});
        write_log("박 철수", {session_on(2, 1), session_on(3, 2), session_on(10, 3)});
        write_log("b_순자_", {session_on(17, 7)});
        // A readable log is put where the row points. If the report followed that row, a further
        // section would appear, so its absence proves something.
        write_log("../outside", {session_on(4, 4)});
    }

    // The folder's name is UTF-8, as the list holds it (a narrow path on Windows would take it
    // in the local code page).
    void write_log(std::string_view folder, const std::vector<std::string>& rows) {
        // An empty folder name leaves the path at the players' folder itself, which is where the
        // first player's files belong.
        const std::filesystem::path dir = temp.path() / salim::path_from_utf8(folder);
        std::filesystem::create_directories(dir);
        std::string text = SESSIONS_HEADER;
        for (const std::string& row : rows) {
            text += row;
        }
        // An existing log is replaced as a whole, so a test can give a player new sessions by
        // calling this again.
        write_bytes(dir / "torvek_68_salimsem_sessions.csv", text);
    }

    // Runs the command on the players' folder as a whole, with `more` added behind the folder and
    // the output. The report is written into that same folder, beside the logs it reads.
    ReportRun report(std::vector<std::string> more) {
        std::vector<std::string> args{temp.path().string(), "-o", output().string()};
        args.insert(args.end(), more.begin(), more.end());
        return run(args);
    }
    std::filesystem::path output() const { return temp.path() / "report.html"; }

    // Public, because tests replace the list in it and build paths from it. It is set up before
    // the constructor's body runs, which already writes into it.
    TempDir temp;
};

// The headings of the sections of a report, in order, with the count of sessions each shows.
std::vector<std::string> sections_of(const std::string& page) {
    std::vector<std::string> sections;
    for (std::size_t at = page.find("<section class=\"player\""); at != std::string::npos;
         at = page.find("<section class=\"player\"", at + 1)) {
        // Looks for the heading's opening tag first and then for the end of that tag. The 2 skips
        // the quote and the angle bracket, so `title` is the first character of the text.
        const std::size_t title = page.find("\">", page.find("<h1 ", at)) + 2;
        std::string text = page.substr(title, page.find("</h1>", title) - title);
        const std::string_view count_label = "<dt>한 횟수</dt><dd>";
        const std::size_t count = page.find(count_label, at);
        const std::size_t value = count + count_label.size();
        // The search for the count runs on past the section. A count found behind this end belongs
        // to a later player, and no match at all gives a position larger than this end; in both
        // cases the section is noted as having none.
        const std::size_t end = page.find("</section>", at);
        text += count < end ? " " + page.substr(value, page.find("</dd>", value) - value) : " 없음";
        sections.push_back(text);
    }
    return sections;
}

TEST(SalimsemReport, WritesASectionPerPlayerOfTheFoldersList) {
    const struct {
        const char* name;
        std::vector<std::string> args;
        std::vector<std::string> sections;
    } cases[] = {
        {"every player, the first from the folder's own files",
         {"--today", "2026-12-17"},
         {"&lt;b&gt;순자&lt;/b&gt;, 이님의 살림셈표 기록 1번", "김영희님의 살림셈표 기록 2번",
          "박 철수님의 살림셈표 기록 3번"}},
        {"one player by a name with a space",
         {"--player", "박 철수", "--today", "2026-12-17"},
         {"박 철수님의 살림셈표 기록 3번"}},
        {"the last four weeks from the 28th",
         {"--range", "4w", "--today", "2027-01-08"},
         {"&lt;b&gt;순자&lt;/b&gt;, 이님의 살림셈표 기록 1번", "김영희님의 살림셈표 기록 1번",
          "박 철수님의 살림셈표 기록 없음"}},
        {"two dates, both days included",
         {"--from", "2026-12-02", "--to", "2026-12-16"},
         {"&lt;b&gt;순자&lt;/b&gt;, 이님의 살림셈표 기록 없음", "김영희님의 살림셈표 기록 1번",
          "박 철수님의 살림셈표 기록 3번"}},
    };
    for (const auto& c : cases) {
        PlayersFolder folder;
        const ReportRun result = folder.report(c.args);
        ASSERT_EQ(result.status, REPORT_OK) << c.name << ": " << result.err;
        const std::string page = read_bytes(folder.output());
        EXPECT_EQ(sections_of(page), c.sections) << c.name;
        // The list's row that points outside the folder is never read.
        EXPECT_NE(result.err.find("players.csv: 1 row(s) left out"), std::string::npos)
            << c.name << ": " << result.err;
        // Neither the folder's name nor the player behind it may reach the page; the error stream
        // is the place where the row is mentioned.
        EXPECT_EQ(page.find("outside"), std::string::npos) << c.name;
        // The page has one button however many sections it holds.
        EXPECT_EQ(count_of(page, "class=\"print-button\""), 1u) << c.name;
    }
}

// The list is read as the game reads it: a removed player's records are still reported, and rows
// the game could not have written (a folder Windows keeps for a device, a second row of one
// folder) are left out and counted.
TEST(SalimsemReport, ReadsTheListAsTheGameDoes) {
    PlayersFolder folder;
    // The row with CON and the second row for the folder 박 철수 are the two that drop out; for a
    // repeated folder the first row wins. 순자's folder still holds a log but has no row here, so no
    // section is made for it.
    write_bytes(folder.temp.path() / "players.csv",
                "name,folder,last_played_at,removed_at\r\n"
                "김영희,,2026-12-16T10:00:00,\r\n"
                "박 철수,박 철수,2026-12-10T10:00:00,2026-12-12T09:00:00\r\n"
                "장치,CON,,\r\n"
                "또 철수,박 철수,,\r\n");
    const ReportRun result = folder.report({"--today", "2026-12-17"});
    ASSERT_EQ(result.status, REPORT_OK) << result.err;
    EXPECT_EQ(sections_of(read_bytes(folder.output())),
              (std::vector<std::string>{"김영희님의 살림셈표 기록 2번",
                                        "박 철수님의 살림셈표 기록 3번"}));
    EXPECT_NE(result.err.find("players.csv: 2 row(s) left out"), std::string::npos) << result.err;
}

// Each row of the list left out is named with its line, its folder and why, the folder shown
// without the control characters that would reach the terminal.
TEST(SalimsemReport, NamesEachRowOfTheListLeftOutAndWhy) {
    PlayersFolder folder;
    write_bytes(folder.temp.path() / "players.csv",
                "name,folder,last_played_at,removed_at\r\n"
                "김영희,,2026-12-16T10:00:00,\r\n"
                "위로,../outside,,\r\n"
                "위,..,,\r\n"
                "장치,COM1,,\r\n"
                "색,\"x\x1b[31my\",,\r\n"
                "절대,/etc,,\r\n"
                "깨짐,z\r\n");
    const ReportRun result = folder.report({"--today", "2026-12-17"});
    ASSERT_EQ(result.status, REPORT_OK) << result.err;
    for (const std::string_view line :
         {"players.csv: 6 row(s) left out / 넣지 않은 줄 6개\n",
          "  line 3 / 3번째 줄, folder / 폴더 \"../outside\": a path, not a folder name",
          "  line 4 / 4번째 줄, folder / 폴더 \"..\": \"..\", not a folder of its own",
          "  line 5 / 5번째 줄, folder / 폴더 \"COM1\": a name Windows keeps for a device",
          "  line 6 / 6번째 줄, folder / 폴더 \"x[31my\": a control character",
          "  line 7 / 7번째 줄, folder / 폴더 \"/etc\": a path, not a folder name",
          "  line 8 / 8번째 줄: a damaged row"}) {
        EXPECT_NE(result.err.find(line), std::string::npos) << line << "\n" << result.err;
    }
    EXPECT_EQ(result.err.find('\x1b'), std::string::npos) << result.err;
}

TEST(SalimsemReport, CutsAPlayersNameToTheLongestTheGameTakes) {
    PlayersFolder folder;
    // The name changes letter exactly at the limit, so the place of the cut can be seen in the
    // output.
    const std::string long_name =
        std::string(MAX_PLAYER_NAME_CHARS, 'a') + std::string(5'000'000, 'Q');
    write_bytes(folder.temp.path() / "players.csv",
                "name,folder,last_played_at,removed_at\r\n" + long_name + ",,,\r\n");
    const ReportRun result = folder.report({"--today", "2026-12-17"});
    ASSERT_EQ(result.status, REPORT_OK) << result.err;
    const std::string page = read_bytes(folder.output());
    // This finds the full run of permitted letters directly before the heading's ending. With the
    // next check, that no Q follows an a, it fixes the cut at exactly the limit.
    EXPECT_NE(page.find(std::string(MAX_PLAYER_NAME_CHARS, 'a') + "님의 살림셈표 기록"),
              std::string::npos);
    EXPECT_EQ(page.find("aQ"), std::string::npos);
    // Five million letters would show in the size of the page if the uncut name had got in
    // anywhere, for instance in an attribute.
    EXPECT_LT(page.size(), 200'000u);
}

TEST(SalimsemReport, SaysWhatIsWrongWithThePlayerOrTheRange) {
    const struct {
        const char* name;
        std::vector<std::string> args;
        int status;
        const char* message;
    } cases[] = {
        {"a player not in the list", {"--player", "홍길동"}, REPORT_USAGE, "박 철수"},
        {"an unknown range", {"--range", "2w"}, REPORT_USAGE, "4w, 3m"},
        {"a day that is no date", {"--from", "2026-02-30"}, REPORT_USAGE, "YYYY-MM-DD"},
    };
    for (const auto& c : cases) {
        PlayersFolder folder;
        const ReportRun result = folder.report(c.args);
        EXPECT_EQ(result.status, c.status) << c.name;
        EXPECT_NE(result.err.find(c.message), std::string::npos) << c.name << ": " << result.err;
        // The arguments are judged before an output is made, so a refused call leaves no file.
        EXPECT_FALSE(std::filesystem::exists(folder.output())) << c.name;
    }
    // --player means the list of a folder.
    const ReportRun plain = run({MACHINE_A.string(), "--player", "김영희"});
    EXPECT_EQ(plain.status, REPORT_USAGE);
}

// Every log of every player is something the report reads, whichever output names it.
TEST(SalimsemReport, RefusesAnOutputOverAnyLogOfTheFoldersPlayers) {
    const struct {
        const char* name;
        // The output's folder, from the players' folder, and its file name.
        std::string_view folder;
        std::string file;
        std::vector<std::string> more;
        // The message that most cases expect. The last case overrides it, as there the two outputs
        // collide with each other and not with a log.
        std::string in_err = "the output would replace a log it reads";
    } cases[] = {
        {"the first player's answer log", "", "torvek_68_salimsem_answers.csv", {}},
        {"another player's answer log", "박 철수", "torvek_68_salimsem_answers.csv", {}},
        {"the first player's session log", "", "torvek_68_salimsem_sessions.csv", {}},
        {"another player's session log", "박 철수", "torvek_68_salimsem_sessions.csv", {}},
        {"the CSV over the first player's session log",
         "",
         "torvek_68_salimsem_sessions.html",
         {"--csv", "--player", "김영희"}},
        {"the CSV over another player's session log",
         "박 철수",
         "torvek_68_salimsem_sessions.html",
         {"--csv", "--player", "박 철수"}},
        {"the CSV over another player's answer log",
         "박 철수",
         "torvek_68_salimsem_answers.html",
         {"--csv", "--player", "박 철수"}},
        {"the CSV over the report",
         "",
         "r.csv",
         {"--csv", "--player", "김영희"},
         "would be one file"},
    };
    for (const auto& c : cases) {
        PlayersFolder folder;
        std::vector<std::filesystem::path> logs;
        for (const std::string_view player : {"", "박 철수"}) {
            const std::filesystem::path dir = folder.temp.path() / path_from_utf8(player);
            // The fixture gives the players session logs only, so answer logs are added here. The
            // empty name stands for the first player, whose files lie in the folder itself.
            write_bytes(dir / "torvek_68_salimsem_answers.csv", ANSWERS_OF_MACHINE_A);
            logs.push_back(dir / "torvek_68_salimsem_answers.csv");
            logs.push_back(dir / "torvek_68_salimsem_sessions.csv");
        }
        // Taken before the run, so that all four logs can be compared byte by byte, not just the
        // one the output points at.
        std::vector<std::string> before;
        for (const std::filesystem::path& log : logs) {
            before.push_back(read_bytes(log));
        }
        const std::filesystem::path output = folder.temp.path() / path_from_utf8(c.folder) / c.file;
        std::vector<std::string> args{utf8_of(folder.temp.path()), "-o", utf8_of(output)};
        args.insert(args.end(), c.more.begin(), c.more.end());
        const ReportRun result = run(args);
        EXPECT_EQ(result.status, REPORT_UNREADABLE) << c.name;
        EXPECT_NE(result.err.find(c.in_err), std::string::npos) << c.name << ": " << result.err;
        EXPECT_NE(result.err.find("-o"), std::string::npos) << c.name << ": " << result.err;
        EXPECT_EQ(result.out, "") << c.name;
        for (std::size_t i = 0; i < logs.size(); ++i) {
            EXPECT_EQ(read_bytes(logs[i]), before[i]) << c.name << ": " << utf8_of(logs[i]);
        }
        // When the output is a log it has to exist, and the loop above has shown it unchanged. In
        // the remaining cases the output must not have been created, which shows that a bad CSV
        // path stops the report as well.
        if (std::find(logs.begin(), logs.end(), output) == logs.end()) {
            EXPECT_FALSE(std::filesystem::exists(output)) << c.name;
        }
    }
}

// --player is the name the list shows, never the folder, which is made from the name and may
// differ from it (the first player has none).
TEST(SalimsemReport, FindsThePlayerByTheNameNotTheFolder) {
    PlayersFolder folder;
    // 철수 is the folder of the player "철수." and at the same time the name of another player, whose
    // folder is "철수 (2)". A search by folder would therefore choose the wrong one.
    write_bytes(folder.temp.path() / "players.csv",
                "name,folder,last_played_at,removed_at\r\n"
                "김영희,,2026-12-16T10:00:00,\r\n"
                "a/b,a_b,,\r\n"
                "철수.,철수,,\r\n"
                "철수,철수 (2),,\r\n"
                "순자 .,순자,,\r\n");
    // Each player has a different number of sessions: 2 for the first, from the fixture, then 1,
    // 3, 4 and 5. The count in the heading's text thus tells which folder was read.
    folder.write_log("a_b", {session_on(5, 1)});
    folder.write_log("철수", {session_on(6, 1), session_on(7, 1), session_on(8, 1)});
    folder.write_log("철수 (2)",
                     {session_on(6, 1), session_on(7, 1), session_on(8, 1), session_on(9, 1)});
    folder.write_log("순자", {session_on(6, 1), session_on(7, 1), session_on(8, 1),
                              session_on(9, 1), session_on(10, 1)});
    const struct {
        const char* name;
        const char* player;
        std::string section;
    } cases[] = {
        {"the first player, whose folder is empty", "김영희", "김영희님의 살림셈표 기록 2번"},
        {"a name with a character no folder takes", "a/b", "a/b님의 살림셈표 기록 1번"},
        {"a name with a dot at its end", "철수.", "철수.님의 살림셈표 기록 3번"},
        {"a name that is another player's folder", "철수", "철수님의 살림셈표 기록 4번"},
        {"a name that ends in a space and a dot", "순자 .", "순자 .님의 살림셈표 기록 5번"},
    };
    for (const auto& c : cases) {
        // Without this, a run that wrote nothing could be judged by the page of the case before.
        std::filesystem::remove(folder.output());
        const ReportRun result = folder.report({"--player", c.player, "--today", "2026-12-17"});
        EXPECT_EQ(result.status, REPORT_OK) << c.name << ": " << result.err;
        EXPECT_EQ(sections_of(read_bytes(folder.output())), std::vector<std::string>{c.section})
            << c.name;
    }
}

TEST(SalimsemReport, ComparesTheFirstAndTheLatestGamesOfTheRange) {
    TempDir temp;
    std::string sessions = SESSIONS_HEADER;
    std::string answers = ANSWER_HEADER;
    for (int day = 1; day <= 12; ++day) {
        sessions += session_on(day, 1);
        const std::string start =
            "2026-12-" + std::string(day < 10 ? "0" : "") + std::to_string(day) + "T10:00:00";
        // The start must be the same text as in session_on, since it ties the answer to its
        // session. Up to the 7th the answers are wrong and from the 8th on right, and the time is
        // the day's number in seconds.
        answers += "torvek_68_salimsem," + start + ",1,1,left," + (day > 7 ? "1,1,1" : "0,2,1") +
                   "," + std::to_string(day * 1000) + "\r\n";
    }
    write_bytes(temp.path() / "torvek_68_salimsem_sessions.csv", sessions);
    write_bytes(temp.path() / "torvek_68_salimsem_answers.csv", answers);
    const std::filesystem::path html = temp.path() / "r.html";
    // The range starts on the 3rd, so ten of the twelve games remain. The first five, of the 3rd
    // to the 7th, have a middle time of 5 seconds; the latest five, of the 8th to the 12th, have
    // 10 seconds.
    const ReportRun result = run({temp.path().string(), "-o", html.string(), "--today",
                                  "2026-12-17", "--from", "2026-12-03"});
    ASSERT_EQ(result.status, REPORT_OK) << result.err;
    const std::string page = read_bytes(html);
    EXPECT_NE(page.find("기간: 2026년 12월 3일부터"), std::string::npos);
    EXPECT_NE(page.find("<h2>처음과 최근</h2>"), std::string::npos);
    // Games of the 3rd to the 12th: the first five all wrong, the latest five all right.
    EXPECT_NE(page.find("처음 5번과 최근 5번을 견주면, 맞힌 비율은 0%에서 100%로 높아졌고, "
                        "답하는 데 걸린 시간(가운데 값)은 5.0초에서 10.0초로 길어졌습니다."),
              std::string::npos);
}

// The names in `folder` with what each is, to see that a refused run changed nothing there.
std::vector<std::string> entries_of(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        // The type is read without following links, so a link that had been replaced by a file
        // would show as a change. Contents are not looked at, and the listing does not go into
        // subfolders.
        names.push_back(entry.path().filename().string() + " " +
                        std::to_string(static_cast<int>(entry.symlink_status().type())));
    }
    std::sort(names.begin(), names.end());
    return names;
}

TEST(SalimsemReportOutput, SaysWhyAFolderOrAMissingFolderCannotTakeTheReport) {
    TempDir temp;
    std::filesystem::create_directory(temp.path() / "folder");
    std::filesystem::create_directory(temp.path() / "folder.csv");
    write_bytes(temp.path() / "plain", "a file");
    const struct {
        const char* name;
        std::vector<std::string> args;
        std::string reason;
    } cases[] = {
        {"a folder", {"-o", (temp.path() / "folder").string()}, "is a folder"},
        {"a folder as the CSV beside the report",
         {"--csv", "-o", (temp.path() / "folder.html").string()},
         "is a folder"},
        {"in a folder that is not there",
         {"-o", (temp.path() / "none" / "r.html").string()},
         "the folder does not exist"},
        {"in a file", {"-o", (temp.path() / "plain" / "r.html").string()}, "not in a folder"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args{MACHINE_A.string()};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const std::vector<std::string> before = entries_of(temp.path());
        const ReportRun result = run(args);
        EXPECT_EQ(result.status, REPORT_UNREADABLE) << c.name;
        EXPECT_NE(result.err.find("cannot write / 쓸 수 없습니다"), std::string::npos)
            << c.name << ": " << result.err;
        EXPECT_NE(result.err.find(c.reason), std::string::npos) << c.name << ": " << result.err;
        EXPECT_EQ(result.out, "") << c.name;
        // The listing is compared as a whole, so temporary files count too. For the CSV case it
        // also means that folder.html was not written before the CSV's path was found to be
        // unusable.
        EXPECT_EQ(entries_of(temp.path()), before) << c.name;
        EXPECT_TRUE(std::filesystem::is_empty(temp.path() / "folder")) << c.name;
    }
}

// Runs in `folder` until the scope ends, so that a file a test must not make is looked for there.
class InFolder {
  public:
    // The old folder is stored in the initialiser list, before the body changes to the new one.
    // The current folder belongs to the whole process, so relative paths elsewhere change with it
    // while the object lives.
    explicit InFolder(const std::filesystem::path& folder)
        : _previous(std::filesystem::current_path()) {
        std::filesystem::current_path(folder);
    }
    ~InFolder() { std::filesystem::current_path(_previous); }
    // A copy would set the folder back a second time, at the end of its own scope, so copying is
    // ruled out.
    InFolder(const InFolder&) = delete;
    InFolder& operator=(const InFolder&) = delete;

  private:
    std::filesystem::path _previous;
};

TEST(SalimsemReportOutput, WritesTheReportToStandardOutputButNotTheCsv) {
    TempDir temp;
    // Declared after the temporary folder and so destroyed before it: the process has left the
    // folder by the time the folder's own object is destroyed.
    const InFolder here(temp.path());
    const std::filesystem::path file = temp.path() / "r.html";
    // Both runs are given the same day and the same clock, so the page in the file can serve as
    // the expected text for the one on standard output.
    ASSERT_EQ(run({MACHINE_A.string(), "-o", file.string(), "--today", "2026-12-17"}).status,
              REPORT_OK);
    const ReportRun piped = run({MACHINE_A.string(), "-o", "-", "--today", "2026-12-17"});
    ASSERT_EQ(piped.status, REPORT_OK) << piped.err;
    // The page itself and nothing else: no path is printed after it.
    EXPECT_EQ(piped.out, read_bytes(file));
    // The run was made in this folder, so a file named "-" would be listed here if the dash had
    // been taken as a file name.
    EXPECT_EQ(entries_of(temp.path()), (std::vector<std::string>{"r.html 1"}));

    // With the report on standard output there is no path from which the CSV's name could be
    // derived, so the combination is refused as an error of usage and no page is printed.
    const ReportRun with_csv = run({MACHINE_A.string(), "--csv", "-o", "-"});
    EXPECT_EQ(with_csv.status, REPORT_USAGE);
    EXPECT_EQ(with_csv.out, "");
    EXPECT_NE(with_csv.err.find("--csv cannot go with -o -"), std::string::npos) << with_csv.err;
    EXPECT_EQ(entries_of(temp.path()), (std::vector<std::string>{"r.html 1"}));
}

TEST(SalimsemReportOutput, HelpSaysWhatItWritesOver) {
    // The help has to mention links, standard output and special files, in step with what the
    // tests of the outputs below and above require of the command.
    const std::string help = report_help_text();
    for (const std::string_view part :
         {"a symbolic link is followed", "심볼릭 링크", "-o - writes the report to standard output",
          "a folder, a device or a FIFO is left as it is"}) {
        EXPECT_NE(help.find(part), std::string::npos) << part;
    }
}

// A log of `count` ten-minute sessions, one a day at 10:00 from 1 January 2026 on.
std::string log_of_sessions(int count) {
    std::string text = SESSIONS_HEADER;
    // The largest log made from this has 340 sessions and ends on 6 December 2026. That is before
    // the report's fixed clock, so no row drops out for lying in the future.
    const std::chrono::local_days first{std::chrono::year{2026} / 1 / 1};
    for (int i = 0; i < count; ++i) {
        SessionRecord session;
        session.game = "torvek_68_salimsem";
        session.status = "completed";
        session.started_at = LocalTime{first + std::chrono::days{i}} + std::chrono::hours{10};
        session.ended_at = session.started_at + std::chrono::minutes{10};
        session.duration_seconds = 600;
        session.language = "ko";
        // The right answers go round from 0 to 9, and the wrong ones fill each session up to ten.
        session.correct_actions = i % 10;
        session.wrong_actions = 10 - i % 10;
        text += csv_row(session_row_fields(session));
    }
    return text;
}

TEST(SalimsemReportPage, ShowsTheLatestSessionsAndSaysHowManyMoreTheCsvHolds) {
    const struct {
        int sessions;
        std::size_t rows;
        std::string note;
    } cases[] = {
        {3, 3, ""},
        {static_cast<int>(MAX_TABLE_ROWS), MAX_TABLE_ROWS, ""},
        {static_cast<int>(MAX_TABLE_ROWS) + 1, MAX_TABLE_ROWS, "나머지 1번을 더한 모든 기록"},
        {340, MAX_TABLE_ROWS, "나머지 40번을 더한 모든 기록"},
    };
    for (const auto& c : cases) {
        TempDir temp;
        write_bytes(temp.path() / "log.csv", log_of_sessions(c.sessions));
        const ReportRun result = run(
            {(temp.path() / "log.csv").string(), "--csv", "-o", (temp.path() / "r.html").string()});
        ASSERT_EQ(result.status, REPORT_OK) << c.sessions << ": " << result.err;
        const std::string page = read_bytes(temp.path() / "r.html");
        EXPECT_EQ(count_of(page, "<tr><td>"), c.rows) << c.sessions;
        // The note must be absent, not merely worded differently, when the table shows every
        // session, so its fixed part is counted.
        EXPECT_EQ(count_of(page, "CSV 파일(salimsem-report --csv)에 있습니다"),
                  c.note.empty() ? 0u : 1u)
            << c.sessions;
        if (!c.note.empty()) {
            EXPECT_NE(page.find(c.note), std::string::npos) << c.sessions;
        }
        // The limit applies to the page's table alone; the export holds all the sessions in each
        // case.
        EXPECT_EQ(read_session_log(read_bytes(temp.path() / "r.csv")).sessions.size(),
                  static_cast<std::size_t>(c.sessions));
    }
}

TEST(SalimsemReportPage, LeavesOutRowsTheGameCouldNotHaveWrittenAndNamesTheirLines) {
    // The report is made on 17 December 2026 at 15:05.
    const std::string text = SESSIONS_HEADER + session_on(1, 5) +
                             // An end before its start.
                             "torvek_68_salimsem,stopped,2026-12-02T10:05:00,2026-12-02T10:00:00,"
                             "300,ko,0,5,5,0,0,5\r\n" +
                             // A start two days after the report's clock.
                             "torvek_68_salimsem,stopped,2026-12-19T10:00:00,2026-12-19T10:05:00,"
                             "300,ko,0,5,5,0,0,5\r\n" +
                             // An hour of play in five minutes.
                             "torvek_68_salimsem,stopped,2026-12-03T10:00:00,2026-12-03T10:05:00,"
                             "3600,ko,0,5,5,0,0,5\r\n" +
                             session_on(4, 6);
    // The same text goes through both ways of reading, as a listed player's log and as a file
    // named directly, and the same rows have to be refused in both.
    for (const bool players : {false, true}) {
        SCOPED_TRACE(players ? "a player's log" : "a log on the command line");
        PlayersFolder folder;
        folder.write_log("박 철수", {});
        const std::filesystem::path log =
            folder.temp.path() / path_from_utf8("박 철수") / "torvek_68_salimsem_sessions.csv";
        write_bytes(log, text);
        const ReportRun result = players
                                     ? folder.report({"--player", "박 철수"})
                                     : run({utf8_of(log), "--csv", "-o", utf8_of(folder.output())});
        ASSERT_EQ(result.status, REPORT_OK) << result.err;
        EXPECT_NE(result.err.find(utf8_of(log) + ": 3 damaged row(s) skipped / 읽지 못한 줄 3개를 "
                                                 "건너뜀 (line 3 4 5)"),
                  std::string::npos)
            << result.err;
        // The good sessions before and after the bad rows are both counted, so a bad row does not
        // end the reading.
        EXPECT_NE(read_bytes(folder.output()).find("<dt>한 횟수</dt><dd>2번"), std::string::npos);
    }
}

// Whether `text` is valid UTF-8 without control characters other than line ends.
bool clean_page_text(const std::string& text) {
    // Line ends are allowed on the page but would count as control characters in valid_text, so
    // they become spaces first. If the function then returns the text unchanged, there was nothing
    // in it to replace or remove. The limit is the length in bytes, so the text is not cut for its
    // size.
    std::string lines = text;
    std::replace(lines.begin(), lines.end(), '\n', ' ');
    return valid_text(lines, lines.size()) == lines;
}

TEST(SalimsemReportPage, TextThatIsNotUtf8OrHoldsControlsOrMegabytesNeverReachesThePage) {
    using namespace std::string_literals;
    TempDir temp;
    // NOLINTNEXTLINE(bugprone-string-constructor): megabytes on purpose, as a damaged log may hold
    const std::string huge(50'000'000, 'x');
    // The s suffix keeps the zero byte inside the literal; as a plain C string it would end there.
    // The second row is well formed apart from its size, with fifty million letters in each of its
    // three text fields.
    write_bytes(temp.path() / "log.csv",
                SESSIONS_HEADER +
                    "torvek\xFF\xFE,comp\0leted,2026-12-10T10:00:00,2026-12-10T10:05:00,300,"
                    "k\x1b[2Jo,0,5,5,0,0,5\r\n"s +
                    huge + "," + huge + ",2026-12-11T10:00:00,2026-12-11T10:05:00,300," + huge +
                    ",0,5,5,0,0,5\r\n");
    const ReportRun result =
        run({(temp.path() / "log.csv").string(), "--csv", "-o", (temp.path() / "r.html").string()});
    ASSERT_EQ(result.status, REPORT_OK) << result.err;
    const std::string page = read_bytes(temp.path() / "r.html");
    // Both rows still count as sessions: bad text is cleaned and cut, and the numbers of the row
    // stay in use.
    EXPECT_NE(page.find("<dt>한 횟수</dt><dd>2번"), std::string::npos);
    EXPECT_TRUE(clean_page_text(page));
    EXPECT_EQ(page.find('\0'), std::string::npos);
    // A bound far below the size of one huge field shows that none of them reached the page uncut.
    EXPECT_LT(page.size(), 200'000u);
    // The export holds the fields cut and cleaned as well.
    const std::string exported = read_bytes(temp.path() / "r.csv");
    EXPECT_LT(exported.size(), 2'000u);
    EXPECT_EQ(exported.find('\0'), std::string::npos);
    EXPECT_EQ(exported.find('\x1b'), std::string::npos);
    // The bytes \xFF and \xFE each become a replacement character, while the zero byte is dropped
    // without a trace, which turns "comp\0leted" into "completed".
    EXPECT_NE(exported.find("torvek\xEF\xBF\xBD\xEF\xBF\xBD,completed,"), std::string::npos);
    EXPECT_NE(exported.find(std::string(MAX_LOG_TEXT_CHARS, 'x') + ","), std::string::npos);
    // With the check above, which finds a field of exactly the limit, this shows that the cut is
    // made at the limit and not somewhere after it.
    EXPECT_EQ(exported.find(std::string(MAX_LOG_TEXT_CHARS + 1, 'x')), std::string::npos);
}

TEST(HtmlEscape, LetsOnlyValidTextWithoutControlsThrough) {
    // Tabs and line ends become one space each, so a carriage return with a line feed gives two.
    // They are not dropped like other controls, and the words on both sides stay apart.
    EXPECT_EQ(html_escape("a\tb\r\nc"), "a b  c");
    // The length is given because the text holds a zero byte, at which a string made from a plain
    // literal would end. Its eight bytes include three controls, the last being the delete
    // character, and these disappear.
    EXPECT_EQ(html_escape(std::string("<\0\x1b[0m\x7f>", 8)), "&lt;[0m&gt;");
    EXPECT_EQ(html_escape("\xFF살림"), "\xEF\xBF\xBD살림");
}

#ifndef _WIN32
using testing_support::HangGuard;
using testing_support::make_special_files;
using testing_support::SpecialFile;

// Runs the report with `output` as -o (and --csv when asked): refused with `reason`, and
// nothing in `folder` changed.
void expect_output_refused(const std::filesystem::path& folder, const std::filesystem::path& output,
                           bool csv, const std::string& reason) {
    // Taken before the run and compared at the end, so a special file replaced by a plain one is
    // found through its type even though the name is the same.
    const std::vector<std::string> before = entries_of(folder);
    std::vector<std::string> args{MACHINE_A.string(), "-o", output.string()};
    if (csv) {
        args.push_back("--csv");
    }
    const ReportRun result = run(args);
    EXPECT_EQ(result.status, REPORT_UNREADABLE);
    EXPECT_NE(result.err.find("cannot write / 쓸 수 없습니다: "), std::string::npos) << result.err;
    EXPECT_NE(result.err.find(reason), std::string::npos) << result.err;
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(entries_of(folder), before);
}

// Only files of the test's own folder are outputs here, never a link to the machine's /dev: a
// fault that wrote through the link would replace the machine's device.
TEST(SalimsemReportOutput, RefusesAFifoOrALinkToOneAndLeavesThem) {
    TempDir temp;
    // Opening a FIFO to write waits until someone reads from it, so a command that tried would
    // stand still. The type of the file has to be looked at before it is opened.
    const HangGuard guard;
    ASSERT_EQ(::mkfifo((temp.path() / "fifo.html").c_str(), 0644), 0);
    ASSERT_EQ(::mkfifo((temp.path() / "fifo.csv").c_str(), 0644), 0);
    // The link names its target relative to its own folder. The command must judge the file behind
    // the link, not the link.
    std::filesystem::create_symlink("fifo.html", temp.path() / "link.html");
    const struct {
        const char* kind;
        const char* output;
        bool csv;
        std::string reason;
    } cases[] = {
        {"FIFO", "fifo.html", false, "is a FIFO (named pipe)"},
        {"link to a FIFO", "link.html", false, "is a FIFO (named pipe)"},
        {"FIFO as the CSV beside the report", "fifo.htm", true, "is a FIFO (named pipe)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        expect_output_refused(temp.path(), temp.path() / c.output, c.csv, c.reason);
    }
}

TEST(SalimsemReportOutput, RefusesACharacterDeviceAndLeavesIt) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "mknod of a character device needs root";
    }
    TempDir temp;
    const HangGuard guard;
    const std::filesystem::path device = temp.path() / "device.html";
    ASSERT_EQ(::mknod(device.c_str(), S_IFCHR | 0644, makedev(1, 3)), 0);
    expect_output_refused(temp.path(), device, false, "is a device");
    // The listing has compared the type already; this states outright that the device is still
    // there and was not replaced by a report.
    EXPECT_TRUE(std::filesystem::is_character_file(device));
}

TEST(SalimsemReportOutput, FollowsALinkAndReplacesItsTargetKeepingTheLink) {
    TempDir temp;
    std::filesystem::create_directory(temp.path() / "kept");
    const std::filesystem::path target = temp.path() / "kept" / "report.html";
    const std::filesystem::path link = temp.path() / "latest.html";
    const std::filesystem::path dangling = temp.path() / "new.html";
    const std::filesystem::path chain = temp.path() / "chain.html";
    write_bytes(target, "the earlier report");
    // Relative links, as they are read from the link's own folder.
    std::filesystem::create_symlink("kept/report.html", link);
    // The target does not exist yet, so following the link means creating the file where it
    // points, not replacing the link.
    std::filesystem::create_symlink("kept/made.html", dangling);
    // A link to a link: the report has to go through latest.html to the file kept/report.html, and
    // both links must remain.
    std::filesystem::create_symlink("latest.html", chain);
    for (const std::filesystem::path& output : {link, dangling, chain}) {
        SCOPED_TRACE(output.filename().string());
        const ReportRun result = run({MACHINE_A.string(), "-o", output.string(), "--csv"});
        ASSERT_EQ(result.status, REPORT_OK) << result.err;
        // Writing a temporary file and renaming it over the given path would turn the link into a
        // plain file. The link's target has to be worked out first.
        EXPECT_TRUE(std::filesystem::is_symlink(output));
    }
    EXPECT_EQ(std::filesystem::read_symlink(link), "kept/report.html");
    EXPECT_TRUE(read_bytes(target).ends_with("</html>\n"));
    EXPECT_TRUE(read_bytes(temp.path() / "kept" / "made.html").ends_with("</html>\n"));
    // The temporary files went beside the targets and are gone; the CSV goes beside each link.
    EXPECT_EQ(entries_of(temp.path() / "kept"),
              (std::vector<std::string>{"made.html 1", "report.html 1"}));
    // The CSV's name comes from the path as given on the command line, so it is latest.csv next to
    // the link and not report.csv in the target's folder.
    EXPECT_TRUE(std::filesystem::is_regular_file(temp.path() / "latest.csv"));
}

// A FIFO or a link to /dev/zero where a log, a player's log, the answer log or players.csv
// would be: named with the reason at once, nothing waited on or written.
TEST(SalimsemReportInput, RefusesAFifoOrADeviceAsAnyFileItReads) {
    const struct {
        const char* place;
        std::string name;
        // The file named on the command line; the players' folder when empty.
        std::string given;
    } places[] = {
        {"a log named on the command line", "given.csv", "given.csv"},
        {"the answer log beside a log named on the command line",
         "박 철수/torvek_68_salimsem_answers.csv", "박 철수/torvek_68_salimsem_sessions.csv"},
        {"a player's log", "박 철수/torvek_68_salimsem_sessions.csv", ""},
        {"the answer log beside a player's log", "박 철수/torvek_68_salimsem_answers.csv", ""},
        {"players.csv", "players.csv", ""},
    };
    for (const auto& place : places) {
        PlayersFolder folder;
        const HangGuard guard;
        const std::filesystem::path path = folder.temp.path() / path_from_utf8(place.name);
        for (const SpecialFile& special : make_special_files(folder.temp.path(), "x")) {
            SCOPED_TRACE(std::string(place.place) + ": " + special.kind);
            // The fixture may have put an ordinary file here, which has to make room. Where there
            // is none, the removal does nothing.
            std::filesystem::remove(path);
            // A rename moves the special file itself. It neither opens a FIFO nor follows a link,
            // so the setup can't hang.
            std::filesystem::rename(special.path, path);
            // Taken after the special file is in its place, so the comparison at the end concerns
            // the run alone.
            const std::vector<std::string> before = entries_of(folder.temp.path());
            const ReportRun result =
                place.given.empty()
                    ? folder.report({})
                    : run({(folder.temp.path() / path_from_utf8(place.given)).string(), "-o",
                           folder.output().string()});
            EXPECT_EQ(result.status, REPORT_UNREADABLE);
            // The message must name the file that can't be read, which in the cases of a
            // neighbouring or a listed log is not the path given on the command line.
            EXPECT_NE(result.err.find("cannot read / 읽을 수 없습니다: " + utf8_of(path) + ": "),
                      std::string::npos)
                << result.err;
            EXPECT_NE(result.err.find("not a regular file"), std::string::npos) << result.err;
            // One unreadable input stops the whole run: no report is written from the remaining
            // logs, and no path is printed.
            EXPECT_EQ(result.out, "");
            EXPECT_EQ(entries_of(folder.temp.path()), before);
        }
    }
}
#endif

}  // namespace
}  // namespace salim
