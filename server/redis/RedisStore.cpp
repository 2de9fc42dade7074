#include "server/redis/RedisStore.h"

#include <hiredis/hiredis.h>

#include <cstdlib>
#include <memory>
#include <optional>

namespace server {
namespace {

constexpr timeval ConnectTimeout{2, 0};
constexpr timeval CommandTimeout{2, 0};

/// KEYS: best-per-name hash, ranking sorted set, sequence counter.
/// ARGV: name, score, now in milliseconds. Returns 1 when stored, 0 when kept.
constexpr const char* AddScript = R"lua(
local member = redis.call('HGET', KEYS[1], ARGV[1])
local score = tonumber(ARGV[2])
if member then
  if -tonumber(redis.call('ZSCORE', KEYS[2], member)) >= score then
    return 0
  end
  redis.call('ZREM', KEYS[2], member)
end
local sequence = redis.call('INCR', KEYS[3])
member = string.format('%016d:%013d:', sequence, tonumber(ARGV[3])) .. ARGV[1]
redis.call('ZADD', KEYS[2], -score, member)
redis.call('HSET', KEYS[1], ARGV[1], member)
return 1
)lua";

/// KEYS: best-per-name hash, ranking sorted set. ARGV: name, span. Returns nil for an unknown
/// name, else the rank of the first entry and the entries, flat with their scores.
constexpr const char* AroundScript = R"lua(
local member = redis.call('HGET', KEYS[1], ARGV[1])
if not member then
  return false
end
local rank = redis.call('ZRANK', KEYS[2], member)
local span = tonumber(ARGV[2])
local first = math.max(0, rank - span)
return {first, redis.call('ZRANGE', KEYS[2], first, rank + span, 'WITHSCORES')}
)lua";

/// KEYS: best-per-name hash, ranking sorted set. ARGV: name. Returns 1 when removed, 0 when
/// there was no such name.
constexpr const char* RemoveScript = R"lua(
local member = redis.call('HGET', KEYS[1], ARGV[1])
if not member then
  return 0
end
redis.call('ZREM', KEYS[2], member)
redis.call('HDEL', KEYS[1], ARGV[1])
return 1
)lua";

/// KEYS: best-per-name hash, ranking sorted set. Returns how many entries there were. The
/// sequence counter stays, so later ties still rank by who came first.
constexpr const char* ClearScript = R"lua(
local count = redis.call('ZCARD', KEYS[2])
redis.call('DEL', KEYS[1], KEYS[2])
return count
)lua";

/// Field widths of a member: "<16 digits>:<13 digits>:<name>".
constexpr std::size_t SequenceDigits = 16;
constexpr std::size_t TimeDigits = 13;
constexpr std::size_t NameOffset = SequenceDigits + 1 + TimeDigits + 1;

std::string Key(const std::string& board, const char* part) {
    return "sneaky:lb:{" + board + "}:" + part;
}

struct ReplyFree {
    void operator()(redisReply* reply) const { freeReplyObject(reply); }
};
using Reply = std::unique_ptr<redisReply, ReplyFree>;

}  // namespace

/// A pooled connection for one call; back to the pool unless it broke.
class RedisStore::Lease {
public:
    explicit Lease(RedisStore& store) : _store(store) {
        const std::lock_guard lock(_store._mutex);
        if (!_store._idle.empty()) {
            _context = _store._idle.back();
            _store._idle.pop_back();
            Reused = true;
        }
        if (_context == nullptr) {
            _context = _store.Connect();
        }
    }
    ~Lease() {
        if (_context->err != 0) {
            redisFree(_context);
            return;
        }
        const std::lock_guard lock(_store._mutex);
        _store._idle.push_back(_context);
    }
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;

    redisContext* Context() const { return _context; }
    bool Reused = false;

private:
    RedisStore& _store;
    redisContext* _context = nullptr;
};

RedisStore::RedisStore(std::string host, int port) : _host(std::move(host)), _port(port) {
    const Reply loaded(RunOnce({"SCRIPT", "LOAD", AddScript}));
    if (loaded->type != REDIS_REPLY_STRING) {
        throw StoreError("redis: cannot load the add script: " + std::string(loaded->str));
    }
    _scriptSha = loaded->str;
}

RedisStore::~RedisStore() {
    for (redisContext* context : _idle) {
        redisFree(context);
    }
}

redisContext* RedisStore::Connect() {
    redisContext* context = redisConnectWithTimeout(_host.c_str(), _port, ConnectTimeout);
    if (context == nullptr || context->err != 0) {
        const std::string reason = context ? context->errstr : "out of memory";
        redisFree(context);
        throw StoreError("redis: cannot connect to " + _host + ":" + std::to_string(_port) + ": " +
                         reason);
    }
    redisSetTimeout(context, CommandTimeout);
    return context;
}

redisReply* RedisStore::Run(redisContext* context, const std::vector<std::string>& arguments) {
    std::vector<const char*> pointers;
    std::vector<std::size_t> lengths;
    for (const std::string& argument : arguments) {
        pointers.push_back(argument.data());
        lengths.push_back(argument.size());
    }
    return static_cast<redisReply*>(redisCommandArgv(context, static_cast<int>(arguments.size()),
                                                     pointers.data(), lengths.data()));
}

/// One command on a pooled connection. A pooled connection may have gone stale (Redis
/// restarted), so a failure on one is tried once more on a fresh connection.
redisReply* RedisStore::RunOnce(const std::vector<std::string>& arguments) {
    for (int attempt = 0; attempt < 2; ++attempt) {
        const Lease lease(*this);
        if (redisReply* reply = Run(lease.Context(), arguments)) {
            return reply;
        }
        if (!lease.Reused) {
            throw StoreError(std::string("redis: ") + lease.Context()->errstr);
        }
    }
    throw StoreError("redis: no answer");
}

AddOutcome RedisStore::Add(const std::string& board, const std::string& name, std::int32_t score,
                           std::int64_t nowMs) {
    const std::vector<std::string> call = {"EVALSHA",
                                           _scriptSha,
                                           "3",
                                           Key(board, "best"),
                                           Key(board, "rank"),
                                           Key(board, "seq"),
                                           name,
                                           std::to_string(score),
                                           std::to_string(nowMs)};
    Reply reply(RunOnce(call));
    if (reply->type == REDIS_REPLY_ERROR && std::string_view(reply->str).starts_with("NOSCRIPT")) {
        // Redis lost its scripts (a restart or SCRIPT FLUSH): load it again.
        const Reply loaded(RunOnce({"SCRIPT", "LOAD", AddScript}));
        reply.reset(RunOnce(call));
    }
    if (reply->type != REDIS_REPLY_INTEGER) {
        throw StoreError("redis: add failed: " +
                         std::string(reply->type == REDIS_REPLY_ERROR ? reply->str : "bad reply"));
    }
    return reply->integer == 1 ? AddOutcome::Stored : AddOutcome::Kept;
}

std::vector<ScoreEntry> RedisStore::Top(const std::string& board, std::int64_t start, int count) {
    if (count <= 0) {
        return {};
    }
    const Reply reply(RunOnce({"ZRANGE", Key(board, "rank"), std::to_string(start),
                               std::to_string(start + count - 1), "WITHSCORES"}));
    return Entries(*reply, board);
}

std::vector<ScoreEntry> RedisStore::Entries(const redisReply& flat, const std::string& board) {
    if (flat.type != REDIS_REPLY_ARRAY || flat.elements % 2 != 0) {
        throw StoreError("redis: read failed");
    }
    std::vector<ScoreEntry> entries;
    for (std::size_t i = 0; i < flat.elements; i += 2) {
        const std::string member(flat.element[i]->str, flat.element[i]->len);
        if (member.size() < NameOffset) {
            throw StoreError("redis: unexpected member in " + Key(board, "rank"));
        }
        entries.push_back(ScoreEntry{
            member.substr(NameOffset),
            static_cast<std::int32_t>(-std::strtoll(flat.element[i + 1]->str, nullptr, 10)),
            std::strtoll(member.substr(SequenceDigits + 1, TimeDigits).c_str(), nullptr, 10)});
    }
    return entries;
}

redisReply* RedisStore::Eval(const char* script, const std::string& board,
                             std::vector<std::string> arguments) {
    std::vector<std::string> call = {"EVAL", script, "2", Key(board, "best"), Key(board, "rank")};
    call.insert(call.end(), arguments.begin(), arguments.end());
    redisReply* reply = RunOnce(call);
    if (reply->type == REDIS_REPLY_ERROR) {
        const std::string reason = reply->str;
        freeReplyObject(reply);
        throw StoreError("redis: " + reason);
    }
    return reply;
}

std::optional<RankedEntries> RedisStore::Around(const std::string& board, const std::string& name,
                                                int span) {
    const Reply reply(Eval(AroundScript, board, {name, std::to_string(span)}));
    if (reply->type == REDIS_REPLY_NIL) {
        return std::nullopt;
    }
    if (reply->type != REDIS_REPLY_ARRAY || reply->elements != 2 ||
        reply->element[0]->type != REDIS_REPLY_INTEGER) {
        throw StoreError("redis: rank failed: bad reply");
    }
    return RankedEntries{reply->element[0]->integer, Entries(*reply->element[1], board)};
}

bool RedisStore::Remove(const std::string& board, const std::string& name) {
    const Reply reply(Eval(RemoveScript, board, {name}));
    return reply->type == REDIS_REPLY_INTEGER && reply->integer == 1;
}

std::int64_t RedisStore::Clear(const std::string& board) {
    const Reply reply(Eval(ClearScript, board, {}));
    return reply->type == REDIS_REPLY_INTEGER ? reply->integer : 0;
}

bool RedisStore::Healthy() {
    try {
        const Reply reply(RunOnce({"PING"}));
        return reply->type == REDIS_REPLY_STATUS;
    } catch (const StoreError&) {
        return false;
    }
}

}  // namespace server
