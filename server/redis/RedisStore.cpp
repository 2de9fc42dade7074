#include "server/redis/RedisStore.h"

#include <hiredis/hiredis.h>

#include <atomic>
#include <boost/asio/io_context.hpp>
#include <coroutine>
#include <cstdlib>
#include <exception>
#include <map>
#include <memory>
#include <optional>
#include <tuple>
#include <utility>

namespace server {
namespace asio = boost::asio;

namespace {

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

void SetKey(std::string& key, const std::string& board, const char* part) {
    key.assign("sneaky:lb:{").append(board).append("}:").append(part);
}

std::string Key(const std::string& board, const char* part) {
    std::string key;
    SetKey(key, board, part);
    return key;
}

/// An add's command, built in this thread's own vector: its strings keep their room from one
/// add to the next. The pipeline formats a command when it is sent, so the next add may reuse it
/// at once.
const std::vector<std::string>& AddCommand(const char* verb, std::string_view script,
                                           const std::string& board, const std::string& name,
                                           std::int32_t score, std::int64_t nowMs) {
    thread_local std::vector<std::string> call(9);
    call[0] = verb;
    call[1] = script;
    call[2] = "3";
    SetKey(call[3], board, "best");
    SetKey(call[4], board, "rank");
    SetKey(call[5], board, "seq");
    call[6] = name;
    call[7] = std::to_string(score);
    call[8] = std::to_string(nowMs);
    return call;
}

bool IsError(const redisReply& reply, std::string_view prefix = {}) {
    return reply.type == REDIS_REPLY_ERROR && std::string_view(reply.str).starts_with(prefix);
}

/// One read of a page whose command has not gone out yet, and the reads of the same page that
/// came while it waited to go: they share its command and reply. Each is still answered by
/// Redis after it arrived, since the command goes out after all of them.
struct SharedRead {
    /// The pipeline's write count when the command was queued.
    std::uint64_t Writes = 0;
    std::vector<std::coroutine_handle<>> Joined;
    std::vector<ScoreEntry> Entries;
    std::exception_ptr Error;
};

/// Waits for the shared read's reply; its failure is this read's too.
struct JoinRead {
    SharedRead& Read;

    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> waiting) { Read.Joined.push_back(waiting); }
    void await_resume() const {
        if (Read.Error) {
            std::rethrow_exception(Read.Error);
        }
    }
};

/// A page of a store's board: the store, the board, the first rank and how many.
using PageKey = std::tuple<std::uint64_t, std::string, std::int64_t, int>;

/// Each store's connection on one loop, and its reads waiting to go, kept by the loop and gone
/// with it.
class LoopPipelines : public asio::execution_context::service {
public:
    static inline asio::execution_context::id id;

    explicit LoopPipelines(asio::execution_context& context) : service(context) {}

    RedisPipeline& For(asio::io_context& loop, std::uint64_t store, const std::string& host,
                       int port) {
        auto& pipeline = _pipelines[store];
        if (!pipeline) {
            pipeline = std::make_unique<RedisPipeline>(loop, host, port);
        }
        return *pipeline;
    }

    std::map<PageKey, std::shared_ptr<SharedRead>>& Reads() { return _reads; }

private:
    void shutdown() override {
        _reads.clear();
        _pipelines.clear();
    }

    std::map<std::uint64_t, std::unique_ptr<RedisPipeline>> _pipelines;
    std::map<PageKey, std::shared_ptr<SharedRead>> _reads;
};

LoopPipelines& PipelinesOf(asio::io_context& loop) {
    return asio::use_service<LoopPipelines>(static_cast<asio::execution_context&>(loop));
}

/// The loop of the calling thread for blocking calls.
asio::io_context& BlockingLoop() {
    thread_local asio::io_context loop(1);
    return loop;
}

template <typename T>
T Wait(StoreTask<T> task) {
    asio::io_context& loop = BlockingLoop();
    task.Start();
    loop.restart();
    loop.run();
    if (!task.Done()) {
        throw StoreError("redis: no answer");
    }
    return task.await_resume();
}

std::uint64_t NextStoreId() {
    static std::atomic<std::uint64_t> next = 0;
    return ++next;
}

}  // namespace

RedisStore::RedisStore(std::string host, int port)
    : _host(std::move(host)), _port(port), _id(NextStoreId()) {
    const RedisReply loaded = Wait(Call(&BlockingLoop(), {"SCRIPT", "LOAD", AddScript}));
    if (loaded->type != REDIS_REPLY_STRING) {
        throw StoreError("redis: cannot load the add script: " + std::string(loaded->str));
    }
    _scriptSha = loaded->str;
}

StoreTask<RedisReply> RedisStore::Call(StoreLoop loop, std::vector<std::string> arguments) {
    co_return co_await PipelineOn(loop).Command(arguments);
}

RedisPipeline& RedisStore::PipelineOn(StoreLoop loop) const {
    return PipelinesOf(*loop).For(*loop, _id, _host, _port);
}

AddOutcome RedisStore::Add(const std::string& board, const std::string& name, std::int32_t score,
                           std::int64_t nowMs) {
    return Wait(AsyncAdd(&BlockingLoop(), board, name, score, nowMs));
}

std::vector<ScoreEntry> RedisStore::Top(const std::string& board, std::int64_t start, int count) {
    return Wait(AsyncTop(&BlockingLoop(), board, start, count));
}

std::optional<RankedEntries> RedisStore::Around(const std::string& board, const std::string& name,
                                                int span) {
    return Wait(AsyncAround(&BlockingLoop(), board, name, span));
}

bool RedisStore::Remove(const std::string& board, const std::string& name) {
    return Wait(AsyncRemove(&BlockingLoop(), board, name));
}

std::int64_t RedisStore::Clear(const std::string& board) {
    return Wait(AsyncClear(&BlockingLoop(), board));
}

bool RedisStore::Healthy() {
    return Wait(AsyncHealthy(&BlockingLoop()));
}

StoreTask<AddOutcome> RedisStore::AsyncAdd(StoreLoop loop, std::string board, std::string name,
                                           std::int32_t score, std::int64_t nowMs) {
    if (loop == nullptr) {
        co_return Add(board, name, score, nowMs);
    }
    RedisPipeline& pipeline = PipelineOn(loop);
    RedisReply reply =
        co_await pipeline.Command(AddCommand("EVALSHA", _scriptSha, board, name, score, nowMs));
    if (IsError(*reply, "NOSCRIPT")) {
        // Redis lost its scripts (a restart or SCRIPT FLUSH): EVAL sends it whole and loads it.
        reply = co_await pipeline.Command(AddCommand("EVAL", AddScript, board, name, score, nowMs));
    }
    if (reply->type != REDIS_REPLY_INTEGER) {
        throw StoreError("redis: add failed: " +
                         std::string(IsError(*reply) ? reply->str : "bad reply"));
    }
    co_return reply->integer == 1 ? AddOutcome::Stored : AddOutcome::Kept;
}

StoreTask<std::vector<ScoreEntry>> RedisStore::AsyncTop(StoreLoop loop, std::string board,
                                                        std::int64_t start, int count) {
    if (loop == nullptr) {
        co_return Top(board, start, count);
    }
    if (count <= 0) {
        co_return std::vector<ScoreEntry>();
    }
    // Players read the same few pages: those read together cost one command and one reply.
    auto& reads = PipelinesOf(*loop).Reads();
    const std::uint64_t writes = PipelineOn(loop).Writes();
    PageKey page{_id, board, start, count};
    if (const auto waiting = reads.find(page);
        waiting != reads.end() && waiting->second->Writes == writes) {
        const std::shared_ptr<SharedRead> shared = waiting->second;
        co_await JoinRead{*shared};
        co_return shared->Entries;
    }
    const auto shared = std::make_shared<SharedRead>();
    shared->Writes = writes;
    reads[page] = shared;
    try {
        std::vector<std::string> range = {"ZRANGE", Key(board, "rank"), std::to_string(start),
                                          std::to_string(start + count - 1), "WITHSCORES"};
        const RedisReply reply = co_await Call(loop, std::move(range));
        shared->Entries = Entries(*reply, board);
    } catch (...) {
        shared->Error = std::current_exception();
    }
    if (const auto mine = reads.find(page); mine != reads.end() && mine->second == shared) {
        reads.erase(mine);
    }
    // Each joined read takes its copy before this one takes the entries.
    for (const std::coroutine_handle<> joined : std::exchange(shared->Joined, {})) {
        joined.resume();
    }
    if (shared->Error) {
        std::rethrow_exception(shared->Error);
    }
    co_return std::move(shared->Entries);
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

StoreTask<RedisReply> RedisStore::Eval(StoreLoop loop, const char* script, std::string board,
                                       std::vector<std::string> arguments) {
    std::vector<std::string> call = {"EVAL", script, "2", Key(board, "best"), Key(board, "rank")};
    call.insert(call.end(), arguments.begin(), arguments.end());
    RedisReply reply = co_await Call(loop, std::move(call));
    if (IsError(*reply)) {
        throw StoreError(std::string("redis: ") + reply->str);
    }
    co_return reply;
}

StoreTask<std::optional<RankedEntries>> RedisStore::AsyncAround(StoreLoop loop, std::string board,
                                                                std::string name, int span) {
    if (loop == nullptr) {
        co_return Around(board, name, span);
    }
    std::vector<std::string> arguments = {name, std::to_string(span)};
    const RedisReply reply = co_await Eval(loop, AroundScript, board, std::move(arguments));
    if (reply->type == REDIS_REPLY_NIL) {
        co_return std::nullopt;
    }
    if (reply->type != REDIS_REPLY_ARRAY || reply->elements != 2 ||
        reply->element[0]->type != REDIS_REPLY_INTEGER) {
        throw StoreError("redis: rank failed: bad reply");
    }
    co_return RankedEntries{reply->element[0]->integer, Entries(*reply->element[1], board)};
}

StoreTask<bool> RedisStore::AsyncRemove(StoreLoop loop, std::string board, std::string name) {
    if (loop == nullptr) {
        co_return Remove(board, name);
    }
    std::vector<std::string> arguments = {name};
    const RedisReply reply = co_await Eval(loop, RemoveScript, board, std::move(arguments));
    co_return reply->type == REDIS_REPLY_INTEGER && reply->integer == 1;
}

StoreTask<std::int64_t> RedisStore::AsyncClear(StoreLoop loop, std::string board) {
    if (loop == nullptr) {
        co_return Clear(board);
    }
    const RedisReply reply = co_await Eval(loop, ClearScript, board, std::vector<std::string>());
    co_return reply->type == REDIS_REPLY_INTEGER ? reply->integer : 0;
}

StoreTask<bool> RedisStore::AsyncHealthy(StoreLoop loop) {
    if (loop == nullptr) {
        co_return Healthy();
    }
    bool healthy = false;
    try {
        std::vector<std::string> ping = {"PING"};
        const RedisReply reply = co_await Call(loop, std::move(ping));
        healthy = reply->type == REDIS_REPLY_STATUS;
    } catch (const StoreError&) {
        // Unreachable: unhealthy.
    }
    co_return healthy;
}

}  // namespace server
