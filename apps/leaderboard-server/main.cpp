#include <sched.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <system_error>

#include "apps/leaderboard-server/ServerOptions.h"
#include "server/AddRateLimiter.h"
#include "server/BoardCodes.h"
#include "server/BoardDirectory.h"
#include "server/HttpServer.h"
#include "server/RequestHandler.h"
#include "server/RequestLog.h"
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

/// Event loops per CPU when --threads is not given. A loop waits while its store call runs (a
/// SQLite commit, a Redis round trip); with several per CPU the others serve meanwhile, and
/// SQLite adds that arrive together share a commit.
constexpr int LoopsPerCpu = 4;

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

int Serve(const apps::ServerOptions& options) {
    if (options.Boards.empty()) {
        std::cerr << "leaderboard-server: no boards: give --board or --boards-file\n";
        return 2;
    }
    const auto site = options.Site ? std::make_optional<server::StaticSite>(*options.Site)
                                   : std::optional<server::StaticSite>();
    const auto store = server::StoreAddress::Open(options.Store);
    const server::BoardDirectory boards(options.Boards);
    server::AddRateLimiter limiter(options.AddRate);
    server::RequestHandler handler(
        boards, *store, limiter, server::HandlerClock::System(),
        {.CorsOrigins = options.CorsOrigins, .Site = site ? &*site : nullptr});
    const int threads = options.Threads > 0 ? options.Threads : LoopsPerCpu * UsableCpus();
    server::HttpServer http(handler, options.Host, static_cast<std::uint16_t>(options.Port),
                            threads, server::HttpLimits{8 * 1024, options.TimeoutSeconds});
    if (options.PortFile) {
        WritePortFile(*options.PortFile, http.Port());
    }
    server::RequestLog::Write(
        "leaderboard-server: listening on " + options.Host + ":" + std::to_string(http.Port()) +
        " with " + std::to_string(options.Boards.size()) + " board(s), " + std::to_string(threads) +
        " thread(s), store " + options.Store.substr(0, options.Store.find(':')));
    http.Run(true);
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
