// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "session_log/file_bytes.h"

#include <array>
#include <cstdio>
#include <memory>
#include <string>
#include <system_error>

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#endif

namespace salim {

namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

// Opens for reading ("rb") or writing ("wb"); on Windows through the wide-character call, so
// that a folder with Hangul in its name works.
FilePtr open_file(const std::filesystem::path& path, bool for_writing) {
#ifdef _WIN32
    return FilePtr(_wfopen(path.c_str(), for_writing ? L"wb" : L"rb"));
#else
    return FilePtr(std::fopen(path.c_str(), for_writing ? "wb" : "rb"));
#endif
}

}  // namespace

namespace {

// The limit as a message gives it: "1 GiB" rather than its bytes.
std::string size_text(std::uintmax_t bytes) {
    constexpr std::uintmax_t GIB = std::uintmax_t{1} << 30;
    constexpr std::uintmax_t MIB = std::uintmax_t{1} << 20;
    if (bytes >= GIB && bytes % GIB == 0) {
        return std::to_string(bytes / GIB) + " GiB";
    }
    if (bytes >= MIB && bytes % MIB == 0) {
        return std::to_string(bytes / MIB) + " MiB";
    }
    return std::to_string(bytes) + " bytes";
}

FileBytes refused(FileBytes::Outcome outcome, std::string error) {
    FileBytes file;
    file.outcome = outcome;
    file.error = std::move(error);
    return file;
}

FileBytes too_large(std::uintmax_t max_bytes) {
    return refused(FileBytes::Outcome::too_large,
                   "larger than " + size_text(max_bytes) + ", not a log of the game / " +
                       size_text(max_bytes) + "보다 커서 게임의 기록이 아닙니다");
}

#ifdef _WIN32

struct HandleCloser {
    void operator()(void* handle) const { CloseHandle(handle); }
};

std::string windows_error(DWORD code) {
    return std::system_category().message(static_cast<int>(code));
}

#else

// What a file that is not a regular one is, for the message.
std::string kind_of(mode_t mode) {
    if (S_ISDIR(mode)) {
        return "a folder, not a file / 파일이 아니라 폴더입니다";
    }
    if (S_ISFIFO(mode)) {
        return "a FIFO (named pipe), not a regular file / 파이프(FIFO)라서 읽지 않습니다";
    }
    if (S_ISCHR(mode) || S_ISBLK(mode)) {
        return "a device, not a regular file / 장치 파일이라서 읽지 않습니다";
    }
    if (S_ISSOCK(mode)) {
        return "a socket, not a regular file / 소켓이라서 읽지 않습니다";
    }
    return "not a regular file / 보통 파일이 아니라서 읽지 않습니다";
}

struct FdCloser {
    explicit FdCloser(int opened) : fd(opened) {}
    int fd;
    ~FdCloser() { ::close(fd); }
    FdCloser(const FdCloser&) = delete;
    FdCloser& operator=(const FdCloser&) = delete;
};

#endif

}  // namespace

FileBytes read_file_bytes(const std::filesystem::path& path, std::uintmax_t max_bytes) {
    FileBytes file;
#ifdef _WIN32
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        return refused(FileBytes::Outcome::not_a_file,
                       "a folder, not a file / 파일이 아니라 폴더입니다");
    }
    const std::unique_ptr<void, HandleCloser> handle([&]() -> void* {
        HANDLE opened = CreateFileW(path.c_str(), GENERIC_READ,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        return opened == INVALID_HANDLE_VALUE ? nullptr : opened;
    }());
    if (!handle) {
        return refused(FileBytes::Outcome::cannot_open, windows_error(GetLastError()));
    }
    // A pipe or a console device would wait for a writer; only a file on a disk is read.
    if (GetFileType(handle.get()) != FILE_TYPE_DISK) {
        return refused(FileBytes::Outcome::not_a_file,
                       "a pipe or a device, not a regular file / 파이프나 장치라서 읽지 않습니다");
    }
    LARGE_INTEGER size{};
    if (GetFileSizeEx(handle.get(), &size) == FALSE) {
        return refused(FileBytes::Outcome::cannot_read, windows_error(GetLastError()));
    }
    if (static_cast<std::uintmax_t>(size.QuadPart) > max_bytes) {
        return too_large(max_bytes);
    }
    std::array<char, 16384> chunk{};
    for (;;) {
        DWORD got = 0;
        if (ReadFile(handle.get(), chunk.data(), static_cast<DWORD>(chunk.size()), &got, nullptr) ==
            FALSE) {
            return refused(FileBytes::Outcome::cannot_read, windows_error(GetLastError()));
        }
        if (got == 0) {
            break;
        }
        // The file may grow while it is read.
        if (file.bytes.size() + got > max_bytes) {
            return too_large(max_bytes);
        }
        file.bytes.append(chunk.data(), got);
    }
#else
    // Looked at before it is opened, so that a socket is named as one; the open itself never
    // waits (O_NONBLOCK) and what was opened is looked at again, in case the path changed.
    struct stat before {};
    if (::stat(path.c_str(), &before) == 0 && !S_ISREG(before.st_mode)) {
        return refused(FileBytes::Outcome::not_a_file, kind_of(before.st_mode));
    }
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return refused(FileBytes::Outcome::cannot_open, std::generic_category().message(errno));
    }
    const FdCloser closer{fd};
    struct stat opened {};
    if (::fstat(fd, &opened) != 0) {
        return refused(FileBytes::Outcome::cannot_read, std::generic_category().message(errno));
    }
    if (!S_ISREG(opened.st_mode)) {
        return refused(FileBytes::Outcome::not_a_file, kind_of(opened.st_mode));
    }
    if (opened.st_size < 0 || static_cast<std::uintmax_t>(opened.st_size) > max_bytes) {
        return too_large(max_bytes);
    }
    file.bytes.reserve(static_cast<std::size_t>(opened.st_size));
    std::array<char, 16384> chunk{};
    for (;;) {
        const ssize_t got = ::read(fd, chunk.data(), chunk.size());
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            return refused(FileBytes::Outcome::cannot_read, std::generic_category().message(errno));
        }
        if (got == 0) {
            break;
        }
        // The file may grow while it is read.
        if (file.bytes.size() + static_cast<std::size_t>(got) > max_bytes) {
            return too_large(max_bytes);
        }
        file.bytes.append(chunk.data(), static_cast<std::size_t>(got));
    }
#endif
    file.outcome = FileBytes::Outcome::read;
    return file;
}

bool write_file_bytes(const std::filesystem::path& path, std::string_view bytes) {
    FilePtr out = open_file(path, true);
    if (!out) {
        return false;
    }
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), out.get()) == bytes.size();
    const bool flushed = std::fflush(out.get()) == 0;
    // fclose reports a write that failed only when the buffer went out.
    return std::fclose(out.release()) == 0 && written && flushed;
}

bool replace_file_bytes(const std::filesystem::path& path, std::string_view bytes,
                        std::string_view suffix) {
    std::filesystem::path temporary = path;
    temporary += std::string(suffix);
    std::error_code error;
    if (!write_file_bytes(temporary, bytes)) {
        std::filesystem::remove(temporary, error);
        return false;
    }
    std::filesystem::rename(temporary, path, error);
    if (error) {
        std::filesystem::remove(temporary, error);
        return false;
    }
    return true;
}

}  // namespace salim
