#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace sneaky {

/// One saved file in the persistent data directory, its path built from the directory at each
/// use. What goes wrong is logged here and the game goes on with what it has.
class SavedFile {
public:
    explicit SavedFile(std::string_view fileName);

    /// The file's whole text, or nothing when there is none; a file that is there but cannot be
    /// read is set aside first.
    std::optional<std::string> Read() const;
    /// Replaces the whole file with `text`, never leaving it cut short; logs and returns false
    /// when it could not be saved.
    bool Write(std::string_view text) const;
    /// Moves the file to "<name>.corrupt-<unix time>" beside it, so that the player's data is
    /// kept but no longer read, and logs `reason`.
    void SetAside(std::string_view reason) const;

private:
    std::filesystem::path AsidePath() const;

    std::string _fileName;
    std::filesystem::path _path;
};

}  // namespace sneaky
