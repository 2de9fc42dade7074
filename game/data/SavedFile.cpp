#include "game/data/SavedFile.h"

#include <cerrno>
#include <chrono>
#include <map>
#include <set>
#include <system_error>

#include "engine/Log.h"
#include "engine/TextFile.h"
#include "engine/World.h"
#include "game/data/SaveLock.h"

namespace sneaky {

namespace {

// What a run remembers about its saved files, by path.
struct SavedFilesOfThisRun {
    // Files that could not be read, each with the text that stands in for it (none at first).
    std::map<std::filesystem::path, std::optional<std::string>> StandIns;
    // Files whose dead writers' temporary files are gone: once a run is enough, since only a
    // program that ends mid-write leaves one, and rescanning a crowded directory at every save
    // would slow each one.
    std::set<std::filesystem::path> Tidied;
};

SavedFilesOfThisRun& ThisRun() {
    return engine::World::Current().RunState<SavedFilesOfThisRun>();
}

}  // namespace

SavedFile::SavedFile(std::string_view fileName)
    : _fileName(fileName), _path(engine::World::Current().PersistentDataPath() / _fileName) {
}

std::optional<std::string> SavedFile::Read() const {
    auto& standIns = ThisRun().StandIns;
    if (const auto standIn = standIns.find(_path); standIn != standIns.end()) {
        return standIn->second;
    }
    if (std::optional<std::string> queued = engine::World::Current().Saves().Queued(_path)) {
        return queued;
    }
    try {
        return engine::ReadTextFile(_path, kMaxBytes);
    } catch (const engine::NotRegularFileError& error) {
        SetAside(error.what());
    } catch (const engine::FileTooLargeError& error) {
        SetAside(error.what());
    } catch (const engine::FileError& error) {
        standIns.emplace(_path, std::nullopt);
        engine::Log(_fileName + " cannot be read (" + error.what() +
                    "); left it as it is and playing on defaults, without saving, this run");
    }
    return std::nullopt;
}

bool SavedFile::Write(std::string_view text, SaveOutcome saved) const {
    SavedFilesOfThisRun& run = ThisRun();
    if (const auto standIn = run.StandIns.find(_path); standIn != run.StandIns.end()) {
        standIn->second = std::string(text);
        if (saved) {
            saved(true);
        }
        return true;
    }
    if (run.Tidied.insert(_path).second) {
        engine::RemoveStaleTemporaryFiles(_path);
    }
    // The one place a saved file is written: under the lock until the new file is in place, so
    // that it never lands between another copy's read of the file and its write.
    const SaveLock lock;
    return engine::World::Current().Saves().Save(
        _path, std::string(text), lock.Hold(),
        [fileName = _fileName,
         saved = std::move(saved)](const std::optional<std::string>& failure) {
            if (failure) {
                engine::Log("Could not save " + fileName + ": " + *failure);
            }
            if (saved) {
                saved(!failure);
            }
        });
}

bool SavedFile::SetAside(std::string_view reason, std::string_view outcome) const {
    std::filesystem::path aside;
    const int error = MoveAside(aside);
    if (error != 0) {
        engine::Log(_fileName + " is unusable (" + std::string(reason) +
                    ") and could not be set aside: " + std::system_category().message(error));
        return false;
    }
    engine::Log(_fileName + " is unusable (" + std::string(reason) + "); kept it as " +
                aside.filename().string() + " and " + std::string(outcome));
    return true;
}

// Renames the file to "<name>.corrupt-<unix time>", numbered when that is taken (a second
// unusable file within the same second, or another copy of the game setting one aside at the
// same moment), so no kept file is ever replaced. Returns 0 or the errno.
int SavedFile::MoveAside(std::filesystem::path& aside) const {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const std::string stem =
        _path.string() + ".corrupt-" +
        std::to_string(std::chrono::duration_cast<std::chrono::seconds>(now).count());
    aside = stem;
    for (int copy = 2;; ++copy) {
        const int error = engine::RenameWithoutReplacing(_path, aside);
        if (error != EEXIST) {
            return error;
        }
        aside = stem + "-" + std::to_string(copy);
    }
}

}  // namespace sneaky
