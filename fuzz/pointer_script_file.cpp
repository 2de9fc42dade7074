// Any text as a runner --input file, loaded from disk: it loads, or is refused with
// PointerScriptError. An input whose first byte is 0xFF also stands for a file over the size
// limit (a sparse file of that length), which must be refused.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/headless/PointerScript.h"

namespace {

struct Scratch {
    Scratch() {
        File = std::filesystem::temp_directory_path() /
               ("sneaky-fuzz-script-" + std::to_string(::getpid()) + ".txt");
    }
    ~Scratch() { std::filesystem::remove(File); }

    std::filesystem::path File;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using platform::headless::PointerScript;
    static Scratch scratch;
    std::ofstream(scratch.File, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    const bool oversized = size > 0 && data[0] == 0xFF;
    if (oversized) {
        std::filesystem::resize_file(scratch.File, PointerScript::kMaxBytes + 1);
    }
    try {
        PointerScript::Load(scratch.File);
    } catch (const platform::headless::PointerScriptError&) {
        return 0;
    }
    if (oversized) {
        std::abort();
    }
    return 0;
}
