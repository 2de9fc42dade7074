// Any text as an input-action description: it builds, or is refused with
// std::invalid_argument; nothing else escapes.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string_view>

#include "engine/InputActionAsset.h"
#include "engine/World.h"
#include "platform/headless/HeadlessAudioDevice.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static platform::headless::HeadlessAudioDevice audio;
    static engine::World world({audio});
    try {
        const engine::InputActionAsset asset(
            std::string_view(reinterpret_cast<const char*>(data), size));
    } catch (const std::invalid_argument&) {
    }
    return 0;
}
