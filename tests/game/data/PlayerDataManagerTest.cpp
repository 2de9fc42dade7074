#include "game/data/PlayerDataManager.h"

#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "game/data/JsonWork.h"
#include "game/flow/GameManager.h"
#include "game/flow/SceneIndex.h"
#include "tests/game/GameFixture.h"
#include "tests/game/data/SavedFiles.h"
#include "tests/support/FileFailures.h"

namespace sneaky::testing {
namespace {

constexpr std::int32_t kMost = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kLeast = std::numeric_limits<std::int32_t>::min();

// The manager as the shipped menu scene wires it to the game manager.
class GameDataPlayerDataManager : public GameFixture {
protected:
    void SetUp() override {
        UseShippedScenes();
        Load(SceneIndex::Menu);
        manager = GameManager::Instance()->PlayerDataManager.Get();
        ASSERT_NE(manager, nullptr);
    }

    std::filesystem::path PlayerFile() const { return dataDirectory.Path() / "PlayerData.json"; }

    // Saves `playerData` in a layout of its own, so that any write by the manager shows.
    void Save(const PlayerDataJson& playerData) {
        SetFileText(PlayerFile(), "{ \"Name\": \"" + playerData.Name +
                                      "\", \"BestScore\": " + std::to_string(playerData.BestScore) +
                                      ", \"Money\": " + std::to_string(playerData.Money) + " }");
        savedText = FileText(PlayerFile());
    }

    bool Rewritten() const { return FileText(PlayerFile()) != savedText; }
    PlayerDataJson Saved() const { return JsonWork::ReadJsonPlayerData(); }

    PlayerDataManager* manager = nullptr;
    std::string savedText;
};

TEST_F(GameDataPlayerDataManager, AFirstRunStartsFromTheDefaultsAndCreatesTheFile) {
    EXPECT_EQ(manager->GetPlayerData(), PlayerDataJson{});
    EXPECT_EQ(FileText(PlayerFile()), R"({"Name":"","BestScore":0,"Money":0})");
}

TEST_F(GameDataPlayerDataManager, OnlyAStrictlyHigherScoreIsANewBestAndSaved) {
    const struct {
        float Saved;
        float New;
        bool Raised;
    } cases[] = {
        {12.5f, 12.5f, false},
        {12.49f, 12.5f, true},
        {0.0f, 0.0f, false},
        {12.5f, 3.0f, false},
        {0.0f, std::numeric_limits<float>::infinity(), false},
    };
    for (const auto& testCase : cases) {
        Save({"Mimi", testCase.Saved, 7});
        EXPECT_EQ(manager->UpdateBestScore(testCase.New), testCase.Raised) << testCase.New;
        EXPECT_EQ(Rewritten(), testCase.Raised) << testCase.New;
        const float best = testCase.Raised ? testCase.New : testCase.Saved;
        EXPECT_EQ(Saved(), (PlayerDataJson{"Mimi", best, 7})) << testCase.New;
    }
}

TEST_F(GameDataPlayerDataManager, MoneyIsTakenOnlyWhenEnoughIsThere) {
    Save({"Mimi", 1.0f, 100});
    EXPECT_TRUE(manager->ReduceMoney(100));
    EXPECT_EQ(Saved().Money, 0);

    Save({"Mimi", 1.0f, 99});
    log.clear();
    EXPECT_FALSE(manager->ReduceMoney(100));
    EXPECT_FALSE(Rewritten());
    EXPECT_EQ(manager->GetPlayerData().Money, 99);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].Text, "Not enough money to reduce");
}

TEST_F(GameDataPlayerDataManager, AddingMoneyAlwaysSaves) {
    Save({"Mimi", 1.0f, 5});
    manager->AddMoney(0);
    EXPECT_TRUE(Rewritten());
    EXPECT_EQ(Saved(), (PlayerDataJson{"Mimi", 1.0f, 5}));
}

// Money read from a file is never below 0, so it never goes below 0 either.
TEST_F(GameDataPlayerDataManager, MoneyStopsAtThe32BitLimitsInsteadOfWrapping) {
    const struct {
        std::int32_t Saved;
        int Added;
        int Taken;
        std::int32_t Expected;
    } cases[] = {
        {kMost - 5, 10, 0, kMost}, {kMost, kMost, 0, kMost},
        {kLeast + 5, -10, 0, 0},   {5, -10, 0, 0},
        {kMost, 0, -10, kMost},    {1, 0, kLeast, kMost},
    };
    for (const auto& testCase : cases) {
        Save({"Mimi", 1.0f, testCase.Saved});
        if (testCase.Added != 0) {
            manager->AddMoney(testCase.Added);
        } else {
            EXPECT_TRUE(manager->ReduceMoney(testCase.Taken));
        }
        EXPECT_EQ(Saved().Money, testCase.Expected) << testCase.Saved;
    }
}

// The menu saves the name with its own copy of the record, without the manager knowing.
TEST_F(GameDataPlayerDataManager, AChangeNeverSavesAnOlderNameOverANewerOne) {
    Save({"", 2.0f, 10});
    manager->GetPlayerData();

    JsonWork::WriteJsonPlayerData({"Mimi", 2.0f, 10});
    manager->AddMoney(5);
    EXPECT_EQ(Saved(), (PlayerDataJson{"Mimi", 2.0f, 15}));

    JsonWork::WriteJsonPlayerData({"Bông", 2.0f, 15});
    EXPECT_TRUE(manager->UpdateBestScore(4.0f));
    EXPECT_EQ(Saved(), (PlayerDataJson{"Bông", 4.0f, 15}));

    JsonWork::WriteJsonPlayerData({"Tom", 4.0f, 15});
    EXPECT_TRUE(manager->ReduceMoney(15));
    EXPECT_EQ(Saved(), (PlayerDataJson{"Tom", 4.0f, 0}));
}

TEST_F(GameDataPlayerDataManager, APurchaseWhoseMoneyCannotBeSavedDoesNotGoThrough) {
    Save({"Mimi", 1.0f, 100});
    {
        const NoFileGrowth noFileGrowth;
        EXPECT_FALSE(manager->ReduceMoney(30));
    }

    EXPECT_FALSE(Rewritten());
    EXPECT_EQ(manager->GetPlayerData().Money, 100);
    EXPECT_EQ(CountOf("Not enough money to reduce"), 0);
}

// The result step uploads a best only when it was saved.
TEST_F(GameDataPlayerDataManager, ABestThatCannotBeSavedIsNotANewBest) {
    Save({"Mimi", 1.0f, 100});
    {
        const NoFileGrowth noFileGrowth;
        EXPECT_FALSE(manager->UpdateBestScore(9.0f));
    }

    EXPECT_FALSE(Rewritten());
    EXPECT_EQ(manager->GetPlayerData().BestScore, 1.0f);
    EXPECT_TRUE(manager->UpdateBestScore(9.0f));
}

// Saved in the background, a best whose save fails is undone when that is known, a frame later,
// together with the money saved from its text; its caller hears of it then, and only then.
// While a save is on its way, what is saving is what a read gets: shown with saves that succeed,
// since a failed one is dropped from the reads as soon as the saver's thread has made it.
TEST_F(GameDataPlayerDataManager, ABestSavedInTheBackgroundIsUndoneWhenItsSaveFails) {
    Save({"Mimi", 1.0f, 100});
    world.Saves().RunInBackground();
    std::vector<bool> told;
    const auto tell = [&told](bool saved) { told.push_back(saved); };
    {
        const NoFileGrowth noFileGrowth;
        EXPECT_TRUE(manager->UpdateBestScore(9.0f, tell));
        manager->AddMoney(5);
        world.Saves().Wait();
    }
    EXPECT_TRUE(told.empty());
    Step();
    EXPECT_EQ(told, std::vector<bool>{false});
    EXPECT_FALSE(Rewritten());
    EXPECT_EQ(manager->GetPlayerData(), (PlayerDataJson{"Mimi", 1.0f, 100}));

    EXPECT_TRUE(manager->UpdateBestScore(9.0f, tell));
    manager->AddMoney(5);
    EXPECT_EQ(manager->GetPlayerData(), (PlayerDataJson{"Mimi", 9.0f, 105})) << "what is saving";
    world.Saves().Wait();
    Step();
    EXPECT_EQ(told, (std::vector<bool>{false, true}));
    EXPECT_EQ(Saved(), (PlayerDataJson{"Mimi", 9.0f, 105}));
}

}  // namespace
}  // namespace sneaky::testing
