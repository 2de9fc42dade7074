/*
 * Keeps flags as members of one JSON object; reading takes no lock, while writing holds one from
 * reading the document until the changed text is handed over.
 */
#include "game/data/SettingsFile.h"

#include <nlohmann/json.hpp>

#include "game/data/SaveLock.h"
#include "game/data/SavedFile.h"

namespace sneaky {

namespace {

constexpr const char* kFileName = "Settings.json";

nlohmann::json ReadDocument(const SavedFile& file) {
    const auto text = file.Read();
    // Malformed text gives a discarded value, not an exception, so is_object() is false; a missing
    // file gives an empty object, which ReadFlag does not set aside.
    return text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json::object();
}

}  // namespace

std::optional<bool> SettingsFile::ReadFlag(const std::string& key) {
    const SavedFile file(kFileName);
    const nlohmann::json document = ReadDocument(file);
    if (document.is_object() && !document.contains(key)) {
        return std::nullopt;
    }
    if (document.is_object() && document.at(key).is_boolean()) {
        return document.at(key).get<bool>();
    }
    file.SetAside("\"" + key + "\" is not true or false");
    return std::nullopt;
}

void SettingsFile::WriteFlag(const std::string& key, bool value) {
    const SaveLock lock;  // from the read on: a key another copy saves meanwhile is kept
    const SavedFile file(kFileName);
    nlohmann::json document = ReadDocument(file);
    // Indexing an array by key would throw, so anything but an object is replaced first.
    if (!document.is_object()) {
        document = nlohmann::json::object();
    }
    document[key] = value;
    file.Write(document.dump());
}

}  // namespace sneaky
