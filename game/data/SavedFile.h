#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace sneaky {

/// Told once whether a save reached the disk: before the save returns, or a frame or so later
/// when saves are made in the background (engine::FileSaver).
using SaveOutcome = std::function<void(bool saved)>;

/// One saved file in the persistent data directory, its path built from the directory at each
/// use. What goes wrong is logged here and the game goes on with what it has.
class SavedFile {
public:
    /// Far beyond any file the game writes (a few hundred bytes); a larger one is set aside
    /// unread, as it could only be damage and would cost the start seconds and gigabytes.
    static constexpr std::size_t kMaxBytes = 1u << 20;

    explicit SavedFile(std::string_view fileName);

    /// The file's whole text, or nothing when there is none: the text of its newest save when one
    /// is still on its way to the disk. Something other than a regular file
    /// standing there (a directory, a FIFO), or a file larger than kMaxBytes, is set aside
    /// without being read. A file that cannot
    /// be read (no permission, an I/O error) is left as it is and logged once; for the rest of
    /// the run a copy in memory, starting as no file, takes its place for reads and writes, so
    /// the game plays on from defaults and never writes over the player's data.
    std::optional<std::string> Read() const;
    /// Replaces the whole file with `text`, never leaving it cut short, even when another copy
    /// of the game writes it at the same time, and holds the data directory's lock until the new
    /// file is in place. A save that failed is logged and `saved` hears of it; false when it is
    /// known to have failed already. While the file is unreadable, the run's copy in memory is
    /// replaced instead.
    bool Write(std::string_view text, SaveOutcome saved = {}) const;
    /// Moves the file to "<name>.corrupt-<unix time>" beside it, so that the player's data is
    /// kept but no longer read, and logs `reason` and `outcome` (what the game does instead).
    /// False when it could not be moved.
    bool SetAside(std::string_view reason,
                  std::string_view outcome = "started again from defaults") const;

private:
    int MoveAside(std::filesystem::path& aside) const;

    std::string _fileName;
    std::filesystem::path _path;
};

}  // namespace sneaky
