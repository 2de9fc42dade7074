#pragma once

#include <string>

namespace platform::web {

/// Writes one line to the browser console as an error (console.error); the game's log lines go
/// to its standard error, which the page shows as ordinary console lines.
void ConsoleError(const std::string& line);

}  // namespace platform::web
