// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Whose records are whose in a centre's report: the people told apart, each person's files from
// several devices merged, and the overview the report opens with.
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/utf8_path.h"
#include "report/html_report.h"
#include "report/report_command.h"
#include "report/report_overview.h"
#include "report/report_people.h"
#include "session_log/reader/csv_records.h"
#include "temp_dir.h"

#ifndef _WIN32
#include "special_files.h"
#endif

namespace salim {
namespace {

using testing_support::read_bytes;
using testing_support::TempDir;
using testing_support::write_bytes;

const std::string SESSIONS_HEADER =
    "game,status,started_at,ended_at,duration_seconds,language,levels_cleared,correct_actions,"
    "wrong_actions,hints_used,restarts,score\r\n";
const std::string ANSWERS_HEADER =
    "game,session_started_at,level,question,kind,correct,chosen_option,correct_option,"
    "answer_ms\r\n";

std::string day_text(int day) {
    return "2026-12-" + std::string(day < 10 ? "0" : "") + std::to_string(day);
}

// A session on `day` of December 2026 at `hour`:00, with `right` of 10 answers.
std::string session_on(int day, int right, int hour = 10) {
    const std::string start = day_text(day) + "T" + std::to_string(hour) + ":00:00";
    return "torvek_68_salimsem,stopped," + start + "," + day_text(day) + "T" +
           std::to_string(hour) + ":05:00,300,ko,0," + std::to_string(right) + "," +
           std::to_string(10 - right) + ",0,0,0\r\n";
}

std::string log_of(const std::vector<std::string>& rows) {
    std::string text = SESSIONS_HEADER;
    for (const std::string& row : rows) {
        text += row;
    }
    return text;
}

// A path with "/" between its parts on every system, as the cases write them.
std::string generic_utf8(const std::filesystem::path& path) {
    const std::u8string text = path.generic_u8string();
    return {text.begin(), text.end()};
}

// The files under `root`, by the name of whose they are ("" for those without a name), each as
// its path inside `root`.
std::map<std::string, std::vector<std::string>> owners(const PeopleLogs& people,
                                                       const std::filesystem::path& root) {
    std::map<std::string, std::vector<std::string>> found;
    for (const PersonLogs& person : people.people) {
        for (const std::filesystem::path& file : person.files) {
            found[person.name].push_back(generic_utf8(file.lexically_relative(root)));
        }
    }
    for (const std::filesystem::path& file : people.unnamed) {
        found[""].push_back(generic_utf8(file.lexically_relative(root)));
    }
    return found;
}

// Hangul as some file systems keep a file's name: 김 as ㄱ + ㅣ + ㅁ, and so on.
const std::string KIM_SUNJA_LETTERS =
    "\xE1\x84\x80\xE1\x85\xB5\xE1\x86\xB7\xE1\x84\x89\xE1\x85\xAE\xE1\x86\xAB\xE1\x84\x8C"
    "\xE1\x85\xA1";

TEST(PeopleOf, TellsWhoseEachFileIsByTheListAFolderOrTheNameInTheFileName) {
    const std::string sessions = "torvek_68_salimsem_sessions";
    const struct {
        const char* name;
        // Files under the root, with what they hold ("players:" a players.csv text).
        std::vector<std::pair<std::string, std::string>> files;
        // The paths given, inside the root; none for the root itself.
        std::vector<std::string> given;
        std::map<std::string, std::vector<std::string>> owners;
    } cases[] = {
        {"the game's list: the first player in the folder, the others in theirs",
         {{"태블릿/players.csv", "players:김영희,,,\r\n박 철수,박 철수,,\r\n"},
          {"태블릿/" + sessions + ".csv", ""},
          {"태블릿/박 철수/" + sessions + ".csv", ""}},
         {},
         {{"김영희", {"태블릿/" + sessions + ".csv"}},
          {"박 철수", {"태블릿/박 철수/" + sessions + ".csv"}}}},
        {"a folder per person, a person's devices inside it",
         {{"김순자/폰/" + sessions + ".csv", ""},
          {"김순자/태블릿/" + sessions + ".csv", ""},
          {"박영희/" + sessions + ".csv", ""}},
         {},
         {{"김순자", {"김순자/태블릿/" + sessions + ".csv", "김순자/폰/" + sessions + ".csv"}},
          {"박영희", {"박영희/" + sessions + ".csv"}}}},
        {"folders given one by one, each a person's",
         {{"김순자/" + sessions + ".csv", ""}, {"박영희/" + sessions + ".csv", ""}},
         {"김순자", "박영희"},
         {{"김순자", {"김순자/" + sessions + ".csv"}},
          {"박영희", {"박영희/" + sessions + ".csv"}}}},
        {"files sent, named after the player, in one folder or in a folder of them",
         {{sessions + "-김순자.csv", ""},
          {"torvek_68_salimsem_answers-김순자.csv", ""},
          {"받은 기록/" + sessions + "-박영희.csv", ""},
          {"받은 기록/" + sessions + "-김순자.csv", ""}},
         {},
         {{"김순자",
           {"torvek_68_salimsem_answers-김순자.csv", sessions + "-김순자.csv",
            "받은 기록/" + sessions + "-김순자.csv"}},
          {"박영희", {"받은 기록/" + sessions + "-박영희.csv"}}}},
        {"Hangul spelled as letters is the same name",
         {{"김순자/" + sessions + ".csv", ""}, {sessions + "-" + KIM_SUNJA_LETTERS + ".csv", ""}},
         {},
         {{"김순자",
           {sessions + "-" + KIM_SUNJA_LETTERS + ".csv", "김순자/" + sessions + ".csv"}}}},
        {"a space inside a name counts, at its ends not",
         {{sessions + "-김 순자.csv", ""},
          {sessions + "-김순자.csv", ""},
          {" 김 순자/" + sessions + ".csv", ""}},
         {},
         {{"김 순자", {" 김 순자/" + sessions + ".csv", sessions + "-김 순자.csv"}},
          {"김순자", {sessions + "-김순자.csv"}}}},
        {"a character a file system refuses is _ in the file sent, the list's spelling shown",
         {{sessions + "-김_순자.csv", ""},
          {"기기/players.csv", "players:김:순자,,,\r\n"},
          {"기기/" + sessions + ".csv", ""}},
         {},
         {{"김:순자", {sessions + "-김_순자.csv", "기기/" + sessions + ".csv"}}}},
        // Sent from two devices (one folder could not hold both where case is ignored).
        {"two names differing only in case are two people",
         {{"a/" + sessions + "-Kim.csv", ""}, {"b/" + sessions + "-kim.csv", ""}},
         {},
         {{"Kim", {"a/" + sessions + "-Kim.csv"}}, {"kim", {"b/" + sessions + "-kim.csv"}}}},
        {"no name at all",
         {{sessions + ".csv", ""}, {"copied.csv", ""}},
         {},
         {{"", {"copied.csv", sessions + ".csv"}}}},
        {"a file given by itself goes by its name",
         {{"a/" + sessions + "-김순자.csv", ""}, {"b/" + sessions + ".csv", ""}},
         {"a/" + sessions + "-김순자.csv", "b/" + sessions + ".csv"},
         {{"김순자", {"a/" + sessions + "-김순자.csv"}}, {"", {"b/" + sessions + ".csv"}}}},
    };
    for (const auto& c : cases) {
        TempDir temp;
        for (const auto& [file, text] : c.files) {
            const std::filesystem::path path = temp.path() / path_from_utf8(file);
            std::filesystem::create_directories(path.parent_path());
            write_bytes(path, text.starts_with("players:")
                                  ? "name,folder,last_played_at,removed_at\r\n" + text.substr(8)
                                  : log_of({}));
        }
        std::vector<std::filesystem::path> given;
        for (const std::string& path : c.given) {
            given.push_back(temp.path() / path_from_utf8(path));
        }
        if (given.empty()) {
            given.push_back(temp.path());
        }
        const PeopleLogs people = people_of(given);
        EXPECT_EQ(people.errors, std::vector<std::string>{}) << c.name;
        auto found = owners(people, temp.path());
        for (auto& [name, files] : found) {
            std::sort(files.begin(), files.end());
        }
        EXPECT_EQ(found, c.owners) << c.name;
    }
}

TEST(PeopleOf, NamesPeopleInGanadaOrderAndTellsOfNamesDifferingOnlyInCase) {
    TempDir temp;
    // A folder each, as a file system that ignores case holds no two of Kim and kim in one.
    for (const char* name : {"하미경", "Kim", "가나", "kim", "박영희"}) {
        const std::filesystem::path folder =
            temp.path() / path_from_utf8(std::string(name) + (name[0] == 'k' ? " 2" : ""));
        std::filesystem::create_directories(folder);
        write_bytes(
            folder / path_from_utf8(std::string("torvek_68_salimsem_sessions-") + name + ".csv"),
            log_of({}));
    }
    const PeopleLogs people = people_of({temp.path()});
    std::vector<std::string> names;
    for (const PersonLogs& person : people.people) {
        names.push_back(person.name);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Kim", "kim", "가나", "박영희", "하미경"}));
    EXPECT_EQ(people.case_only, (std::vector<std::pair<std::string, std::string>>{{"Kim", "kim"}}));
}

#ifndef _WIN32
TEST(PeopleOf, NamesAListOfPlayersThatIsNoRegularFileAndNeverWaitsOnIt) {
    const testing_support::HangGuard guard;
    TempDir temp;
    std::filesystem::create_directories(temp.path() / "tablet");
    write_bytes(temp.path() / "tablet" / "torvek_68_salimsem_sessions.csv", log_of({}));
    for (const auto& special : testing_support::make_special_files(temp.path(), "list")) {
        std::filesystem::rename(special.path, temp.path() / "tablet" / "players.csv");
        const PeopleLogs people = people_of({temp.path()});
        ASSERT_EQ(people.errors.size(), 1u) << special.kind;
        EXPECT_NE(people.errors.front().find("players.csv"), std::string::npos) << special.kind;
        std::filesystem::remove(temp.path() / "tablet" / "players.csv");
    }
}
#endif

TEST(NameInFileName, IsTheNameBeforeCsvOfASentLog) {
    const struct {
        const char* file;
        const char* name;
    } cases[] = {
        {"torvek_68_salimsem_sessions-김순자.csv", "김순자"},
        {"torvek_68_salimsem_answers-박 영희.CSV", "박 영희"},
        {"torvek_68_salimsem_sessions-김-순자.csv", "김-순자"},
        {"torvek_68_salimsem_sessions.csv", ""},
        {"salimsem-report.csv", ""},
        {"torvek_68_salimsem_sessions-김순자.txt", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(name_in_file_name(c.file), c.name) << c.file;
    }
}

// ---- The report of a centre ----------------------------------------------------------------

struct Person {
    std::string name;
    std::vector<std::string> rows;
};

// Three people: 김순자 played on two devices (the session of the 14th is on both), 박영희 and
// 이철수 on one each.
const std::vector<Person> CENTRE = {
    {"박영희", {session_on(3, 4), session_on(15, 5)}},
    {"김순자", {session_on(1, 9), session_on(14, 8)}},
    {"이철수", {session_on(16, 2)}},
};
const std::vector<std::string> KIM_OTHER_DEVICE = {session_on(14, 8), session_on(17, 10)};

enum class Layout { players_list, folder_per_person, names_in_file_names };

// Writes the centre's logs under `root` as a centre would have gathered them.
void write_centre(const std::filesystem::path& root, Layout layout) {
    const std::string log = "torvek_68_salimsem_sessions";
    const auto put = [](const std::filesystem::path& file, const std::vector<std::string>& rows) {
        std::filesystem::create_directories(file.parent_path());
        write_bytes(file, log_of(rows));
    };
    switch (layout) {
        case Layout::players_list: {
            // The centre's tablet, and 김순자's own phone sent in.
            std::string list = "name,folder,last_played_at,removed_at\r\n";
            for (std::size_t i = 0; i < CENTRE.size(); ++i) {
                const std::string folder = i == 0 ? "" : "p" + std::to_string(i);
                list += CENTRE[i].name + "," + folder + ",,\r\n";
                put(root / "tablet" / folder / (log + ".csv"), CENTRE[i].rows);
            }
            write_bytes(root / "tablet" / "players.csv", list);
            put(root / path_from_utf8(log + "-김순자.csv"), KIM_OTHER_DEVICE);
            break;
        }
        case Layout::folder_per_person:
            for (const Person& person : CENTRE) {
                put(root / path_from_utf8(person.name) / "phone" / (log + ".csv"), person.rows);
            }
            put(root / path_from_utf8("김순자") / "tablet" / (log + ".csv"), KIM_OTHER_DEVICE);
            break;
        case Layout::names_in_file_names:
            for (const Person& person : CENTRE) {
                put(root / path_from_utf8(log + "-" + person.name + ".csv"), person.rows);
            }
            put(root / "from the tablet" / path_from_utf8(log + "-김순자.csv"), KIM_OTHER_DEVICE);
            break;
    }
}

std::size_t count_of(const std::string& text, std::string_view part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos;
         at = text.find(part, at + part.size())) {
        ++count;
    }
    return count;
}

ReportEnvironment december_17() {
    return {[] {
                return LocalTime{std::chrono::local_days{std::chrono::year{2026} / 12 / 17}} +
                       std::chrono::hours{15};
            },
            [] { return std::vector<std::filesystem::path>{}; }};
}

TEST(CentreReport, GivesEachOfThreePeopleASectionAfterTheOverviewInEachLayout) {
    for (const Layout layout :
         {Layout::players_list, Layout::folder_per_person, Layout::names_in_file_names}) {
        const std::string what = "layout " + std::to_string(static_cast<int>(layout));
        TempDir temp;
        const std::filesystem::path logs = temp.path() / "logs";
        write_centre(logs, layout);
        const std::filesystem::path html = temp.path() / "centre.html";
        std::ostringstream out;
        std::ostringstream err;
        ASSERT_EQ(run_report({logs.string(), "--csv", "-o", html.string(), "--today", "2026-12-17"},
                             out, err, december_17()),
                  REPORT_OK)
            << what << ": " << err.str();
        const std::string page = read_bytes(html);
        // The overview first, a linked line per person in 가나다 order, then their sections.
        const std::size_t overview = page.find("<section class=\"overview\"");
        ASSERT_NE(overview, std::string::npos) << what;
        EXPECT_LT(overview, page.find("<section class=\"player\"")) << what;
        EXPECT_NE(page.find("<h1 id=\"overview-title\">살림셈표 기록: 3명</h1>"), std::string::npos)
            << what;
        std::size_t at = overview;
        const std::vector<std::pair<std::string, std::string>> people = {
            {"김순자", "3번"}, {"박영희", "2번"}, {"이철수", "1번"}};
        for (std::size_t i = 0; i < people.size(); ++i) {
            const std::string link =
                "<a href=\"#p" + std::to_string(i + 1) + "-title\">" + people[i].first + "</a>";
            const std::size_t line = page.find(link, at);
            ASSERT_NE(line, std::string::npos) << what << ": " << people[i].first;
            at = line;
        }
        at = overview;
        for (std::size_t i = 0; i < people.size(); ++i) {
            const std::string heading = "<h1 id=\"p" + std::to_string(i + 1) + "-title\">" +
                                        people[i].first + "님의 살림셈표 기록</h1>";
            const std::size_t section = page.find(heading, at);
            ASSERT_NE(section, std::string::npos) << what << ": " << heading;
            // Each person's own games, the one on both of 김순자's devices once.
            const std::size_t count = page.find("<dt>한 횟수</dt><dd>", section);
            EXPECT_EQ(page.substr(count, page.find("</dd>", count) - count),
                      "<dt>한 횟수</dt><dd>" + people[i].second)
                << what << ": " << people[i].first;
            at = section;
        }
        EXPECT_EQ(count_of(page, "<section class=\"player\""), 3u) << what;
        EXPECT_EQ(page.find(UNNAMED_RECORDS_TITLE), std::string::npos) << what;

        // The sessions' CSV names each row's person first.
        const std::string csv = read_bytes(temp.path() / "centre.csv");
        CsvRecordReader reader(std::string_view(csv).substr(3));
        CsvRecord record;
        std::map<std::string, int> rows;
        ASSERT_TRUE(reader.next(record));
        EXPECT_EQ(record.fields.front(), "player") << what;
        while (reader.next(record)) {
            ++rows[record.fields.front()];
        }
        EXPECT_EQ(rows, (std::map<std::string, int>{{"김순자", 3}, {"박영희", 2}, {"이철수", 1}}))
            << what;
        const std::string overview_file = read_bytes(temp.path() / "centre-overview.csv");
        EXPECT_EQ(count_of(overview_file, "\r\n"), 4u) << what;
        EXPECT_NE(overview_file.find("\r\n김순자,2026-12-17,3,3,"), std::string::npos)
            << what << ": " << overview_file;
    }
}

// The headings of a page's sections with the count of sessions each shows.
std::vector<std::string> sections_of(const std::string& page) {
    std::vector<std::string> sections;
    for (std::size_t at = page.find("<section class=\"player\""); at != std::string::npos;
         at = page.find("<section class=\"player\"", at + 1)) {
        const std::size_t title = page.find("\">", page.find("<h1 ", at)) + 2;
        std::string text = page.substr(title, page.find("</h1>", title) - title);
        const std::string_view label = "<dt>한 횟수</dt><dd>";
        const std::size_t count = page.find(label, at) + label.size();
        sections.push_back(text + " " + page.substr(count, page.find("</dd>", count) - count));
    }
    return sections;
}

TEST(CentreReport, ReadsItsOwnCsvBackAsEachPersonsRowsAndLeavesTheOverviewOut) {
    const std::vector<std::string> expected = {"김순자님의 살림셈표 기록 3번",
                                               "박영희님의 살림셈표 기록 2번",
                                               "이철수님의 살림셈표 기록 1번"};
    for (const bool originals_kept : {true, false}) {
        TempDir temp;
        const std::filesystem::path logs = temp.path() / "logs";
        write_centre(logs, Layout::folder_per_person);
        std::ostringstream out;
        std::ostringstream err;
        // The export written among the logs, as a coordinator may well do.
        ASSERT_EQ(run_report({logs.string(), "--csv", "-o", (logs / "centre.html").string()}, out,
                             err, december_17()),
                  REPORT_OK)
            << err.str();
        std::filesystem::remove(logs / "centre.html");
        if (!originals_kept) {
            for (const Person& person : CENTRE) {
                std::filesystem::remove_all(logs / path_from_utf8(person.name));
            }
        }
        const std::filesystem::path again = temp.path() / "again.html";
        std::ostringstream err_again;
        ASSERT_EQ(run_report({logs.string(), "-o", again.string()}, out, err_again, december_17()),
                  REPORT_OK)
            << err_again.str();
        EXPECT_EQ(sections_of(read_bytes(again)), expected) << originals_kept;
        // Nothing of the overview's CSV was taken for a damaged log.
        EXPECT_EQ(err_again.str(), "") << originals_kept;
    }
}

TEST(CentreReport, PutsRecordsWithoutANameInASectionOfTheirOwnWithTheFilesItRead) {
    TempDir temp;
    write_bytes(temp.path() / path_from_utf8("torvek_68_salimsem_sessions-김순자.csv"),
                log_of({session_on(1, 9)}));
    write_bytes(temp.path() / "copied.csv", log_of({session_on(2, 3), session_on(3, 3)}));
    const std::filesystem::path html = temp.path() / "out" / "r.html";
    std::filesystem::create_directories(html.parent_path());
    std::ostringstream out;
    std::ostringstream err;
    ASSERT_EQ(run_report({temp.path().string(), "-o", html.string()}, out, err, december_17()),
              REPORT_OK)
        << err.str();
    const std::string page = read_bytes(html);
    const std::size_t unnamed =
        page.find("<h1 id=\"p2-title\">" + std::string(UNNAMED_RECORDS_TITLE) + "</h1>");
    ASSERT_NE(unnamed, std::string::npos);
    EXPECT_NE(page.find("<dt>한 횟수</dt><dd>2번</dd>", unnamed), std::string::npos);
    EXPECT_NE(page.find("copied.csv: 2번", unnamed), std::string::npos);
    EXPECT_EQ(page.find("torvek_68_salimsem_sessions-김순자.csv", unnamed), std::string::npos);
    EXPECT_NE(page.find(">" + std::string(UNNAMED_RECORDS_TITLE) + "</a>"), std::string::npos);
}

// ---- The overview's figures ----------------------------------------------------------------

AnswerEntry answer_of(int day, bool correct, long long ms) {
    AnswerEntry answer;
    answer.game = "torvek_68_salimsem";
    answer.session_started_at =
        LocalTime{std::chrono::local_days{std::chrono::year{2026} / 12 / day}} +
        std::chrono::hours{10};
    answer.kind = "left";
    answer.correct = correct;
    answer.answer_ms = ms;
    return answer;
}

SessionRecord session_record(int day, long long right, long long wrong) {
    SessionRecord session;
    session.game = "torvek_68_salimsem";
    session.status = "stopped";
    session.started_at = LocalTime{std::chrono::local_days{std::chrono::year{2026} / 11 / 1}} +
                         std::chrono::days{day} + std::chrono::hours{10};
    session.ended_at = session.started_at + std::chrono::minutes{5};
    session.duration_seconds = 300;
    session.correct_actions = right;
    session.wrong_actions = wrong;
    return session;
}

TEST(OverviewRow, CountsTheDaysGamesSharesAndMiddleTimeOfOnePerson) {
    // Twelve games on eleven days, 3 November to 16 December (two games on 10 December); the
    // report's day 17 December, its 4 weeks from 20 November.
    ReportPlayer player{"김순자", {}, {}, {}, 0, {}};
    const int days[] = {2, 18, 19, 21, 25, 28, 32, 39, 39, 42, 44, 45};
    for (std::size_t i = 0; i < std::size(days); ++i) {
        SessionRecord session = session_record(days[i], 1, 1);
        if (i == 8) {
            session.started_at += std::chrono::hours{3};
        }
        player.sessions.push_back(session);
    }
    // Answers on the December days only: two each, the second right from 13 December on, and
    // answered in 9 s before then, in 2 s after.
    for (const SessionRecord& session : player.sessions) {
        const auto day =
            std::chrono::year_month_day{std::chrono::floor<std::chrono::days>(session.started_at)};
        if (day.month() != std::chrono::December) {
            continue;
        }
        AnswerEntry answer = answer_of(static_cast<int>(unsigned{day.day()}), true, 4000);
        answer.session_started_at = session.started_at;
        player.answers.push_back(answer);
        answer.question = 2;
        answer.correct = unsigned{day.day()} >= 13;
        answer.answer_ms = unsigned{day.day()} >= 13 ? 2000 : 9000;
        player.answers.push_back(answer);
    }
    const std::chrono::local_days today{std::chrono::year{2026} / 12 / 17};
    const struct {
        const char* name;
        DateRange range;
        long long games;
        std::size_t group;
        int first_percent;
        int recent_percent;
        long long median_ms;
    } cases[] = {
        // Six games with answers (3, 10, 10, 13, 15, 16 December): groups of three; first
        // 3/6 right, latest 6/6; twelve times 4000 ×6, 9000 ×3, 2000 ×3: the middle 4000.
        {"all", {}, 12, 3, 50, 100, 4000},
        // From 13 December: three games with answers, one in each group.
        {"from 13 December", {today - std::chrono::days{4}, {}}, 3, 1, 100, 100, 3000},
    };
    for (const auto& c : cases) {
        const OverviewRow row = overview_row(player, {c.range, today});
        EXPECT_EQ(row.last_day, std::chrono::local_days{std::chrono::year{2026} / 12 / 16})
            << c.name;
        // 20, 22, 26, 29 November and 3, 10, 13, 15, 16 December: 9 days, 10 December once.
        EXPECT_EQ(row.days_in_4_weeks, 9) << c.name;
        EXPECT_EQ(row.games, c.games) << c.name;
        EXPECT_EQ(row.group_size, c.group) << c.name;
        EXPECT_EQ(overview_percent(row.first_correct, row.first_answers), c.first_percent)
            << c.name;
        EXPECT_EQ(overview_percent(row.recent_correct, row.recent_answers), c.recent_percent)
            << c.name;
        EXPECT_EQ(row.median_ms, c.median_ms) << c.name;
    }
    const OverviewRow none = overview_row({"박영희", {}, {}, {}, 0, {}}, {{}, today});
    EXPECT_FALSE(none.last_day);
    EXPECT_FALSE(none.median_ms);
    EXPECT_EQ(overview_csv({overview_row(player, {{}, today}), none}),
              "\xEF\xBB\xBFplayer,last_day,days_last_4_weeks,games,compared_games,"
              "first_correct_percent,recent_correct_percent,median_answer_seconds\r\n"
              "김순자,2026-12-16,9,12,3,50,100,4.0\r\n"
              "박영희,,0,0,0,,,\r\n");
}

}  // namespace
}  // namespace salim
