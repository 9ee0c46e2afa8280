// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "session_log/file_bytes.h"

#include <array>
#include <cstdio>
#include <memory>
#include <string>
#include <system_error>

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

FileBytes read_file_bytes(const std::filesystem::path& path) {
    FileBytes file;
    const FilePtr in = open_file(path, false);
    if (!in) {
        return file;
    }
    std::array<char, 16384> chunk{};
    for (;;) {
        const std::size_t got = std::fread(chunk.data(), 1, chunk.size(), in.get());
        file.bytes.append(chunk.data(), got);
        if (got < chunk.size()) {
            break;
        }
    }
    if (std::ferror(in.get()) != 0) {
        file.bytes.clear();
        file.outcome = FileBytes::Outcome::cannot_read;
        return file;
    }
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
