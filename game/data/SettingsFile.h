#pragma once

#include <optional>
#include <string>

namespace sneaky {

/// The small settings file of ours ("Settings.json") in the persistent data directory, apart from
/// the two saved player files: one true-or-false flag per key. Each owner reads and writes its
/// own key and keeps the others'.
class SettingsFile {
public:
    /// The flag under `key`; nothing when the file or the key is missing. A file that is not a
    /// JSON object, or whose `key` is not true or false, is set aside and reads as missing.
    static std::optional<bool> ReadFlag(const std::string& key);
    /// Saves `key` as `value`, keeping every other key of the file.
    static void WriteFlag(const std::string& key, bool value);
};

}  // namespace sneaky
