#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "server/AddRateLimiter.h"
#include "server/BoardDirectory.h"
#include "server/CorsPolicy.h"
#include "server/LeaderboardCall.h"
#include "server/ReadCache.h"
#include "server/Request.h"
#include "server/Response.h"
#include "server/ScoreStore.h"
#include "server/StaticSite.h"

namespace server {

/// The time sources a handler reads; tests set their own.
struct HandlerClock {
    /// Wall-clock milliseconds since the Unix epoch, for when a score was reached.
    std::function<std::int64_t()> WallMilliseconds;
    /// A steady clock in seconds, for rate limits.
    std::function<double()> SteadySeconds;

    static HandlerClock System();
};

/// What the operator chose beyond the boards.
struct HandlerSettings {
    /// Adds above this are refused.
    std::int32_t MaxScore = std::numeric_limits<std::int32_t>::max();
    /// Pages from these origins may read the API.
    std::vector<std::string> CorsOrigins;
    /// The web game's files, served at every path outside the API; none when null.
    const StaticSite* Site = nullptr;
};

/// The service's answers: a request in, a response out, over a store. No sockets, so tests and
/// fuzzers call it directly. Safe from several threads when the store is.
class RequestHandler {
public:
    RequestHandler(const BoardDirectory& boards, ScoreStore& store, AddRateLimiter& limiter,
                   HandlerClock clock = HandlerClock::System(), HandlerSettings settings = {});

    /// Answers at once, waiting for the store if it must.
    Response Handle(const Request& request);

    /// Answers on `loop`'s thread without blocking it: `answer` runs there once, at once or when
    /// the store's reply arrives.
    void Handle(Request request, StoreLoop loop, std::function<void(Response)> answer);

private:
    StoreTask<Response> Respond(Request request, StoreLoop loop);
    StoreTask<Response> Api(const Request& request, StoreLoop loop);
    /// A call that changes the board, made with its private code.
    StoreTask<Response> Change(const Request& request, const LeaderboardCall& call,
                               const Board& board, StoreLoop loop);
    StoreTask<Response> Add(const Request& request, const LeaderboardCall& call, const Board& board,
                            StoreLoop loop);
    StoreTask<Response> Read(const LeaderboardCall& call, const Board& board, StoreLoop loop);
    /// A read of the top of the board, kept while the board is unchanged when the store can
    /// tell.
    StoreTask<Response> ReadTop(const LeaderboardCall& call, const Board& board, StoreLoop loop);
    StoreTask<Response> Top(const LeaderboardCall& call, const Board& board, StoreLoop loop);

    const BoardDirectory& _boards;
    ScoreStore& _store;
    AddRateLimiter& _limiter;
    HandlerClock _clock;
    HandlerSettings _settings;
    CorsPolicy _cors;
    ReadCache _reads;
};

}  // namespace server
