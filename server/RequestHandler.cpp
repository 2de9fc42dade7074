/*
 * Turns one request into one response through a chain of coroutines: Respond checks the method and
 * picks site or API, Api parses the target, resolves the board's code and checks rights, and
 * Change or Read calls the store. Both Handle overloads run that same chain; one passes no loop
 * and waits for the result, the other lets Deliver hand it to a callback. Parameters taken by
 * reference further down live in the frame of an awaiting caller, so each step must be awaited
 * before its caller returns. Calls share the limiter and the kept reads.
 */
#include "server/RequestHandler.h"

#include <chrono>
#include <coroutine>
#include <exception>

#include "server/BoardViews.h"
#include "server/FramePool.h"
#include "server/TargetParser.h"

namespace server {
namespace {

/// The same answer for an unknown code and for a read code used to write, so a caller cannot
/// tell which part was wrong.
Response Forbidden() {
    return Response::Text(403, "forbidden");
}

Response StoreUnavailable() {
    return Response::Text(503, "store unavailable");
}

// RequestMetrics tells the outcomes apart by this text at the start of the body, so a changed word
// here also changes the counts there.
const char* OutcomeText(AddOutcome outcome) {
    switch (outcome) {
        case AddOutcome::Stored:
            return "stored";
        case AddOutcome::Kept:
            return "kept";
    }
    return "kept";
}

/// Calls that change a board; HEAD must not, so those answer only GET.
bool ChangesBoard(CallKind kind) {
    switch (kind) {
        case CallKind::Add:
        case CallKind::Delete:
        case CallKind::Clear:
            return true;
        case CallKind::Health:
        case CallKind::Pipe:
        case CallKind::Json:
        case CallKind::Page:
        case CallKind::Rank:
        case CallKind::Around:
            return false;
    }
    // Only a value outside the enumerators gets here; it counts as a change, so it needs write
    // access and is refused to HEAD.
    return true;
}

Response NoSuchName() {
    return Response::Text(404, "no such name");
}

/// Paths the API owns; every other one belongs to the site when there is one.
bool IsApiPath(std::string_view target) {
    target = target.substr(0, target.find('?'));
    for (const std::string_view root : {"/lb", "/board", "/healthz"}) {
        // Matches whole path segments: "/lb" and "/lb/x" are the API's, "/lbx" is not. The index
        // is in range because a target that starts with the root and differs from it in size is
        // longer.
        if (target.starts_with(root) &&
            (target.size() == root.size() || target[root.size()] == '/')) {
            return true;
        }
    }
    return false;
}

/// Runs a handler's task to its end without anyone waiting on it, and hands over its answer.
struct Detached {
    struct promise_type {
        static void* operator new(std::size_t size) { return FramePool::Allocate(size); }
        static void operator delete(void* frame, std::size_t size) noexcept {
            FramePool::Release(frame, size);
        }
        Detached get_return_object() { return {}; }
        std::suspend_never initial_suspend() noexcept { return {}; }
        // Nothing holds the coroutine's handle, so the frame must free itself by not suspending at
        // its end.
        std::suspend_never final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
};

/// An unexpected failure answers this request alone, instead of ending the loop's thread.
Detached Deliver(StoreTask<Response> task, std::function<void(Response)> answer) {
    Response response;
    try {
        response = co_await std::move(task);
    } catch (const std::exception&) {
        response = Response::Text(500, "internal error");
    }
    // Outside the try, so an exception thrown by `answer` cannot lead to a second answer.
    answer(std::move(response));
}

}  // namespace

HandlerClock HandlerClock::System() {
    return HandlerClock{[] {
                            return std::chrono::duration_cast<std::chrono::milliseconds>(
                                       std::chrono::system_clock::now().time_since_epoch())
                                .count();
                        },
                        [] {
                            return std::chrono::duration<double>(
                                       std::chrono::steady_clock::now().time_since_epoch())
                                .count();
                        }};
}

// The boards, store and limiter are kept by reference and must outlive the handler. `_cors` reads
// the member `_settings`, as the parameter has been moved from by then, so `_settings` must stay
// declared before `_cors`.
RequestHandler::RequestHandler(const BoardDirectory& boards, ScoreStore& store,
                               AddRateLimiter& limiter, HandlerClock clock,
                               HandlerSettings settings)
    : _boards(boards),
      _store(store),
      _limiter(limiter),
      _clock(std::move(clock)),
      _settings(std::move(settings)),
      _cors(_settings.CorsOrigins) {
}

Response RequestHandler::Handle(const Request& request) {
    return Respond(request, nullptr).Get();
}

void RequestHandler::Handle(Request request, StoreLoop loop, std::function<void(Response)> answer) {
    Deliver(Respond(std::move(request), loop), std::move(answer));
}

// Takes the request by value, so this frame keeps it alive while Api, which holds a reference to
// it, is suspended.
StoreTask<Response> RequestHandler::Respond(Request request, StoreLoop loop) {
    if (request.Method != "GET" && request.Method != "HEAD") {
        Response refused = Response::Text(405, "only GET is served");
        refused.Headers.emplace_back("Allow", "GET, HEAD");
        co_return refused;
    }
    if (_settings.Site != nullptr && !IsApiPath(request.Target)) {
        co_return _settings.Site->Serve(request);
    }
    Response response = co_await Api(request, loop);
    _cors.Apply(request, response);
    co_return response;
}

StoreTask<Response> RequestHandler::Api(const Request& request, StoreLoop loop) {
    const auto call = TargetParser::Parse(request.Target);
    if (!call) {
        co_return Response::Text(404, "not found");
    }
    // Decided before the code is looked up, so the refusal is the same for known and unknown
    // codes.
    if (request.Method == "HEAD" && ChangesBoard(call->Kind)) {
        Response refused = Response::Text(405, "only GET changes a board");
        refused.Headers.emplace_back("Allow", "GET");
        co_return refused;
    }
    if (call->Kind == CallKind::Health) {
        const bool healthy = co_await _store.AsyncHealthy(loop);
        co_return healthy ? Response::Text(200, "ok") : StoreUnavailable();
    }
    const auto access = _boards.Lookup(call->Code);
    if (!access) {
        co_return Forbidden();
    }
    // Checked after the lookup, so an unknown code gets 403 whether or not the arguments are well
    // formed.
    if (call->BadArgument) {
        co_return Response::Text(400, *call->BadArgument);
    }
    if (ChangesBoard(call->Kind) && !access->CanWrite) {
        co_return Forbidden();
    }
    // Awaiting inside the try is what lets a StoreError be caught here; `call` and `access` stay
    // in this frame while the steps below use references taken from them.
    try {
        if (ChangesBoard(call->Kind)) {
            co_return co_await Change(request, *call, *access->Opened, loop);
        }
        co_return co_await Read(*call, *access->Opened, loop);
    } catch (const StoreError&) {
        // Answered below: an await cannot stand in a handler.
    }
    co_return StoreUnavailable();
}

StoreTask<Response> RequestHandler::Change(const Request& request, const LeaderboardCall& call,
                                           const Board& board, StoreLoop loop) {
    if (call.Kind == CallKind::Delete) {
        const bool removed = co_await _store.AsyncRemove(loop, board.PublicCode, call.Name);
        co_return removed ? Response::Text(200, "deleted") : NoSuchName();
    }
    if (call.Kind == CallKind::Clear) {
        // The private code alone does not clear a board: the caller must repeat its public code,
        // and a mismatch returns before the store is touched.
        if (call.Confirm != board.PublicCode) {
            co_return Response::Text(400, "clear wants ?confirm=<the board's public code>");
        }
        const std::int64_t cleared = co_await _store.AsyncClear(loop, board.PublicCode);
        co_return Response::Text(200, "cleared " + std::to_string(cleared));
    }
    co_return co_await Add(request, call, board, loop);
}

StoreTask<Response> RequestHandler::Add(const Request& request, const LeaderboardCall& call,
                                        const Board& board, StoreLoop loop) {
    // A score equal to the limit passes: with a limit of 1000, 1000 goes on and 1001 is refused.
    // Refusing here keeps such calls from reaching the limiter.
    if (call.Score > _settings.MaxScore) {
        co_return Response::Text(400, "score is over " + std::to_string(_settings.MaxScore));
    }
    if (!_limiter.Allow(request.ClientAddress, _clock.SteadySeconds())) {
        Response response = Response::Text(429, "too many adds");
        response.RetryAfter = "1";
        co_return response;
    }
    const AddOutcome outcome = co_await _store.AsyncAdd(loop, board.PublicCode, call.Name,
                                                        call.Score, _clock.WallMilliseconds());
    co_return Response::Text(200, OutcomeText(outcome));
}

StoreTask<Response> RequestHandler::Read(const LeaderboardCall& call, const Board& board,
                                         StoreLoop loop) {
    if (call.Kind != CallKind::Rank && call.Kind != CallKind::Around) {
        co_return co_await ReadTop(call, board, loop);
    }
    // Rank is the same query with a span of 0. Both kinds go to the store every time, past the
    // kept answers.
    const auto around = co_await _store.AsyncAround(loop, board.PublicCode, call.Name,
                                                    call.Kind == CallKind::Rank ? 0 : call.Count);
    if (!around) {
        co_return NoSuchName();
    }
    Response response;
    response.Body = BoardViews::RankedPipe(*around);
    co_return response;
}

StoreTask<Response> RequestHandler::ReadTop(const LeaderboardCall& call, const Board& board,
                                            StoreLoop loop) {
    // The version is taken before the read, so an answer kept with it is never newer than it.
    const auto version = _store.Version(board.PublicCode);
    // A store that gives no version cannot show that a board is unchanged, so nothing is kept for
    // it.
    if (!version) {
        co_return co_await Top(call, board, loop);
    }
    if (auto kept = _reads.Find(board.PublicCode, call, *version)) {
        co_return std::move(*kept);
    }
    Response response = co_await Top(call, board, loop);
    // If an add moves the board from version 7 to 8 during the query, the answer is kept under 7,
    // and a later read asking for 8 does not get it.
    _reads.Keep(board.PublicCode, call, *version, response);
    co_return response;
}

StoreTask<Response> RequestHandler::Top(const LeaderboardCall& call, const Board& board,
                                        StoreLoop loop) {
    // A page always asks for ten entries from the start; the call's Start and Count matter only to
    // the other forms.
    const auto entries = co_await _store.AsyncTop(loop, board.PublicCode,
                                                  call.Kind == CallKind::Page ? 0 : call.Start,
                                                  call.Kind == CallKind::Page ? 10 : call.Count);
    Response response;
    if (call.Kind == CallKind::Page) {
        response.ContentType = "text/html; charset=utf-8";
        // The page runs no script and loads nothing: a name that slipped past escaping could
        // still not act.
        response.Headers.emplace_back("Content-Security-Policy", "default-src 'none'");
        response.Body = BoardViews::Page(entries);
    } else if (call.Kind == CallKind::Json) {
        response.ContentType = "application/json";
        response.Body = BoardViews::Json(entries);
    } else {
        response.Body = BoardViews::Pipe(entries);
    }
    co_return response;
}

}  // namespace server
