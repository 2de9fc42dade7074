#include "engine/TextFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <system_error>

namespace engine {

namespace {

FileError Failure(std::string_view step, const std::filesystem::path& path, int error) {
    return FileError(std::string(step) + " " + path.string() + ": " +
                     std::system_category().message(error));
}

// Appends everything left in `fd` to `text`; returns 0 or the errno of the failed read.
int ReadAll(int fd, std::string& text) {
    std::array<char, 4096> buffer{};
    while (true) {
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

// Creates or truncates `path`, writes `text` and flushes it to the disk before closing.
void WriteAndFlush(const std::filesystem::path& path, std::string_view text) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        throw Failure("cannot create", path, errno);
    }
    int error = WriteAll(fd, text);
    if (error == 0 && ::fsync(fd) != 0) {
        error = errno;
    }
    if (::close(fd) != 0 && error == 0) {
        error = errno;
    }
    if (error != 0) {
        ::unlink(path.c_str());
        throw Failure("cannot write", path, error);
    }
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

}  // namespace

std::optional<std::string> ReadTextFile(const std::filesystem::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR) {
            return std::nullopt;
        }
        throw Failure("cannot open", path, errno);
    }
    std::string text;
    const int error = ReadAll(fd, text);
    ::close(fd);
    if (error != 0) {
        throw Failure("cannot read", path, error);
    }
    return text;
}

void WriteTextFileAtomically(const std::filesystem::path& path, std::string_view text) {
    const std::filesystem::path temporary = path.string() + ".tmp";
    WriteAndFlush(temporary, text);
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        throw Failure("cannot replace", path, error);
    }
    FlushDirectory(path.parent_path());
}

}  // namespace engine
