#include "engine/FileSaver.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/TextFile.h"
#include "engine/World.h"
#include "tests/support/FileFailures.h"
#include "tests/support/TempDirectory.h"
#include "tests/support/TestWorld.h"

namespace engine {
namespace {

using sneaky::testing::NoFileGrowth;
using sneaky::testing::TempDirectory;
using sneaky::testing::TestWorld;

class EngineFileSaver : public ::testing::Test {
protected:
    std::string Text(const std::filesystem::path& path) const {
        return ReadTextFile(path, 1024).value_or("(none)");
    }

    // What a reader gets now: the newest queued text, else the file.
    std::string Seen(const std::filesystem::path& path) const {
        return saver.Queued(path).value_or(Text(path));
    }

    // Saves `text` as `path`, noting its name and outcome in `told` when that is handed out.
    void Save(const std::filesystem::path& path, const std::string& text) {
        const std::string name = path.filename().string() + "=" + text;
        saver.Save(path, text, nullptr, [this, name](const std::optional<std::string>& failure) {
            told.push_back(name + (failure ? " failed" : " saved"));
        });
    }

    TempDirectory directory;
    std::filesystem::path a = directory.Path() / "a.json";
    std::filesystem::path b = directory.Path() / "b.json";
    FileSaver saver;
    std::vector<std::string> told;
};

TEST_F(EngineFileSaver, BackgroundSavesLandInOrderAndReadersSeeTheNewest) {
    saver.RunInBackground();
    ASSERT_TRUE(saver.InBackground());
    Save(a, "1");
    Save(a, "2");
    Save(b, "x");
    Save(a, "3");
    EXPECT_EQ(Seen(a), "3");
    EXPECT_EQ(Seen(b), "x");

    saver.Wait();
    EXPECT_TRUE(told.empty()) << "outcomes wait for the routine phase";
    EXPECT_EQ(saver.Queued(a), std::nullopt);
    EXPECT_EQ(Text(a), "3");
    EXPECT_EQ(Text(b), "x");
    saver.Deliver();
    EXPECT_EQ(told, (std::vector<std::string>{"a.json=1 saved", "a.json=2 saved", "b.json=x saved",
                                              "a.json=3 saved"}));
}

// The hold (the data directory's lock) outlasts the rename: whoever takes it next reads the
// new file.
TEST_F(EngineFileSaver, TheHoldIsLetGoOfOnlyOnceTheFileIsInPlace) {
    saver.RunInBackground();
    auto seenAtRelease = std::make_shared<std::string>();
    std::shared_ptr<void> hold(nullptr, [this, seenAtRelease](void*) { *seenAtRelease = Text(a); });
    saver.Save(a, "new", std::move(hold), nullptr);
    saver.Finish();
    EXPECT_EQ(*seenAtRelease, "new");
}

// Saves of a file made from a failed one's text fail with it, the file keeps its old text whole,
// and other files and the caller's own undo after hearing of it are saved as usual.
TEST_F(EngineFileSaver, AFailedSaveSpoilsItsFilesQueuedSavesUntilItsCallerHearsOfIt) {
    Save(a, "old");
    saver.RunInBackground();
    {
        NoFileGrowth noGrowth;  // an empty text still saves
        Save(a, "new");
        Save(a, "");
        Save(b, "");
        saver.Wait();
    }
    EXPECT_EQ(Text(a), "old");
    EXPECT_EQ(Text(b), "");
    EXPECT_EQ(Seen(a), "old");

    Save(a, "");  // asked for before the failure was handed out
    saver.Wait();
    saver.Deliver();
    EXPECT_EQ(told,
              (std::vector<std::string>{"a.json=old saved", "a.json=new failed", "a.json= failed",
                                        "b.json= saved", "a.json= failed"}));
    EXPECT_EQ(Text(a), "old");

    Save(a, "undone");
    saver.Finish();
    EXPECT_EQ(told.back(), "a.json=undone saved");
    EXPECT_EQ(Text(a), "undone");
}

TEST_F(EngineFileSaver, WithoutTheBackgroundASaveIsMadeAndToldBeforeItReturns) {
    Save(a, "now");
    EXPECT_EQ(told, (std::vector<std::string>{"a.json=now saved"}));
    EXPECT_EQ(Text(a), "now");
    NoFileGrowth noGrowth;
    EXPECT_FALSE(saver.Save(a, "later", nullptr, nullptr));
    EXPECT_EQ(Text(a), "now");
}

// A scene's saves are on disk, and told while the scene is still there, before the next scene is
// built; a world that ends finishes and tells its saves first.
TEST(EngineWorldSaves, SceneLoadsAndTheWorldsEndWaitForOutstandingSaves) {
    TempDirectory directory;
    std::vector<std::string> told;
    {
        TestWorld test;
        World& world = test.World();
        world.SetBuildSettings({[](World& w) { w.CreateObject("First"); },
                                [](World& w) { w.CreateObject("Second"); }});
        world.LoadScene(0);
        test.Step();
        world.Saves().RunInBackground();
        const auto note = [&world, &told](const std::string& what) {
            return [&world, &told, what](const std::optional<std::string>& failure) {
                told.push_back(what + (failure ? " failed" : " saved") +
                               (world.Find("First") ? " in the first scene" : " in the second"));
            };
        };
        world.Saves().Save(directory.Path() / "f", "before the load", nullptr, note("load"));
        world.LoadScene(1);
        test.Step();
        EXPECT_EQ(ReadTextFile(directory.Path() / "f", 100), "before the load");
        EXPECT_NE(world.Find("Second"), nullptr);
        world.Saves().Save(directory.Path() / "f", "at the end", nullptr, note("end"));
    }
    EXPECT_EQ(ReadTextFile(directory.Path() / "f", 100), "at the end");
    EXPECT_EQ(told, (std::vector<std::string>{"load saved in the first scene",
                                              "end saved in the second"}));
}

}  // namespace
}  // namespace engine
