#include "platform/web/GameThread.h"

#include <emscripten.h>

namespace platform::web {

namespace {

// clang-format off
EM_JS(int, InWorker, (), {
    return typeof document === "undefined" ? 1 : 0;
});
// clang-format on

}  // namespace

bool RunsInWorker() {
    return InWorker() != 0;
}

}  // namespace platform::web
