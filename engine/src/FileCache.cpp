/*
 * Keeps bytes on disk under a key from run to run, in a folder for each build identity. The first
 * cache a process makes for a folder checks that it may be cleaned and tidies it; later ones share
 * that result through `shelves`. Write puts header, key and bytes into a temporary file and
 * renames it into place, so that a reader finds a whole entry or none. ReadInto checks all of it
 * again and treats any mismatch as a miss. Trouble with a folder is reported once in a process,
 * and the caller carries on without the cache.
 */
#include "engine/FileCache.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#if defined(__linux__)
#include <elf.h>
#include <link.h>
#endif

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <map>
#include <mutex>
#include <system_error>

namespace engine {

namespace {

// A file that starts otherwise is a miss, so changing this retires the old entries, as a new
// layout of Header would need.
constexpr std::array<char, 8> kMagic{'S', 'N', 'K', 'C', 'A', 'C', 'H', '1'};
constexpr std::string_view kTemporaryMark = ".tmp-";
constexpr std::size_t kMaxKeyBytes = 4096;

// What precedes an entry's key and bytes in its file.
struct Header {
    std::array<char, 8> Magic = kMagic;
    std::uint32_t KeyBytes = 0;
    // Fills the gap that alignment would leave before Bytes, so that each byte written to the file
    // has a set value.
    std::uint32_t Reserved = 0;
    std::uint64_t Bytes = 0;
    std::uint64_t Checksum = 0;
};
// 8 + 4 + 4 + 8 + 8 = 32 leaves no padding, which matters because the struct is written and read
// as raw memory.
static_assert(sizeof(Header) == 32);

// A 64-bit checksum, eight bytes a step: fast enough for pictures of megabytes. The same bytes
// give the same sum however they are split between calls of Add.
class Checksum {
public:
    void Add(std::span<const std::uint8_t> bytes) {
        _length += bytes.size();
        std::size_t at = 0;
        // Completes a word begun by an earlier call before taking whole ones: 3 bytes and then 13
        // give the same two words as 16 at once.
        while (_pending != 0 && at < bytes.size()) {
            Push(bytes[at++]);
        }
        for (; at + 8 <= bytes.size(); at += 8) {
            std::uint64_t word = 0;
            // Copied rather than read through a pointer, as the bytes may not be aligned for a
            // 64-bit load.
            std::memcpy(&word, bytes.data() + at, 8);
            Mix(word);
        }
        for (; at < bytes.size(); ++at) {
            Push(bytes[at]);
        }
    }
    // Finishes a copy, so more bytes can still be added afterwards. Mixing in the length tells {1}
    // from {1, 0}, which leave the same partial word.
    std::uint64_t Value() const {
        Checksum last = *this;
        last.Mix(last._word);
        last.Mix(_length);
        return last._state ^ (last._state >> 31);
    }

private:
    void Push(std::uint8_t byte) {
        // The first byte takes the lowest bits, as memcpy does on a little-endian machine, so both
        // paths build the same word there.
        _word |= static_cast<std::uint64_t>(byte) << (8 * _pending);
        if (++_pending == 8) {
            Mix(_word);
            _word = 0;
            _pending = 0;
        }
    }
    void Mix(std::uint64_t word) {
        _state = (_state ^ word) * 0x9E3779B97F4A7C15ull;
        _state ^= _state >> 29;
    }
    std::uint64_t _state = 0xCBF29CE484222325ull;
    std::uint64_t _word = 0;
    std::uint64_t _length = 0;
    int _pending = 0;
};

std::span<const std::uint8_t> BytesOf(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// The key and parts are summed as one run of bytes, so an entry written in several parts checks
// out when read back in one piece.
std::uint64_t ChecksumOf(std::string_view key, FileCache::Parts parts) {
    Checksum sum;
    sum.Add(BytesOf(key));
    for (const auto part : parts) {
        sum.Add(part);
    }
    return sum.Value();
}

std::string Hex(std::span<const std::uint8_t> bytes) {
    constexpr std::string_view kDigits = "0123456789abcdef";
    std::string text;
    for (const std::uint8_t byte : bytes) {
        text += kDigits[byte >> 4];
        text += kDigits[byte & 15];
    }
    return text;
}

#if defined(__linux__)

// The GNU build id the linker wrote into the main program, if it did.
int FindBuildId(dl_phdr_info* info, std::size_t, void* found) {
    // `found` is the string handed to dl_iterate_phdr; it stays empty when the program has no such
    // note.
    auto& id = *static_cast<std::string*>(found);
    for (int i = 0; i < info->dlpi_phnum && id.empty(); ++i) {
        const ElfW(Phdr)& segment = info->dlpi_phdr[i];
        if (segment.p_type != PT_NOTE) {
            continue;
        }
        const auto* at = reinterpret_cast<const std::uint8_t*>(info->dlpi_addr + segment.p_vaddr);
        const std::uint8_t* end = at + segment.p_memsz;
        while (at + sizeof(ElfW(Nhdr)) <= end) {
            const auto* note = reinterpret_cast<const ElfW(Nhdr)*>(at);
            const std::uint8_t* name = at + sizeof(ElfW(Nhdr));
            // The lengths are stored unpadded while the data is padded to 4 bytes: a length of 5
            // takes (5 + 3) & ~3 = 8.
            const std::uint8_t* description = name + ((note->n_namesz + 3) & ~3u);
            // The name length of 4 counts the zero that ends "GNU".
            if (note->n_type == NT_GNU_BUILD_ID && note->n_namesz == 4 &&
                std::memcmp(name, "GNU", 4) == 0 && description + note->n_descsz <= end) {
                id = Hex({description, note->n_descsz});
                break;
            }
            at = description + ((note->n_descsz + 3) & ~3u);
        }
    }
    return 1;  // the first object listed is the main program: stop there
}

#endif

// Guards the shelves and the given build identity.
std::mutex shelvesGuard;

// The build identity UseBuildIdentity gave, empty for one refused; none for the program's own.
std::optional<std::string> givenIdentity;

// The identity becomes a folder name, so slashes and dots, which could lead out of the cache's
// folder, are refused.
bool UsableIdentity(std::string_view identity) {
    return !identity.empty() && identity.size() <= 64 &&
           std::all_of(identity.begin(), identity.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                      c == '-' || c == '_';
           });
}

// What changes whenever the program is built again: its build id, or else its file's size
// and time. Empty where the system tells neither (the browser has no program file) and none
// was given: a cache there could hand one build's entries to another, so it keeps nothing.
const std::string& OwnBuildIdentity() {
    static const std::string identity = [] {
        std::string id;
#if defined(__linux__)
        dl_iterate_phdr(FindBuildId, &id);
        struct stat program {};
        if (id.empty() && ::stat("/proc/self/exe", &program) == 0) {
            id = "size" + std::to_string(program.st_size) + "-time" +
                 std::to_string(program.st_mtim.tv_sec) + "." +
                 std::to_string(program.st_mtim.tv_nsec);
        }
        if (id.empty()) {
            id = "unknown";
        }
#endif
        return id;
    }();
    return identity;
}

// Takes shelvesGuard, which is not recursive, so the caller must not hold it. An empty result, as
// after a refused identity, turns the cache off.
std::string BuildIdentity() {
    const std::lock_guard lock(shelvesGuard);
    return givenIdentity ? *givenIdentity : OwnBuildIdentity();
}

bool WriterIsGone(std::string_view name) {
    const std::size_t mark = name.find(kTemporaryMark);
    int pid = 0;
    // The name must contain the mark, which Tidy has checked. Parsing stops at the next dash:
    // "x.bin.tmp-1234-7" gives 1234.
    const std::string_view digits = name.substr(mark + kTemporaryMark.size());
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), pid);
    // A name without a readable process id, or with this process's own, counts as still in use, so
    // the file stays.
    if (error != std::errc() || end == digits.data() || pid <= 0 || pid == ::getpid()) {
        return false;
    }
    // Signal 0 sends nothing and just tests for the process. ESRCH alone proves it is gone; EPERM
    // would mean it exists under another user.
    return ::kill(pid, 0) != 0 && errno == ESRCH;
}

// What each build folder holds, to keep it under kMaxBytes, and whether this process has
// reported that it cannot write there.
struct Shelf {
    // Tidy's total plus the size of every write begun since. It only grows while the process runs,
    // so it can exceed what is on disk when entries are replaced.
    std::uintmax_t Bytes = 0;
    bool Reported = false;
    // Why this process keeps no cache there; empty when it does.
    std::string Refusal;
};

std::map<std::filesystem::path, Shelf> shelves;

// Removes the other builds' folders and interrupted writes, then the entries used longest ago
// while the folder holds more than kMaxBytes; returns what is left.
std::uintmax_t Tidy(const std::filesystem::path& directory) {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(directory.parent_path(), error)) {
        // Everything else beside this build's folder goes, so nothing but build folders may be
        // kept there.
        if (entry.path() != directory) {
            std::filesystem::remove_all(entry.path(), error);
        }
    }
    struct Entry {
        std::filesystem::path Path;
        std::filesystem::file_time_type Used;
        std::uintmax_t Bytes;
    };
    std::vector<Entry> entries;
    std::uintmax_t total = 0;
    for (const auto& entry : std::filesystem::directory_iterator(directory, error)) {
        const std::string name = entry.path().filename().string();
        if (name.find(kTemporaryMark) != std::string::npos) {
            // A temporary file whose writer may still be running is neither removed nor counted.
            if (WriterIsGone(name)) {
                std::filesystem::remove(entry.path(), error);
            }
            continue;
        }
        const std::uintmax_t bytes = entry.file_size(error);
        if (!error) {
            entries.push_back({entry.path(), entry.last_write_time(error), bytes});
            total += bytes;
        }
    }
    // The write time stands for the last use, because ReadInto renews it on each hit.
    std::sort(entries.begin(), entries.end(),
              [](const Entry& a, const Entry& b) { return a.Used < b.Used; });
    for (const Entry& entry : entries) {
        if (total <= FileCache::kMaxBytes) {
            break;
        }
        if (std::filesystem::remove(entry.Path, error)) {
            total -= entry.Bytes;
        }
    }
    return total;
}

// Why `folder` is not a folder the cache may tidy: the clean-up deletes what is inside, so it must
// be a real directory of this user, never a link to someone's files. Empty when it is, or when
// nothing is there yet (it will be made).
std::string RefusalOf(const std::filesystem::path& folder) {
    struct stat status {};
    // lstat looks at the link itself, where stat would follow it and report on its target.
    if (::lstat(folder.c_str(), &status) != 0) {
        return errno == ENOENT ? "" : folder.string() + ": " + std::strerror(errno);
    }
    if (S_ISLNK(status.st_mode)) {
        return folder.string() + " is a symbolic link";
    }
    if (!S_ISDIR(status.st_mode)) {
        return folder.string() + " is not a directory";
    }
    if (status.st_uid != ::geteuid()) {
        return folder.string() + " belongs to another user";
    }
    return {};
}

std::string RefusalOfFolders(const std::filesystem::path& directory) {
    // The parent comes first: Tidy deletes there too, and if it were a link, the folder below
    // would already be somewhere else.
    std::string refusal = RefusalOf(directory.parent_path());
    if (refusal.empty()) {
        refusal = RefusalOf(directory);
    }
    return refusal.empty() ? refusal : refusal + "; left it alone and kept no cache this run";
}

// read may return fewer bytes than asked for, so it is repeated until the count is met. The end of
// the file before that is a failure.
bool ReadExactly(int fd, void* into, std::size_t count) {
    auto* at = static_cast<char*>(into);
    while (count > 0) {
        const ssize_t got = ::read(fd, at, count);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            return false;
        }
        at += got;
        count -= static_cast<std::size_t>(got);
    }
    return true;
}

// Takes its own copy of the pieces, since it moves them forward as they are written.
bool WriteAll(int fd, std::vector<iovec> parts) {
    std::size_t first = 0;
    while (first < parts.size()) {
        const ssize_t wrote = ::writev(fd, &parts[first], static_cast<int>(parts.size() - first));
        if (wrote < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        auto left = static_cast<std::size_t>(wrote);
        // writev may stop inside a piece: after 36 bytes of pieces of 32 and 10, the first is
        // passed and the second resumes at byte 4 with 6 left.
        while (first < parts.size() && left >= parts[first].iov_len) {
            left -= parts[first].iov_len;
            ++first;
        }
        if (first < parts.size()) {
            parts[first].iov_base = static_cast<char*>(parts[first].iov_base) + left;
            parts[first].iov_len -= left;
        }
    }
    return true;
}

// The process id lets WriterIsGone recognise a leftover, and the counter keeps apart the writes of
// threads in one process.
std::filesystem::path TemporaryName(const std::filesystem::path& file) {
    static std::atomic<unsigned long long> writes{0};
    return file.string() + std::string(kTemporaryMark) + std::to_string(::getpid()) + "-" +
           std::to_string(++writes);
}

// Writes the entry to a file of this write's own; empty, or why it failed.
std::string WriteTemporary(const std::filesystem::path& temporary, std::string_view key,
                           FileCache::Parts parts, std::uint64_t size) {
    // O_EXCL fails when the name is already taken, so two writers cannot end up in the same file.
    const int fd =
        ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) {
        return "cannot create " + temporary.string() + ": " + std::strerror(errno);
    }
    Header header;
    header.KeyBytes = static_cast<std::uint32_t>(key.size());
    header.Bytes = size;
    header.Checksum = ChecksumOf(key, parts);
    // iovec has no const pointer, hence the casts; writev just reads from the pieces.
    std::vector<iovec> pieces{iovec{&header, sizeof header},
                              iovec{const_cast<char*>(key.data()), key.size()}};
    for (const auto part : parts) {
        pieces.push_back(iovec{const_cast<std::uint8_t*>(part.data()), part.size()});
    }
    const bool wrote = WriteAll(fd, std::move(pieces));
    // Saved at once, because close may change errno before the message is made.
    const int error = errno;
    // close can report a write error that came late, so its failure also discards the file.
    if (::close(fd) != 0 || !wrote) {
        ::unlink(temporary.c_str());
        return "cannot write " + temporary.string() + ": " + std::strerror(wrote ? errno : error);
    }
    return {};
}

}  // namespace

// Affects caches made afterwards; those already made keep their folder. Empty text goes back to
// the program's own identity, while an unusable one makes later caches keep nothing.
void FileCache::UseBuildIdentity(std::string_view identity) {
    const std::lock_guard lock(shelvesGuard);
    if (identity.empty()) {
        givenIdentity.reset();
    } else {
        givenIdentity = UsableIdentity(identity) ? std::string(identity) : std::string();
    }
}

FileCache::FileCache(const std::filesystem::path& dataDirectory) {
    const std::string build = BuildIdentity();
    // Leaves both `_directory` and `_refused` empty, so reads miss and writes silently do nothing.
    if (dataDirectory.empty() || build.empty()) {
        return;
    }
    const std::filesystem::path directory = dataDirectory / "Cache" / build;
    const std::lock_guard lock(shelvesGuard);
    // Done under the lock, so another thread making a cache for the same folder waits until the
    // clean-up is over.
    if (!shelves.contains(directory)) {
        Shelf& shelf = shelves[directory];
        shelf.Refusal = RefusalOfFolders(directory);
        if (shelf.Refusal.empty()) {
            shelf.Bytes = Tidy(directory);
        }
    }
    if (shelves[directory].Refusal.empty()) {
        _directory = directory;
    } else {
        _refused = directory;
    }
}

// Gives the reason to the first caller and empty text from then on, also to other caches of the
// same folder.
std::string FileCache::Refusal() const {
    const std::lock_guard lock(shelvesGuard);
    Shelf& shelf = shelves[_refused];
    if (shelf.Reported) {
        return {};
    }
    shelf.Reported = true;
    return shelf.Refusal;
}

// Two keys could share a hash and so a file; the later write then replaces the earlier, and the
// key stored inside keeps ReadInto from mixing them up.
std::filesystem::path FileCache::FileOf(std::string_view key) const {
    std::uint64_t hash = ChecksumOf(key, Parts());
    std::array<std::uint8_t, 8> bytes{};
    std::memcpy(bytes.data(), &hash, bytes.size());
    return _directory / (Hex(bytes) + ".bin");
}

std::optional<std::vector<std::uint8_t>> FileCache::Read(std::string_view key) const {
    std::vector<std::uint8_t> bytes;
    const bool found = ReadInto(key, [&](std::uint64_t size) {
        bytes.resize(size);
        return std::span(bytes);
    });
    return found ? std::optional(std::move(bytes)) : std::nullopt;
}

// Asks `into` for room once header, file size and key all fit, and expects a span of exactly that
// size. After false the room may hold partial or wrong bytes, so its contents must not be used.
bool FileCache::ReadInto(std::string_view key, const Destination& into) const {
    if (_directory.empty()) {
        return false;
    }
    const std::filesystem::path file = FileOf(key);
    // O_NONBLOCK keeps the opening of a pipe from hanging; the regular file test below then turns
    // it away.
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) {
        return false;
    }
    struct stat status {};
    Header header;
    std::string storedKey;
    // The real file size must agree before Bytes is believed, so a damaged header cannot ask for a
    // huge buffer. A key of 10 bytes with 100 of data needs a file of 32 + 10 + 100 = 142.
    bool found = ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) &&
                 ReadExactly(fd, &header, sizeof header) && header.Magic == kMagic &&
                 header.KeyBytes == key.size() && header.KeyBytes <= kMaxKeyBytes &&
                 static_cast<std::uint64_t>(status.st_size) ==
                     sizeof header + header.KeyBytes + header.Bytes;
    if (found) {
        storedKey.resize(header.KeyBytes);
        found = ReadExactly(fd, storedKey.data(), storedKey.size()) && storedKey == key;
    }
    if (found) {
        const std::span<std::uint8_t> bytes = into(header.Bytes);
        found = bytes.size() == header.Bytes && ReadExactly(fd, bytes.data(), bytes.size()) &&
                ChecksumOf(key, {std::span<const std::uint8_t>(bytes)}) == header.Checksum;
    }
    if (found) {
        ::futimens(fd, nullptr);  // used now: the last to be removed when the cache is full
    }
    ::close(fd);
    return found;
}

std::string FileCache::Write(std::string_view key, std::span<const std::uint8_t> bytes) {
    return Write(key, Parts{bytes});
}

// Returns a failure worth reporting, else empty text, which does not prove that the entry was
// kept: the cache may be off or full, or an earlier failure already reported.
std::string FileCache::Write(std::string_view key, Parts parts) {
    if (!_refused.empty()) {
        return Refusal();
    }
    if (_directory.empty() || key.size() > kMaxKeyBytes) {
        return {};
    }
    std::uint64_t bytes = 0;
    for (const auto part : parts) {
        bytes += part.size();
    }
    const std::uintmax_t size = sizeof(Header) + key.size() + bytes;
    {
        const std::lock_guard lock(shelvesGuard);
        Shelf& shelf = shelves[_directory];
        // Room is booked under the lock before the slow write, so two threads cannot both take the
        // last of it. Nothing is evicted here; that happens in Tidy.
        if (shelf.Bytes + size > kMaxBytes) {
            return {};
        }
        shelf.Bytes += size;
    }
    std::error_code made;
    std::filesystem::create_directories(_directory, made);
    const std::filesystem::path file = FileOf(key);
    const std::filesystem::path temporary = TemporaryName(file);
    std::string failure = made ? "cannot create " + _directory.string() + ": " + made.message()
                               : WriteTemporary(temporary, key, parts, bytes);
    // Both names are in one folder, so rename replaces the old entry in a single step, and a
    // reader that has it open keeps the old bytes.
    if (failure.empty() && ::rename(temporary.c_str(), file.c_str()) != 0) {
        failure = "cannot replace " + file.string() + ": " + std::strerror(errno);
        ::unlink(temporary.c_str());
    }
    const std::lock_guard lock(shelvesGuard);
    Shelf& shelf = shelves[_directory];
    if (failure.empty() || shelf.Reported) {
        return {};
    }
    shelf.Reported = true;
    return failure;
}

}  // namespace engine
