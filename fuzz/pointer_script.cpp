// Any text as a runner --input script: it parses, or is refused with PointerScriptError.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/headless/PointerScript.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        platform::headless::PointerScript::Parse(
            std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.txt");
    } catch (const platform::headless::PointerScriptError&) {
    }
    return 0;
}
