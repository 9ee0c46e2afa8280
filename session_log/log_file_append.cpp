// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "session_log/log_file_append.h"

#include <string>

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <memory>

#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <atomic>
#include <cerrno>
#endif

namespace salim {

namespace {

// How often the file may vanish or appear under us (another process deleting or creating it)
// before we give up on this location.
constexpr int MAX_ATTEMPTS = 4;

#ifdef _WIN32

// Closes a Windows file handle when it goes out of scope.
struct HandleCloser {
    void operator()(void* handle) const { CloseHandle(handle); }
};

// Writes all of `bytes` with one call; a partial write counts as a failure.
bool write_whole(HANDLE file, std::string_view bytes) {
    if (bytes.size() > MAXDWORD) {
        return false;
    }
    DWORD written = 0;
    const BOOL ok =
        WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    return ok != FALSE && written == bytes.size();
}

HANDLE open_for_append(const std::filesystem::path& path, DWORD disposition, DWORD share) {
    // With FILE_APPEND_DATA and no FILE_WRITE_DATA every write goes to the end of the file,
    // whoever else has it open. Reading is asked only so that the handle may take the lock below.
    return CreateFileW(path.c_str(), FILE_APPEND_DATA | FILE_READ_DATA, share, nullptr, disposition,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
}

// One byte far beyond any real log's end, which every writer locks while it appends. Windows
// itself puts each append-only write whole at the end of the file, but a network share or Wine
// may find the end and write there in two steps, and two writers would then overwrite each
// other's rows.
constexpr DWORD LOCK_OFFSET_LOW = MAXDWORD;
constexpr DWORD LOCK_OFFSET_HIGH = 0x7FFFFFFF;

// Writes `bytes` at the end of the file while holding the writers' lock; without the lock (a file
// system that has none) the write still goes ahead.
bool append_locked(HANDLE file, std::string_view bytes) {
    OVERLAPPED where{};
    where.Offset = LOCK_OFFSET_LOW;
    where.OffsetHigh = LOCK_OFFSET_HIGH;
    const bool locked = LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK, 0, 1, 0, &where) != FALSE;
    const bool written = write_whole(file, bytes);
    if (locked) {
        UnlockFileEx(file, 0, 1, 0, &where);
    }
    return written;
}

// Every writer shares the file with every other, except the one that creates it: until its
// header is written nobody else may write, so the header is always the file's first line.
constexpr DWORD SHARE_ALL = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
constexpr DWORD SHARE_WHILE_CREATING = FILE_SHARE_READ | FILE_SHARE_DELETE;
// How often, and how far apart, a writer tries again while another is writing a new file's
// header: a single write, so a few milliseconds are plenty.
constexpr int MAX_SHARING_WAITS = 200;
constexpr DWORD SHARING_WAIT_MS = 5;

#else

// Owns a POSIX file descriptor.
class FileDescriptor {
  public:
    explicit FileDescriptor(int fd) : _fd(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() {
        if (_fd >= 0) {
            ::close(_fd);
        }
    }
    int get() const { return _fd; }
    bool valid() const { return _fd >= 0; }
    // Closes now and tells whether the last data reached the file system without error.
    bool close_checked() {
        const int fd = _fd;
        _fd = -1;
        return ::close(fd) == 0;
    }

  private:
    int _fd;
};

// Writes `bytes` with one write() call and tells how many went out (-1 for none, with errno).
// A call interrupted before it wrote anything is simply repeated.
ssize_t write_once(int fd, std::string_view bytes) {
    for (;;) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written >= 0 || errno != EINTR) {
            return written;
        }
    }
}

// Writes all of `bytes` with one write() call. A short write is a failure: looping would let
// another process's row land in the middle of ours.
bool write_whole(int fd, std::string_view bytes) {
    const ssize_t written = write_once(fd, bytes);
    return written >= 0 && static_cast<std::size_t>(written) == bytes.size();
}

// Like write_whole, on a file opened with O_APPEND. A write that comes up short (a full disk, a
// quota, a file-size limit) has left the start of the row at the end of the file, where the
// next row would be glued to it and both lost to every reader; so that start is cut off again,
// unless another writer has appended after it meanwhile. (A row appended in the instant between
// that look and the cut would go with it; that takes a second writer on a disk that is full.)
bool append_whole(int fd, std::string_view bytes) {
    const ssize_t written = write_once(fd, bytes);
    if (written >= 0 && static_cast<std::size_t>(written) == bytes.size()) {
        return true;
    }
    if (written > 0) {
        // With O_APPEND the write went to the end of the file, and the offset is now its end.
        const off_t our_end = ::lseek(fd, 0, SEEK_CUR);
        struct stat now {};
        if (our_end >= written && ::fstat(fd, &now) == 0 && now.st_size == our_end) {
            if (::ftruncate(fd, our_end - written) != 0) {
                return false;  // nothing more can be done; the caller hears of the failure
            }
        }
    }
    return false;
}

// A name beside `path` that no other writer uses, for a file that is filled before it is shown.
std::filesystem::path scratch_path_beside(const std::filesystem::path& path) {
    static std::atomic<unsigned> counter{0};
    std::string name = ".";
    name += path.filename().string();
    name += '.';
    name += std::to_string(::getpid());
    name += '.';
    name += std::to_string(counter.fetch_add(1));
    name += ".tmp";
    return path.parent_path() / name;
}

enum class CreateOutcome { created, already_there, failed };

// Creates the file at `path` holding `contents`. It is filled under a scratch name and then
// linked into place, which fails if the name is taken: so no reader or writer ever sees the new
// file without its header, and only one of several racing processes writes one.
CreateOutcome create_filled(const std::filesystem::path& path, std::string_view contents) {
    const std::filesystem::path scratch = scratch_path_beside(path);
    FileDescriptor fd(::open(scratch.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644));
    if (fd.valid()) {
        const bool filled = write_whole(fd.get(), contents) && fd.close_checked();
        int link_error = 0;
        if (filled && ::link(scratch.c_str(), path.c_str()) != 0) {
            link_error = errno;
        }
        ::unlink(scratch.c_str());
        if (!filled) {
            return CreateOutcome::failed;
        }
        if (link_error == 0) {
            return CreateOutcome::created;
        }
        if (link_error == EEXIST) {
            return CreateOutcome::already_there;
        }
        // Some file systems have no hard links; create the file in place below instead.
    }
    // Exclusive creation still gives the header to one writer only; a row from another process
    // could slip in between our creating the file and writing to it, but never inside a row.
    FileDescriptor direct(
        ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_EXCL | O_CLOEXEC, 0644));
    if (!direct.valid()) {
        return errno == EEXIST ? CreateOutcome::already_there : CreateOutcome::failed;
    }
    return append_whole(direct.get(), contents) && direct.close_checked() ? CreateOutcome::created
                                                                          : CreateOutcome::failed;
}

#endif

}  // namespace

#ifdef _WIN32

bool append_log_row(const std::filesystem::path& path, std::string_view header,
                    std::string_view row) {
    int sharing_waits = 0;
    for (int attempt = 0; attempt < MAX_ATTEMPTS; ++attempt) {
        HANDLE existing = open_for_append(path, OPEN_EXISTING, SHARE_ALL);
        if (existing != INVALID_HANDLE_VALUE) {
            const std::unique_ptr<void, HandleCloser> owner(existing);
            return append_locked(existing, row);
        }
        const DWORD open_error = GetLastError();
        if (open_error == ERROR_SHARING_VIOLATION && sharing_waits < MAX_SHARING_WAITS) {
            // Another writer is creating the file; its header goes first.
            ++sharing_waits;
            --attempt;
            Sleep(SHARING_WAIT_MS);
            continue;
        }
        if (open_error != ERROR_FILE_NOT_FOUND) {
            return false;
        }
        HANDLE created = open_for_append(path, CREATE_NEW, SHARE_WHILE_CREATING);
        if (created != INVALID_HANDLE_VALUE) {
            const std::unique_ptr<void, HandleCloser> owner(created);
            std::string contents(header);
            contents += row;
            return append_locked(created, contents);
        }
        if (GetLastError() != ERROR_FILE_EXISTS) {
            return false;
        }
    }
    return false;
}

#else

bool append_log_row(const std::filesystem::path& path, std::string_view header,
                    std::string_view row) {
    for (int attempt = 0; attempt < MAX_ATTEMPTS; ++attempt) {
        // Opening without O_CREAT is the test whether the file exists, made in the same step.
        FileDescriptor existing(::open(path.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC));
        if (existing.valid()) {
            return append_whole(existing.get(), row) && existing.close_checked();
        }
        if (errno != ENOENT) {
            return false;
        }
        std::string contents(header);
        contents += row;
        switch (create_filled(path, contents)) {
            case CreateOutcome::created:
                return true;
            case CreateOutcome::failed:
                return false;
            case CreateOutcome::already_there:
                break;
        }
    }
    return false;
}

#endif

}  // namespace salim
