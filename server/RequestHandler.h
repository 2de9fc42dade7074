#pragma once

#include <cstdint>
#include <functional>

#include "server/AddRateLimiter.h"
#include "server/BoardDirectory.h"
#include "server/LeaderboardCall.h"
#include "server/Request.h"
#include "server/Response.h"
#include "server/ScoreStore.h"

namespace server {

/// The time sources a handler reads; tests set their own.
struct HandlerClock {
    /// Wall-clock milliseconds since the Unix epoch, for when a score was reached.
    std::function<std::int64_t()> WallMilliseconds;
    /// A steady clock in seconds, for rate limits.
    std::function<double()> SteadySeconds;

    static HandlerClock System();
};

/// The service's answers: a request in, a response out, over a store. No sockets, so tests and
/// fuzzers call it directly. Safe from several threads when the store is.
class RequestHandler {
public:
    RequestHandler(const BoardDirectory& boards, ScoreStore& store, AddRateLimiter& limiter,
                   HandlerClock clock = HandlerClock::System());

    Response Handle(const Request& request);

private:
    Response Add(const Request& request, const LeaderboardCall& call, const Board& board);
    Response Read(const LeaderboardCall& call, const Board& board);

    const BoardDirectory& _boards;
    ScoreStore& _store;
    AddRateLimiter& _limiter;
    HandlerClock _clock;
};

}  // namespace server
