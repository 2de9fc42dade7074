#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "server/Board.h"

namespace apps {

/// Bad command-line or environment input; the message is the one line the server prints.
class ServerUsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// What the operator asked for, from flags and, where a flag is absent, the environment.
struct ServerOptions {
    bool Help = false;
    bool NewBoard = false;
    std::string Host = "127.0.0.1";
    int Port = 8080;
    std::string Store = "sqlite:leaderboard.sqlite3";
    std::vector<server::Board> Boards;
    double AddRate = 20;
    int Threads = 0;
    double TimeoutSeconds = 10;
    std::optional<std::filesystem::path> PortFile;
    std::vector<std::string> TrustedProxies;
    /// 0: from the open-file limit.
    std::size_t MaxConnections = 0;
    std::optional<std::pair<std::string, int>> MetricsListen;
    std::string AccessLog = "stderr";
    std::optional<std::filesystem::path> Site;
    std::vector<std::string> CorsOrigins;
    std::optional<std::int32_t> MaxScore;
    /// --backup SOURCE DESTINATION: copy a SQLite store instead of serving.
    std::optional<std::pair<std::filesystem::path, std::filesystem::path>> Backup;
};

/// Parses the arguments after the program name, reading the LEADERBOARD_* variables of
/// `environment` for absent flags. Throws ServerUsageError.
ServerOptions ParseServerOptions(const std::vector<std::string>& arguments,
                                 const std::map<std::string, std::string>& environment);

std::string ServerUsage();

}  // namespace apps
