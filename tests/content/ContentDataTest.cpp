/*
 * Loads the content data from a private copy of the shipped directory, with one file spoiled at a
 * time, and checks that loading fails with a useful message. SetUp makes the copy, Write replaces
 * a file in it, and ContentData::Load then reads the whole directory. Since the other files stay
 * as shipped, the error can only come from the spoiled one. Tests that go through several cases
 * call SetUp again before each, so that one case's damage does not reach the next.
 */
#include "content/ContentData.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "content/ContentError.h"
#include "content/DataAsset.h"

namespace content {
namespace {

class ContentDataTest : public ::testing::Test {
protected:
    // The process id and the test name in the path keep tests that run at the same time out of
    // each other's files. Removing the directory first matters twice: for leftovers of an earlier
    // run with the same id, and for the tests that call SetUp again to get the shipped files back.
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

    // Replaces the whole file rather than adding to it. The temporary stream is closed at the end
    // of the statement, so the text is on disk before a following Load.
    void Write(const char* file, const char* text) { std::ofstream(dir / file) << text; }

    std::filesystem::path dir;
};

TEST_F(ContentDataTest, TheShippedDataLoads) {
    const ContentData data = ContentData::Load(dir);
    EXPECT_FALSE(data.SoundEffects.empty());
}

TEST_F(ContentDataTest, BadDataNamesTheFileAndTheValue) {
    // MessagePart need only occur somewhere in the message, so a case can ask for the key, the bad
    // value or just the file name.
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
         "UIGameplayManager.json: _timeWaitToShowReward: must be a number of 0 or more"},
    };
    for (const auto& c : cases) {
        SetUp();
        Write(c.File, c.Text);
        // The error is caught by hand because its text is checked too, which EXPECT_THROW alone
        // would not allow.
        try {
            ContentData::Load(dir);
            // ADD_FAILURE records the failure and goes on, so the remaining cases still run.
            ADD_FAILURE() << c.Text << " was accepted";
        } catch (const ContentError& error) {
            EXPECT_NE(std::string(error.what()).find(c.MessagePart), std::string::npos)
                << error.what();
        }
    }
}

// Values the game cannot use: each is refused with the file and the key named.
TEST_F(ContentDataTest, ValuesOutOfRangeAreRefusedNamingTheFileAndTheKey) {
    // The item, dog and cat fragments are left open on purpose: each case adds the keys under test
    // and the closing brackets.
    const std::string item =
        R"({"id": 1, "Name": "Bare", "ItemType": "Hair", "ItemSprite": ["x"], )";
    const std::string curveKey = R"({"Time": 0, "Value": 1, "InTangent": 0, "OutTangent": 0})";
    // Begins after the closing bracket of TimeReduceCurve and closes the whole object, so that a
    // case varies the first curve while the second stays good.
    const std::string curves = R"(, "DogTimeReduceCurve": [)" + curveKey + "]}";
    const std::string dog = R"({"PrepareToTurnAroundTime": 1, "TurnAroundTime": 3, )";
    const std::string cat =
        R"({"MaxDrinkValue": 10, "DrinkDelayTime": 0.5, "DrinkValuePerShot": 0.5, )"
        R"("EatValuePerShot": 2, )";
    // Several values are bad only for the type or range they must fit: 4294967295 is one less than
    // 2 to the 32nd, too large for a signed 32-bit integer; 1e-60 is above zero but smaller than
    // the smallest float; 1e39 is beyond the largest, about 3.4e38. The curve with the same key
    // twice has two keys at time 0, and the second one is named.
    const struct {
        const char* File;
        std::string Text;
        const char* Key;
    } cases[] = {
        {"ItemCatalogue.json", R"({"Items": [)" + item + R"("Cost": 1e10}]})", "Items[0].Cost"},
        {"ItemCatalogue.json", R"({"Items": [)" + item + R"("Cost": 4294967295}]})",
         "Items[0].Cost"},
        {"ItemCatalogue.json", R"({"Items": [)" + item + R"("Cost": 2.9}]})", "Items[0].Cost"},
        {"Dog.json", dog + R"("TeachingTime": 0})", "TeachingTime"},
        {"Dog.json", dog + R"("TeachingTime": -1})", "TeachingTime"},
        {"Dog.json", dog + R"("TeachingTime": 1e-60})", "TeachingTime"},
        {"EndGameByClassTimeManager.json", R"({"_startClassTime": -10})", "_startClassTime"},
        {"Cat.json", cat + R"("MaxEatValue": 10, "EatDelayTime": -0.3})", "EatDelayTime"},
        {"Cat.json", cat + R"("MaxEatValue": 1e39, "EatDelayTime": 0.3})", "MaxEatValue"},
        {"HardLevelManager.json", R"({"TimeReduceCurve": [])" + curves, "TimeReduceCurve"},
        {"HardLevelManager.json",
         R"({"TimeReduceCurve": [)" + curveKey + ", " + curveKey + "]" + curves,
         "TimeReduceCurve[1].Time"},
        {"SoundManager.json",
         R"({"SoundEffects": [{"SFXType": "eating", "Clip": "eating", "ClipLength": 1e300}]})",
         "SoundEffects[0].ClipLength"},
        {"MoneyConvertedRateByTimeScore.json", R"({"StoryModeRate": -1, "RankingModeRate": 2})",
         "StoryModeRate"},
        {"HttpTransport.json", R"({"ConnectTimeout": 3, "RequestTimeout": 1e7})", "RequestTimeout"},
    };
    for (const auto& c : cases) {
        SetUp();
        Write(c.File, c.Text.c_str());
        try {
            ContentData::Load(dir);
            ADD_FAILURE() << c.Text << " was accepted";
        } catch (const ContentError& error) {
            const std::string message = error.what();
            // File, key and the start of the rule must stand together in this order, so a message
            // that merely mentions the key elsewhere does not pass.
            EXPECT_NE(message.find(std::string(c.File) + ": " + c.Key + ": must "),
                      std::string::npos)
                << message;
        }
    }
}

TEST_F(ContentDataTest, ABadAccessCodeIsRefusedWithoutShowingIt) {
    Write("HighScores.json",
          R"({"webURL": "http://localhost/lb/", "publicCode": "p", "privateCode": 731946})");
    try {
        ContentData::Load(dir);
        ADD_FAILURE() << "accepted";
    } catch (const ContentError& error) {
        const std::string message = error.what();
        // Shows that the refusal is about this key; without it, the missing digits below could
        // come from some unrelated error.
        EXPECT_NE(message.find("HighScores.json: privateCode: must be"), std::string::npos)
            << message;
        EXPECT_EQ(message.find("731946"), std::string::npos) << message;
    }
}

TEST_F(ContentDataTest, ADeeplyNestedValueIsRefusedWithAShortMessage) {
    // Deep enough that a reader using one level of the call stack per bracket could run out of
    // stack and crash instead of throwing.
    constexpr int kDepth = 200000;
    const std::string nested = std::string(kDepth, '[') + std::string(kDepth, ']');
    for (const char* file : {"EndGameManager.json", "SoundManager.json"}) {
        SetUp();
        // One text holds the keys of both files, so the same nesting reaches whichever of them is
        // being read.
        Write(
            file,
            ("{\"DetectedDirection\": " + nested + ", \"SoundEffects\": " + nested + "}").c_str());
        try {
            ContentData::Load(dir);
            ADD_FAILURE() << file << " was accepted";
        } catch (const ContentError& error) {
            // The nested text is hundreds of thousands of characters long, so a message that
            // quoted it would fail here.
            EXPECT_LT(std::string(error.what()).size(), 300u);
            EXPECT_NE(std::string(error.what()).find(file), std::string::npos) << error.what();
        }
    }
}

// Past the limit an asset is refused unread (a sparse file: as large as it says, without the room).
TEST_F(ContentDataTest, AnAssetLargerThanTheLimitIsRefused) {
    // One byte over is the smallest size to be refused. Growing the file fills it with zero bytes,
    // which are bad JSON as well, so the message checked below is what tells the size limit from a
    // parse error.
    std::filesystem::resize_file(dir / "Cat.json", DataAsset::kMaxBytes + 1);
    try {
        ContentData::Load(dir);
        FAIL() << "loaded";
    } catch (const ContentError& error) {
        EXPECT_NE(std::string(error.what()).find("Cat.json: it is larger than 4 MB"),
                  std::string::npos)
            << error.what();
    }
}

TEST_F(ContentDataTest, AMissingFileOrDirectoryIsAnError) {
    std::filesystem::remove(dir / "EndGameManager.json");
    EXPECT_THROW(ContentData::Load(dir), ContentError);
    EXPECT_THROW(ContentData::Load(dir / "missing"), ContentError);
}

}  // namespace
}  // namespace content
