#pragma once

#include <string>

namespace engine {

/// Writes `text` to the current world's log, stamped with its frame and game time.
void Log(std::string text);

}  // namespace engine
