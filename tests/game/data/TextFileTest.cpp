#include "engine/TextFile.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "tests/game/data/SavedFiles.h"
#include "tests/support/TempDirectory.h"

namespace sneaky::testing {
namespace {

constexpr std::size_t kLimit = 1u << 20;

TEST(GameDataTextFile, ReadingTellsAMissingFileFromOneThatCannotBeRead) {
    const TempDirectory directory;
    EXPECT_FALSE(engine::ReadTextFile(directory.Path() / "none.json", kLimit));
    EXPECT_FALSE(engine::ReadTextFile(directory.Path() / "none" / "deeper.json", kLimit));
    EXPECT_THROW(engine::ReadTextFile(directory.Path(), kLimit), engine::FileError);
}

TEST(GameDataTextFile, AWriteReplacesTheWholeFileAndLeavesNoTemporaryFile) {
    const TempDirectory directory;
    const auto file = directory.Path() / "a.json";
    SetFileText(file, "a much longer old text");

    engine::WriteTextFileAtomically(file, "new");

    EXPECT_EQ(engine::ReadTextFile(file, kLimit), "new");
    EXPECT_FALSE(std::filesystem::exists(directory.Path() / "a.json.tmp"));
}

TEST(GameDataTextFile, AFailedRenameThrowsAndLeavesTheTargetAsItWas) {
    const TempDirectory directory;
    // A directory with content cannot be replaced by a file.
    const auto target = directory.Path() / "a.json";
    std::filesystem::create_directories(target);
    SetFileText(target / "kept", "kept");

    EXPECT_THROW(engine::WriteTextFileAtomically(target, "new"), engine::FileError);

    EXPECT_EQ(FileText(target / "kept"), "kept");
    EXPECT_FALSE(std::filesystem::exists(directory.Path() / "a.json.tmp"));
}

// Past its reader's limit a file is refused, however it got large, having read no further.
TEST(GameDataTextFile, AFileLargerThanTheLimitIsRefused) {
    const TempDirectory directory;
    const auto file = directory.Path() / "a.json";
    SetFileText(file, std::string(100, 'x'));
    EXPECT_EQ(engine::ReadTextFile(file, 100), std::string(100, 'x'));
    SetFileText(file, std::string(101, 'x'));
    EXPECT_THROW(engine::ReadTextFile(file, 100), engine::FileTooLargeError);
    // Files of /proc say they are empty and then give more.
    EXPECT_THROW(engine::ReadTextFile("/proc/self/maps", 16), engine::FileTooLargeError);
}

}  // namespace
}  // namespace sneaky::testing
