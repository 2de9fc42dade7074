/*
 * Checks where the leaderboard settings come from and how a finished game uploads its best score.
 * The settings tests call the override function directly with files and environment variables. The
 * run tests start a loopback server, point the game at it through the environment, and compare the
 * requests it received with the saved player file and the log. Server and variable must both be in
 * place before the run.
 */
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "apps/sneaky-snack/LeaderboardOverrides.h"
#include "content/ContentError.h"
#include "tests/support/GameRun.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/TempDirectory.h"

namespace sneaky::testing {
namespace {

// Must equal the value in the shipped content data: the upload test expects it in the request path
// and forbids it in the log.
constexpr const char* kShippedPrivateCode = "Rq4TnWb8LsYe2KvHc7ZmPa5GdJx1Uf9NoBi3QwEt6Sy0";

// Sets an environment variable for the life of this object.
class ScopedEnvironment {
public:
    // Only the pointer to the name is kept, so the name has to outlive this object, as the string
    // literals used here do.
    ScopedEnvironment(const char* name, const std::string& value) : _name(name) {
        ::setenv(name, value.c_str(), 1);
    }
    ~ScopedEnvironment() { ::unsetenv(_name); }
    // With two owners, the first one destroyed would unset the variable too early.
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    const char* _name;
};

TEST(LeaderboardSettings, TheDataDirectoryFileThenTheEnvironmentOverrideTheShippedValues) {
    TempDirectory dataDir;
    std::ofstream(dataDir.Path() / "leaderboard.json")
        << R"({"webURL": "https://scores.example.org/lb/", "privateCode": "fromfile"})";
    const ScopedEnvironment code("SNEAKY_LEADERBOARD_PRIVATE_CODE", "fromenvironment");
    // An empty variable counts as not set, so the URL from the file has to survive it.
    const ScopedEnvironment emptyUrl("SNEAKY_LEADERBOARD_URL", "");
    content::LeaderboardSettings settings{"http://shipped/lb/", "shippedpublic", "shipped"};
    apps::OverrideLeaderboardSettings(settings, dataDir.Path());
    // Each field shows one layer: the URL comes from the file, the public code stays as shipped
    // because nothing overrides it, and the private code comes from the environment, which beats
    // the file.
    EXPECT_EQ(settings.webURL, "https://scores.example.org/lb/");
    EXPECT_EQ(settings.publicCode, "shippedpublic");
    EXPECT_EQ(settings.privateCode, "fromenvironment");

    // In turn: a key with the wrong case, a number where a string belongs, an array instead of an
    // object, and JSON that breaks off.
    for (const char* bad : {R"({"webUrl": "http://x/lb/"})", R"({"publicCode": 5})", "[1]", "{"}) {
        SCOPED_TRACE(bad);
        std::ofstream(dataDir.Path() / "leaderboard.json") << bad;
        EXPECT_THROW(apps::OverrideLeaderboardSettings(settings, dataDir.Path()),
                     content::ContentError);
    }
}

TEST(LeaderboardSettings, AHostileSettingsFileIsRefusedQuicklyWithAShortMessage) {
    TempDirectory dataDir;
    const auto file = dataDir.Path() / "leaderboard.json";
    content::LeaderboardSettings settings{"http://shipped/lb/", "shippedpublic", "shipped"};
    // A plain open for reading on a pipe without a writer blocks, so code that simply opened the
    // file would hang here.
    ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0);
    EXPECT_THROW(apps::OverrideLeaderboardSettings(settings, dataDir.Path()),
                 content::ContentError);
    // The pipe has to go first, because opening it for writing would block as well.
    std::filesystem::remove(file);

    // The unknown key is 1 MiB long, and the message must not quote it in full, hence the limit of
    // 300 characters.
    std::ofstream(file) << "{\"" << std::string(1 << 20, 'k') << "\": \"x\"}";
    try {
        apps::OverrideLeaderboardSettings(settings, dataDir.Path());
        ADD_FAILURE() << "accepted";
    } catch (const content::ContentError& error) {
        EXPECT_LT(std::string(error.what()).size(), 300u);
    }
}

TEST(LeaderboardRun, AHeadlessRankingGameUploadsItsNewBestToTheServiceTheEnvironmentNames) {
    LoopbackHttpServer server([](const std::string&) { return CannedResponse{}; });
    const ScopedEnvironment url("SNEAKY_LEADERBOARD_URL", server.Url() + "/lb/");
    const auto dataDir = FreshTempDir("leaderboard-run");
    // The board refuses an empty name, so a nameless best is not sent.
    std::ofstream(dataDir / "PlayerData.json") << R"({"Name":"Mimi","BestScore":0,"Money":0})";
    const RunResult result =
        RunGame("--headless --scene 2 --seconds 25 --data-dir " + dataDir.string());
    ASSERT_EQ(result.ExitStatus, 0);

    std::ifstream file(dataDir / "PlayerData.json");
    const auto saved = nlohmann::json::parse(file);
    // The board takes whole thousandths, cut off rather than rounded: a best of 12.5 is sent as
    // 12500.
    const auto thousandths = static_cast<int>(saved.at("BestScore").get<float>() * 1000.0f);
    // Comparing the whole list also proves that exactly one request was made.
    EXPECT_EQ(server.Paths(), std::vector<std::string>{std::string("/lb/") + kShippedPrivateCode +
                                                       "/add/Mimi/" + std::to_string(thousandths)});
    bool uploaded = false;
    for (const std::string& line : result.ErrorLines) {
        uploaded = uploaded || line.ends_with("] Upload Successful");
        // The private code travels in the URL, so a logged address would give it away; every line
        // is checked.
        EXPECT_EQ(line.find(kShippedPrivateCode), std::string::npos) << line;
    }
    EXPECT_TRUE(uploaded);
}

TEST(LeaderboardRun, ARunThatEndsWithAnUploadInFlightWaitsForItWithoutPlayingOn) {
    LoopbackHttpServer server([](const std::string&) {
        // The delay keeps the upload open after the headless run has finished its frames.
        std::this_thread::sleep_for(std::chrono::milliseconds(800));
        return CannedResponse{};
    });
    const ScopedEnvironment url("SNEAKY_LEADERBOARD_URL", server.Url() + "/lb/");
    const auto dataDir = FreshTempDir("upload-in-flight");
    std::ofstream(dataDir / "PlayerData.json") << R"({"Name":"Idle","BestScore":0,"Money":0})";
    // Left alone, the game ends within 20 s and uploads its best; the service answers long after
    // the run has played its 21 s.
    const RunResult result =
        RunGame("--headless --scene 2 --seconds 21 --data-dir " + dataDir.string());
    ASSERT_EQ(result.ExitStatus, 0);
    ASSERT_EQ(server.Paths().size(), 1u);
    ASSERT_FALSE(result.ErrorLines.empty());
    // The success line must come last: the run waited for the answer and logged nothing after it.
    EXPECT_TRUE(result.ErrorLines.back().ends_with("] Upload Successful"))
        << result.ErrorLines.back();
    for (const std::string& line : result.ErrorLines) {
        const auto stamp = line.find(" t");
        ASSERT_NE(stamp, std::string::npos) << line;
        // Game time must stand still during the wait, so even the upload's line carries a stamp of
        // at most 21 s.
        EXPECT_LE(std::stod(line.substr(stamp + 2)), 21.0) << line;
    }
}

}  // namespace
}  // namespace sneaky::testing
