#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>

// A fresh folder of this fuzzing process's own under the temporary directory, removed at exit:
// several targets may run side by side, so the folder carries the process id.
class ScratchDirectory {
public:
    explicit ScratchDirectory(const std::string& name)
        : _path(std::filesystem::temp_directory_path() /
                ("sneaky-fuzz-" + name + "-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(_path);
        std::filesystem::create_directories(_path);
    }
    ~ScratchDirectory() { std::filesystem::remove_all(_path); }
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;

    const std::filesystem::path& Path() const { return _path; }

private:
    std::filesystem::path _path;
};
