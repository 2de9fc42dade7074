/*
 * Runs the real leaderboard-server as a child process and judges it from outside, by its HTTP
 * answers, exit statuses and log text. Each test builds its command line from the fixture's fresh
 * directory and board, waits for readiness and then adds scores under the private code and reads
 * them back under the public one. The durability tests end or kill a server, start another on the
 * same store and compare what it serves with what was acknowledged before. Tests that need Redis
 * start their own and are skipped where it is not installed.
 */
#include <gtest/gtest.h>
#include <signal.h>

#include <atomic>
#include <map>
#include <string>
#include <thread>

#include "server/BoardCodes.h"
#include "tests/server/ServerProcesses.h"
#include "tests/support/TempDirectory.h"

namespace {

using sneaky::testing::ChildProcess;
using sneaky::testing::HttpConnection;
using sneaky::testing::HttpGet;
using sneaky::testing::RedisProcess;
using sneaky::testing::ServerProcess;
using sneaky::testing::TempDirectory;
using sneaky::testing::WaitUntil;

/// Every entry of a board, page by page, as name -> score text.
std::map<std::string, std::string> AllEntries(int port, const std::string& code) {
    std::map<std::string, std::string> entries;
    // Pages start at 0, 100, 200 and so on, and the first one with fewer than 100 lines is the
    // last: 250 entries take three requests, and exactly 200 also take three, the third being
    // empty. An answer other than 200 ends the walk too, so callers then see missing entries
    // rather than an error.
    for (int start = 0;; start += 100) {
        const auto reply = HttpGet(port, "/lb/" + code + "/pipe/" + std::to_string(start) + "/100");
        std::istringstream lines(reply.Body);
        int count = 0;
        for (std::string line; std::getline(lines, line); ++count) {
            const auto bar = line.find('|');
            // For a line starting "p7|7|" the first bar is at 2 and the second at 4, so the name
            // is "p7" and the score is the 4 - 2 - 1 = 1 character between them.
            entries[line.substr(0, bar)] = line.substr(bar + 1, line.find('|', bar + 1) - bar - 1);
        }
        if (reply.Status != 200 || count < 100) {
            return entries;
        }
    }
}

// GoogleTest builds a new fixture for each test, so no test sees another's files or codes. Within
// one test the directory and board stay the same, which is what lets a second server find the
// first one's data.
class ServerProcessTest : public ::testing::Test {
protected:
    std::vector<std::string> Arguments(const std::string& store) {
        return {"--store", store, "--board", _board.PrivateCode + ":" + _board.PublicCode};
    }
    std::string SqliteStore() const {
        return "sqlite:" + (_directory.Path() / "lb.sqlite3").string();
    }
    // The name goes into the path as it is, so callers must encode it themselves: "Tom+%26+Jo" is
    // stored as "Tom & Jo".
    std::string Add(const std::string& name, int score) const {
        return "/lb/" + _board.PrivateCode + "/add/" + name + "/" + std::to_string(score);
    }
    std::string Top() const { return "/lb/" + _board.PublicCode + "/pipe/0/10"; }

    TempDirectory _directory;
    const server::Board _board = server::BoardCodes::Generate();
};

TEST_F(ServerProcessTest, ServesKeepsEverythingOverARestartAndLogsNoCodes) {
    std::string firstTopTen;
    {
        ServerProcess server(_directory.Path(), Arguments(SqliteStore()));
        ASSERT_TRUE(server.Ready()) << server.Log();
        EXPECT_EQ(HttpGet(server.Port, "/healthz").Status, 200);
        HttpConnection connection(server.Port);
        EXPECT_EQ(connection.Get(Add("Ann", 900)).Body, "stored\n");
        EXPECT_EQ(connection.Get(Add("Tom+%26+Jo", 83452)).Body, "stored\n");
        firstTopTen = connection.Get(Top()).Body;
        // Stop reaps the process before the log is read, so the closing "stopped" line is already
        // there. Status 0 also shows that the server handled SIGTERM itself, since death by the
        // signal would give -1.
        EXPECT_EQ(server.Stop(SIGTERM), 0);
        const std::string log = server.Log();
        EXPECT_NE(log.find("GET /lb/***/add/Ann/900 200"), std::string::npos) << log;
        EXPECT_NE(log.find("leaderboard-server: stopped"), std::string::npos) << log;
        EXPECT_EQ(log.find(_board.PrivateCode), std::string::npos);
        EXPECT_EQ(log.find(_board.PublicCode), std::string::npos);
    }
    ServerProcess again(_directory.Path(), Arguments(SqliteStore()));
    ASSERT_TRUE(again.Ready()) << again.Log();
    // The whole body is compared, so the order and every field after the score must survive the
    // restart as well.
    EXPECT_EQ(HttpGet(again.Port, Top()).Body, firstTopTen);
    EXPECT_NE(firstTopTen.find("Tom & Jo|83452|"), std::string::npos) << firstTopTen;
}

TEST_F(ServerProcessTest, ASecondServerCannotTakeTheSameSqliteFile) {
    ServerProcess first(_directory.Path(), Arguments(SqliteStore()));
    ASSERT_TRUE(first.Ready());
    // Started as a plain ChildProcess because the exit status is what counts; ServerProcess would
    // wait for a port file instead. Listening on port 0 gives it a port of its own, so the clash
    // is over the store and not the address.
    ChildProcess second({LEADERBOARD_SERVER_PATH, "--listen", "127.0.0.1:0", "--store",
                         SqliteStore(), "--board", _board.PrivateCode + ":" + _board.PublicCode},
                        _directory.Path() / "second.log");
    EXPECT_EQ(second.Wait(), 1);
}

TEST_F(ServerProcessTest, ABackupOfALiveSqliteStoreHoldsEveryAddAcknowledgedBeforeIt) {
    ServerProcess server(_directory.Path(), Arguments(SqliteStore()));
    ASSERT_TRUE(server.Ready()) << server.Log();
    HttpConnection before(server.Port);
    // These fifty adds are answered before the backup begins, so they are the ones it must hold.
    // The q entries written during it may or may not be included.
    for (int i = 1; i <= 50; ++i) {
        ASSERT_EQ(before.Get(Add("p" + std::to_string(i), i)).Status, 200);
    }
    std::atomic<bool> writing = true;
    std::atomic<int> writtenMeanwhile = 0;
    // From here until the join, checks use EXPECT and not ASSERT: an early return would destroy a
    // thread that is still joinable, which ends the whole test program.
    std::thread writer([&] {
        HttpConnection connection(server.Port);
        for (int i = 1; writing; ++i) {
            writtenMeanwhile += connection.Get(Add("q" + std::to_string(i), i)).Status == 200;
        }
    });
    // The backup starts while adds keep coming.
    EXPECT_TRUE(WaitUntil([&] { return writtenMeanwhile > 0; }));
    const auto backup = _directory.Path() / "backup.sqlite3";
    const auto run = [&](const std::string& source, const std::filesystem::path& destination) {
        return ChildProcess({LEADERBOARD_SERVER_PATH, "--backup", source, destination.string()},
                            _directory.Path() / "backup.log")
            .Wait();
    };
    EXPECT_EQ(run(SqliteStore(), backup), 0)
        << sneaky::testing::ReadWholeFile(_directory.Path() / "backup.log");
    // Must come before the join, as the writer's loop has no other end. The add in flight is
    // finished first.
    writing = false;
    writer.join();
    // Goes to the live server once the backup is complete, so it must be missing from the restored
    // copy below.
    EXPECT_EQ(HttpGet(server.Port, Add("after", 1)).Status, 200);

    ServerProcess restored(_directory.Path(), Arguments("sqlite:" + backup.string()));
    ASSERT_TRUE(restored.Ready()) << restored.Log();
    // Read page by page because the q entries, whose scores keep growing, can push the p entries
    // beyond the first hundred.
    const auto entries = AllEntries(restored.Port, _board.PublicCode);
    for (int i = 1; i <= 50; ++i) {
        ASSERT_EQ(entries.count("p" + std::to_string(i)), 1U) << i;
    }
    EXPECT_EQ(entries.count("after"), 0U);

    EXPECT_EQ(run((_directory.Path() / "none.sqlite3").string(), backup), 1);
    EXPECT_FALSE(std::filesystem::exists(_directory.Path() / "none.sqlite3"));
    // Dropping the 7 characters of "sqlite:" leaves the plain path of the source, so this asks for
    // a backup onto the live database itself.
    EXPECT_EQ(run(SqliteStore(), SqliteStore().substr(7)), 1);
    EXPECT_EQ(run(SqliteStore(), backup), 1) << "the restored server has a log beside it";
    EXPECT_EQ(run(SqliteStore(), _directory.Path() / "missing" / "b.sqlite3"), 1);
    // The live server must still take adds after the refused backups.
    EXPECT_EQ(HttpGet(server.Port, Add("still", 1)).Status, 200);
}

/// Adds one after another until the server dies; every acknowledged one must be there after a
/// restart.
void ExpectNoAcknowledgedAddLostToKill(const std::filesystem::path& directory,
                                       const std::vector<std::string>& arguments,
                                       const server::Board& board) {
    // Filled by the writer thread without a lock and read here only after the join. While both
    // threads run, they share just the atomic count.
    std::map<std::string, std::string> acknowledged;
    {
        ServerProcess server(directory, arguments);
        ASSERT_TRUE(server.Ready()) << server.Log();
        std::atomic<int> count = 0;
        std::thread writer([&] {
            HttpConnection connection(server.Port);
            // Ends only when an add is not answered with 200, which the kill brings about: a
            // broken connection gives status 0. An add stored just before its answer was lost is
            // not recorded, so the server may hold more than this map but never less.
            for (int i = 1;; ++i) {
                const std::string name = "p" + std::to_string(i);
                if (connection
                        .Get("/lb/" + board.PrivateCode + "/add/" + name + "/" + std::to_string(i))
                        .Status != 200) {
                    return;
                }
                acknowledged[name] = std::to_string(i);
                ++count;
            }
        });
        WaitUntil([&] { return count >= 300; });
        // SIGKILL cannot be caught, so the server gets no chance to flush anything on the way out.
        // It has to precede the join, because the writer stops only once the server does.
        server.Stop(SIGKILL);
        writer.join();
    }
    ServerProcess again(directory, arguments);
    ASSERT_TRUE(again.Ready()) << again.Log();
    const auto stored = AllEntries(again.Port, board.PublicCode);
    // Reports the case where the wait above gave up before 300 adds, which would make the loop
    // below prove little.
    EXPECT_GE(acknowledged.size(), 300U);
    for (const auto& [name, score] : acknowledged) {
        ASSERT_EQ(stored.count(name), 1U) << name << " was acknowledged and lost";
        EXPECT_EQ(stored.at(name), score);
    }
}

TEST_F(ServerProcessTest, KillDuringWritesLosesNoAcknowledgedAddSqlite) {
    ExpectNoAcknowledgedAddLostToKill(_directory.Path(), Arguments(SqliteStore()), _board);
}

TEST_F(ServerProcessTest, KillDuringWritesLosesNoAcknowledgedAddRedis) {
    if (!RedisProcess::Binary()) {
        GTEST_SKIP() << "redis-server is not installed (scripts/bootstrap installs it)";
    }
    // Only the server is killed in this test. Redis runs on, so an add is lost if it was
    // acknowledged before Redis had it.
    RedisProcess redis(_directory.Path(), true);
    ASSERT_TRUE(redis.Ready()) << redis.Log();
    ExpectNoAcknowledgedAddLostToKill(_directory.Path(), Arguments(redis.Address()), _board);
}

TEST_F(ServerProcessTest, TwoServersOnOneRedisAnswerAlike) {
    if (!RedisProcess::Binary()) {
        GTEST_SKIP() << "redis-server is not installed (scripts/bootstrap installs it)";
    }
    RedisProcess redis(_directory.Path(), false);
    ASSERT_TRUE(redis.Ready());
    ServerProcess one(_directory.Path(), Arguments(redis.Address()));
    ServerProcess two(_directory.Path(), Arguments(redis.Address()));
    ASSERT_TRUE(one.Ready() && two.Ready());
    EXPECT_EQ(HttpGet(one.Port, Add("Ann", 500)).Body, "stored\n");
    // 400 is below the 500 stored through the other server, so "kept" shows that this one compares
    // with the shared score and not with a copy of its own.
    EXPECT_EQ(HttpGet(two.Port, Add("Ann", 400)).Body, "kept\n");
    EXPECT_EQ(HttpGet(two.Port, Add("Bob", 500)).Body, "stored\n");
    const auto top = HttpGet(two.Port, Top()).Body;
    EXPECT_EQ(top.substr(0, 8), "Ann|500|");
    EXPECT_NE(top.find("\nBob|500|"), std::string::npos) << top;
    EXPECT_EQ(HttpGet(one.Port, Top()).Body, top);
}

TEST_F(ServerProcessTest, WhileRedisRestartsCallsAreUnavailableAndThenServedAgain) {
    if (!RedisProcess::Binary()) {
        GTEST_SKIP() << "redis-server is not installed (scripts/bootstrap installs it)";
    }
    // Append-only, because the destructor kills Redis with SIGKILL and Ann's score must be there
    // after the restart. The pointer lets the test end Redis midway.
    auto redis = std::make_unique<RedisProcess>(_directory.Path(), true);
    ASSERT_TRUE(redis->Ready());
    const int redisPort = redis->Port;
    ServerProcess server(_directory.Path(), Arguments(redis->Address()));
    ASSERT_TRUE(server.Ready()) << server.Log();
    HttpConnection connection(server.Port);
    EXPECT_EQ(connection.Get(Add("Ann", 500)).Body, "stored\n");
    redis.reset();
    // A write, a read and the health check all go over the connection opened before the outage, so
    // a 503 must leave it usable.
    for (const std::string& target : {Add("Bob", 400), Top(), std::string("/healthz")}) {
        const auto reply = connection.Get(target);
        EXPECT_EQ(reply.Status, 503) << target;
        EXPECT_EQ(reply.Body, "store unavailable\n") << target;
    }
    // The server was given the address at its start, so Redis has to return on the same port.
    redis = std::make_unique<RedisProcess>(_directory.Path(), true, redisPort);
    ASSERT_TRUE(redis->Ready());
    EXPECT_EQ(connection.Get("/healthz").Status, 200);
    EXPECT_EQ(connection.Get(Add("Bob", 400)).Body, "stored\n");
    const auto top = connection.Get(Top()).Body;
    EXPECT_EQ(top.substr(0, 8), "Ann|500|") << top;
    EXPECT_NE(top.find("\nBob|400|"), std::string::npos) << top;
}

TEST_F(ServerProcessTest, OversizedHeadersSlowClientsAndKeepAlive) {
    auto arguments = Arguments(SqliteStore());
    // Kept short so that the server hangs up well before the client's own 20-second receive guard,
    // after which ClosedByPeer would return false.
    arguments.insert(arguments.end(), {"--timeout", "0.5"});
    ServerProcess server(_directory.Path(), arguments);
    ASSERT_TRUE(server.Ready());

    HttpConnection keepAlive(server.Port);
    EXPECT_EQ(keepAlive.Get(Add("Ann", 1)).Status, 200);
    EXPECT_EQ(keepAlive.Get(Top()).Status, 200);

    HttpConnection oversized(server.Port);
    EXPECT_EQ(oversized.Get("/lb/" + std::string(9000, 'a') + "/pipe/0/10").Status, 431);

    HttpConnection slow(server.Port);
    // Breaks off inside the Host header, so the request never becomes complete. The idle
    // connection below sends nothing at all, and both must be closed.
    ASSERT_TRUE(slow.SendRaw("GET /healthz HTTP/1.1\r\nHost: te"));
    EXPECT_TRUE(slow.ClosedByPeer());
    HttpConnection idle(server.Port);
    EXPECT_TRUE(idle.ClosedByPeer());
}

TEST_F(ServerProcessTest, OperatorErrorsExitWithStatusTwo) {
    // Every run appends to the same errors.log, which is searched once at the end. Wait has no
    // time limit, so each command line here must make the program end by itself.
    const auto run = [&](std::vector<std::string> arguments,
                         std::vector<std::string> environment = {}) {
        arguments.insert(arguments.begin(), LEADERBOARD_SERVER_PATH);
        ChildProcess child(arguments, _directory.Path() / "errors.log", environment);
        return child.Wait();
    };
    EXPECT_EQ(run({"--help"}), 0);
    EXPECT_EQ(run({"--bogus"}), 2);
    EXPECT_EQ(run({"--store", SqliteStore()}), 2);
    EXPECT_EQ(run({"--board", "short:abc"}), 2);
    EXPECT_EQ(
        run({"--store", "mysql://x", "--board", _board.PrivateCode + ":" + _board.PublicCode}), 2);
    // The board comes from the environment and is valid, which leaves the address without a port
    // as the error.
    EXPECT_EQ(run({"--listen", "127.0.0.1"},
                  {"LEADERBOARD_BOARDS=" + _board.PrivateCode + ":" + _board.PublicCode}),
              2);
    const std::string codes = _board.PrivateCode + ":" + _board.PublicCode;
    EXPECT_EQ(run({"--board", codes, "--site", (_directory.Path() / "none").string()}), 2);
    EXPECT_EQ(run({"--board", codes, "--cors-origin", "games.example.org"}), 2);
    const std::string log = sneaky::testing::ReadWholeFile(_directory.Path() / "errors.log");
    EXPECT_NE(log.find("no boards"), std::string::npos) << log;
    EXPECT_NE(log.find("a private code is 44 letters and digits"), std::string::npos) << log;
}

}  // namespace
