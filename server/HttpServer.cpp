#include "server/HttpServer.h"

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/signal_set.hpp>
#include <csignal>

#include "server/HttpSession.h"

namespace server {
namespace asio = boost::asio;
using tcp = asio::ip::tcp;

struct HttpServer::State {
    State(RequestHandler& handler, int threads, HttpLimits limits)
        : Handler(handler), Limits(limits) {
        for (int i = 0; i < std::max(1, threads); ++i) {
            Loops.push_back(std::make_unique<Loop>());
            Guards.emplace_back(asio::make_work_guard(Loops.back()->Context));
        }
    }

    RequestHandler& Handler;
    const HttpLimits Limits;
    std::vector<std::unique_ptr<Loop>> Loops;
    std::vector<asio::executor_work_guard<asio::io_context::executor_type>> Guards;
    std::optional<tcp::acceptor> Acceptor;
    std::optional<asio::signal_set> Signals;
    std::size_t NextLoop = 0;
    std::atomic<bool> Stopped = false;
};

HttpServer::HttpServer(RequestHandler& handler, const std::string& host, std::uint16_t port,
                       int threads, HttpLimits limits)
    : _state(std::make_unique<State>(handler, threads, limits)) {
    const tcp::endpoint endpoint(asio::ip::make_address(host), port);
    auto& acceptor = _state->Acceptor.emplace(_state->Loops.front()->Context);
    acceptor.open(endpoint.protocol());
    acceptor.set_option(asio::socket_base::reuse_address(true));
    acceptor.bind(endpoint);
    acceptor.listen(asio::socket_base::max_listen_connections);
}

HttpServer::~HttpServer() = default;

std::uint16_t HttpServer::Port() const {
    return _state->Acceptor->local_endpoint().port();
}

void HttpServer::Accept() {
    Loop& loop = *_state->Loops[_state->NextLoop];
    _state->NextLoop = (_state->NextLoop + 1) % _state->Loops.size();
    _state->Acceptor->async_accept(
        loop.Context, [this, &loop](boost::system::error_code error, tcp::socket socket) {
            if (error == asio::error::operation_aborted || !_state->Acceptor->is_open()) {
                return;
            }
            if (!error) {
                asio::post(loop.Context, [this, &loop, socket = std::move(socket)]() mutable {
                    if (!loop.Stopping) {
                        std::make_shared<HttpSession>(std::move(socket), loop, _state->Handler,
                                                      _state->Limits)
                            ->Start();
                    }
                });
            }
            Accept();
        });
}

void HttpServer::Run(bool stopOnSignals) {
    if (stopOnSignals) {
        auto& signals = _state->Signals.emplace(_state->Loops.front()->Context, SIGTERM, SIGINT);
        signals.async_wait([this](boost::system::error_code error, int) {
            if (!error) {
                Stop();
            }
        });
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
}

void HttpServer::Stop() {
    if (_state->Stopped.exchange(true)) {
        return;
    }
    asio::post(_state->Loops.front()->Context, [this] {
        boost::system::error_code ignored;
        _state->Acceptor->close(ignored);
        if (_state->Signals) {
            _state->Signals->cancel(ignored);
        }
    });
    for (std::size_t i = 0; i < _state->Loops.size(); ++i) {
        Loop& loop = *_state->Loops[i];
        asio::post(loop.Context, [this, &loop, i] {
            loop.Stopping = true;
            for (HttpSession* session : std::vector<HttpSession*>(loop.Sessions)) {
                session->Shutdown();
            }
            _state->Guards[i].reset();
        });
    }
}

}  // namespace server
