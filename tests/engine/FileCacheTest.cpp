#include "engine/FileCache.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/TempDirectory.h"

namespace engine {
namespace {

using sneaky::testing::TempDirectory;

std::vector<std::uint8_t> Bytes(const std::string& text) {
    return {text.begin(), text.end()};
}

std::string FileText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void SetFileText(const std::filesystem::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

std::size_t FilesIn(const std::filesystem::path& directory) {
    std::size_t count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(directory)) {
        ++count;
    }
    return count;
}

TEST(EngineFileCache, WhatIsStoredIsReadBackByAnotherCacheOfTheSameDirectory) {
    const TempDirectory data;
    FileCache first(data.Path());
    EXPECT_EQ(first.Read("clip a"), std::nullopt);
    EXPECT_EQ(first.Write("clip a", Bytes("one")), "");
    EXPECT_EQ(first.Write("clip b", Bytes("")), "");
    EXPECT_EQ(first.Write("clip a", Bytes("two")), "");

    const FileCache second(data.Path());
    EXPECT_EQ(second.Read("clip a"), Bytes("two"));
    EXPECT_EQ(second.Read("clip b"), Bytes(""));
    EXPECT_EQ(second.Read("clip c"), std::nullopt);
    // Each entry is one file, and no write leaves a temporary one behind.
    EXPECT_EQ(FilesIn(second.Directory()), 2u);
    EXPECT_EQ(second.Directory().parent_path(), data.Path() / "Cache");
}

// A build named from outside (the browser's, by its files' hash) gets a folder of that name; a
// name that could reach another folder, or none, keeps nothing anywhere; an empty one goes back
// to the program's own build.
TEST(EngineFileCache, AGivenBuildIdentityNamesTheFolderAndAnUnsafeOneKeepsNothing) {
    struct OwnIdentityAfter {
        ~OwnIdentityAfter() { FileCache::UseBuildIdentity(""); }
    } restore;
    const std::filesystem::path own = FileCache(TempDirectory().Path()).Directory().filename();
    const TempDirectory data;
    FileCache::UseBuildIdentity("wasm-0123abcdEF_9");
    FileCache given(data.Path());
    EXPECT_EQ(given.Directory(), data.Path() / "Cache" / "wasm-0123abcdEF_9");
    EXPECT_EQ(given.Write("clip a", Bytes("a")), "");
    EXPECT_EQ(FileCache(data.Path()).Read("clip a"), Bytes("a"));

    for (const std::string& unsafe :
         std::vector<std::string>{"..", ".", "../up", "a/b", "/abs", "caf\xc3\xa9",
                                  std::string(65, 'a'), std::string("nul\0x", 5)}) {
        SCOPED_TRACE(unsafe);
        const TempDirectory other;
        FileCache::UseBuildIdentity(unsafe);
        FileCache refused(other.Path());
        EXPECT_TRUE(refused.Directory().empty());
        EXPECT_EQ(refused.Write("clip a", Bytes("a")), "");
        EXPECT_EQ(refused.Read("clip a"), std::nullopt);
        EXPECT_FALSE(std::filesystem::exists(other.Path() / "Cache"));
    }
    FileCache::UseBuildIdentity("");
    EXPECT_EQ(FileCache(data.Path()).Directory().filename(), own);
}

// Whatever happened to an entry's file, it is either read whole as stored or not at all, and
// storing it again mends it.
TEST(EngineFileCache, ADamagedEntryReadsAsMissing) {
    const struct {
        const char* What;
        std::function<std::string(std::string)> Damage;
    } cases[] = {
        {"truncated", [](std::string file) { return file.substr(0, file.size() - 1); }},
        {"only its header", [](std::string file) { return file.substr(0, 32); }},
        {"empty", [](std::string) { return std::string(); }},
        {"one changed byte", [](std::string file) { return file.back() ^= 1, file; }},
        {"another header", [](std::string file) { return file[0] = 'X', file; }},
        {"more after it", [](std::string file) { return file + "x"; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        const TempDirectory data;
        FileCache cache(data.Path());
        const std::string key = "raster wall 1280x720";
        ASSERT_EQ(cache.Write(key, Bytes("the picture's pixels")), "");
        const auto file = cache.FileOf(key);
        SetFileText(file, c.Damage(FileText(file)));
        EXPECT_EQ(cache.Read(key), std::nullopt);
        ASSERT_EQ(cache.Write(key, Bytes("the picture's pixels")), "");
        EXPECT_EQ(cache.Read(key), Bytes("the picture's pixels"));
    }
}

TEST(EngineFileCache, AnEntryOfAnotherKeyInItsPlaceReadsAsMissing) {
    const TempDirectory data;
    FileCache cache(data.Path());
    ASSERT_EQ(cache.Write("clip a 0x1p+0", Bytes("a")), "");
    std::filesystem::rename(cache.FileOf("clip a 0x1p+0"), cache.FileOf("clip b 0x1p+0"));
    EXPECT_EQ(cache.Read("clip b 0x1p+0"), std::nullopt);
}

TEST(EngineFileCache, WithoutADataDirectoryNothingIsKept) {
    FileCache cache({});
    EXPECT_EQ(cache.Write("clip a", Bytes("a")), "");
    EXPECT_EQ(cache.Read("clip a"), std::nullopt);
    EXPECT_TRUE(cache.Directory().empty());
}

// The first failure is reported and the others are not; the cache then holds nothing.
TEST(EngineFileCache, ACacheThatCannotBeWrittenSaysSoOnce) {
    const TempDirectory data;
    SetFileText(data.Path() / "Cache", "a file where the cache's folder would go");
    FileCache cache(data.Path());
    EXPECT_NE(cache.Write("clip a", Bytes("a")), "");
    EXPECT_EQ(cache.Write("clip b", Bytes("b")), "");
    EXPECT_EQ(FileCache(data.Path()).Write("clip c", Bytes("c")), "");
    EXPECT_EQ(cache.Read("clip a"), std::nullopt);
}

// The clean-up removes only what the cache made: a Cache folder, or a build folder, that is a
// link elsewhere is left alone with what it points at, and the cache is off, said once.
TEST(EngineFileCache, ALinkedCacheFolderIsLeftAloneAndTheCacheIsOff) {
    const std::string build = FileCache(TempDirectory().Path()).Directory().filename().string();
    for (const bool linkTheBuildFolder : {false, true}) {
        const TempDirectory data;
        const TempDirectory photos;
        SetFileText(photos.Path() / "photo.jpg", "a photo");
        SetFileText(data.Path() / "Settings.json", "{}");
        const auto link =
            linkTheBuildFolder ? data.Path() / "Cache" / build : data.Path() / "Cache";
        std::filesystem::create_directories(link.parent_path());
        std::filesystem::create_directory_symlink(photos.Path(), link);
        FileCache cache(data.Path());
        EXPECT_NE(cache.Write("clip a", Bytes("a")).find("is a symbolic link"), std::string::npos);
        EXPECT_EQ(cache.Write("clip b", Bytes("b")), "");
        EXPECT_EQ(cache.Read("clip a"), std::nullopt);
        EXPECT_EQ(FileText(photos.Path() / "photo.jpg"), "a photo");
        EXPECT_EQ(FilesIn(photos.Path()), 1u);
    }
    const TempDirectory data;
    SetFileText(data.Path() / "Settings.json", "{}");
    std::filesystem::create_directory_symlink(".", data.Path() / "Cache");
    EXPECT_NE(FileCache(data.Path()).Write("clip a", Bytes("a")), "");
    EXPECT_EQ(FileText(data.Path() / "Settings.json"), "{}");
}

// Another build's entries, interrupted writes of programs that have ended and, past the
// bound, the entries used longest ago go when a data directory's cache is first opened; a
// write still in progress in a running program stays.
TEST(EngineFileCache, OpeningTheCacheDropsWhatThisBuildCannotUse) {
    const std::string build = FileCache(TempDirectory().Path()).Directory().filename().string();
    const pid_t ended = ::fork();
    if (ended == 0) {
        ::_exit(0);
    }
    ::waitpid(ended, nullptr, 0);

    const TempDirectory data;
    const auto cache = data.Path() / "Cache";
    const auto ours = cache / build;
    std::filesystem::create_directories(cache / "an-older-build");
    std::filesystem::create_directories(ours);
    SetFileText(cache / "an-older-build" / "0011.bin", "old");
    SetFileText(ours / ("0022.bin.tmp-" + std::to_string(ended) + "-1"), "interrupted");
    SetFileText(ours / ("0033.bin.tmp-" + std::to_string(::getpid()) + "-1"), "in progress");
    // Sparse files: as large as the bound says, without taking the room.
    const auto now = std::filesystem::file_time_type::clock::now();
    for (const auto& [name, age] : {std::pair{"0044.bin", 2}, std::pair{"0055.bin", 1}}) {
        std::ofstream(ours / name).close();
        std::filesystem::resize_file(ours / name, FileCache::kMaxBytes * 3 / 4);
        std::filesystem::last_write_time(ours / name, now - std::chrono::hours(age));
    }

    FileCache opened(data.Path());
    EXPECT_EQ(opened.Directory(), ours);
    EXPECT_FALSE(std::filesystem::exists(cache / "an-older-build"));
    EXPECT_FALSE(std::filesystem::exists(ours / ("0022.bin.tmp-" + std::to_string(ended) + "-1")));
    EXPECT_TRUE(
        std::filesystem::exists(ours / ("0033.bin.tmp-" + std::to_string(::getpid()) + "-1")));
    EXPECT_FALSE(std::filesystem::exists(ours / "0044.bin"));
    EXPECT_TRUE(std::filesystem::exists(ours / "0055.bin"));
}

}  // namespace
}  // namespace engine
