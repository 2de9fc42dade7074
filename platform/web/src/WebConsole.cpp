/*
 * Passes error lines to Emscripten's logger.
 */
#include "platform/web/WebConsole.h"

#include <emscripten.h>

namespace platform::web {

void ConsoleError(const std::string& line) {
    // Given through "%s", a percent sign in the line prints as itself.
    emscripten_log(EM_LOG_CONSOLE | EM_LOG_ERROR, "%s", line.c_str());
}

}  // namespace platform::web
