// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

// POSIX only (left out of the Windows build): FIFOs, devices and links to them.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "session_log/file_bytes.h"
#include "session_log/players.h"
#include "session_log/reader/log_text_file.h"
#include "special_files.h"
#include "temp_dir.h"

namespace salim {
namespace {

using testing_support::HangGuard;
using testing_support::make_special_files;
using testing_support::SpecialFile;
using testing_support::TempDir;

// Checks how the file readers treat paths that are not plain files: FIFOs, devices, folders and
// links. Each test builds its files in a temporary folder and reads them, under a HangGuard where
// a FIFO could block. Anything but a regular file must be refused at once and left unchanged,
// while a link is judged by its target.
TEST(SpecialFiles, AreRefusedWithoutWaitingAndLeftAsTheyWere) {
    TempDir temp;
    const HangGuard guard;
    std::filesystem::create_directory(temp.path() / "folder");
    std::vector<SpecialFile> files = make_special_files(temp.path(), "log.csv");
    files.push_back({"folder", temp.path() / "folder"});
    for (const SpecialFile& special : files) {
        SCOPED_TRACE(special.kind);
        // symlink_status does not follow links, so the check at the end also notices a link that
        // was replaced.
        const std::filesystem::file_type type =
            std::filesystem::symlink_status(special.path).type();
        const FileBytes bytes = read_file_bytes(special.path);
        EXPECT_EQ(bytes.outcome, FileBytes::Outcome::not_a_file);
        EXPECT_TRUE(bytes.bytes.empty());
        EXPECT_NE(bytes.error.find("not a"), std::string::npos) << bytes.error;
        const LogText text = read_log_text(special.path);
        EXPECT_EQ(text.status, LogText::Status::unreadable);
        // The text reader must pass on the byte reader's message unchanged.
        EXPECT_EQ(text.error, bytes.error);
        EXPECT_EQ(std::filesystem::symlink_status(special.path).type(), type);
    }
}

TEST(SpecialFiles, ThePlayersListThatIsNoFileGivesNoPlayers) {
    TempDir temp;
    const HangGuard guard;
    const std::filesystem::path list = temp.path() / std::string(PLAYERS_FILE_NAME);
    // Stops here on failure, since without the FIFO the read below would prove nothing.
    ASSERT_EQ(::mkfifo(list.c_str(), 0644), 0);
    EXPECT_TRUE(read_players(temp.path()).empty());
    EXPECT_TRUE(std::filesystem::is_fifo(list));
}

TEST(SpecialFiles, ALinkToARegularFileIsFollowed) {
    TempDir temp;
    testing_support::write_bytes(temp.path() / "real.csv", "row\r\n");
    // Counterpart of the /dev/zero link: being a link is no reason to refuse.
    std::filesystem::create_symlink(temp.path() / "real.csv", temp.path() / "link.csv");
    const FileBytes bytes = read_file_bytes(temp.path() / "link.csv");
    EXPECT_TRUE(bytes.ok()) << bytes.error;
    EXPECT_EQ(bytes.bytes, "row\r\n");
}

}  // namespace
}  // namespace salim
