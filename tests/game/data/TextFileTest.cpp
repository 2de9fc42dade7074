#include "engine/TextFile.h"

#include <gtest/gtest.h>

#include "tests/game/data/SavedFiles.h"
#include "tests/support/TempDirectory.h"

namespace sneaky::testing {
namespace {

TEST(GameDataTextFile, ReadingTellsAMissingFileFromOneThatCannotBeRead) {
    const TempDirectory directory;
    EXPECT_FALSE(engine::ReadTextFile(directory.Path() / "none.json"));
    EXPECT_FALSE(engine::ReadTextFile(directory.Path() / "none" / "deeper.json"));
    EXPECT_THROW(engine::ReadTextFile(directory.Path()), engine::FileError);
}

TEST(GameDataTextFile, AWriteReplacesTheWholeFileAndLeavesNoTemporaryFile) {
    const TempDirectory directory;
    const auto file = directory.Path() / "a.json";
    SetFileText(file, "a much longer old text");

    engine::WriteTextFileAtomically(file, "new");

    EXPECT_EQ(engine::ReadTextFile(file), "new");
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

}  // namespace
}  // namespace sneaky::testing
