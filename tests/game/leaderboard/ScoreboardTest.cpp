#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <string>
#include <thread>

#include "engine/Button.h"
#include "engine/Text.h"
#include "game/data/JsonWork.h"
#include "game/flow/SceneIndex.h"
#include "game/leaderboard/DisplayHighscores.h"
#include "game/leaderboard/PendingBest.h"
#include "platform/http/CurlHttpTransport.h"
#include "tests/game/GameFixture.h"
#include "tests/support/LoopbackHttpServer.h"

namespace sneaky::testing {
namespace {

// Built before the fixture's world, which takes it as its network.
struct LoopbackNetwork {
    platform::http::CurlHttpTransport transport{kPatientLimits};
};

// The shipped menu's scoreboard against a loopback board whose answers a test sets: the top
// ten and, for one name, a rank.
class ScoreboardTest : private LoopbackNetwork, public GameFixture {
protected:
    ScoreboardTest()
        : GameFixture(&transport),
          server([this](const std::string& path) { return Reply(path); }) {}

    void OpenBoard(const std::string& savedName) {
        data.Leaderboard.webURL = server.Url() + "/lb/";
        UseShippedScenes();
        ASSERT_TRUE(JsonWork::WriteJsonPlayerData({savedName, 0.0f, 0}));
        Load(SceneIndex::Menu);
        Click("OpenScoreboardPanelButton");
        Settle();
    }

    void Answer(CannedResponse top, CannedResponse rank = {404, "Not Found", "no such name\n"}) {
        std::lock_guard lock(mutex);
        topAnswer = std::move(top);
        rankAnswer = std::move(rank);
    }

    void Click(const std::string& name) {
        world.Find(name)->GetComponent<engine::Button>()->Click();
        Step();
    }

    // Steps until no request is running (each answer takes a few milliseconds; the bound is past
    // the time limits), then a frame.
    void Settle() {
        for (int frames = 0; frames < 40000 && world.Http().RunningCount() > 0; ++frames) {
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        Step();
    }

    DisplayHighscores& Board() const {
        return *world.Find("ScoreboardPanelBox")->GetComponent<DisplayHighscores>();
    }
    std::string Shown(const std::string& label) const {
        return world.Find(label)->GetComponent<engine::Text>()->Value;
    }

    void AnswerAdds(CannedResponse add) {
        std::lock_guard lock(mutex);
        addAnswer = std::move(add);
    }

    CannedResponse Reply(const std::string& path) {
        std::lock_guard lock(mutex);
        if (path.find("/add/") != std::string::npos) {
            return addAnswer;
        }
        return path.find("/rank/") != std::string::npos ? rankAnswer : topAnswer;
    }

    std::mutex mutex;
    CannedResponse topAnswer{200, "OK", ""};
    CannedResponse rankAnswer;
    CannedResponse addAnswer{200, "OK", ""};
    LoopbackHttpServer server;
};

TEST_F(ScoreboardTest, RowsAreNumberedTheOwnRowIsMarkedAndALowerRankShowsBelow) {
    Answer({200, "OK", "Ann|3000\nZed|2000\n"});
    OpenBoard("Zed");
    EXPECT_EQ(Shown("ScoreRank1"), "1. ");
    EXPECT_EQ(Shown("ScoreName1"), "Ann");
    EXPECT_EQ(Shown("ScoreRank10"), "10. ");
    EXPECT_EQ(Shown("ScoreName10"), "");
    EXPECT_EQ(Board().rBacks[1]->Color, Board()._ownRowColor);
    EXPECT_EQ(Board().rBacks[0]->Color, Board()._rowColor);
    EXPECT_FALSE(Board()._ownRankRow->ActiveInHierarchy());
    EXPECT_EQ(Shown("ScoreboardStatus"), "");

    // Out of the ten: the board is asked for the player's place, which shows under the rows.
    Answer({200, "OK", "Ann|3000\nBob|2500\n"}, {200, "OK", "27|Zed|1500|2026-12-23T21:45:03Z\n"});
    Click("CloseScoreboardPanel");
    Click("OpenScoreboardPanelButton");
    Settle();
    EXPECT_NE(Board().rBacks[1]->Color, Board()._ownRowColor);
    ASSERT_TRUE(Board()._ownRankRow->ActiveInHierarchy());
    EXPECT_EQ(Shown("ScoreRankOwn"), "27.");
    EXPECT_EQ(Shown("ScoreNameOwn"), "Zed");
    EXPECT_EQ(Shown("ScoreValueOwn"), "1.5");
    EXPECT_EQ(server.Paths().back(), "/lb/" + data.Leaderboard.publicCode + "/rank/Zed");
}

// A board without the rank route, or that does not know the name, answers 404: the top ten
// shows as ever and nothing says it failed.
TEST_F(ScoreboardTest, ABoardWithoutRanksShowsTheTopTenAlone) {
    for (const CannedResponse& rank : {CannedResponse{404, "Not Found", "no such name\n"},
                                       CannedResponse{404, "Not Found", ""}}) {
        Answer({200, "OK", "Ann|3000\n"}, rank);
        OpenBoard("Zed");
        EXPECT_EQ(Shown("ScoreName1"), "Ann");
        EXPECT_FALSE(Board()._ownRankRow->ActiveInHierarchy());
        EXPECT_EQ(Shown("ScoreboardStatus"), "");
        EXPECT_FALSE(Board()._retry->ActiveInHierarchy());
    }
}

TEST_F(ScoreboardTest, AnUnreachableBoardSaysSoKeepsTheLastRowsAndRetries) {
    Answer({200, "OK", "Ann|3000\n"});
    OpenBoard("");
    Answer({503, "Service Unavailable", ""});
    Click("CloseScoreboardPanel");
    Click("OpenScoreboardPanelButton");
    EXPECT_EQ(Shown("ScoreboardStatus"), "Fetching the top ten...");
    Settle();
    EXPECT_EQ(Shown("ScoreboardStatus"), "The top ten cannot be reached");
    ASSERT_TRUE(Board()._retry->ActiveInHierarchy());
    EXPECT_EQ(Shown("ScoreName1"), "Ann");
    EXPECT_EQ(Shown("ScoreValue1"), "3");

    Answer({200, "OK", "Bob|4000\n"});
    Click("RetryButton");
    Settle();
    EXPECT_EQ(Shown("ScoreName1"), "Bob");
    EXPECT_EQ(Shown("ScoreboardStatus"), "");
    EXPECT_FALSE(Board()._retry->ActiveInHierarchy());
}

// A best whose upload failed waits in the data directory and goes out again when the menu opens
// and when the board opens, before the board is fetched, until the board takes it or refuses it.
TEST_F(ScoreboardTest, AKeptBestIsSentAgainUntilTheBoardAnswersForIt) {
    const std::string add = "/lb/" + data.Leaderboard.privateCode + "/add/Zed/2000";
    const struct {
        CannedResponse Answer;
        bool StillKept;
        const char* Logged;
    } cases[] = {
        {{503, "Service Unavailable", ""}, true, "The best score is kept and sent again later"},
        {{429, "Too Many Requests", ""}, true, "The best score is kept and sent again later"},
        {{400, "Bad Request", "bad name\n"},
         false,
         "The leaderboard refused the best score; it is not sent again"},
        {{200, "OK", ""}, false, "Upload Successful"},
    };
    // Zed is on the board, so no rank is asked.
    Answer({200, "OK", "Zed|2000\n"});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Logged);
        ASSERT_TRUE(PendingBest::Keep(2000));
        AnswerAdds(c.Answer);
        log.clear();
        const std::size_t before = server.Paths().size();
        OpenBoard("Zed");
        // Sent once as the menu opens (the board's own try waits for it), then fetched.
        EXPECT_EQ(CountOf("Sending the best score kept from an earlier game"), 1);
        EXPECT_EQ(CountOf(c.Logged), 1);
        EXPECT_EQ(PendingBest::Read().has_value(), c.StillKept);
        const std::vector<std::string> paths = server.Paths();
        ASSERT_EQ(paths.size() - before, 2u);
        EXPECT_EQ(paths[before], add);
        EXPECT_TRUE(paths.back().ends_with("/pipe/0/10"));
        if (c.StillKept) {
            AnswerAdds({200, "OK", ""});
            Click("CloseScoreboardPanel");
            Click("OpenScoreboardPanelButton");
            Settle();
            EXPECT_EQ(server.Paths().size() - before, 4u);
            EXPECT_EQ(server.Paths()[before + 2], add);
            EXPECT_EQ(PendingBest::Read(), std::nullopt);
        }
    }
}

}  // namespace
}  // namespace sneaky::testing
