#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <stdexcept>
#include <string>
#include <thread>

#include "server/RequestHandler.h"
#include "server/sqlite/SqliteStore.h"
#include "tests/support/TempDirectory.h"

namespace {

using sneaky::testing::TempDirectory;

constexpr std::int64_t NowMs = 1766000000000;
const std::string Board = "0123456789abcdef01234567";

class SqliteStoreTest : public ::testing::Test {
protected:
    TempDirectory _directory;
    server::SqliteStore _store{_directory.Path() / "lb.sqlite3"};
};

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
