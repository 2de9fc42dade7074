#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "server/ScoreStore.h"

struct redisContext;
struct redisReply;

namespace server {

/// Entries in Redis, so several servers can share them. Per board: a sorted set ranked by
/// the negated score, whose members "<sequence>:<reached at>:<name>" order ties by who
/// reached the score first; a hash from each name to its member; a sequence counter. An add is
/// one script, so it is atomic however many servers write. Connections are pooled, one per
/// concurrent caller.
class RedisStore : public ScoreStore {
public:
    /// Connects once to check that Redis answers; throws StoreError when it does not.
    RedisStore(std::string host, int port);
    ~RedisStore() override;
    RedisStore(const RedisStore&) = delete;
    RedisStore& operator=(const RedisStore&) = delete;

    AddOutcome Add(const std::string& board, const std::string& name, std::int32_t score,
                   std::int64_t nowMs) override;
    std::vector<ScoreEntry> Top(const std::string& board, std::int64_t start, int count) override;
    std::optional<RankedEntries> Around(const std::string& board, const std::string& name,
                                        int span) override;
    bool Remove(const std::string& board, const std::string& name) override;
    std::int64_t Clear(const std::string& board) override;
    bool Healthy() override;

private:
    class Lease;
    redisContext* Connect();
    redisReply* Run(redisContext* context, const std::vector<std::string>& arguments);
    redisReply* RunOnce(const std::vector<std::string>& arguments);
    /// One of the board scripts over the board's hash and sorted set; an error reply throws.
    redisReply* Eval(const char* script, const std::string& board,
                     std::vector<std::string> arguments);
    /// The entries of a flat "member, score, …" reply.
    static std::vector<ScoreEntry> Entries(const redisReply& flat, const std::string& board);

    std::string _host;
    int _port;
    std::string _scriptSha;
    std::mutex _mutex;
    std::vector<redisContext*> _idle;
};

}  // namespace server
