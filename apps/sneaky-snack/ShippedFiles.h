#pragma once

#include <filesystem>

namespace apps {

/// The files that ship beside the program, under content/.
struct ShippedFiles {
    std::filesystem::path DataDir;
    std::filesystem::path ArtDir;
    std::filesystem::path FontFile;
};

/// content/ in the program's directory; relative (SDL reads such paths from the package's
/// assets on Android) where SDL cannot tell where the program is.
ShippedFiles ShippedFilesBesideProgram();

}  // namespace apps
