#include <gtest/gtest.h>
#include <sqlite3.h>

#include <boost/asio/io_context.hpp>
#include <boost/asio/post.hpp>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <future>
#include <stdexcept>
#include <string>
#include <thread>

#include "server/BoardCodes.h"
#include "server/RequestHandler.h"
#include "server/sqlite/SqliteStore.h"
#include "tests/support/TempDirectory.h"

namespace {

using sneaky::testing::TempDirectory;

constexpr std::int64_t NowMs = 1766000000000;
const std::string Board = "0123456789abcdef01234567";

class SqliteStoreTest : public ::testing::Test {
protected:
    /// Sends `count` adds of different names from a loop at once and runs it until all are
    /// answered; each answer's status and body, or "off the loop" for one answered elsewhere.
    std::vector<std::string> AddFromLoop(int count, const std::function<void()>& onceQueued) {
        server::RequestHandler handler(_boards, _store, _limiter);
        boost::asio::io_context loop{1};
        std::vector<std::string> answers;
        boost::asio::post(loop, [&] {
            const auto loopThread = std::this_thread::get_id();
            for (int i = 0; i < count; ++i) {
                server::Request request;
                request.Target = "/lb/" + _board.PrivateCode + "/add/p" + std::to_string(i) + "/" +
                                 std::to_string(100 + i);
                request.ClientAddress = "127.0.0.1";
                handler.Handle(request, &loop, [&answers, loopThread](server::Response response) {
                    answers.push_back(std::this_thread::get_id() == loopThread
                                          ? std::to_string(response.Status) + " " + response.Body
                                          : "off the loop");
                });
            }
            onceQueued();
        });
        loop.run();
        return answers;
    }

    TempDirectory _directory;
    server::SqliteStore _store{_directory.Path() / "lb.sqlite3"};
    const server::Board _board = server::BoardCodes::Generate();
    const server::BoardDirectory _boards{{_board}};
    server::AddRateLimiter _limiter{1};
};

TEST_F(SqliteStoreTest, AddsFromALoopShareCommitsAndAreAnsweredOnTheLoop) {
    constexpr int Adds = 50;
    std::promise<void> allQueued;
    const std::shared_future<void> queued = allQueued.get_future().share();
    int commits = 0;
    // The first commit waits until every add is queued, so the rest must share one.
    _store.SetCommitHook([&] {
        ++commits;
        queued.wait();
    });
    EXPECT_EQ(AddFromLoop(Adds, [&] { allQueued.set_value(); }),
              std::vector<std::string>(Adds, "200 stored\n"));
    EXPECT_LE(commits, 2);
    EXPECT_EQ(_store.Top(_board.PublicCode, 0, 100).size(), static_cast<std::size_t>(Adds));
}

TEST_F(SqliteStoreTest, AFailedCommitAnswersEveryAddFromTheLoopAsUnavailable) {
    _store.SetCommitHook([] { throw std::runtime_error("disk on fire"); });
    EXPECT_EQ(AddFromLoop(3, [] {}), std::vector<std::string>(3, "503 store unavailable\n"));
}

TEST_F(SqliteStoreTest, ACommitFailingOtherwiseThanInTheStoreFailsItsAddsAndTheNextCommits) {
    for (const auto& [what, thrown] : {
             std::pair<std::string, std::function<void()>>{"out of memory",
                                                           [] { throw std::bad_alloc(); }},
             {"an error of its own", [] { throw std::runtime_error("disk on fire"); }},
             {"not an exception", [] { throw 7; }},
         }) {
        bool failNext = true;
        _store.SetCommitHook([&] {
            if (std::exchange(failNext, false)) {
                thrown();
            }
        });
        EXPECT_THROW(_store.Add(Board, "Ann", 500, NowMs), server::StoreError) << what;
        EXPECT_TRUE(_store.Top(Board, 0, 10).empty()) << what;
        EXPECT_EQ(_store.Add(Board, "Ann", 500, NowMs), server::AddOutcome::Stored) << what;
        EXPECT_EQ(_store.Top(Board, 0, 10).size(), 1U) << what;
        _store.Clear(Board);
    }
}

/// How many times the log beside `database` has started afresh: the checkpoint sequence number
/// in its header.
std::uint32_t LogRestarts(const std::filesystem::path& database) {
    std::ifstream log(database.string() + "-wal", std::ios::binary);
    unsigned char header[16] = {};
    log.read(reinterpret_cast<char*>(header), sizeof header);
    return static_cast<std::uint32_t>(header[12]) << 24 | header[13] << 16 | header[14] << 8 |
           header[15];
}

class SqliteLogTest : public SqliteStoreTest {
protected:
    /// Adds one at a time, each a commit of its own of a few pages of the log, until the log
    /// has started afresh `restarts` times or `most` adds are made; how many were made.
    int AddUntilTheLogRestarts(std::uint32_t restarts, int most) {
        int made = 0;
        while (LogRestarts(_database) < restarts && made < most) {
            EXPECT_EQ(_store.Add(Board, "p" + std::to_string(_adds++), 5, NowMs),
                      server::AddOutcome::Stored);
            ++made;
        }
        return made;
    }

    const std::filesystem::path _database = _directory.Path() / "lb.sqlite3";
    int _adds = 0;
};

TEST_F(SqliteLogTest, TheLogIsCopiedBackWholeAndStartsAfreshWhileAddsGoOn) {
    // A thousand adds or so pass the mark at which the log is made to start afresh; a log never
    // copied whole only grows.
    const int made = AddUntilTheLogRestarts(1, 20000);
    EXPECT_GT(LogRestarts(_database), 0U) << made << " adds";
    EXPECT_EQ(_store.Top(Board, _adds - 1, 10).size(), 1U) << "every add is on the board";
}

TEST_F(SqliteLogTest, AReaderElsewhereOnlyDelaysTheLogsFreshStart) {
    // As a backup does: a read of its own connection, during which the log cannot be copied
    // whole.
    sqlite3* reader = nullptr;
    ASSERT_EQ(sqlite3_open(_database.c_str(), &reader), SQLITE_OK);
    ASSERT_EQ(
        sqlite3_exec(reader, "BEGIN; SELECT count(*) FROM entries;", nullptr, nullptr, nullptr),
        SQLITE_OK);
    AddUntilTheLogRestarts(1, 3000);
    EXPECT_EQ(LogRestarts(_database), 0U) << "the reader held it";
    sqlite3_exec(reader, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(reader);
    const int made = AddUntilTheLogRestarts(1, 20000);
    EXPECT_GT(LogRestarts(_database), 0U) << made << " adds after the reader";
    EXPECT_EQ(_store.Top(Board, _adds - 1, 10).size(), 1U) << "every add is on the board";
}

/// What /healthz answers over this store.
int HealthStatus(server::ScoreStore& store) {
    const server::BoardDirectory boards({});
    server::AddRateLimiter limiter(1);
    server::RequestHandler handler(boards, store, limiter);
    server::Request request;
    request.Target = "/healthz";
    return handler.Handle(request).Status;
}

TEST_F(SqliteStoreTest, HealthIsUnavailableWhileACommitHoldsTheDatabaseAndBackAfter) {
    std::promise<void> committing;
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    _store.SetCommitHook([&] {
        committing.set_value();
        released.wait();
    });
    auto add = std::async(std::launch::async, [&] { return _store.Add(Board, "Ann", 5, NowMs); });
    committing.get_future().wait();
    EXPECT_EQ(HealthStatus(_store), 503);
    release.set_value();
    EXPECT_EQ(add.get(), server::AddOutcome::Stored);
    EXPECT_EQ(HealthStatus(_store), 200);
}

}  // namespace
