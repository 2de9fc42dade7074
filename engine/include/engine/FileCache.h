#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Results that are slow to make and can be made again, kept as files in
/// `<data directory>/Cache/<build>/`, each found by a key that names everything it was made
/// from. `<build>` is the running program's build identity, so a result of other code is never
/// found; the first cache of a process in a data directory removes the other builds' folders,
/// the temporary files of interrupted writes and, beyond kMaxBytes, the entries used longest
/// ago. A damaged entry (truncated, of another key, failing its checksum) reads as missing.
/// A `Cache/` or build folder that is not a real directory of this user (a symbolic link, a
/// file, another user's) is left alone: nothing is stored or removed there for the whole process,
/// and the first Write says so, to be reported once.
/// Safe to use from several threads and processes at once.
class FileCache {
public:
    /// An entry's bytes in pieces, one after the other.
    using Parts = std::initializer_list<std::span<const std::uint8_t>>;

    /// What this build keeps at most; past it, further entries are not stored.
    static constexpr std::uintmax_t kMaxBytes = 256u << 20;
    /// The start of the log line that reports a failure Write returns.
    static constexpr std::string_view kCannotKeep =
        "Cannot keep made sounds and pictures for the next start: ";

    /// The cache of the persistent data directory `dataDirectory`; an empty path makes a cache
    /// that holds nothing.
    explicit FileCache(const std::filesystem::path& dataDirectory);

    /// Names this build `identity` for the caches made from now on, where the program cannot
    /// tell its own build (the browser's, whose files are named by their content's hash). Only
    /// letters, digits, '-' and '_' (at most 64) are taken: any other name makes caches that
    /// hold nothing. An empty one goes back to the program's own identity.
    static void UseBuildIdentity(std::string_view identity);

    /// Where ReadInto puts an entry of `size` bytes: exactly that many, or none to refuse it.
    using Destination = std::function<std::span<std::uint8_t>(std::uint64_t size)>;

    /// The bytes last stored under `key`, or nothing when none are stored or they are damaged.
    std::optional<std::vector<std::uint8_t>> Read(std::string_view key) const;
    /// Reads the bytes last stored under `key` straight into the memory `into` gives for them,
    /// with no copy in between; false when none are stored, they are damaged (the memory may then
    /// hold a part of them) or `into` refused them.
    bool ReadInto(std::string_view key, const Destination& into) const;
    /// Stores `bytes` under `key`, replacing whatever was there as a whole: a reader sees the old
    /// entry or the new one, never a part. A cache that cannot be written goes on without the
    /// entry; the process's first such failure in a data directory is returned, to be reported
    /// once, and every other call returns an empty text.
    std::string Write(std::string_view key, std::span<const std::uint8_t> bytes);
    /// Stores the pieces as one entry, as Write does.
    std::string Write(std::string_view key, Parts parts);

    /// This build's folder; empty for a cache that holds nothing.
    const std::filesystem::path& Directory() const { return _directory; }
    /// The file `key` is stored in.
    std::filesystem::path FileOf(std::string_view key) const;

private:
    std::string Refusal() const;

    std::filesystem::path _directory;
    // The build folder this cache refused to use; empty when it uses one or holds nothing.
    std::filesystem::path _refused;
};

}  // namespace engine
