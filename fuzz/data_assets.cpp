// Any text as one of the data assets: the content loads, or is refused with ContentError. The
// first line names the asset ("Cat.json"); the rest is its text. Named rather than numbered, so
// that adding an asset never moves the seeds onto other assets.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <string_view>

#include "content/ContentData.h"
#include "content/ContentError.h"

namespace {

// A scratch copy of the shipped data assets, made once per fuzzing process.
struct Scratch {
    Scratch() {
        Directory = std::filesystem::temp_directory_path() /
                    ("sneaky-fuzz-content-" + std::to_string(::getpid()));
        std::filesystem::remove_all(Directory);
        std::filesystem::create_directories(Directory);
        for (const auto& entry : std::filesystem::directory_iterator(SNEAKY_CONTENT_DATA_DIR)) {
            const auto copy = Directory / entry.path().filename();
            std::filesystem::copy_file(entry.path(), copy);
            std::ifstream in(copy, std::ios::binary);
            Texts[entry.path().filename().string()] =
                std::string(std::istreambuf_iterator<char>(in), {});
        }
    }
    ~Scratch() { std::filesystem::remove_all(Directory); }

    std::filesystem::path Directory;
    std::map<std::string, std::string> Texts;  // by file name
};

void Put(const std::filesystem::path& path, std::string_view text) {
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(text.data(), static_cast<std::streamsize>(text.size()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Scratch scratch;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t newline = input.find('\n');
    const auto asset = scratch.Texts.find(std::string(input.substr(0, newline)));
    if (newline == std::string_view::npos || asset == scratch.Texts.end()) {
        return 0;
    }
    const auto path = scratch.Directory / asset->first;
    Put(path, input.substr(newline + 1));
    try {
        content::ContentData::Load(scratch.Directory);
    } catch (const content::ContentError&) {
    }
    Put(path, asset->second);
    return 0;
}
