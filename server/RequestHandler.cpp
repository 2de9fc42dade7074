#include "server/RequestHandler.h"

#include <chrono>

#include "server/BoardViews.h"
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
    return true;
}

Response NoSuchName() {
    return Response::Text(404, "no such name");
}

/// Paths the API owns; every other one belongs to the site when there is one.
bool IsApiPath(std::string_view target) {
    target = target.substr(0, target.find('?'));
    for (const std::string_view root : {"/lb", "/board", "/healthz"}) {
        if (target.starts_with(root) &&
            (target.size() == root.size() || target[root.size()] == '/')) {
            return true;
        }
    }
    return false;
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
    if (request.Method != "GET" && request.Method != "HEAD") {
        Response refused = Response::Text(405, "only GET is served");
        refused.Headers.emplace_back("Allow", "GET, HEAD");
        return refused;
    }
    if (_settings.Site != nullptr && !IsApiPath(request.Target)) {
        return _settings.Site->Serve(request);
    }
    Response response = Api(request);
    _cors.Apply(request, response);
    return response;
}

Response RequestHandler::Api(const Request& request) {
    const auto call = TargetParser::Parse(request.Target);
    if (!call) {
        return Response::Text(404, "not found");
    }
    if (request.Method == "HEAD" && ChangesBoard(call->Kind)) {
        Response refused = Response::Text(405, "only GET changes a board");
        refused.Headers.emplace_back("Allow", "GET");
        return refused;
    }
    if (call->Kind == CallKind::Health) {
        return _store.Healthy() ? Response::Text(200, "ok") : StoreUnavailable();
    }
    const auto access = _boards.Lookup(call->Code);
    if (!access) {
        return Forbidden();
    }
    if (call->BadArgument) {
        return Response::Text(400, *call->BadArgument);
    }
    try {
        if (ChangesBoard(call->Kind)) {
            return access->CanWrite ? Change(request, *call, *access->Opened) : Forbidden();
        }
        return Read(*call, *access->Opened);
    } catch (const StoreError&) {
        return StoreUnavailable();
    }
}

Response RequestHandler::Change(const Request& request, const LeaderboardCall& call,
                                const Board& board) {
    if (call.Kind == CallKind::Delete) {
        return _store.Remove(board.PublicCode, call.Name) ? Response::Text(200, "deleted")
                                                          : NoSuchName();
    }
    if (call.Kind == CallKind::Clear) {
        if (call.Confirm != board.PublicCode) {
            return Response::Text(400, "clear wants ?confirm=<the board's public code>");
        }
        return Response::Text(200, "cleared " + std::to_string(_store.Clear(board.PublicCode)));
    }
    return Add(request, call, board);
}

Response RequestHandler::Add(const Request& request, const LeaderboardCall& call,
                             const Board& board) {
    if (call.Score > _settings.MaxScore) {
        return Response::Text(400, "score is over " + std::to_string(_settings.MaxScore));
    }
    if (!_limiter.Allow(request.ClientAddress, _clock.SteadySeconds())) {
        Response response = Response::Text(429, "too many adds");
        response.RetryAfter = "1";
        return response;
    }
    const AddOutcome outcome =
        _store.Add(board.PublicCode, call.Name, call.Score, _clock.WallMilliseconds());
    return Response::Text(200, OutcomeText(outcome));
}

Response RequestHandler::Read(const LeaderboardCall& call, const Board& board) {
    if (call.Kind != CallKind::Rank && call.Kind != CallKind::Around) {
        return ReadTop(call, board);
    }
    const auto around =
        _store.Around(board.PublicCode, call.Name, call.Kind == CallKind::Rank ? 0 : call.Count);
    if (!around) {
        return NoSuchName();
    }
    Response response;
    response.Body = BoardViews::RankedPipe(*around);
    return response;
}

Response RequestHandler::ReadTop(const LeaderboardCall& call, const Board& board) {
    // The version is taken before the read, so an answer kept with it is never newer than it.
    const auto version = _store.Version(board.PublicCode);
    if (!version) {
        return Top(call, board);
    }
    if (auto kept = _reads.Find(board.PublicCode, call, *version)) {
        return std::move(*kept);
    }
    Response response = Top(call, board);
    _reads.Keep(board.PublicCode, call, *version, response);
    return response;
}

Response RequestHandler::Top(const LeaderboardCall& call, const Board& board) {
    Response response;
    if (call.Kind == CallKind::Page) {
        response.ContentType = "text/html; charset=utf-8";
        // The page runs no script and loads nothing: a name that slipped past escaping could
        // still not act.
        response.Headers.emplace_back("Content-Security-Policy", "default-src 'none'");
        response.Body = BoardViews::Page(_store.Top(board.PublicCode, 0, 10));
    } else if (call.Kind == CallKind::Json) {
        response.ContentType = "application/json";
        response.Body = BoardViews::Json(_store.Top(board.PublicCode, call.Start, call.Count));
    } else {
        response.Body = BoardViews::Pipe(_store.Top(board.PublicCode, call.Start, call.Count));
    }
    return response;
}

}  // namespace server
