/*
 * Accepts connections on the first loop and spreads them over several loops, each an io_context
 * run by one thread. The constructor already binds and listens; Run then starts accepting and
 * blocks until Stop has let every loop finish. An accepted socket passes from OnAccepted to Place,
 * which posts it to its loop, where an HttpSession takes over. State that belongs to one loop is
 * changed by posting to that loop, and only the counters and flags shared between threads are
 * atomic.
 */
#include "server/HttpServer.h"

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/signal_set.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/thread_pool.hpp>
#include <csignal>
#include <limits>
#include <optional>
#include <system_error>
#include <thread>

#include "server/HttpSession.h"

namespace server {
namespace asio = boost::asio;
using tcp = asio::ip::tcp;

namespace {

/// A failing accept (out of descriptors, for instance) waits before the next try, doubling up
/// to the longest, so the loop does not spin while the failure lasts.
constexpr std::chrono::milliseconds ShortestAcceptWait{10};
constexpr std::chrono::milliseconds LongestAcceptWait{1000};

}  // namespace

struct HttpServer::State {
    State(HttpHandler handler, int threads, HttpLimits limits, HttpWiring wiring)
        : Common{std::move(handler), limits, std::move(wiring)} {
        if (Common.Wiring.MayBlock && Common.Wiring.BlockingThreads > 0) {
            Common.Pool = &Pool.emplace(static_cast<std::size_t>(Common.Wiring.BlockingThreads));
        }
        // At least one loop is made, because the acceptor, the timer and the signals all use the
        // first.
        for (int i = 0; i < std::max(1, threads); ++i) {
            Loops.push_back(std::make_unique<Loop>(static_cast<std::size_t>(i), Common));
            // Without a guard, a loop that has no connection yet would run out of work and its
            // run() would return at once.
            Guards.emplace_back(asio::make_work_guard(Loops.back()->Context));
        }
    }

    Shared Common;
    /// Declared before the loops, so it goes after them: their last answers may come from it.
    std::optional<asio::thread_pool> Pool;
    std::vector<std::unique_ptr<Loop>> Loops;
    // This and the members below refer to the loops' contexts, so they are declared after the
    // loops and destroyed before them.
    std::vector<asio::executor_work_guard<asio::io_context::executor_type>> Guards;
    std::optional<tcp::acceptor> Acceptor;
    std::optional<asio::signal_set> Signals;
    std::optional<asio::steady_timer> AcceptTimer;
    // Zero while accepting works; otherwise the wait last used after a failure.
    std::chrono::milliseconds AcceptWait{0};
    // Needs no lock: Place runs only on the first loop's thread.
    std::size_t NextLoop = 0;
    std::atomic<bool> Stopped = false;
};

// The host must be a literal address, as make_address resolves no names. With port 0 the system
// picks a free one, which Port reports. A failure to open, bind or listen is thrown from here,
// before any thread exists.
HttpServer::HttpServer(HttpHandler handler, const std::string& host, std::uint16_t port,
                       int threads, HttpLimits limits, HttpWiring wiring)
    : _state(std::make_unique<State>(std::move(handler), threads, limits, std::move(wiring))) {
    const tcp::endpoint endpoint(asio::ip::make_address(host), port);
    auto& acceptor = _state->Acceptor.emplace(_state->Loops.front()->Context);
    acceptor.open(endpoint.protocol());
    acceptor.set_option(asio::socket_base::reuse_address(true));
    acceptor.bind(endpoint);
    acceptor.listen(asio::socket_base::max_listen_connections);
    _state->AcceptTimer.emplace(_state->Loops.front()->Context);
}

HttpServer::~HttpServer() = default;

// Asks the open acceptor, so it must not be called once Stop has closed it.
std::uint16_t HttpServer::Port() const {
    return _state->Acceptor->local_endpoint().port();
}

std::size_t HttpServer::OpenConnections() const {
    return _state->Common.Open.load(std::memory_order_relaxed);
}

void HttpServer::Accept() {
    _state->Acceptor->async_accept([this](boost::system::error_code error, tcp::socket socket) {
        OnAccepted(error, std::move(socket));
    });
}

void HttpServer::OnAccepted(boost::system::error_code error, tcp::socket socket) {
    // After a close nothing is started again, so the first loop can run out of work. The second
    // test covers an accept that had completed before the close but whose handler runs after it.
    if (error == asio::error::operation_aborted || !_state->Acceptor->is_open()) {
        return;
    }
    if (error) {
        AcceptLater();
        return;
    }
    try {
        Place(std::move(socket));
    } catch (const std::system_error&) {
        // Out of descriptors for a loop's own machinery: this connection goes, the service
        // stays and tries again later.
        AcceptLater();
        return;
    }
    // A success ends the run of failures, so the next one waits the shortest time again.
    _state->AcceptWait = std::chrono::milliseconds(0);
    Accept();
}

void HttpServer::AcceptLater() {
    auto& wait = _state->AcceptWait;
    // Failures in a row wait 10, 20, 40, 80, 160, 320, 640 and then 1000 milliseconds each time.
    wait = wait.count() == 0 ? ShortestAcceptWait : std::min(LongestAcceptWait, wait * 2);
    _state->AcceptTimer->expires_after(wait);
    _state->AcceptTimer->async_wait([this](boost::system::error_code error) {
        if (!error && _state->Acceptor->is_open()) {
            Accept();
        }
    });
}

/// Below the cap a connection goes to the loops in turn; at the cap to the loop holding the
/// connection idle longest, which closes that one to make room.
void HttpServer::Place(tcp::socket socket) {
    Shared& common = _state->Common;
    Loop* target = nullptr;
    const bool full = common.Open.load(std::memory_order_relaxed) >= common.Limits.MaxConnections;
    if (full) {
        auto oldest = std::numeric_limits<std::int64_t>::max();
        for (const auto& loop : _state->Loops) {
            // The comparison is strict, so a loop showing the maximum value is never picked. If
            // every loop does, there is no target and the new connection is closed.
            if (const auto since = loop->OldestIdle.load(std::memory_order_relaxed);
                since < oldest) {
                oldest = since;
                target = loop.get();
            }
        }
        if (target == nullptr) {
            boost::system::error_code ignored;
            socket.close(ignored);
            return;
        }
    } else {
        target = _state->Loops[_state->NextLoop].get();
        _state->NextLoop = (_state->NextLoop + 1) % _state->Loops.size();
    }
    // The socket moves to the target loop's context, whose thread alone touches it from now.
    boost::system::error_code error;
    const auto protocol = socket.local_endpoint(error).protocol();
    HttpSession::Socket moved(target->Context.get_executor());
    if (!error) {
        // release gives up the descriptor without closing it, so the same connection can be tied
        // to the other context.
        moved.assign(protocol, socket.release(error), error);
    }
    // Counted here rather than when the session starts, so connections still on their way to a
    // loop already weigh against the cap.
    common.Open.fetch_add(1, std::memory_order_relaxed);
    asio::post(target->Context, [target, full, moved = std::move(moved)]() mutable {
        if (full) {
            target->MakeRoom();
        }
        std::make_shared<HttpSession>(std::move(moved), *target)->Start();
    });
}

// The calling thread runs the first loop and the others get a thread each. The pool is joined only
// after the loops have ended, when they can hand it no more work.
void HttpServer::Run(bool stopOnSignals, std::function<void()> onHangup) {
    if (stopOnSignals) {
        _state->Signals.emplace(_state->Loops.front()->Context, SIGTERM, SIGINT, SIGHUP);
        WaitForSignal(std::move(onHangup));
    }
    Accept();
    std::vector<std::thread> threads;
    for (std::size_t i = 1; i < _state->Loops.size(); ++i) {
        threads.emplace_back([this, i] { _state->Loops[i]->Context.run(); });
    }
    _state->Loops.front()->Context.run();
    for (std::thread& thread : threads) {
        thread.join();
    }
    if (_state->Pool) {
        _state->Pool->join();
    }
}

// The handler runs as ordinary code on the first loop, not in signal context, so onHangup may lock
// and allocate. A wait delivers one signal, hence the new wait after each SIGHUP; SIGTERM and
// SIGINT stop the server instead.
void HttpServer::WaitForSignal(std::function<void()> onHangup) {
    _state->Signals->async_wait(
        [this, onHangup = std::move(onHangup)](boost::system::error_code error, int signal) {
            if (error) {
                return;
            }
            if (signal != SIGHUP) {
                Stop();
                return;
            }
            if (onHangup) {
                onHangup();
            }
            WaitForSignal(onHangup);
        });
}

void HttpServer::Stop() {
    // Later calls return here, so a second signal or a call from another thread does not repeat
    // the shutdown.
    if (_state->Stopped.exchange(true)) {
        return;
    }
    asio::post(_state->Loops.front()->Context, [this] {
        // Closing the acceptor would reset connections the kernel has completed but nobody has
        // accepted, so they are placed first.
        DrainBacklog();
        boost::system::error_code ignored;
        _state->Acceptor->close(ignored);
        _state->AcceptTimer->cancel();
        // A signal wait left pending would keep the first loop's run() from returning.
        if (_state->Signals) {
            _state->Signals->cancel(ignored);
        }
    });
    for (std::size_t i = 0; i < _state->Loops.size(); ++i) {
        Loop& loop = *_state->Loops[i];
        asio::post(loop.Context, [this, &loop, i] {
            loop.Stopping = true;
            // Walks a copy, so the loop stays valid if a session leaves the list during Shutdown.
            for (HttpSession* session : std::vector<HttpSession*>(loop.Sessions)) {
                session->Shutdown();
            }
            // From here run() returns as soon as the loop's remaining work is done.
            _state->Guards[i].reset();
        });
    }
}

void HttpServer::DrainBacklog() {
    boost::system::error_code error;
    // Without this, accept would block on an empty backlog; now it fails instead, and that error
    // ends the loop.
    _state->Acceptor->non_blocking(true, error);
    while (!error) {
        tcp::socket socket(_state->Loops.front()->Context);
        _state->Acceptor->accept(socket, error);
        if (!error) {
            Place(std::move(socket));
        }
    }
}

}  // namespace server
