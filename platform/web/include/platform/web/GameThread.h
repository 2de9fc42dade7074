#pragma once

namespace platform::web {

/// True when the game runs in a worker of the page (drawing on an offscreen canvas, its sound
/// played by the page), false on the page itself.
bool RunsInWorker();

}  // namespace platform::web
