#include "game/data/SavedFile.h"

#include <chrono>
#include <system_error>

#include "engine/Log.h"
#include "engine/TextFile.h"
#include "engine/World.h"

namespace sneaky {

SavedFile::SavedFile(std::string_view fileName)
    : _fileName(fileName), _path(engine::World::Current().PersistentDataPath() / _fileName) {
}

std::optional<std::string> SavedFile::Read() const {
    try {
        return engine::ReadTextFile(_path);
    } catch (const engine::FileError& error) {
        SetAside(error.what());
        return std::nullopt;
    }
}

bool SavedFile::Write(std::string_view text) const {
    try {
        engine::WriteTextFileAtomically(_path, text);
        return true;
    } catch (const engine::FileError& error) {
        engine::Log("Could not save " + _fileName + ": " + error.what());
        return false;
    }
}

void SavedFile::SetAside(std::string_view reason) const {
    const std::filesystem::path aside = AsidePath();
    std::error_code error;
    std::filesystem::rename(_path, aside, error);
    // Should this fail, the defaults written next fail the same way (a rename in the same
    // directory), so the unusable file is still not replaced.
    if (error) {
        engine::Log(_fileName + " is unusable (" + std::string(reason) +
                    ") and could not be set aside: " + error.message());
        return;
    }
    engine::Log(_fileName + " is unusable (" + std::string(reason) + "); kept it as " +
                aside.filename().string() + " and started again from defaults");
}

// A second unusable file within the same second gets a numbered name, so neither is lost.
std::filesystem::path SavedFile::AsidePath() const {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const std::string stem =
        _path.string() + ".corrupt-" +
        std::to_string(std::chrono::duration_cast<std::chrono::seconds>(now).count());
    std::filesystem::path aside = stem;
    std::error_code error;
    for (int copy = 2; std::filesystem::exists(aside, error); ++copy) {
        aside = stem + "-" + std::to_string(copy);
    }
    return aside;
}

}  // namespace sneaky
