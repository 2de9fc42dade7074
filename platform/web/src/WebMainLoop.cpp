#include "platform/web/WebMainLoop.h"

#include <emscripten.h>

namespace platform::web {

namespace {

void OneFrame(void* loop) {
    if (!(*static_cast<std::function<bool()>*>(loop))()) {
        emscripten_cancel_main_loop();
    }
}

}  // namespace

void WebMainLoop::Run(std::function<bool()> frame) {
    // Lives as long as the page: the loop may call it until the tab closes.
    auto* loop = new std::function<bool()>(std::move(frame));
    emscripten_set_main_loop_arg(&OneFrame, loop, 0, 0);
}

}  // namespace platform::web
