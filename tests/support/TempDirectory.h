/*
 * Ties a directory's life to an object, so a test's files go even when a failed assertion returns
 * early.
 */
#pragma once

#include <stdlib.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <system_error>

namespace sneaky::testing {

/// A fresh, empty directory under the system's temporary directory, removed with its content
/// when this goes.
class TempDirectory {
public:
    TempDirectory() {
        std::string pattern = (std::filesystem::temp_directory_path() / "sneaky-XXXXXX").string();
        // mkdtemp replaces the X's in place, so the string must be writable and holds the real
        // path just after success.
        if (::mkdtemp(pattern.data()) == nullptr) {
            throw std::filesystem::filesystem_error(
                "cannot create a temporary directory", pattern,
                std::error_code(errno, std::generic_category()));
        }
        _path = pattern;
    }
    ~TempDirectory() {
        // With an error code remove_all reports failure instead of throwing, which in a destructor
        // would end the program.
        std::error_code ignored;
        std::filesystem::remove_all(_path, ignored);
    }
    TempDirectory(const TempDirectory&) = delete;
    TempDirectory& operator=(const TempDirectory&) = delete;

    const std::filesystem::path& Path() const { return _path; }

private:
    std::filesystem::path _path;
};

}  // namespace sneaky::testing
