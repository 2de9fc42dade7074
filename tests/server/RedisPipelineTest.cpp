/*
 * Runs the Redis pipeline and the Redis store against a real redis-server that the fixture starts,
 * stops, freezes and restarts on one port. Commands are queued with callbacks, or started as
 * tasks, and their results arrive while the test thread runs the fixture's io_context until it has
 * no work left. Results are then compared by position, so a lost, swapped or hanging reply shows
 * up as a wrong outcome. Store calls such as Add and Top return their result directly and need no
 * run of the loop; AsyncTop is given the fixture's loop.
 */
#include <gtest/gtest.h>
#include <hiredis/hiredis.h>

#include <boost/asio/io_context.hpp>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "server/redis/RedisPipeline.h"
#include "server/redis/RedisStore.h"
#include "tests/server/ServerProcesses.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/TempDirectory.h"

namespace {

using sneaky::testing::RedisProcess;
using sneaky::testing::TempDirectory;

/// What one command got back: its integer or status text, or the failure.
struct Outcome {
    // Stays empty on failure. If Error is empty as well, the callback reported nothing at all.
    std::optional<std::string> Value;
    std::string Error;
};

// Gives each test its own Redis, data directory, loop and pipeline, so a key such as "counter"
// starts out absent. Without a redis-server binary the tests are skipped, not failed.
class RedisPipelineTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!RedisProcess::Binary()) {
            GTEST_SKIP() << "redis-server is not installed (scripts/bootstrap installs it)";
        }
        StartRedis();
        // Built after StartRedis, because the port is known only once the first process has been
        // created.
        _pipeline = std::make_unique<server::RedisPipeline>(_loop, "127.0.0.1", _port);
    }

    // Starts Redis, or replaces the running one. The first call lets the process choose a port and
    // later calls ask for that same port again, since the pipeline and any store were given it
    // once and have to find the new process there.
    void StartRedis() {
        // The old process has to go first: the new one binds the same port and uses the same
        // directory.
        _redis.reset();
        _redis = std::make_unique<RedisProcess>(
            _directory.Path(), false, _port == 0 ? std::nullopt : std::optional<int>(_port));
        _port = _redis->Port;
        ASSERT_TRUE(_redis->Ready()) << "redis-server did not start";
    }

    /// Sends every command at once, then runs the loop until none is pending.
    std::vector<Outcome> SendAll(const std::vector<std::vector<std::string>>& commands) {
        // Sized once, before any send: the callbacks write through a reference and an index, and
        // they run before this function returns.
        std::vector<Outcome> outcomes(commands.size());
        for (std::size_t i = 0; i < commands.size(); ++i) {
            _pipeline->Send(commands[i],
                            [&outcomes, i](server::RedisReply reply, const std::string& error) {
                                if (!reply) {
                                    outcomes[i].Error = error;
                                } else if (reply->type == REDIS_REPLY_INTEGER) {
                                    // An integer becomes text, so 5 is kept as "5". Every other
                                    // reply type is read through str and len, so commands sent
                                    // from here should answer with a status, a string or an error;
                                    // an error reply from Redis would land in Value, not in Error.
                                    outcomes[i].Value = std::to_string(reply->integer);
                                } else {
                                    outcomes[i].Value = std::string(reply->str, reply->len);
                                }
                            });
        }
        // An io_context that has run out of work stays stopped, and run would return at once
        // without this. The loop is run many times in one test.
        _loop.restart();
        // Returns once no work is left, so an idle pipeline must not keep the loop busy even
        // though its connection stays open.
        _loop.run();
        return outcomes;
    }

    // Members are destroyed from the bottom up: the pipeline goes before its loop, and the Redis
    // process before the directory it runs in.
    TempDirectory _directory;
    int _port = 0;
    std::unique_ptr<RedisProcess> _redis;
    boost::asio::io_context _loop{1};
    std::unique_ptr<server::RedisPipeline> _pipeline;
};

TEST_F(RedisPipelineTest, ManyCommandsInFlightAreAnsweredInOrder) {
    std::vector<std::vector<std::string>> commands;
    for (int i = 0; i < 2000; ++i) {
        commands.push_back({"INCR", "counter"});
    }
    const auto outcomes = SendAll(commands);
    for (std::size_t i = 0; i < outcomes.size(); ++i) {
        // INCR counts a missing key as 0, so reply i must be i + 1: the first is "1", the last
        // "2000". Two swapped replies would give, say, "2" at index 0.
        ASSERT_EQ(outcomes[i].Value, std::to_string(i + 1)) << outcomes[i].Error;
    }
}

TEST_F(RedisPipelineTest, RedisGoingAwayFailsWhatWaitsAndTheNextCommandReconnects) {
    ASSERT_EQ(SendAll({{"SET", "k", "v"}})[0].Value, "OK");
    // Killed while a blocking command and the ones behind it wait for their replies.
    _pipeline->Send({"BLPOP", "nothing", "5"}, [](server::RedisReply, const std::string&) {});
    // Each callback holds a reference to one element, so the vector keeps its size and outlives
    // the run below.
    std::vector<Outcome> cut(3);
    for (auto& outcome : cut) {
        _pipeline->Send({"PING"}, [&outcome](server::RedisReply reply, const std::string& error) {
            outcome.Error = reply ? "" : error;
            outcome.Value = reply ? std::optional<std::string>("answered") : std::nullopt;
        });
    }
    _loop.restart();
    // Long enough to send the commands, yet far shorter than the 5 seconds BLPOP waits. Redis
    // answers a connection's commands in order, so the PINGs stay unanswered behind it.
    _loop.run_for(std::chrono::milliseconds(200));
    _redis.reset();
    // Needs no restart: run_for ended because time ran out, not work, so the loop is not stopped.
    // This run delivers the failures.
    _loop.run();
    for (const auto& outcome : cut) {
        EXPECT_FALSE(outcome.Value);
        EXPECT_NE(outcome.Error.find("redis: "), std::string::npos) << outcome.Error;
    }
    // Down: refused at once, again and again.
    const auto refused = SendAll({{"PING"}, {"PING"}});
    EXPECT_NE(refused[0].Error.find("cannot connect to 127.0.0.1:"), std::string::npos)
        << refused[0].Error;
    EXPECT_FALSE(refused[1].Value);
    // Back: the same pipeline serves again.
    StartRedis();
    EXPECT_EQ(SendAll({{"PING"}})[0].Value, "PONG");
    // Restarted while idle: noticed before anything is lost on the dead connection.
    StartRedis();
    // Nothing has run the loop since the restart, so the pipeline can first learn of the closed
    // connection during this call.
    EXPECT_EQ(SendAll({{"PING"}})[0].Value, "PONG");
}

TEST_F(RedisPipelineTest, ASilentRedisFailsTheWaitingCommandsInsteadOfHangingThem) {
    ASSERT_EQ(SendAll({{"PING"}})[0].Value, "PONG");
    ASSERT_TRUE(_redis->Freeze());
    // The frozen process keeps its connection open but answers nothing, so SendAll comes back only
    // because the pipeline gives up waiting by itself.
    const auto silent = SendAll({{"PING"}, {"PING"}});
    // Thawed before the checks, as the last PING needs a Redis that answers.
    _redis->Thaw();
    for (const Outcome& outcome : silent) {
        EXPECT_EQ(outcome.Error, "redis: no answer") << outcome.Value.value_or("no answer at all");
    }
    EXPECT_EQ(SendAll({{"PING"}})[0].Value, "PONG");
}

TEST_F(RedisPipelineTest, AStoreRecoversFromARedisRestartThatLostItsScripts) {
    server::RedisStore store("127.0.0.1", _port);
    EXPECT_EQ(store.Add("b", "Ann", 5, 1), server::AddOutcome::Stored);
    EXPECT_EQ(store.Add("b", "Ann", 4, 2), server::AddOutcome::Kept);
    _redis.reset();
    EXPECT_THROW(store.Add("b", "Ann", 6, 3), server::StoreError);
    EXPECT_THROW(store.Top("b", 0, 10), server::StoreError);
    EXPECT_FALSE(store.Healthy());
    StartRedis();
    EXPECT_TRUE(store.Healthy());
    EXPECT_EQ(store.Add("b", "Bob", 7, 4), server::AddOutcome::Stored);
    // The restarted process has neither the old entries nor the old scripts. Had Ann's 5 survived,
    // there would be two entries here.
    ASSERT_EQ(store.Top("b", 0, 10).size(), 1U) << "this Redis kept nothing of the last one";
    EXPECT_EQ(store.Top("b", 0, 10)[0].Name, "Bob");
    const sneaky::testing::LoopbackSocket refusing(false);
    // The constructor itself must throw when nothing accepts the connection, not the first call
    // made on the store.
    EXPECT_THROW(server::RedisStore("127.0.0.1", refusing.Port()), server::StoreError);
}

/// Reads of board "b"'s top entries, one for each count, started together on one loop, then the
/// loop run until none waits: each read's names in order, "failed" or "still waiting".
std::vector<std::string> ReadTogether(server::RedisStore& store, boost::asio::io_context& loop,
                                      const std::vector<int>& counts) {
    // Grows while earlier reads are already started, so a started task has to survive being moved
    // to new storage.
    std::vector<server::StoreTask<std::vector<server::ScoreEntry>>> reads;
    for (const int count : counts) {
        reads.push_back(store.AsyncTop(&loop, "b", 0, count));
        // Nothing runs the loop between two starts, so the later reads begin while the earlier
        // ones still wait. That is what makes them "together".
        reads.back().Start();
    }
    loop.restart();
    loop.run();
    std::vector<std::string> names;
    for (auto& read : reads) {
        std::string line;
        // Checked before await_resume, which is meant for a finished task. A read that is not done
        // now was forgotten, as the loop has no work left.
        if (!read.Done()) {
            names.push_back("still waiting");
            continue;
        }
        try {
            // Hands over the entries, or throws the read's failure, which the catch below turns
            // into "failed".
            for (const auto& entry : read.await_resume()) {
                line += entry.Name + " ";
            }
        } catch (const server::StoreError&) {
            line = "failed";
        }
        names.push_back(line);
    }
    return names;
}

TEST_F(RedisPipelineTest, ReadsOfAPageThatComeTogetherShareOneCommandAndItsFailure) {
    server::RedisStore store("127.0.0.1", _port);
    ASSERT_EQ(store.Add("b", "Ann", 5, 1), server::AddOutcome::Stored);
    ASSERT_EQ(store.Add("b", "Bob", 7, 2), server::AddOutcome::Stored);
    // Zeroes the command counters, so that the two adds above and anything the store sent on
    // connecting are not counted below.
    ASSERT_EQ(SendAll({{"CONFIG", "RESETSTAT"}})[0].Value, "OK");
    EXPECT_EQ(ReadTogether(store, _loop, {10, 10, 1, 10}),
              (std::vector<std::string>{"Bob Ann ", "Bob Ann ", "Bob ", "Bob Ann "}));
    const auto stats = SendAll({{"INFO", "commandstats"}})[0].Value.value_or("");
    // Four reads, two commands: the three for 10 entries share one and the read for 1 entry has
    // its own. Without sharing this would be calls=4. The comma keeps 2 from matching 20.
    EXPECT_NE(stats.find("cmdstat_zrange:calls=2,"), std::string::npos) << stats;
    // A read after the shared one has its own command, and sees what changed since.
    ASSERT_EQ(store.Add("b", "Ann", 9, 3), server::AddOutcome::Stored);
    EXPECT_EQ(ReadTogether(store, _loop, {10}), std::vector<std::string>{"Ann Bob "});
    // Redis gone: the first read finds the connection closed, the next ones wait together on a
    // connection that cannot be made.
    _redis.reset();
    EXPECT_EQ(ReadTogether(store, _loop, {10}), std::vector<std::string>{"failed"});
    EXPECT_EQ(ReadTogether(store, _loop, {10, 10, 10}),
              (std::vector<std::string>{"failed", "failed", "failed"}));
}

}  // namespace
