// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "report/report_command.h"

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <optional>
#include <random>
#include <system_error>

#include "common/utf8_path.h"
#include "common/version.h"
#include "report/html_report.h"
#include "report/report_overview.h"
#include "report/report_people.h"
#include "report/report_sources.h"
#include "report/sessions_csv.h"
#include "session_log/game_settings.h"
#include "session_log/players.h"
#include "session_log/reader/answer_log_reader.h"
#include "session_log/reader/date_range.h"
#include "session_log/reader/log_text_file.h"
#include "session_log/reader/session_log_reader.h"
#include "session_log/reader/text_bounds.h"
#include "session_log/shared_session_logger.h"

namespace salim {

namespace {

// A folder of players.csv is shown this far in a message: the game makes them at most
// MAX_PLAYER_FOLDER_BYTES long, and a longer one is shown enough to be found in the file.
constexpr std::size_t MAX_SHOWN_FOLDER_CHARS = 80;

// What the command line asked for; the initial values are those of a run without options. `from`
// and `to` win over `range` (report_range), an empty `today` is filled from the clock in
// write_outputs, and empty `paths` send run_report to the places the environment names.
struct Options {
    bool help = false;
    bool version = false;
    bool csv = false;
    std::filesystem::path output{std::string(DEFAULT_REPORT_FILE)};
    std::optional<std::chrono::local_days> today;
    std::vector<std::filesystem::path> paths;
    std::optional<std::string> player;
    RangeChoice range = RangeChoice::all;
    std::optional<std::chrono::local_days> from;
    std::optional<std::chrono::local_days> to;
};

// Parses the command line; on a mistake, says what is wrong through `error`.
std::optional<Options> parse_options(const std::vector<std::string>& args, std::string& error) {
    Options options;
    bool only_paths = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // A lone "-" and an empty argument are paths, not options. After "--" the rest are paths
        // as well, so a file called --csv can be given as `-- --csv`.
        if (only_paths || arg.empty() || arg[0] != '-' || arg == "-") {
            options.paths.push_back(path_from_utf8(arg));
        } else if (arg == "--") {
            only_paths = true;
        } else if (arg == "-h" || arg == "--help") {
            // Parsing goes on after --help, so a mistake later on the line still ends in the usage
            // error and not in the help.
            options.help = true;
        } else if (arg == "--version") {
            options.version = true;
        } else if (arg == "--csv") {
            options.csv = true;
        } else if (arg == "--player" || arg == "--range" || arg == "--from" || arg == "--to") {
            if (i + 1 >= args.size()) {
                error = arg + " needs a value / " + arg + " 뒤에 값이 필요합니다";
                return std::nullopt;
            }
            // Stepping `i` here takes the value out of the loop, so it is not tested as an option
            // itself: `--player --csv` asks for a person called --csv. An option given twice keeps
            // its last value.
            const std::string& value = args[++i];
            if (arg == "--player") {
                options.player = value;
            } else if (arg == "--range") {
                if (value == "4w") {
                    options.range = RangeChoice::last_4_weeks;
                } else if (value == "3m") {
                    options.range = RangeChoice::last_3_months;
                } else if (value == "all") {
                    options.range = RangeChoice::all;
                } else {
                    error =
                        "--range takes 4w, 3m or all / --range 뒤에는 4w, 3m, all 가운데 "
                        "하나를 씁니다: " +
                        value;
                    return std::nullopt;
                }
            } else {
                const std::optional<std::chrono::local_days> day = parse_iso_day(value);
                if (!day) {
                    error = arg + " takes a date as YYYY-MM-DD / " + arg +
                            " 뒤에는 YYYY-MM-DD 꼴의 날짜를 씁니다: " + value;
                    return std::nullopt;
                }
                (arg == "--from" ? options.from : options.to) = day;
            }
        } else if (arg == "-o" || arg == "--output" || arg == "--today") {
            if (i + 1 >= args.size()) {
                error = arg + " needs a value / " + arg + " 뒤에 값이 필요합니다";
                return std::nullopt;
            }
            const std::string& value = args[++i];
            if (arg == "--today") {
                // The day goes through the parser of full timestamps, with midnight added to make
                // it one; floor then takes the time of day off again.
                const std::optional<LocalTime> day = parse_iso_local_seconds(value + "T00:00:00");
                if (!day) {
                    error =
                        "--today takes a date as YYYY-MM-DD / --today 뒤에는 YYYY-MM-DD 꼴의 "
                        "날짜를 씁니다: " +
                        value;
                    return std::nullopt;
                }
                options.today = std::chrono::floor<std::chrono::days>(*day);
            } else {
                options.output = path_from_utf8(value);
            }
        } else {
            // Options are matched as whole arguments, so the joined forms --output=FILE and -oFILE
            // end here too.
            error = "unknown option / 모르는 옵션: " + arg;
            return std::nullopt;
        }
    }
    return options;
}

// Whether two paths name the same file, whether it exists yet or not.
bool same_file(const std::filesystem::path& a, const std::filesystem::path& b) {
    // equivalent() compares the files themselves, so two names of one file match even through hard
    // or symbolic links. It cannot match a file that does not exist yet, which is the usual state
    // of an output; the resolved paths are compared for that.
    std::error_code error;
    if (std::filesystem::equivalent(a, b, error) && !error) {
        return true;
    }
    // weakly_canonical resolves the part of the path that exists and tidies the rest by its text,
    // so logs/../new.html and new.html come out equal before either is written. A path that cannot
    // be resolved counts as a different file.
    const std::filesystem::path first = std::filesystem::weakly_canonical(a, error);
    if (error) {
        return false;
    }
    const std::filesystem::path second = std::filesystem::weakly_canonical(b, error);
    return !error && first == second;
}

// Whether the report goes to standard output (-o -), for a pipe.
bool to_standard_output(const Options& options) {
    // The bare name alone has this meaning: `-o ./-` compares unequal and writes a file called
    // "-".
    return options.output == std::filesystem::path("-");
}

// The file that an output at `path` replaces: `path` itself, or the file that a symbolic link
// there names (followed link by link), so that the link stays and its target is written.
struct OutputTarget {
    std::filesystem::path file;
    // Why nothing may be written there, in English and Korean; empty when it may.
    std::string problem;
};

// Follows links until `target.file` names something that is not one, then judges what is there. A
// regular file passes, and so does a free name in a folder that exists. outputs_clash asks before
// the logs are read, to fail early; write_file asks again and writes to the resolved path.
OutputTarget output_target(const std::filesystem::path& path) {
    // Linux gives up on a path after 40 links; so does the report, rather than loop.
    constexpr int MAX_LINKS = 40;
    OutputTarget target{path, {}};
    std::error_code error;
    for (int links = 0;; ++links) {
        // symlink_status looks at the link itself where status() would look past it, so each link
        // in a chain is seen and can be followed by hand.
        const std::filesystem::file_status status =
            std::filesystem::symlink_status(target.file, error);
        // A missing file can come back with an error set as well. That is the ordinary case of a
        // new report, so it goes on to the checks below; another error ends here with the system's
        // message.
        if (error && status.type() != std::filesystem::file_type::not_found) {
            target.problem = error.message();
            return target;
        }
        if (!std::filesystem::is_symlink(status)) {
            break;
        }
        const std::filesystem::path next = std::filesystem::read_symlink(target.file, error);
        // `links` counts the links already followed. At the first link it is 0, at the fortieth
        // 39, and that one is still followed; a forty-first finds it at 40 and is refused.
        if (error || links == MAX_LINKS) {
            target.problem = links == MAX_LINKS
                                 ? "too many symbolic links / 심볼릭 링크가 너무 많습니다"
                                 : error.message();
            return target;
        }
        // A relative link counts from the folder that holds it, not from the current folder:
        // out/latest.html naming may.html leads to out/may.html.
        target.file = next.is_absolute() ? next : target.file.parent_path() / next;
    }
    const std::filesystem::file_status status = std::filesystem::status(target.file, error);
    // write_file puts a new file in the target's place by a rename, so a FIFO, socket or device
    // accepted here would be replaced by a regular file, not written into. They are told by type
    // alone, without opening them, as opening a FIFO can wait for its other end.
    switch (status.type()) {
        case std::filesystem::file_type::regular:
            return target;
        case std::filesystem::file_type::not_found: {
            // The name is free, so what matters is the folder: write_file makes none. A bare name
            // such as report.html has an empty parent, which is looked up as the current folder.
            std::filesystem::path folder = target.file.parent_path();
            if (folder.empty()) {
                folder = ".";
            }
            const std::filesystem::file_status around = std::filesystem::status(folder, error);
            if (around.type() == std::filesystem::file_type::not_found) {
                target.problem =
                    "the folder does not exist / 그런 폴더가 없습니다: " + utf8_of(folder);
            } else if (!error && !std::filesystem::is_directory(around)) {
                target.problem =
                    "not in a folder / 폴더가 아닌 것 안의 이름입니다: " + utf8_of(folder);
            }
            // When the folder could not be examined, `problem` stays empty; whether a file can be
            // made there then shows when write_file opens one.
            return target;
        }
        case std::filesystem::file_type::directory:
            target.problem = "is a folder, not a file / 폴더입니다. 파일 이름을 주세요";
            return target;
        case std::filesystem::file_type::fifo:
            target.problem =
                "is a FIFO (named pipe), not a regular file / 파이프(FIFO)라서 쓰지 "
                "않습니다";
            return target;
        case std::filesystem::file_type::character:
        case std::filesystem::file_type::block:
            target.problem = "is a device, not a regular file / 장치 파일이라서 쓰지 않습니다";
            return target;
        case std::filesystem::file_type::socket:
            target.problem = "is a socket, not a regular file / 소켓이라서 쓰지 않습니다";
            return target;
        default:
            // A failed status() ends up here too, with no usable type; the system's message then
            // says more than the fixed text.
            target.problem = error ? error.message()
                                   : "is not a regular file / 보통 파일이 아니라서 쓰지 않습니다";
            return target;
    }
}

// Writes `text` to `path` whole or not at all: into a new file beside it (beside a link's
// target), which then takes the old one's place, so that a crash or a full disk never leaves a
// report cut short, nor loses the one that was there. Returns why it failed, or nothing.
std::string write_file(const std::filesystem::path& path, const std::string& text) {
    // Resolved anew and not handed over from outputs_clash, because what is at the path may have
    // changed while the logs were read.
    const OutputTarget target = output_target(path);
    if (!target.problem.empty()) {
        return target.problem;
    }
    static unsigned counter = 0;
    std::filesystem::path temporary = target.file;
    // The temporary file stands in the target's folder because a rename cannot move a file to
    // another file system. The random number keeps two runs apart and the counter the outputs of
    // one run: .report.html.tmp-R-0 for the page, then .report.csv.tmp-S-1 for the export, where R
    // and S are drawn afresh.
    temporary.replace_filename("." + target.file.filename().string() + ".tmp-" +
                               std::to_string(std::random_device{}()) + "-" +
                               std::to_string(counter++));
    std::error_code error;
    {
        // A stream does not say why it failed to open, so errno is cleared first and copied
        // straight after the constructor, before the write can change it. Writing to a stream that
        // did not open does nothing but leave it failed.
        errno = 0;
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        const int open_error = errno;
        file.write(text.data(), static_cast<std::streamsize>(text.size()));
        // close() sends out what is still buffered, so a full disk may show only here, and the
        // test has to come after it. The file must also be closed before the rename, which Windows
        // refuses for a file still held open.
        file.close();
        if (!file) {
            // What was written so far is taken away, and the file at the target has not been
            // touched.
            std::filesystem::remove(temporary, error);
            return open_error != 0 ? std::generic_category().message(open_error)
                                   : std::string(
                                         "the file could not be written whole / 끝까지 "
                                         "쓰지 못했습니다");
        }
    }
    std::filesystem::rename(temporary, target.file, error);
    if (error) {
        // The message is copied before remove() is called, as remove() puts its own result into
        // `error`.
        std::string reason = error.message();
        std::filesystem::remove(temporary, error);
        return reason;
    }
    return {};
}

// Writes one output and prints its path, or says why it could not be written.
bool write_output(const std::filesystem::path& path, const std::string& text, std::ostream& out,
                  std::ostream& err) {
    const std::string problem = write_file(path, text);
    if (!problem.empty()) {
        err << "salimsem-report: cannot write / 쓸 수 없습니다: " << utf8_of(path) << ": "
            << problem << "\n";
        return false;
    }
    // The full path, so that a report made from a desktop menu can be found.
    std::error_code ignored;
    // This is the path that was asked for, made absolute, not the target when it is a symbolic
    // link.
    out << utf8_of(std::filesystem::absolute(path, ignored)) << "\n";
    return true;
}

// Tells on `err` how many rows of one log were passed over and on which lines they stood; prints
// nothing when there were none. Both routes use it, read_person as it reads and run_players_report
// from the sources of a finished player.
void print_skipped(std::ostream& err, const std::filesystem::path& path, long long skipped_rows,
                   const std::vector<std::size_t>& skipped_lines) {
    if (skipped_rows == 0) {
        return;
    }
    err << "salimsem-report: " << utf8_of(path) << ": " << skipped_rows
        << " damaged row(s) skipped / 읽지 못한 줄 " << skipped_rows << "개를 건너뜀 (line";
    for (const std::size_t line : skipped_lines) {
        err << ' ' << line;
    }
    // The count may be larger than the list of line numbers. With 30 rows and 20 numbers the dots
    // show that the list stops short.
    if (skipped_rows > static_cast<long long>(skipped_lines.size())) {
        err << " …";
    }
    err << ")\n";
}

// The answer logs beside the session logs among `files` that are not among them yet.
std::vector<std::filesystem::path> answer_logs_beside(
    const std::vector<std::filesystem::path>& files) {
    std::vector<std::filesystem::path> found;
    for (const std::filesystem::path& file : files) {
        const std::filesystem::path beside = answer_log_beside(file);
        // Whatever is there is taken, so that a FIFO or a device in the answer log's place is
        // named when it is refused, not passed over without a word.
        std::error_code error;
        // symlink_status does not follow the link, so a link whose target is gone counts as being
        // there too, and the attempt to read it gives the message.
        if (!std::filesystem::exists(std::filesystem::symlink_status(beside, error))) {
            continue;
        }
        auto same = [&beside](const std::filesystem::path& other) {
            return same_file(beside, other);
        };
        // An answer log may have been given by itself, or stand beside two of the files; without
        // both tests it would be read twice. same_file is used because the two may be spelled
        // differently.
        if (std::none_of(files.begin(), files.end(), same) &&
            std::none_of(found.begin(), found.end(), same)) {
            found.push_back(beside);
        }
    }
    return found;
}

// Either of --from and --to sets --range aside, in whatever order they were given, and the end
// that was not given is passed on empty. `today` matters to the --range choices alone.
DateRange report_range(const Options& options, std::chrono::local_days today) {
    if (options.from || options.to) {
        return range_between(options.from, options.to);
    }
    return range_of(options.range, today);
}

// Sends the page where -o says; on failure the reason is already on `err` when it returns false.
// No path is printed after a page on standard output, as it would end up inside the page.
bool write_report(const Options& options, const std::string& html, std::ostream& out,
                  std::ostream& err) {
    if (to_standard_output(options)) {
        out << html;
        // The page may still sit in the stream's buffer, so a closed pipe or a full disk can show
        // only once it is flushed; testing earlier could miss it.
        out.flush();
        if (!out) {
            err << "salimsem-report: cannot write to standard output / 표준 출력에 쓸 수 "
                   "없습니다\n";
            return false;
        }
        return true;
    }
    return write_output(options.output, html, out, err);
}

// The CSV export's file: beside the report, named like it.
std::filesystem::path csv_path_of(const Options& options) {
    std::filesystem::path csv_path = options.output;
    // Only the last extension is swapped: may.2.html gives may.2.csv, and a name without an
    // extension gets one. A report already called may.csv gives its own name back, which
    // outputs_clash turns down.
    csv_path.replace_extension(".csv");
    return csv_path;
}

// Whether the report, or with --csv its export, would take the place of one of `reads` or of
// each other; says which through `err`. Checked before anything is written, as a log replaced
// is lost.
bool outputs_clash(const Options& options, const std::vector<std::filesystem::path>& reads,
                   std::ostream& err) {
    // No file is replaced here, and run_report has already refused --csv together with standard
    // output.
    if (to_standard_output(options)) {
        return false;
    }
    // Without --csv the loops below take the report's path a second time in place of this one. The
    // repeated check changes no answer and spares the loops a special case.
    const std::filesystem::path csv_path = csv_path_of(options);
    // A folder, a device or a FIFO at an output, or a folder that is not there, is found before
    // anything is read or written, and left as it is.
    for (const std::filesystem::path& written :
         {options.output, options.csv ? csv_path : options.output}) {
        const OutputTarget target = output_target(written);
        if (!target.problem.empty()) {
            err << "salimsem-report: cannot write / 쓸 수 없습니다: " << utf8_of(written) << ": "
                << target.problem << "\n";
            return true;
        }
    }
    // `reads` may name files that do not exist, as run_players_report lists the answer log of each
    // player without looking for it. same_file falls back on comparing paths for those.
    for (const std::filesystem::path& path : reads) {
        for (const std::filesystem::path& written :
             {options.output, options.csv ? csv_path : options.output}) {
            if (same_file(path, written)) {
                err << "salimsem-report: the output would replace a log it reads / 보고서가 "
                       "읽을 기록 파일을 덮어쓰게 됩니다: "
                    << utf8_of(written)
                    << "\nChoose another file with -o / -o로 다른 파일 이름을 정해 주세요\n";
                return true;
            }
        }
    }
    // This is the case of -o with a .csv name, where swapping the extension changes nothing, and
    // of two names that lead to one file. The CSV is written after the report and would take its
    // place.
    if (options.csv && same_file(options.output, csv_path)) {
        err << "salimsem-report: the report and its CSV would be one file / 보고서와 CSV "
               "파일이 같은 파일이 됩니다: "
            << utf8_of(csv_path)
            << "\nName the report with -o and another extension, such as .html / -o로 정하는 "
               "보고서 이름은 .html처럼 다른 확장자로 정해 주세요\n";
        return true;
    }
    return false;
}

// The overview's CSV: beside the sessions' CSV, named like it.
std::filesystem::path overview_csv_path_of(const Options& options) {
    // Goes by way of the sessions' CSV: report.html gives report.csv, whose stem gives
    // report-overview.csv.
    std::filesystem::path path = csv_path_of(options);
    path.replace_filename(utf8_of(path.stem()) + "-overview.csv");
    return path;
}

// One person's sessions and answers from their files, each read once; a log is told by its
// header. Nothing, with the reason on `err`, when a file cannot be read.
std::optional<ReportPlayer> read_person(const PersonLogs& person, LocalTime now,
                                        std::ostream& err) {
    std::vector<SessionLogRead> logs;
    std::vector<AnswerLogRead> answer_logs;
    ReportPlayer player;
    player.name = person.name;
    // Texts already in memory, put there by split_exports, and files read here go the same way
    // from this point. `path` serves the messages and the list of sources; for a text it is the
    // file the text came out of.
    const auto take = [&](const std::filesystem::path& path, const std::string& text) {
        if (is_answer_log_text(text)) {
            AnswerLogRead read = read_answer_log(text);
            print_skipped(err, path, read.skipped_rows, read.skipped_lines);
            // The 0 stands where a session log gives its number of sessions. The answers are
            // counted before `read` is moved into answer_logs; afterwards its size would no longer
            // be the number read.
            player.sources.push_back(
                {path, 0, read.skipped_rows, true, static_cast<long long>(read.answers.size())});
            answer_logs.push_back(std::move(read));
            return;
        }
        // `now` comes from the caller, so one moment holds for the whole report however long the
        // reading takes.
        SessionLogRead read = read_session_log(text, ViewReading{now});
        print_skipped(err, path, read.skipped_rows, read.skipped_lines);
        // As above, the sessions are counted before the move two lines on.
        player.sources.push_back(
            {path, static_cast<long long>(read.sessions.size()), read.skipped_rows});
        logs.push_back(std::move(read));
    };
    for (const auto& [path, text] : person.texts) {
        take(path, text);
    }
    for (const std::filesystem::path& path : person.files) {
        LogText file = read_log_text(path);
        if (file.status != LogText::Status::read) {
            err << "salimsem-report: cannot read / 읽을 수 없습니다: " << utf8_of(path) << ": "
                << (file.status == LogText::Status::missing ? "no such file" : file.error) << "\n";
            // One file that cannot be read gives up the whole person, and write_outputs then ends
            // the run before it writes anything. A report therefore does not come out with records
            // quietly absent.
            return std::nullopt;
        }
        take(path, file.text);
    }
    // Merging waits until the person's logs are all read, since one session may stand in the logs
    // of several devices and must count once.
    player.sessions = merge_sessions(logs, &player.repeated_sessions);
    player.answers = merge_answers(answer_logs);
    // The person's goal, from the settings.csv the game keeps beside their logs.
    if (!person.files.empty()) {
        // The first file's folder decides, also when the person's files come from several folders.
        // front() needs the test for an empty list above it.
        player.weekly_goal = read_settings(person.files.front().parent_path()).weekly_goal;
    }
    return player;
}

// The files without a name (the last of `groups`), read ahead: the CSV export of an earlier
// report, which names each row's person, gives each person their rows, and its overview is no
// log. False, with the reason on `err`, when a file cannot be read.
bool split_exports(std::vector<PersonLogs>& groups, std::ostream& err) {
    // `groups` must not be empty and its last entry must be the group without a name; run_report
    // tests both before the call. People met for the first time are gathered here and not added to
    // `groups` at once, because the loop walks a list inside that vector and growing it could move
    // the list away.
    std::vector<PersonLogs> found;
    PersonLogs unnamed{"", {}};
    for (const std::filesystem::path& path : groups.back().files) {
        LogText file = read_log_text(path);
        if (file.status != LogText::Status::read) {
            err << "salimsem-report: cannot read / 읽을 수 없습니다: " << utf8_of(path) << ": "
                << (file.status == LogText::Status::missing ? "no such file" : file.error) << "\n";
            return false;
        }
        if (is_overview_export(file.text)) {
            continue;
        }
        auto parts = split_sessions_export(file.text);
        if (!parts) {
            // Not an export, so an ordinary log. The text just read is kept, and read_person does
            // not have to open the file again.
            unnamed.texts.emplace_back(path, std::move(file.text));
            continue;
        }
        for (auto& [name, text] : *parts) {
            const std::string key = person_key(name);
            // The search ends before the last group, which is the one being taken apart, so that
            // position doubles as the answer "not among the known people". Names are compared by
            // person_key, as in the sorting below.
            auto person =
                std::find_if(groups.begin(), std::prev(groups.end()),
                             [&key](const PersonLogs& one) { return person_key(one.name) == key; });
            // Tested before the match is used: rows whose name gives an empty key belong to the
            // records without a name.
            if (key.empty()) {
                unnamed.texts.emplace_back(path, std::move(text));
            } else if (person != std::prev(groups.end())) {
                person->texts.emplace_back(path, std::move(text));
            } else {
                auto same = std::find_if(found.begin(), found.end(), [&key](const PersonLogs& one) {
                    return person_key(one.name) == key;
                });
                if (same == found.end()) {
                    found.push_back({name, {}});
                    // push_back may move the elements of `found`, so the iterator is taken anew
                    // before it is used.
                    same = std::prev(found.end());
                }
                same->texts.emplace_back(path, std::move(text));
            }
        }
    }
    // The files of this group are shared out by now: to people already known, to `found`, to
    // `unnamed`, or passed over as overviews.
    groups.pop_back();
    for (PersonLogs& person : found) {
        groups.push_back(std::move(person));
    }
    // People from the exports were added at the end, so the whole list is put in order again. The
    // group without a name is added after the sort, to stay last.
    std::stable_sort(groups.begin(), groups.end(), [](const PersonLogs& a, const PersonLogs& b) {
        return person_key(a.name) < person_key(b.name);
    });
    // Kept even without texts when there is nobody else, so that write_outputs has one section to
    // make when no log was found.
    if (!unnamed.texts.empty() || groups.empty()) {
        groups.push_back(std::move(unnamed));
    }
    return true;
}

// The report, and with --csv the sessions' CSV and, for several people, the overview's, of the
// `count` players that `read` gives one by one: each player's records are let go once the
// player's section and rows are made, so that a centre's many people are never all held.
int write_outputs(const Options& options, std::size_t count,
                  const std::function<std::optional<ReportPlayer>(std::size_t)>& read,
                  LocalTime now, std::ostream& out, std::ostream& err) {
    // --today moves the last day of the charts and the --range choices, while `now` stays the
    // clock's time for the report and its reading.
    const std::chrono::local_days today =
        options.today.value_or(std::chrono::floor<std::chrono::days>(now));
    const ReportRange range{report_range(options, today), today};
    ReportBuilder report(range, now, count);
    // Starts as the export of no sessions, to which the rows of one player after another are
    // added; without --csv it stays empty.
    std::string csv = options.csv ? sessions_csv({}) : std::string();
    for (std::size_t i = 0; i < count; ++i) {
        // The records last for one round of the loop. What the page, the overview or the CSV needs
        // from them later has to be taken over by add() and sessions_csv_rows() before the round
        // ends.
        const std::optional<ReportPlayer> player = read(i);
        if (!player) {
            // Nothing has been written at this point, so an earlier report at the same path stays
            // as it was.
            return REPORT_UNREADABLE;
        }
        report.add(*player);
        if (options.csv) {
            csv += sessions_csv_rows(*player);
        }
    }
    // The outputs are written one by one: the page, the sessions' CSV, the overview's CSV. A
    // failure stops the rest, and those already written stay.
    if (!write_report(options, report.page(), out, err)) {
        return REPORT_UNREADABLE;
    }
    if (options.csv) {
        if (!write_output(csv_path_of(options), csv, out, err)) {
            return REPORT_UNREADABLE;
        }
        // A single person has no overview to compare with, so one section means no third file.
        if (count > 1) {
            std::vector<OverviewRow> rows = report.overview();
            for (OverviewRow& row : rows) {
                if (row.name.empty()) {
                    // In the CSV an empty name would be a blank cell, so the records without a
                    // name go under a title.
                    row.name = UNNAMED_RECORDS_TITLE;
                }
            }
            if (!write_output(overview_csv_path_of(options), overview_csv(rows), out, err)) {
                return REPORT_UNREADABLE;
            }
        }
    }
    return REPORT_OK;
}

// The players.csv in `folder` as the game reads it, nothing when the folder has none, or why
// it cannot be read (a FIFO or a device in its place is never waited on).
struct PlayersFile {
    std::optional<PlayersRead> list;
    std::string error;
};

// Has three outcomes: a list, an error that names the file, or neither. With neither, run_report
// goes on to read the folder as a plain collection of logs.
PlayersFile players_in(const std::filesystem::path& folder) {
    const std::filesystem::path path = folder / std::string(PLAYERS_FILE_NAME);
    const LogText file = read_log_text(path);
    if (file.status == LogText::Status::unreadable) {
        return {std::nullopt, utf8_of(path) + ": " + file.error};
    }
    if (file.status != LogText::Status::read) {
        return {};
    }
    return {read_players_csv(file.text), {}};
}

// The report of the players listed in `folder`'s players.csv, a section each (or only the one
// --player names).
int run_players_report(const Options& options, const PlayersRead& list,
                       const std::filesystem::path& folder, std::ostream& out, std::ostream& err,
                       const ReportEnvironment& environment) {
    // Rows left out do not stop the run; they are named here with line, folder and reason, and the
    // players that remain are reported.
    if (list.skipped_rows > 0) {
        err << "salimsem-report: " << utf8_of(folder / std::string(PLAYERS_FILE_NAME)) << ": "
            << list.skipped_rows << " row(s) left out / 넣지 않은 줄 " << list.skipped_rows
            << "개\n";
        for (const PlayersRead::Skipped& row : list.skipped) {
            err << "  line " << row.line << " / " << row.line << "번째 줄";
            if (!row.folder.empty()) {
                // The folder as text that cannot move the terminal's cursor or colour it.
                err << ", folder / 폴더 \"" << valid_text(row.folder, MAX_SHOWN_FOLDER_CHARS)
                    << "\"";
            }
            err << ": " << row.reason << "\n";
        }
        // `skipped` may hold fewer rows than were counted, and the dots then show that more were
        // left out.
        if (list.skipped_rows > list.skipped.size()) {
            err << "  …\n";
        }
    }
    std::vector<Player> chosen;
    for (const Player& player : list.players) {
        // The name has to match exactly, and if several rows carry it they are all taken.
        if (!options.player || player.name == *options.player) {
            chosen.push_back(player);
        }
    }
    // Comes before the test for an empty list, so that a name asked for is reported as not found
    // there too, and the nameless entry added below is not taken for that person.
    if (options.player && chosen.empty()) {
        err << "salimsem-report: no player of that name / 그런 이름의 사람이 없습니다: "
            << *options.player << "\n";
        for (const Player& player : list.players) {
            err << "  " << player.name << "\n";
        }
        return REPORT_USAGE;
    }
    if (list.players.empty()) {
        // A list without rows: the one player of the folder's own files.
        chosen.push_back({});
    }
    // The overview and the sections in 가나다 order, as Hangul stands in UTF-8's byte order.
    std::stable_sort(chosen.begin(), chosen.end(), [](const Player& a, const Player& b) {
        return person_key(a.name) < person_key(b.name);
    });
    // `logs` runs parallel to `chosen`: the reading below uses one index for both. The sort
    // therefore has to come first, or a person's name would head another's records.
    std::vector<std::filesystem::path> logs;
    for (const Player& listed : chosen) {
        logs.push_back(player_log_folder(folder, listed.folder) /
                       session_log_file_name(REPORT_GAME_KEY));
    }
    // The answer logs are added without looking whether they exist. This list is used to check the
    // outputs against, not to read from.
    std::vector<std::filesystem::path> reads = logs;
    for (const std::filesystem::path& log : logs) {
        reads.push_back(answer_log_beside(log));
    }
    if (outputs_clash(options, reads, err)) {
        return REPORT_UNREADABLE;
    }
    const LocalTime now = environment.clock();
    // Removed players are reported too: their records are kept until deleted for good.
    return write_outputs(
        options, chosen.size(),
        [&](std::size_t i) -> std::optional<ReportPlayer> {
            // The game takes no longer name, so a longer one is no list that it wrote.
            ReportPlayer player = report_player_of_log(
                logs[i], valid_text(chosen[i].name, MAX_PLAYER_NAME_CHARS), now);
            // The person's messages are all printed before giving up, so several bad files show in
            // one run. As in read_person, the run then ends with nothing written.
            if (!player.unreadable.empty()) {
                for (const std::string& message : player.unreadable) {
                    err << "salimsem-report: cannot read / 읽을 수 없습니다: " << message << "\n";
                }
                return std::nullopt;
            }
            // report_player_of_log does the reading on this route, so the skipped rows are told
            // from the sources it returns.
            for (const ReportSource& source : player.sources) {
                print_skipped(err, source.path, source.skipped_rows, source.skipped_lines);
            }
            return player;
        },
        now, out, err);
}

}  // namespace

// One text, Korean first and English after it, printed for --help. parse_options does not draw on
// it, so an option added or changed there has to be changed in both halves here by hand. Where a
// literal ends without \n, the next one continues the same printed line.
std::string report_help_text() {
    return "사용법: salimsem-report [옵션] [파일이나 폴더 ...]\n"
           "\n"
           "살림셈표의 기록(세션 로그)을 읽어 차트와 표가 있는 HTML 보고서 한 개를 만들고,\n"
           "만든 파일의 경로를 알려 줍니다. 보고서는 인터넷 없이 열립니다.\n"
           "파일이나 폴더를 주지 않으면 게임이 기록을 남기는 두 곳(프로그램 옆의 session_logs와\n"
           "사용자 데이터 폴더)에서 찾습니다. 폴더를 주면 그 안의 .csv 파일을 모두 읽습니다.\n"
           "여러 컴퓨터의 기록을 한 폴더에 모아 한꺼번에 볼 수 있습니다.\n"
           "기록 옆에 있는 문제별 기록(_answers.csv)도 함께 읽어, 문제 종류별 맞힌 비율과\n"
           "문제 하나에 걸린 시간을 보여 줍니다. 첫 줄로 두 파일을 가려 읽습니다.\n"
           "\n"
           "  -o, --output 파일   보고서를 쓸 파일 (기본: 지금 폴더의 salimsem-report.html)\n"
           "                      (읽을 기록 파일과는 다른 파일이어야 합니다)\n"
           "                      보통 파일이나 아직 없는 파일에만 쓰고, 폴더, 장치, "
           "파이프(FIFO)는\n"
           "                      그대로 둡니다. 심볼릭 링크면 링크는 두고 링크가 가리키는 파일을\n"
           "                      바꿉니다. -o - 는 보고서를 표준 출력으로 보냅니다 (--csv와는 "
           "함께\n"
           "                      쓸 수 없습니다)\n"
           "  --csv               모은 기록을 스프레드시트용 CSV 파일로도 씁니다\n"
           "                      (보고서 옆, 이름은 같고 확장자는 .csv)\n"
           "                      수식으로 읽힐 글자(= + - @)로 시작하는 칸 앞에는 '를 붙입니다\n"
           "  --today YYYY-MM-DD  차트가 끝나는 날 (기본: 오늘)\n"
           "  --range 4w|3m|all   보고서에 넣을 기간: 지난 4주, 지난 3달, 전체 (기본: 전체)\n"
           "  --from YYYY-MM-DD   이 날부터 (--range 대신, 그날도 넣습니다)\n"
           "  --to YYYY-MM-DD     이 날까지 (--range 대신, 그날도 넣습니다)\n"
           "  --player 이름       이 사람의 기록만\n"
           "\n"
           "여러 사람의 기록은 섞지 않고 사람마다 한 부분씩, 이름을 제목으로 씁니다. 누구의\n"
           "기록인지는 이 차례로 가립니다: 게임의 players.csv가 있는 폴더, 한 사람의 기록을\n"
           "모은 폴더(폴더 이름), 기록 보내기나 내려받기로 받은 파일 이름의 \"-이름\"\n"
           "(torvek_68_salimsem_sessions-김순자.csv). 한 사람이 여러 기기에서 한 기록은 한\n"
           "번만 셉니다. 이름이 없는 기록은 \"이름이 없는 기록\"으로 따로 모읍니다.\n"
           "센터에서는 한 폴더에 사람마다 이름으로 된 폴더를 하나씩 만들어 그 사람의 파일과\n"
           "기기별 폴더를 넣거나, 보내온 파일을 이름 그대로 한 폴더에 모은 다음, 그 폴더를\n"
           "주세요. 두 사람 이상이면 맨 앞에 한눈에 보는 표(가나다 차례, 마지막으로 한 날,\n"
           "지난 4주에 한 날, 게임 수, 처음과 최근 5번의 맞힌 비율, 답하는 데 걸린 시간)가\n"
           "있고, --csv는 그 표도 \"이름-overview.csv\"로 씁니다. CSV의 첫 칸은 사람의\n"
           "이름입니다. 인쇄하면 사람마다 새 쪽에서 시작합니다.\n"
           "보고서에는 기간 안의 처음 5번과 최근 5번의 게임을 견준 표가 들어 있습니다.\n"
           "  --version           판 번호와 라이선스를 보여 줍니다\n"
           "  -h, --help          이 도움말을 보여 줍니다\n"
           "\n"
           "Usage: salimsem-report [options] [files or folders ...]\n"
           "\n"
           "Reads the session logs of 살림셈표 (Salimsem) and writes one self-contained HTML\n"
           "report with charts and a table of sessions, then prints its path. The report needs no\n"
           "network. With no files or folders it reads the game's log in both places the game\n"
           "writes it: session_logs beside the program and the per-user data folder. A folder is\n"
           "read as every .csv file in it, so the logs of many machines can be collected in one\n"
           "folder and read together. The answer log beside each session log (_answers.csv) is\n"
           "read too, for the right answers by question kind and the time per answer; a file is\n"
           "told to be one or the other by its first line.\n"
           "\n"
           "  -o, --output FILE   the report file (default: salimsem-report.html here)\n"
           "                      (never one of the logs it reads); only a regular file or a new\n"
           "                      one is written, a folder, a device or a FIFO is left as it is;\n"
           "                      a symbolic link is followed: the file it names is replaced and\n"
           "                      the link stays. -o - writes the report to standard output\n"
           "                      (not with --csv)\n"
           "  --csv               also write the merged sessions as CSV for spreadsheets, with a\n"
           "                      byte-order mark (beside the report, named like it, .csv)\n"
           "                      a text that would start a formula (= + - @) gets a ' in front\n"
           "  --today YYYY-MM-DD  the last day of the charts (default: today)\n"
           "  --range 4w|3m|all   the days to report: the last 4 weeks, the last 3 months or all\n"
           "                      (default: all)\n"
           "  --from YYYY-MM-DD   from this day on (instead of --range; the day included)\n"
           "  --to YYYY-MM-DD     up to this day (instead of --range; the day included)\n"
           "  --player NAME       only this person\n"
           "\n"
           "People are never mixed: each has a section headed by the name. Whose a file is is "
           "told,\n"
           "in this order, by the game's players.csv in its folder, by a folder that holds one\n"
           "person's logs (named after it), and by the \"-NAME\" that the game puts before .csv "
           "in\n"
           "the files it sends or downloads (torvek_68_salimsem_sessions-김순자.csv). One "
           "person's\n"
           "files from several devices are merged, each session once. Logs without any name are\n"
           "one section of records without a name. A centre gathers the files in one folder: a\n"
           "folder per person, named after them, holding their files or a folder per device, or\n"
           "the files sent, under the names they came with; then gives that folder. With two\n"
           "people or more the report opens with an overview (in 가나다 order: the last day\n"
           "trained, the days trained in the last 4 weeks, the games, the right answers of the\n"
           "first and the latest five games, the middle answer time), and --csv writes it too, as\n"
           "NAME-overview.csv; the sessions' CSV starts each row with the name. Printed, each\n"
           "person starts on a new page. Each section compares the first and the most recent five\n"
           "games of the range.\n"
           "  --version           print the version and the licence\n"
           "  -h, --help          print this help\n"
           "\n"
           "Exit status: 0 when the report was written, 1 when a given path or the output cannot\n"
           "be read or written or the output would replace a log it reads, 2 for a mistake on\n"
           "the command line.\n";
}

// Hands the two functions over without calling them: the clock is asked once per report, and the
// default places are searched only when no path was given. A caller with another ReportEnvironment
// can run the same command at a chosen time and on chosen files.
ReportEnvironment machine_report_environment() {
    return {read_local_clock, default_log_files};
}

// Works in a fixed order: parse, answer --help or --version, tell whose the logs are, check the
// outputs, then read and write. A lone folder with a players.csv goes to run_players_report; the
// rest is grouped here by person. Both ways end in write_outputs, and the result is what main
// returns as the exit status.
int run_report(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
               const ReportEnvironment& environment) {
    std::string error;
    const std::optional<Options> parsed = parse_options(args, error);
    if (!parsed) {
        err << "salimsem-report: " << error << "\n"
            << "Try salimsem-report --help / 도움말: salimsem-report --help\n";
        return REPORT_USAGE;
    }
    const Options& options = *parsed;
    // Help wins when --version is given too. Both return before the paths are looked at, so a
    // wrong path beside them does not matter.
    if (options.help) {
        out << report_help_text();
        return REPORT_OK;
    }
    if (options.version) {
        out << "salimsem-report " << SALIM_VERSION << "\n"
            << "Copyright 2026 The 살림셈표 authors\n"
               "License GPL-3.0-or-later: GNU GPL version 3 or later "
               "<https://gnu.org/licenses/gpl.html>.\n"
               "This is free software: you are free to change and redistribute it.\n"
               "There is NO WARRANTY, to the extent permitted by law.\n"
               "GPL 3판 이상의 조건에 따라 누구나 자유롭게 쓰고, 고치고, 나눌 수 있습니다.\n";
        return REPORT_OK;
    }

    // Standard output takes one file, and the export would be named after the report's file.
    if (options.csv && to_standard_output(options)) {
        err << "salimsem-report: --csv cannot go with -o -: the CSV is named after the report's "
               "file; name one with -o / --csv는 -o -와 함께 쓸 수 없습니다. CSV 이름은 보고서 "
               "파일 이름을 따르니 -o로 파일 이름을 정해 주세요\n";
        return REPORT_USAGE;
    }

    // The game's log folder with its list of players is read player by player.
    if (options.paths.size() == 1) {
        std::error_code not_a_folder;
        // The error is not looked at: a path that is missing or cannot be examined is no folder
        // here, and goes on to people_of like the others.
        if (std::filesystem::is_directory(options.paths.front(), not_a_folder)) {
            const PlayersFile players = players_in(options.paths.front());
            // A list that is there but cannot be read ends the run. Going on with the folder's
            // files would report them without the names that the list gives.
            if (!players.error.empty()) {
                err << "salimsem-report: cannot read / 읽을 수 없습니다: " << players.error << "\n";
                return REPORT_UNREADABLE;
            }
            if (players.list) {
                return run_players_report(options, *players.list, options.paths.front(), out, err,
                                          environment);
            }
        }
    }
    std::vector<PersonLogs> groups;
    if (options.paths.empty()) {
        // The default files belong to nobody by name; they make up one group, which split_exports
        // looks through further down.
        groups.push_back({"", environment.default_files()});
    } else {
        PeopleLogs people = people_of(options.paths);
        // The messages are all printed before stopping, so several bad paths show in one run.
        if (!people.errors.empty()) {
            for (const std::string& message : people.errors) {
                err << "salimsem-report: cannot read / 읽을 수 없습니다: " << message << "\n";
            }
            return REPORT_UNREADABLE;
        }
        for (const auto& [one, other] : people.case_only) {
            err << "salimsem-report: two names differ only in case, reported apart / 대소문자만 "
                   "다른 두 이름은 따로 보여 줍니다: "
                << one << ", " << other << "\n";
        }
        groups = std::move(people.people);
        // The group without a name goes last, a place that the test of groups.back() and
        // split_exports both rely on. It is also added when nobody was found, so that `groups` has
        // at least one entry.
        if (!people.unnamed.empty() || groups.empty()) {
            groups.push_back({"", std::move(people.unnamed)});
        }
    }
    if (options.player) {
        // Names are compared by person_key here, not byte by byte. The group without a name is
        // passed over, so not even an empty --player picks it.
        const auto chosen =
            std::find_if(groups.begin(), groups.end(), [&options](const PersonLogs& person) {
                return !person.name.empty() &&
                       person_key(person.name) == person_key(*options.player);
            });
        if (chosen == groups.end()) {
            err << "salimsem-report: no player of that name / 그런 이름의 사람이 없습니다: "
                << *options.player << "\n";
            for (const PersonLogs& person : groups) {
                if (!person.name.empty()) {
                    err << "  " << person.name << "\n";
                }
            }
            return REPORT_USAGE;
        }
        // The braces copy the person before `groups` is replaced, so the iterator is still good
        // when it is read. With the nameless group gone, split_exports is not called below.
        groups = {*chosen};
    }

    std::vector<std::filesystem::path> files;
    for (PersonLogs& person : groups) {
        // Looked for person by person, so that an answer log goes to the owner of the session log
        // beside it. The list is complete before the insert, as answer_logs_beside compares with
        // person.files while it works.
        const std::vector<std::filesystem::path> beside = answer_logs_beside(person.files);
        person.files.insert(person.files.end(), beside.begin(), beside.end());
        files.insert(files.end(), person.files.begin(), person.files.end());
    }

    // The report must never take the place of what it reads, nor the export that of the report.
    if (outputs_clash(options, files, err)) {
        return REPORT_UNREADABLE;
    }
    // Said but not treated as a failure: the run goes on and still makes its report.
    if (files.empty()) {
        err << "salimsem-report: no session log found / 기록 파일을 찾지 못했습니다\n";
    }
    // Has to come after `files` is gathered and checked. split_exports turns the nameless files
    // into texts, and their paths would then be absent from the check against the outputs.
    if (!groups.empty() && groups.back().name.empty() && !split_exports(groups, err)) {
        return REPORT_UNREADABLE;
    }

    // Read once and passed on, so that all the people are reported as of the same moment.
    const LocalTime now = environment.clock();
    // The number of groups is taken here because split_exports may have changed it. The lambda
    // refers to locals of this function, which is sound as write_outputs has finished with it when
    // it returns.
    return write_outputs(
        options, groups.size(), [&](std::size_t i) { return read_person(groups[i], now, err); },
        now, out, err);
}

}  // namespace salim
