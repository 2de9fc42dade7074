#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/FileError.h"

namespace engine {

/// The whole text of the file at `path`, or nothing when no file is there. Throws FileError when
/// something is there but cannot be read (a directory, no permission, an I/O error).
std::optional<std::string> ReadTextFile(const std::filesystem::path& path);

/// Replaces the file at `path` with `text` so that, even after a crash or power loss, it holds
/// either its old text or the whole new one, never a part: the text goes to "<path>.tmp" beside
/// it, is flushed to disk and renamed over the old file. Throws FileError when any step fails;
/// the old file is then as it was and the temporary file is removed.
void WriteTextFileAtomically(const std::filesystem::path& path, std::string_view text);

}  // namespace engine
