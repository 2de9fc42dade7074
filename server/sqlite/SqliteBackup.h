#pragma once

#include <filesystem>

namespace server {

/// A consistent copy of a SQLite store, taken with SQLite's online backup while a server may be
/// writing to it.
class SqliteBackup {
public:
    /// Copies `source` to `destination`. The copy is written beside the destination and renamed
    /// over it only once whole and checked, so a failed backup leaves the destination as it was.
    /// Throws StoreError.
    static void Copy(const std::filesystem::path& source, const std::filesystem::path& destination);
};

}  // namespace server
