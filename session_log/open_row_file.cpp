// SPDX-FileCopyrightText: 2027 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "session_log/open_row_file.h"

#include <atomic>
#include <chrono>
#include <system_error>
#include <utility>

#if defined(__EMSCRIPTEN__)
#elif defined(_WIN32)
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#endif

namespace salim {

namespace {

constexpr std::u8string_view NAME_MIDDLE = u8"_open_session_";
constexpr std::u8string_view NAME_END = u8".row";
#if !defined(__EMSCRIPTEN__)
// Some 64 KiB is far more than one row; a larger file is not one of ours.
constexpr std::size_t LARGEST_ROW_FILE = 65536;
#endif

std::u8string name_start(std::string_view game_key) {
    std::u8string start(reinterpret_cast<const char8_t*>(game_key.data()), game_key.size());
    start += NAME_MIDDLE;
    return start;
}

#if !defined(__EMSCRIPTEN__)
unsigned long process_id() {
#ifdef _WIN32
    return GetCurrentProcessId();
#else
    return static_cast<unsigned long>(::getpid());
#endif
}

// A name that no other process or session makes: the process, a count within it and the time.
std::filesystem::path new_file_name(std::string_view game_key) {
    static std::atomic<unsigned> counter{0};
    const auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
    const std::string tail = std::to_string(process_id()) + "_" +
                             std::to_string(counter.fetch_add(1)) + "_" + std::to_string(ticks);
    std::u8string name = name_start(game_key);
    name.append(reinterpret_cast<const char8_t*>(tail.data()), tail.size());
    name += NAME_END;
    return std::filesystem::path(name);
}
#endif

}  // namespace

#if defined(__EMSCRIPTEN__)

// The browser keeps the open session's row in its own storage, and no other program shares its
// folder: no file is made or looked for, and the download carries none of this.
struct OpenRowFile::Handle {};

namespace {

void remove_held(const std::filesystem::path& /*path*/, OpenRowFile::Handle& /*handle*/) {}

}  // namespace

bool OpenRowFile::write(std::string_view /*text*/) {
    return false;
}

#elif defined(_WIN32)

struct OpenRowFile::Handle {
    HANDLE file = INVALID_HANDLE_VALUE;
    ~Handle() {
        if (file != INVALID_HANDLE_VALUE) {
            CloseHandle(file);
        }
    }
};

namespace {

// Others may read the file, never write or remove it while it is held.
std::unique_ptr<OpenRowFile::Handle> hold(const std::filesystem::path& path, DWORD disposition) {
    auto handle = std::make_unique<OpenRowFile::Handle>();
    handle->file = CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE | DELETE, FILE_SHARE_READ,
                               nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle->file == INVALID_HANDLE_VALUE) {
        return nullptr;
    }
    return handle;
}

// What a file that another program holds says, read beside it.
std::unique_ptr<OpenRowFile::Handle> look_at(const std::filesystem::path& path) {
    auto handle = std::make_unique<OpenRowFile::Handle>();
    handle->file = CreateFileW(path.c_str(), GENERIC_READ,
                               FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                               OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle->file == INVALID_HANDLE_VALUE) {
        return nullptr;
    }
    return handle;
}

bool read_all(const OpenRowFile::Handle& handle, std::string& text) {
    LARGE_INTEGER size{};
    if (GetFileSizeEx(handle.file, &size) == FALSE || size.QuadPart < 0 ||
        static_cast<unsigned long long>(size.QuadPart) > LARGEST_ROW_FILE) {
        return false;
    }
    text.resize(static_cast<std::size_t>(size.QuadPart));
    DWORD read = 0;
    return text.empty() || (ReadFile(handle.file, text.data(), static_cast<DWORD>(text.size()),
                                     &read, nullptr) != FALSE &&
                            read == text.size());
}

void remove_held(const std::filesystem::path& /*path*/, OpenRowFile::Handle& handle) {
    // Marked through the handle that holds it, so no other program can take it in between.
    FILE_DISPOSITION_INFO disposition{};
    disposition.DeleteFile = TRUE;
    SetFileInformationByHandle(handle.file, FileDispositionInfo, &disposition, sizeof(disposition));
}

}  // namespace

bool OpenRowFile::write(std::string_view text) {
    if (text.size() > LARGEST_ROW_FILE) {
        return false;
    }
    LARGE_INTEGER start{};
    DWORD written = 0;
    return SetFilePointerEx(_handle->file, start, nullptr, FILE_BEGIN) != FALSE &&
           WriteFile(_handle->file, text.data(), static_cast<DWORD>(text.size()), &written,
                     nullptr) != FALSE &&
           written == text.size() && SetEndOfFile(_handle->file) != FALSE;
}

#else

struct OpenRowFile::Handle {
    int fd = -1;
    ~Handle() {
        if (fd >= 0) {
            ::close(fd);
        }
    }
};

namespace {

// The lock goes with the process, whichever way it ends.
std::unique_ptr<OpenRowFile::Handle> hold(const std::filesystem::path& path, int flags) {
    auto handle = std::make_unique<OpenRowFile::Handle>();
    handle->fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW | flags, 0644);
    if (handle->fd < 0 || ::flock(handle->fd, LOCK_EX | LOCK_NB) != 0) {
        return nullptr;
    }
    // A file that was removed (by a program that claimed it before us) or replaced between our
    // opening and locking it is not the one the name stands for.
    struct stat held {};
    struct stat named {};
    if (::fstat(handle->fd, &held) != 0 || !S_ISREG(held.st_mode) ||
        ::lstat(path.c_str(), &named) != 0 || held.st_ino != named.st_ino ||
        held.st_dev != named.st_dev) {
        return nullptr;
    }
    return handle;
}

// What a file that another program holds says, read beside it.
std::unique_ptr<OpenRowFile::Handle> look_at(const std::filesystem::path& path) {
    auto handle = std::make_unique<OpenRowFile::Handle>();
    handle->fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (handle->fd < 0) {
        return nullptr;
    }
    return handle;
}

bool read_all(const OpenRowFile::Handle& handle, std::string& text) {
    struct stat held {};
    if (::fstat(handle.fd, &held) != 0 || held.st_size < 0 ||
        static_cast<unsigned long long>(held.st_size) > LARGEST_ROW_FILE) {
        return false;
    }
    text.resize(static_cast<std::size_t>(held.st_size));
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t got =
            ::pread(handle.fd, text.data() + done, text.size() - done, static_cast<off_t>(done));
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            return false;
        }
        done += static_cast<std::size_t>(got);
    }
    return true;
}

void remove_held(const std::filesystem::path& path, OpenRowFile::Handle& /*handle*/) {
    // Removed while the lock is still held, so no other program can claim it in between.
    ::unlink(path.c_str());
}

}  // namespace

bool OpenRowFile::write(std::string_view text) {
    if (text.size() > LARGEST_ROW_FILE) {
        return false;
    }
    // The row only ever grows or keeps its length, so it is written over the old one in one
    // call and the file cut to it after.
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t put =
            ::pwrite(_handle->fd, text.data() + done, text.size() - done, static_cast<off_t>(done));
        if (put < 0 && errno == EINTR) {
            continue;
        }
        if (put <= 0) {
            return false;
        }
        done += static_cast<std::size_t>(put);
    }
    return ::ftruncate(_handle->fd, static_cast<off_t>(text.size())) == 0;
}

#endif

OpenRowFile::OpenRowFile(std::filesystem::path path, std::unique_ptr<Handle> handle)
    : _path(std::move(path)), _handle(std::move(handle)) {}

OpenRowFile::~OpenRowFile() {
    if (_handle) {
        remove_held(_path, *_handle);
    }
}

void OpenRowFile::keep() {
    _handle.reset();
}

std::unique_ptr<OpenRowFile> OpenRowFile::create(const std::filesystem::path& dir,
                                                 std::string_view game_key) {
#if defined(__EMSCRIPTEN__)
    (void)dir;
    (void)game_key;
    return nullptr;
#else
    try {
        std::filesystem::path path = dir / new_file_name(game_key);
#ifdef _WIN32
        std::unique_ptr<Handle> handle = hold(path, CREATE_NEW);
#else
        std::unique_ptr<Handle> handle = hold(path, O_CREAT | O_EXCL);
#endif
        if (!handle) {
            std::error_code ignored;
            std::filesystem::remove(path, ignored);
            return nullptr;
        }
        return std::make_unique<OpenRowFile>(std::move(path), std::move(handle));
    } catch (...) {
        return nullptr;
    }
#endif
}

bool is_open_row_file_name(const std::filesystem::path& name, std::string_view game_key) {
    const std::u8string text = name.u8string();
    const std::u8string start = name_start(game_key);
    return text.size() > start.size() + NAME_END.size() && text.starts_with(start) &&
           text.ends_with(NAME_END);
}

std::vector<LeftOpenRow> claim_left_open_rows(const std::filesystem::path& dir,
                                              std::string_view game_key) {
    std::vector<LeftOpenRow> claimed;
#if defined(__EMSCRIPTEN__)
    (void)dir;
    (void)game_key;
#else
    std::error_code error;
    std::filesystem::directory_iterator entries(dir, error);
    if (error) {
        return claimed;
    }
    for (const std::filesystem::directory_entry& entry : entries) {
        try {
            if (!is_open_row_file_name(entry.path().filename(), game_key) ||
                !entry.is_regular_file(error)) {
                continue;
            }
#ifdef _WIN32
            std::unique_ptr<OpenRowFile::Handle> handle = hold(entry.path(), OPEN_EXISTING);
#else
            std::unique_ptr<OpenRowFile::Handle> handle = hold(entry.path(), 0);
#endif
            LeftOpenRow left;
            left.path = entry.path();
            if (!handle) {
                // Held by a game that goes on (or gone): what it says keeps its session apart.
                if (const std::unique_ptr<OpenRowFile::Handle> looked = look_at(entry.path());
                    looked && read_all(*looked, left.text)) {
                    claimed.push_back(std::move(left));
                }
                continue;
            }
            if (!read_all(*handle, left.text)) {
                // Not a row: nothing to keep, and nothing to clear away that is not ours.
                continue;
            }
            left.file = std::make_unique<OpenRowFile>(entry.path(), std::move(handle));
            claimed.push_back(std::move(left));
        } catch (...) {
            // A file that cannot be looked at is left where it is.
        }
    }
#endif
    return claimed;
}

}  // namespace salim
