// Any text as one of the data assets: the content loads, or is refused with ContentError. The
// first byte picks the asset; the rest is its text.
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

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
        std::vector<std::filesystem::path> shipped;
        for (const auto& entry : std::filesystem::directory_iterator(SNEAKY_CONTENT_DATA_DIR)) {
            shipped.push_back(entry.path());
        }
        // In name order, so that an input's first byte picks the same asset in every run.
        std::sort(shipped.begin(), shipped.end());
        for (const auto& path : shipped) {
            const auto copy = Directory / path.filename();
            std::filesystem::copy_file(path, copy);
            std::ifstream in(copy, std::ios::binary);
            Files.push_back({copy, std::string(std::istreambuf_iterator<char>(in), {})});
        }
    }
    ~Scratch() { std::filesystem::remove_all(Directory); }

    struct File {
        std::filesystem::path Path;
        std::string Text;
    };
    std::filesystem::path Directory;
    std::vector<File> Files;
};

void Put(const std::filesystem::path& path, const char* text, std::size_t size) {
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(text, static_cast<long>(size));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Scratch scratch;
    if (size == 0) {
        return 0;
    }
    const Scratch::File& file = scratch.Files[data[0] % scratch.Files.size()];
    Put(file.Path, reinterpret_cast<const char*>(data + 1), size - 1);
    try {
        content::ContentData::Load(scratch.Directory);
    } catch (const content::ContentError&) {
    }
    Put(file.Path, file.Text.data(), file.Text.size());
    return 0;
}
