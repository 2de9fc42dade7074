#pragma once

#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>

/// A fresh, empty directory of one benchmark's own, removed with what it holds: a benchmark's
/// data (the player's files, the cache of made sounds and pictures) never meets another's.
class ScratchDirectory {
public:
    ScratchDirectory() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "sneaky-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("cannot make a scratch directory");
        }
        _path = pattern;
    }
    ~ScratchDirectory() {
        std::error_code ignored;
        std::filesystem::remove_all(_path, ignored);
    }
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;

    const std::filesystem::path& Path() const { return _path; }
    /// Forgets the sounds and pictures earlier runs kept, for a start from nothing.
    void EmptyCache() const { std::filesystem::remove_all(_path / "Cache"); }

private:
    std::filesystem::path _path;
};
