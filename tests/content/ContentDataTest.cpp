#include "content/ContentData.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "content/ContentError.h"

namespace content {
namespace {

class ContentDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("sneaky-content-" + std::to_string(getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        for (const auto& file : std::filesystem::directory_iterator(SNEAKY_CONTENT_DATA_DIR)) {
            std::filesystem::copy(file, dir / file.path().filename());
        }
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    void Write(const char* file, const char* text) { std::ofstream(dir / file) << text; }

    std::filesystem::path dir;
};

TEST_F(ContentDataTest, TheShippedDataLoads) {
    const ContentData data = ContentData::Load(dir);
    EXPECT_FALSE(data.SoundEffects.empty());
}

TEST_F(ContentDataTest, BadDataNamesTheFileAndTheValue) {
    const struct {
        const char* File;
        const char* Text;
        const char* MessagePart;
    } cases[] = {
        {"SoundManager.json", "{\"SoundEffects\": [{\"SFXType\": \"meow\"}]}",
         "unknown SFXType \"meow\""},
        {"SoundManager.json", "{\"SoundEffects\": [{\"SFXType\": \"eating\", \"Clip\": 3}]}",
         "Clip"},
        {"SoundManager.json", "[1, 2", "SoundManager.json"},
        {"EndGameManager.json", "{\"DetectedDirection\": {\"x\": 1}}", "y"},
        {"UIGameplayManager.json",
         "{\"_timeWaitToShowReward\": -1, \"_timeWaitToShowBestScore\": 0, "
         "\"_timeWaitToShowContinueButton\": 0}",
         "_timeWaitToShowReward must not be negative"},
    };
    for (const auto& c : cases) {
        SetUp();
        Write(c.File, c.Text);
        try {
            ContentData::Load(dir);
            ADD_FAILURE() << c.Text << " was accepted";
        } catch (const ContentError& error) {
            EXPECT_NE(std::string(error.what()).find(c.MessagePart), std::string::npos)
                << error.what();
        }
    }
}

TEST_F(ContentDataTest, AMissingFileOrDirectoryIsAnError) {
    std::filesystem::remove(dir / "EndGameManager.json");
    EXPECT_THROW(ContentData::Load(dir), ContentError);
    EXPECT_THROW(ContentData::Load(dir / "missing"), ContentError);
}

}  // namespace
}  // namespace content
