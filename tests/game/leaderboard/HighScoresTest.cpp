/*
 * Drives the leaderboard client over real loopback connections and checks the top ten, the
 * scoreboard rows, the log and the paths the server was asked for. A test builds the scene, sets
 * the server's answer where it matters, starts a request and then steps frames until the outcome
 * shows, since answers arrive between frames. The log and the top ten outlive a request, so loops
 * over several cases reset them before each one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/leaderboard/LeaderboardClientFixture.h"

namespace sneaky::testing {
namespace {

using LeaderboardClient = LeaderboardClientFixture;

// Short time limits, so that a request the service never answers runs out of time quickly.
class LeaderboardClientTimeLimits : public LeaderboardClientFixture {
protected:
    LeaderboardClientTimeLimits() : LeaderboardClientFixture({0.5f, 1.0f}) {}
};

// The name labels of rows without an entry, both ends included: RowNumbers(4, 10) gives the seven
// texts from "4. " to "10. ", each with its trailing space.
std::vector<std::string> RowNumbers(int from, int to) {
    std::vector<std::string> rows;
    for (int n = from; n <= to; ++n) {
        rows.push_back(std::to_string(n) + ". ");
    }
    return rows;
}

std::vector<std::string> Concat(std::vector<std::string> first,
                                const std::vector<std::string>& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

TEST_F(LeaderboardClient, AFetchFillsTheTopTenAndTheRows) {
    struct Case {
        const char* Name;
        std::string Body;
        std::vector<PlayerScore> TopTen;
        std::vector<std::string> Names;
        std::vector<std::string> Scores;
        std::vector<std::string> Logged;
    };
    // Three entries leave seven of the ten rows, and a refresh does not write the score labels of
    // rows without an entry.
    const std::vector<std::string> unchanged(7, "-");
    // TopTen holds the scores as sent, Scores the label texts in thousands without trailing zeros:
    // 83452 shows as "83.452", 120000 as "120" and 5 as "0.005". An entry ends at its line feed, a
    // carriage return before it is dropped, and fields after the score are ignored.
    const std::vector<Case> cases = {
        {"three entries, CR before LF, further fields",
         "Ann|83452|2026-12-23T21:00:00Z\r\nBob|120000\r\nCat|5\r\n",
         {{"Ann", 83452}, {"Bob", 120000}, {"Cat", 5}},
         Concat({"Ann", "Bob", "Cat"}, RowNumbers(4, 10)),
         Concat({"83.452", "120", "0.005"}, unchanged),
         {"Ann: 83452", "Bob: 120000", "Cat: 5"}},
        {"signs, white space and empty lines",
         "\nDee| -7 \n\n\r\nEve|+12\n",
         {{"Dee", -7}, {"Eve", 12}},
         Concat({"Dee", "Eve"}, RowNumbers(3, 10)),
         Concat({"-0.007", "0.012"}, std::vector<std::string>(8, "-")),
         {"Dee: -7", "Eve: 12"}},
        {"an empty body", "", {}, RowNumbers(1, 10), std::vector<std::string>(10, "-"), {}},
    };
    BuildScoreboard(server.Url());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        topTen->PlayerScores.clear();
        // Needed because unused rows keep their score label: without it, Cat's "0.005" from the
        // first case would still stand in row three during the second.
        for (const auto& score : display->rScores) {
            score->Value = "-";
        }
        Answer({200, "OK", c.Body});
        log.clear();
        display->RefreshHighscores();
        // StepUntil tests its condition before the first step, so the request must already be
        // counted as running when RefreshHighscores returns. The extra frame afterwards lets the
        // client finish with the answer.
        StepUntil([&] { return world.Http().RunningCount() == 0; });
        world.Step(kFrameTime);
        EXPECT_EQ(topTen->PlayerScores, c.TopTen);
        EXPECT_EQ(Column(display->rNames), c.Names);
        EXPECT_EQ(Column(display->rScores), c.Scores);
        EXPECT_EQ(log, c.Logged);
    }
    // Exactly one request per case: building the scoreboard sends none by itself.
    EXPECT_EQ(server.Paths(), std::vector<std::string>(
                                  cases.size(), std::string("/lb/") + kPublicCode + "/pipe/0/10"));
}

TEST_F(LeaderboardClient, AFailedOrMalformedFetchKeepsThePreviousTopTen) {
    struct Case {
        CannedResponse Response;
        std::string Logged;
    };
    // One bad entry rejects the whole answer, so the valid "Ann|100" before "Bob" is not kept
    // either. 99999999999 is a number but too large for a score. The 500 answer carries a readable
    // body that must be ignored, and the last body is 102400 line feeds, past the 65536 byte limit
    // without holding a single entry.
    const std::vector<Case> cases = {
        {{200, "OK", "Ann|100\nBob\n"}, "Error reading the top ten: entry 2 has no score"},
        {{200, "OK", "Ann|12x\n"}, "Error reading the top ten: entry 1 has no score"},
        {{200, "OK", "Ann|99999999999\n"}, "Error reading the top ten: entry 1 has no score"},
        {{404, "Not Found", ""}, "404 Not Found"},
        {{500, "Out Of Snacks", "Ann|1\n"}, "500 Out Of Snacks"},
        {{200, "OK", std::string(100 << 10, '\n')},
         "the answer is larger than 64 KB; not read further"},
    };
    BuildScoreboard(server.Url());
    const std::vector<PlayerScore> previous = {{"Old", 61000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Logged);
        // The second and third cases expect the same line, so an old log would let the third pass
        // on the second's message.
        log.clear();
        topTen->PlayerScores = previous;
        Answer(c.Response);
        client->DownloadScores();
        // The wait matches a prefix; the comparison then demands that the line has nothing after
        // it.
        EXPECT_EQ(StepUntilLogged(c.Logged), c.Logged);
        EXPECT_EQ(topTen->PlayerScores, previous);
        EXPECT_EQ(display->rNames[0]->Value, "Old");
        EXPECT_EQ(display->rScores[0]->Value, "61");
    }
}

// The service sends at most 100 entries: a longer answer is read no further.
TEST_F(LeaderboardClient, AnAnswerIsReadToItsHundredthEntryAtMost) {
    std::string body;
    for (int i = 1; i <= 150; ++i) {
        body += "P" + std::to_string(i) + "|" + std::to_string(i) + "\n";
    }
    BuildScoreboard(server.Url());
    Answer({200, "OK", body});
    log.clear();
    client->DownloadScores();
    StepUntil([&] { return world.Http().RunningCount() == 0; });
    world.Step(kFrameTime);
    // Stops the test here on a wrong size, as back() needs a non-empty list. P100 at the end shows
    // that the first hundred were kept, not the last.
    ASSERT_EQ(topTen->PlayerScores.size(), 100u);
    EXPECT_EQ(topTen->PlayerScores.back(), PlayerScore("P100", 100));
    EXPECT_EQ(log.size(), 100u);
}

TEST_F(LeaderboardClient, AnUploadSendsTheEscapedNameAndTheScore) {
    BuildScoreboard(server.Url());
    HighScores::UploadScore("Tom & Jo", 83452);
    EXPECT_EQ(StepUntilLogged("Upload"), "Upload Successful");
    // In the path a space becomes "+" and "&" becomes "%26", so the name cannot be taken for more
    // than one part.
    EXPECT_EQ(server.Paths(), std::vector<std::string>{std::string("/lb/") + kPrivateCode +
                                                       "/add/Tom+%26+Jo/83452"});

    Answer({403, "Forbidden", "wrong code"});
    // An empty name and a negative score are sent as they are, which leaves an empty path segment:
    // "/add//-5".
    HighScores::UploadScore("", -5);
    EXPECT_EQ(StepUntilLogged("Error uploading"), "Error uploading403 Forbidden");
    EXPECT_EQ(server.Paths().back(), std::string("/lb/") + kPrivateCode + "/add//-5");
    EXPECT_FALSE(AnyLineHasPrivateCode());
}

TEST_F(LeaderboardClient, AnUnreachableServiceIsLoggedWhileFramesGoOn) {
    const LoopbackSocket refusing(false);
    BuildScoreboard(refusing.Url());
    HighScores::UploadScore("Ann", 1000);
    const std::string refused = StepUntilLogged("Error uploading");
    EXPECT_NE(refused.find("Couldn't connect"), std::string::npos) << refused;
    // The address that failed contains the private code, so the logged error must not repeat it.
    EXPECT_FALSE(AnyLineHasPrivateCode());
}

TEST_F(LeaderboardClientTimeLimits, AServiceThatNeverAnswersTimesOutWithoutHoldingAFrame) {
    struct Case {
        const char* Name;
        std::string Url;
    };
    LoopbackSocket neverAccepting;
    LoopbackHttpServer silent([](const std::string&) { return CannedResponse{}; }, true);
    for (const Case& c : {Case{"never accepting", neverAccepting.Url()},
                          Case{"accepting but silent", silent.Url()}}) {
        SCOPED_TRACE(c.Name);
        BuildScoreboard(c.Url);
        topTen->PlayerScores = {{"Old", 1}};
        log.clear();
        display->RefreshHighscores();
        // Counts the checks that find the request running. StepUntil checks once before each step
        // and once more at the end, when the log line is there and the request is over. After 500
        // steps that makes 501 checks and a count of 500, so equality with `frames` means the
        // request ran through the whole wait.
        int framesWaited = 0;
        const int frames = StepUntil([&] {
            framesWaited += world.Http().RunningCount() > 0 ? 1 : 0;
            return !log.empty();
        });
        ASSERT_EQ(log.size(), 1u);
        EXPECT_NE(log[0].find("timed out"), std::string::npos) << log[0];
        // The request ran across many frames: none of them waited for it.
        EXPECT_GT(framesWaited, 10);
        EXPECT_EQ(framesWaited, frames);
        EXPECT_EQ(topTen->PlayerScores, (std::vector<PlayerScore>{{"Old", 1}}));
    }
}

TEST_F(LeaderboardClient, OneClientPerSceneAndEachSceneLoadRegistersItsOwn) {
    BuildScoreboard(server.Url());
    EXPECT_EQ(HighScores::instance().Get(), client);
    // Held by a handle, not an address: the next scene's client may be built where it was.
    const engine::Ref<HighScores> first = *client;
    world.SetBuildSettings({[](engine::World& w) {
        w.CreateObject("First").AddComponent<HighScores>();
        w.CreateObject("Second").AddComponent<HighScores>();
    }});
    world.LoadScene(0);
    world.Step(kFrameTime);
    EXPECT_FALSE(first);
    ASSERT_TRUE(HighScores::instance());
    EXPECT_EQ(&HighScores::instance()->GetGameObject(), world.Find("First"));
    // The second client gives way together with its whole object, and the first one stays
    // registered.
    EXPECT_EQ(world.Find("Second"), nullptr);

    world.SetBuildSettings({[](engine::World& w) { w.CreateObject("Empty"); }});
    world.LoadScene(0);
    world.Step(kFrameTime);
    log.clear();
    HighScores::UploadScore("Ann", 1);
    // Checked without stepping a frame: with no client registered, the line is logged within the
    // call.
    EXPECT_EQ(log,
              std::vector<std::string>{"Error uploading: no leaderboard client in this scene"});
}

}  // namespace
}  // namespace sneaky::testing
