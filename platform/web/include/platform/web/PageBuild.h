#pragma once

#include <string>

namespace platform::web {

/// What names this build of the page's game: "wasm-" and the hash its code file is named by
/// (sneaky-snack.<hash>.wasm, scripts/build-web), so that what one build made is never taken by
/// another. Empty when the file carries no such hash.
std::string PageBuildIdentity();

}  // namespace platform::web
