#pragma once

#include <filesystem>
#include <functional>

namespace platform::web {

/// The data directory kept in the browser's IndexedDB: read back before the game starts, and
/// written back after every save (each file the game saves is renamed into place, and each
/// rename there starts a write-back), so it survives a reload and a closed tab.
class WebSavedData {
public:
    /// Mounts IndexedDB's copy at `directory`, loads it, then calls `ready`; a page whose
    /// IndexedDB cannot be opened (a private window may refuse it) plays on with what the
    /// directory holds in memory, and says so in the console.
    static void Open(const std::filesystem::path& directory, std::function<void()> ready);
};

}  // namespace platform::web
