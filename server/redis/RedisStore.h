#pragma once

#include <string>
#include <vector>

#include "server/ScoreStore.h"
#include "server/redis/RedisPipeline.h"

namespace server {

/// Entries in Redis, so several servers can share them. Per board: a sorted set ranked by
/// the negated score, whose members "<sequence>:<reached at>:<name>" order ties by who
/// reached the score first; a hash from each name to its member; a sequence counter. An add is
/// one script, so it is atomic however many servers write. Calls on an event loop share that
/// loop's one pipelined connection and finish there; blocking calls run on a loop of the
/// calling thread's own.
class RedisStore : public ScoreStore {
public:
    /// Connects once to check that Redis answers; throws StoreError when it does not.
    RedisStore(std::string host, int port);

    AddOutcome Add(const std::string& board, const std::string& name, std::int32_t score,
                   std::int64_t nowMs) override;
    std::vector<ScoreEntry> Top(const std::string& board, std::int64_t start, int count) override;
    std::optional<RankedEntries> Around(const std::string& board, const std::string& name,
                                        int span) override;
    bool Remove(const std::string& board, const std::string& name) override;
    std::int64_t Clear(const std::string& board) override;
    bool Healthy() override;

    StoreTask<AddOutcome> AsyncAdd(StoreLoop loop, std::string board, std::string name,
                                   std::int32_t score, std::int64_t nowMs) override;
    StoreTask<std::vector<ScoreEntry>> AsyncTop(StoreLoop loop, std::string board,
                                                std::int64_t start, int count) override;
    StoreTask<std::optional<RankedEntries>> AsyncAround(StoreLoop loop, std::string board,
                                                        std::string name, int span) override;
    StoreTask<bool> AsyncRemove(StoreLoop loop, std::string board, std::string name) override;
    StoreTask<std::int64_t> AsyncClear(StoreLoop loop, std::string board) override;
    StoreTask<bool> AsyncHealthy(StoreLoop loop) override;

private:
    /// This store's connection on `loop`.
    RedisPipeline& PipelineOn(StoreLoop loop) const;
    /// One command on `loop`'s connection.
    StoreTask<RedisReply> Call(StoreLoop loop, std::vector<std::string> arguments);
    /// One of the board scripts over the board's hash and sorted set; an error reply throws.
    StoreTask<RedisReply> Eval(StoreLoop loop, const char* script, std::string board,
                               std::vector<std::string> arguments);
    /// The entries of a flat "member, score, …" reply.
    static std::vector<ScoreEntry> Entries(const redisReply& flat, const std::string& board);

    std::string _host;
    int _port;
    /// Tells this store's connections apart from another's on the same loop.
    std::uint64_t _id;
    std::string _scriptSha;
};

}  // namespace server
