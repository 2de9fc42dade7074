#include "engine/TextFile.h"

#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <map>
#include <system_error>

namespace engine {

namespace {

FileError Failure(std::string_view step, const std::filesystem::path& path, int error) {
    return FileError(std::string(step) + " " + path.string() + ": " +
                     std::system_category().message(error));
}

// Appends everything left in `fd` to `text`, stopping once it holds more than `maxBytes`;
// returns 0 or the errno of the failed read.
int ReadAll(int fd, std::string& text, std::size_t maxBytes) {
    std::array<char, 4096> buffer{};
    while (text.size() <= maxBytes) {
        const ssize_t count = ::read(fd, buffer.data(), buffer.size());
        if (count == 0) {
            return 0;
        }
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            return errno;
        }
        text.append(buffer.data(), static_cast<std::size_t>(count));
    }
    return 0;
}

// Writes all of `text` to `fd`, however many calls it takes; returns 0 or the errno.
int WriteAll(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t count = ::write(fd, text.data(), text.size());
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            return errno;
        }
        text.remove_prefix(static_cast<std::size_t>(count));
    }
    return 0;
}

// A name no other write uses at the same time: this program's id and a count of its writes.
std::filesystem::path TemporaryName(const std::filesystem::path& path) {
    static std::atomic<unsigned long long> writes{0};
    return path.string() + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(++writes);
}

// Creates a temporary file of this write's own beside `path`, open for writing. Exclusive
// creation, so a leftover of a program that had the same id before is never written into.
int CreateTemporary(const std::filesystem::path& path, std::filesystem::path& temporary) {
    constexpr int kAttempts = 100;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        temporary = TemporaryName(path);
        const int fd =
            ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
        if (fd >= 0 || errno != EEXIST) {
            return fd;
        }
    }
    errno = EEXIST;
    return -1;
}

// Writes `text` to a new temporary file beside `path` and flushes it to the disk before
// closing; returns that file's path.
std::filesystem::path WriteTemporary(const std::filesystem::path& path, std::string_view text) {
    std::filesystem::path temporary;
    const int fd = CreateTemporary(path, temporary);
    if (fd < 0) {
        throw Failure("cannot create", temporary, errno);
    }
    int error = WriteAll(fd, text);
    if (error == 0 && ::fsync(fd) != 0) {
        error = errno;
    }
    if (::close(fd) != 0 && error == 0) {
        error = errno;
    }
    if (error != 0) {
        ::unlink(temporary.c_str());
        throw Failure("cannot write", temporary, error);
    }
    return temporary;
}

// Makes the rename itself durable. Best effort: the new text is already in place, and if this
// fails a power loss can only bring back the old file, whole.
void FlushDirectory(const std::filesystem::path& directory) {
    const std::filesystem::path target = directory.empty() ? "." : directory;
    const int fd = ::open(target.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

const char* KindOf(mode_t mode) {
    if (S_ISDIR(mode)) {
        return "a directory";
    }
    if (S_ISFIFO(mode)) {
        return "a FIFO";
    }
    if (S_ISCHR(mode) || S_ISBLK(mode)) {
        return "a device";
    }
    if (S_ISSOCK(mode)) {
        return "a socket";
    }
    return "something else";
}

void RequireRegular(const struct stat& status, const std::filesystem::path& path) {
    if (!S_ISREG(status.st_mode)) {
        throw NotRegularFileError("cannot read " + path.string() + ": it is " +
                                  KindOf(status.st_mode) + ", not a regular file");
    }
}

// Whether the program whose id starts `suffix` ("<pid>-<n>") is still running. Each program is
// asked about once per clean-up in `known`: one that crashed often leaves many files.
bool WriterIsRunning(std::string_view suffix, std::map<int, bool>& known) {
    int pid = 0;
    const auto [end, error] = std::from_chars(suffix.data(), suffix.data() + suffix.size(), pid);
    if (error != std::errc() || end == suffix.data() || pid <= 0) {
        return true;  // not a name of ours: leave it alone
    }
    const auto [found, added] = known.try_emplace(pid, false);
    if (added) {
        found->second = pid == ::getpid() || ::kill(pid, 0) == 0 || errno == EPERM;
    }
    return found->second;
}

}  // namespace

std::string SizeText(std::size_t bytes) {
    constexpr std::size_t kKilobyte = 1024;
    if (bytes % (kKilobyte * kKilobyte) == 0) {
        return std::to_string(bytes / (kKilobyte * kKilobyte)) + " MB";
    }
    if (bytes % kKilobyte == 0) {
        return std::to_string(bytes / kKilobyte) + " KB";
    }
    return std::to_string(bytes) + " bytes";
}

std::optional<std::string> ReadTextFile(const std::filesystem::path& path, std::size_t maxBytes) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) {
        if (errno == ENOENT || errno == ENOTDIR) {
            return std::nullopt;
        }
        throw Failure("cannot read", path, errno);
    }
    RequireRegular(status, path);
    // Non-blocking, so that a FIFO put there since the check cannot hang the open.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        if (errno == ENOENT) {
            return std::nullopt;
        }
        throw Failure("cannot open", path, errno);
    }
    std::string text;
    int error = ::fstat(fd, &status) == 0 ? 0 : errno;
    const bool regular = error == 0 && S_ISREG(status.st_mode);
    const bool fits = static_cast<std::uintmax_t>(status.st_size) <= maxBytes;
    if (regular && fits) {
        error = ReadAll(fd, text, maxBytes);
    }
    ::close(fd);
    if (error == 0) {
        RequireRegular(status, path);
    }
    if (error != 0) {
        throw Failure("cannot read", path, error);
    }
    if (!fits || text.size() > maxBytes) {
        throw FileTooLargeError("cannot read " + path.string() + ": it is larger than " +
                                SizeText(maxBytes));
    }
    return text;
}

void WriteTextFileAtomically(const std::filesystem::path& path, std::string_view text) {
    const std::filesystem::path temporary = WriteTemporary(path, text);
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        throw Failure("cannot replace", path, error);
    }
    FlushDirectory(path.parent_path());
}

void RemoveStaleTemporaryFiles(const std::filesystem::path& path) {
    const std::string legacy = path.filename().string() + ".tmp";
    const std::string prefix = legacy + "-";
    std::error_code error;
    const std::filesystem::path directory = path.has_parent_path() ? path.parent_path() : ".";
    std::map<int, bool> writers;
    for (const auto& entry : std::filesystem::directory_iterator(directory, error)) {
        const std::string name = entry.path().filename().string();
        const bool stale =
            name == legacy ||
            (name.starts_with(prefix) &&
             !WriterIsRunning(std::string_view(name).substr(prefix.size()), writers));
        if (stale) {
            ::unlink(entry.path().c_str());
        }
    }
}

int RenameWithoutReplacing(const std::filesystem::path& from, const std::filesystem::path& to) {
#if defined(__linux__)
    return ::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0 ? 0
                                                                                            : errno;
#else
    struct stat taken {};
    if (::lstat(to.c_str(), &taken) == 0) {
        return EEXIST;
    }
    return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
#endif
}

}  // namespace engine
