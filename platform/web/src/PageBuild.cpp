#include "platform/web/PageBuild.h"

#include <emscripten.h>

#include <cstdlib>
#include <memory>

namespace platform::web {

namespace {

// clang-format off
EM_JS(char*, CodeFileHash, (), {
    // A worker's names are whole addresses; the hash is in the last part of the path.
    const name = Module.locateFile ? Module.locateFile("sneaky-snack.wasm", "") : "";
    const parts = name.substring(name.lastIndexOf("/") + 1).split(".");
    const hash = parts.length === 3 && parts[2] === "wasm" ? parts[1] : "";
    const hex = hash.length === 16 && hash.split("").every((c) => "0123456789abcdef".includes(c));
    return hex ? stringToNewUTF8(hash) : 0;
});
// clang-format on

}  // namespace

std::string PageBuildIdentity() {
    const std::unique_ptr<char, decltype(&std::free)> hash(CodeFileHash(), &std::free);
    return hash ? "wasm-" + std::string(hash.get()) : std::string();
}

}  // namespace platform::web
