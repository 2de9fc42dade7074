#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <system_error>
#include <thread>

#include "apps/leaderboard-server/ServerOptions.h"
#include "server/AccessLog.h"
#include "server/AddRateLimiter.h"
#include "server/BoardCodes.h"
#include "server/BoardDirectory.h"
#include "server/HttpServer.h"
#include "server/RequestHandler.h"
#include "server/RequestLog.h"
#include "server/RequestMetrics.h"
#include "server/RouteName.h"
#include "server/StaticSite.h"
#include "server/StoreAddress.h"
#include "server/sqlite/SqliteBackup.h"

extern char** environ;

namespace {

std::map<std::string, std::string> Environment() {
    std::map<std::string, std::string> variables;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string text = *entry;
        if (const auto equals = text.find('='); equals != std::string::npos) {
            variables[text.substr(0, equals)] = text.substr(equals + 1);
        }
    }
    return variables;
}

/// Event loops per CPU when --threads is not given. No loop waits on the store (those requests
/// go to the blocking threads), so more loops than CPUs would only take turns and lengthen the
/// tail.
constexpr int LoopsPerCpu = 1;

/// Threads for the requests that wait on the store: enough to keep several Redis round trips in
/// flight at once, and for SQLite adds arriving together to share a commit.
constexpr int BlockingThreads = 16;

/// The CPUs this process may run on, which taskset narrows.
int UsableCpus() {
    cpu_set_t set;
    CPU_ZERO(&set);
    return sched_getaffinity(0, sizeof set, &set) == 0 ? std::max(1, CPU_COUNT(&set)) : 1;
}

/// Written whole under another name first, so a reader never sees half a number.
void WritePortFile(const std::filesystem::path& path, int port) {
    const auto partial = std::filesystem::path(path.string() + ".partial");
    std::ofstream(partial) << port << '\n';
    std::filesystem::rename(partial, path);
}

/// Descriptors kept out of the connection cap: the store's, the log's, the listening sockets',
/// and each event loop's own (its poller, wake-up and timer) with a store connection.
std::size_t ReservedDescriptors(int threads) {
    return 32 + 4 * static_cast<std::size_t>(threads);
}

std::size_t OpenFileLimit() {
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) {
        return 1 << 20;
    }
    return static_cast<std::size_t>(limit.rlim_cur);
}

/// Well under the open-file limit by default, so the cap, not a failing accept, meets a flood.
std::size_t MaxConnections(const apps::ServerOptions& options, int threads) {
    const std::size_t files = OpenFileLimit();
    const std::size_t reserved = ReservedDescriptors(threads);
    const std::size_t most = files > reserved + 1 ? files - reserved : 1;
    if (options.MaxConnections == 0) {
        return std::max<std::size_t>(1, std::min(most, files / 4 * 3));
    }
    if (options.MaxConnections > most) {
        throw apps::ServerUsageError("--max-connections " + std::to_string(options.MaxConnections) +
                                     " is over what the open-file limit of " +
                                     std::to_string(files) + " leaves (" + std::to_string(most) +
                                     "): raise the limit (ulimit -n) or lower it");
    }
    return options.MaxConnections;
}

/// The request line of the access log and the metrics, for every answer of the public server.
server::HttpObserver Observer(server::AccessLog& log, server::RequestMetrics& metrics) {
    return [&log, &metrics](const server::HttpExchange& exchange) {
        metrics.Record(exchange);
        if (log.Enabled()) {
            // Each loop's own line, whose room serves every request.
            thread_local std::string line;
            line.clear();
            server::RequestLog::AppendLine(line, exchange.Client, exchange.Method, exchange.Target,
                                           exchange.Status, exchange.Body.size(),
                                           exchange.Seconds * 1000);
            log.Write(line);
        }
    };
}

bool IsRedis(const std::string& store) {
    return store.starts_with("redis:");
}

/// Requests that may wait: on the store, or on the disk for the site's files. SQLite answers
/// pages from memory until an add changes the board, and its adds wait for their commit on the
/// loops; Redis calls wait on the loops, pipelined.
server::HttpMayBlock MayBlock(const std::string& store) {
    if (IsRedis(store)) {
        return [](std::string_view target) { return server::RouteName::Of(target) == "other"; };
    }
    return [](std::string_view target) {
        const std::string_view route = server::RouteName::Of(target);
        return route != "pipe" && route != "json" && route != "board" && route != "add";
    };
}

/// Redis calls go out from the loops, so those requests are answered there, as are SQLite's
/// adds; SQLite's reads from memory are answered at once.
server::HttpLoopHandler LoopHandler(const std::string& store, server::RequestHandler& handler) {
    if (IsRedis(store)) {
        return [&handler](server::Request request, boost::asio::io_context& loop,
                          std::function<void(server::Response)> answer) {
            handler.Handle(std::move(request), &loop, std::move(answer));
        };
    }
    return [&handler](server::Request request, boost::asio::io_context& loop,
                      std::function<void(server::Response)> answer) {
        if (server::RouteName::Of(request.Target) == "add") {
            handler.Handle(std::move(request), &loop, std::move(answer));
            return;
        }
        // Reads from memory, without the frames of a wait; a failure answers this request
        // alone, as on the other paths.
        server::Response response;
        try {
            response = handler.Handle(request);
        } catch (const std::exception&) {
            response = server::Response::Text(500, "internal error");
        }
        answer(std::move(response));
    };
}

/// GET /metrics alone, on its own address.
std::unique_ptr<server::HttpServer> MetricsServer(const apps::ServerOptions& options,
                                                  const server::RequestMetrics& metrics,
                                                  const server::HttpServer*& served) {
    if (!options.MetricsListen) {
        return nullptr;
    }
    auto handler = [&metrics, &served](const server::Request& request) {
        if (request.Target != "/metrics") {
            return server::Response::Text(404, "not found");
        }
        server::Response response;
        response.ContentType = "text/plain; version=0.0.4; charset=utf-8";
        response.Body = metrics.Text(served->OpenConnections());
        return response;
    };
    return std::make_unique<server::HttpServer>(
        handler, options.MetricsListen->first,
        static_cast<std::uint16_t>(options.MetricsListen->second), 1);
}

int Serve(const apps::ServerOptions& options) {
    if (options.Boards.empty()) {
        std::cerr << "leaderboard-server: no boards: give --board or --boards-file\n";
        return 2;
    }
    const int threads = options.Threads > 0 ? options.Threads : LoopsPerCpu * UsableCpus();
    const std::size_t maxConnections = MaxConnections(options, threads);
    server::AccessLog accessLog(options.AccessLog);
    const auto site = options.Site ? std::make_optional<server::StaticSite>(*options.Site)
                                   : std::optional<server::StaticSite>();
    const auto store = server::StoreAddress::Open(options.Store);
    const server::BoardDirectory boards(options.Boards);
    server::AddRateLimiter limiter(options.AddRate);
    server::RequestHandler handler(
        boards, *store, limiter, server::HandlerClock::System(),
        {.CorsOrigins = options.CorsOrigins, .Site = site ? &*site : nullptr});
    server::RequestMetrics metrics(static_cast<std::size_t>(threads));
    const server::HttpServer* served = nullptr;
    const auto metricsServer = MetricsServer(options, metrics, served);
    server::HttpServer http(
        [&handler](const server::Request& request) { return handler.Handle(request); },
        options.Host, static_cast<std::uint16_t>(options.Port), threads,
        server::HttpLimits{8 * 1024, options.TimeoutSeconds, maxConnections},
        server::HttpWiring{server::TrustedProxies(options.TrustedProxies),
                           Observer(accessLog, metrics), MayBlock(options.Store), BlockingThreads,
                           LoopHandler(options.Store, handler)});
    served = &http;
    if (options.PortFile) {
        WritePortFile(*options.PortFile, http.Port());
    }
    server::RequestLog::Write(
        "leaderboard-server: listening on " + options.Host + ":" + std::to_string(http.Port()) +
        " with " + std::to_string(options.Boards.size()) + " board(s), " + std::to_string(threads) +
        " thread(s), store " + options.Store.substr(0, options.Store.find(':')) +
        (metricsServer ? ", metrics on port " + std::to_string(metricsServer->Port()) : ""));
    std::thread metricsThread;
    if (metricsServer) {
        metricsThread = std::thread([&] { metricsServer->Run(false); });
    }
    http.Run(true, [&accessLog] { accessLog.Reopen(); });
    if (metricsServer) {
        metricsServer->Stop();
        metricsThread.join();
    }
    accessLog.Close();
    server::RequestLog::Write("leaderboard-server: stopped");
    return 0;
}

}  // namespace

int main(int argc, char* argv[]) {
    try {
        const auto options = apps::ParseServerOptions(
            std::vector<std::string>(argv + 1, argv + argc), Environment());
        if (options.Help) {
            std::cout << apps::ServerUsage();
            return 0;
        }
        if (options.Backup) {
            server::SqliteBackup::Copy(options.Backup->first, options.Backup->second);
            std::cerr << "leaderboard-server: backed up " << options.Backup->first.string()
                      << " to " << options.Backup->second.string() << '\n';
            return 0;
        }
        if (options.NewBoard) {
            const server::Board board = server::BoardCodes::Generate();
            std::cout << board.PrivateCode << ':' << board.PublicCode << '\n';
            return 0;
        }
        return Serve(options);
    } catch (const apps::ServerUsageError& error) {
        std::cerr << "leaderboard-server: " << error.what() << '\n';
        return 2;
    } catch (const std::invalid_argument& error) {
        std::cerr << "leaderboard-server: " << error.what() << '\n';
        return 2;
    } catch (const std::exception& error) {
        std::cerr << "leaderboard-server: " << error.what() << '\n';
        return 1;
    }
}
