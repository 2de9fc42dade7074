#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "game/data/JsonWork.h"
#include "tests/game/GameFixture.h"

namespace sneaky::testing {
namespace {

// The per-frame reads reuse the last reading only while the file is unchanged: another writer's
// change shows at the next read, even one of the same size, at once or long after.
class GameDataPlayerReuse : public GameFixture {
protected:
    std::filesystem::path PlayerFile() const { return dataDirectory.Path() / "PlayerData.json"; }
    void WriteOutside(const std::string& text, std::filesystem::file_time_type when) {
        std::ofstream(PlayerFile()) << text;
        std::filesystem::last_write_time(PlayerFile(), when);
    }
};

TEST_F(GameDataPlayerReuse, AnotherWritersChangeShowsAtTheNextRead) {
    const auto longAgo = std::filesystem::file_time_type::clock::now() - std::chrono::hours(2);
    WriteOutside(R"({"Name":"Mimi","BestScore":1,"Money":10})", longAgo);
    ASSERT_EQ(JsonWork::ReadJsonPlayerData().Name, "Mimi");
    EXPECT_EQ(JsonWork::ReadJsonPlayerData().Money, 10);

    WriteOutside(R"({"Name":"Momo","BestScore":1,"Money":20})", longAgo + std::chrono::seconds(1));
    EXPECT_EQ(JsonWork::ReadJsonPlayerData().Name, "Momo");

    // Same size, written just now: the file clock may not have moved, so it is read again.
    std::ofstream(PlayerFile()) << R"({"Name":"Mumu","BestScore":1,"Money":30})";
    EXPECT_EQ(JsonWork::ReadJsonPlayerData().Money, 30);
    std::ofstream(PlayerFile()) << R"({"Name":"Mumu","BestScore":1,"Money":40})";
    EXPECT_EQ(JsonWork::ReadJsonPlayerData().Money, 40);
}

// A file is kept as soon as the file clock has moved past it: a game's own save is not read
// again for a whole racy window of wall time (which a fast headless run would spend re-reading
// it every frame). Shown by a change that keeps the stamp, which a kept reading does not see.
TEST_F(GameDataPlayerReuse, AFreshSaveIsKeptOnceTheFileClockMovedOn) {
    ASSERT_TRUE(JsonWork::WriteJsonPlayerData({"Mimi", 1.0f, 11}));
    const auto written = std::filesystem::last_write_time(PlayerFile());
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ASSERT_EQ(JsonWork::ReadJsonPlayerData().Money, 11);
    WriteOutside(R"({"Name":"Mimi","BestScore":1,"Money":12})", written);
    EXPECT_EQ(JsonWork::ReadJsonPlayerData().Money, 11);
}

TEST_F(GameDataPlayerReuse, OwnWritesShowAtTheNextRead) {
    WriteOutside(R"({"Name":"Mimi","BestScore":1,"Money":10})",
                 std::filesystem::file_time_type::clock::now() - std::chrono::hours(2));
    ASSERT_EQ(JsonWork::ReadJsonPlayerData().Money, 10);
    ASSERT_TRUE(JsonWork::WriteJsonPlayerData({"Mimi", 1.0f, 11}));
    EXPECT_EQ(JsonWork::ReadJsonPlayerData().Money, 11);
}

}  // namespace
}  // namespace sneaky::testing
