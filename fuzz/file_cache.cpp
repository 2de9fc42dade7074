// Any bytes as the file of a cache entry: reading it never crashes, and gives either nothing or
// the bytes at the end of the file, after a header and the key.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/FileCache.h"
#include "fuzz/ScratchDirectory.h"

namespace {

constexpr const char* kKey = "clip fuzz 1.0";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const ScratchDirectory scratch("cache");
    static engine::FileCache cache(scratch.Path());
    std::filesystem::create_directories(cache.Directory());
    std::ofstream(cache.FileOf(kKey), std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    const auto read = cache.Read(kKey);
    constexpr std::size_t kHeaderBytes = 32;
    const std::size_t keyBytes = std::string(kKey).size();
    if (read && (size != kHeaderBytes + keyBytes + read->size() ||
                 !std::equal(read->begin(), read->end(), data + kHeaderBytes + keyBytes))) {
        std::abort();
    }
    return 0;
}
