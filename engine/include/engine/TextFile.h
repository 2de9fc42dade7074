#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/FileError.h"

namespace engine {

/// The whole text of the file at `path`, or nothing when no file is there. Throws
/// NotRegularFileError, without reading or blocking, when a directory, FIFO or device is there,
/// FileTooLargeError, having read at most that much, when it holds more than `maxBytes`, and
/// FileError when a file is there but cannot be read (no permission, an I/O error).
std::optional<std::string> ReadTextFile(const std::filesystem::path& path, std::size_t maxBytes);

/// "1 MB", "64 KB" or "100 bytes": a reader's limit as its messages say it.
std::string SizeText(std::size_t bytes);

/// Replaces the file at `path` with `text` so that, even after a crash or power loss, it holds
/// either its old text or the whole new one, never a part: the text goes to a temporary file of
/// this write's own beside it ("<path>.tmp-<pid>-<n>"), is flushed to disk and renamed over the
/// old file. Two programs writing the same file at once each replace it whole; the last rename
/// wins. Throws FileError when any step fails; the old file is then as it was and the temporary
/// file is removed.
void WriteTextFileAtomically(const std::filesystem::path& path, std::string_view text);

/// Removes the temporary files that interrupted writes of `path` left behind: those of programs
/// no longer running, and the single "<path>.tmp" of older versions. Those of a live program are
/// kept, as it may be writing right now.
void RemoveStaleTemporaryFiles(const std::filesystem::path& path);

/// Renames `from` to `to` unless something is already at `to`; 0, or the errno (EEXIST when
/// `to` is taken). Atomic where the system offers it (Linux); elsewhere (the browser, whose
/// files only this page's one thread touches) a check then the rename.
int RenameWithoutReplacing(const std::filesystem::path& from, const std::filesystem::path& to);

}  // namespace engine
