/*
 * Turns the server's command line and environment into one filled ServerOptions, or throws
 * ServerUsageError. ParseServerOptions first collects the values by flag, then walks the table in
 * Variables and hands each value to Apply, turning to the variable where the flag was not given.
 * Apply picks the field and leaves parsing to small helpers, which return a value, append to a
 * list or throw. Board errors become usage errors on the way out, so a caller meets one type for
 * both.
 */
#include "apps/leaderboard-server/ServerOptions.h"

#include <algorithm>
#include <charconv>
#include <sstream>

#include "server/BoardCodes.h"
#include "server/TrustedProxies.h"

namespace apps {
namespace {

// Refuses a value below low or above high; the bounds themselves pass. from_chars ignores the
// locale and takes no leading blank or plus sign.
double Number(const std::string& option, const std::string& text, double low, double high) {
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end must reach the last character, or 10s would pass as 10. Empty text is refused too,
    // which is how HOST: without a port fails.
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < low ||
        value > high) {
        throw ServerUsageError(option + " wants a number from " + std::to_string(low) + " to " +
                               std::to_string(high) + ", not \"" + text + "\"");
    }
    return value;
}

// Splits at the last colon, so an IPv6 host keeps its own: [::1]:8080 gives ::1 and 8080, the
// brackets serving only to set the host apart.
std::pair<std::string, int> HostAndPort(const std::string& option, const std::string& text) {
    const auto colon = text.rfind(':');
    if (colon == std::string::npos || colon == 0) {
        throw ServerUsageError(option + " wants HOST:PORT, not \"" + text + "\"");
    }
    std::string host = text.substr(0, colon);
    if (host.size() > 2 && host.front() == '[' && host.back() == ']') {
        host = host.substr(1, host.size() - 2);
    }
    return {host, static_cast<int>(Number(option, text.substr(colon + 1), 0, 65535))};
}

/// Each address or block of a list separated by blanks or commas.
void AddTrustedProxies(std::string list, ServerOptions& options) {
    // The list is a copy, so its commas can become blanks here. A comma followed by a blank yields
    // no empty word, as the stream skips runs of white space.
    std::replace(list.begin(), list.end(), ',', ' ');
    std::istringstream words(list);
    for (std::string word; words >> word;) {
        try {
            // Built and dropped at once, just to have a bad word refused during parsing. The
            // options keep the text, from which the server builds its own object later.
            server::TrustedProxies({word});
        } catch (const std::invalid_argument& error) {
            throw ServerUsageError(error.what());
        }
        options.TrustedProxies.push_back(word);
    }
}

void AddBoards(const std::string& list, ServerOptions& options) {
    // Splits on white space alone, so the variable can hold several PRIVATE:PUBLIC pairs. A comma
    // does not separate them, unlike in AddTrustedProxies.
    std::istringstream words(list);
    for (std::string word; words >> word;) {
        options.Boards.push_back(server::BoardCodes::Parse(word));
    }
}

/// One origin, or the variable's list of them; each exactly as a browser sends it.
void AddCorsOrigins(const std::string& list, ServerOptions& options) {
    std::istringstream words(list);
    for (std::string origin; words >> origin;) {
        // The scheme is required and compared by case, so example.org alone is refused.
        if (!origin.starts_with("http://") && !origin.starts_with("https://")) {
            throw ServerUsageError(
                "--cors-origin wants an origin such as https://example.org, "
                "not \"" +
                origin + "\"");
        }
        options.CorsOrigins.push_back(origin);
    }
}

/// A SQLite store's path, written plain or as --store takes it.
std::filesystem::path StorePath(const std::string& text) {
    // The prefix is seven characters long: sqlite:scores.db gives scores.db.
    return text.starts_with("sqlite:") ? text.substr(7) : text;
}

/// The flags, each with the variable that stands in for it.
const std::map<std::string, std::string>& Variables() {
    // The table decides which flags take a value, and its sorted order is the order in which Apply
    // sees them, whatever the command line's. A new flag needs a row here and a branch in Apply,
    // which has no final else: with the row alone it would be accepted and do nothing.
    static const std::map<std::string, std::string> variables = {
        {"--listen", "LEADERBOARD_LISTEN"},
        {"--store", "LEADERBOARD_STORE"},
        {"--board", "LEADERBOARD_BOARDS"},
        {"--boards-file", "LEADERBOARD_BOARDS_FILE"},
        {"--add-rate", "LEADERBOARD_ADD_RATE"},
        {"--threads", "LEADERBOARD_THREADS"},
        {"--timeout", "LEADERBOARD_TIMEOUT"},
        {"--port-file", "LEADERBOARD_PORT_FILE"},
        {"--trusted-proxy", "LEADERBOARD_TRUSTED_PROXIES"},
        {"--max-connections", "LEADERBOARD_MAX_CONNECTIONS"},
        {"--metrics-listen", "LEADERBOARD_METRICS_LISTEN"},
        {"--access-log", "LEADERBOARD_ACCESS_LOG"},
        {"--site", "LEADERBOARD_SITE"},
        {"--max-score", "LEADERBOARD_MAX_SCORE"},
        {"--cors-origin", "LEADERBOARD_CORS_ORIGINS"}};
    return variables;
}

// Single fields are overwritten, so the last of several values wins, while boards, proxies and
// origins add up.
void Apply(const std::string& option, const std::string& value, ServerOptions& options) {
    if (option == "--listen") {
        std::tie(options.Host, options.Port) = HostAndPort(option, value);
    } else if (option == "--store") {
        options.Store = value;
    } else if (option == "--board") {
        AddBoards(value, options);
    } else if (option == "--boards-file") {
        const auto boards = server::BoardCodes::ReadFile(value);
        // Appended, so boards from --board, which sorts first, stay ahead of the file's.
        options.Boards.insert(options.Boards.end(), boards.begin(), boards.end());
    } else if (option == "--add-rate") {
        options.AddRate = Number(option, value, 0, 1e6);
    } else if (option == "--threads") {
        // A 0 is refused, which leaves 0 in Threads to mean not given; main then counts the CPUs.
        options.Threads = static_cast<int>(Number(option, value, 1, 1024));
    } else if (option == "--timeout") {
        options.TimeoutSeconds = Number(option, value, 0.1, 3600);
    } else if (option == "--port-file") {
        options.PortFile = value;
    } else if (option == "--trusted-proxy") {
        AddTrustedProxies(value, options);
    } else if (option == "--max-connections") {
        options.MaxConnections = static_cast<std::size_t>(Number(option, value, 1, 1 << 24));
    } else if (option == "--metrics-listen") {
        options.MetricsListen = HostAndPort(option, value);
    } else if (option == "--access-log") {
        options.AccessLog = value;
    } else if (option == "--site") {
        options.Site = value;
    } else if (option == "--cors-origin") {
        AddCorsOrigins(value, options);
    } else if (option == "--max-score") {
        // A double holds every 32-bit integer exactly, so 2147483647 survives the way through
        // Number. Without the option MaxScore stays empty, which is not the same as a limit of 0.
        options.MaxScore = static_cast<std::int32_t>(Number(option, value, 0, 2147483647));
    }
}

}  // namespace

// Works in two passes, so a flag beats its variable wherever it stands. Nothing is applied until
// all arguments are read, so an unknown option is reported before a bad value.
ServerOptions ParseServerOptions(const std::vector<std::string>& arguments,
                                 const std::map<std::string, std::string>& environment) {
    ServerOptions options;
    std::map<std::string, std::vector<std::string>> given;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "--help" || argument == "-h") {
            // Only a mark is set and reading goes on, so an error in another argument or variable
            // is still thrown.
            options.Help = true;
        } else if (argument == "--new-board") {
            options.NewBoard = true;
        } else if (argument == "--backup") {
            if (i + 2 >= arguments.size()) {
                throw ServerUsageError("--backup wants SOURCE and DESTINATION");
            }
            // The source goes through StorePath, the destination is taken as written. Skipping
            // both keeps the loop from reading the paths as options.
            options.Backup = {StorePath(arguments[i + 1]), arguments[i + 2]};
            i += 2;
        } else if (Variables().contains(argument)) {
            if (i + 1 == arguments.size()) {
                throw ServerUsageError(argument + " wants a value");
            }
            // The next argument is taken whatever it looks like, even with leading dashes, and the
            // increment keeps it from being read again as an option.
            given[argument].push_back(arguments[++i]);
        } else {
            throw ServerUsageError("unknown option \"" + argument + "\" (see --help)");
        }
    }
    try {
        for (const auto& [option, variable] : Variables()) {
            // One use of a flag puts its whole variable aside: with --board given,
            // LEADERBOARD_BOARDS is not read, though LEADERBOARD_BOARDS_FILE still adds its
            // boards.
            if (const auto flag = given.find(option); flag != given.end()) {
                for (const std::string& value : flag->second) {
                    Apply(option, value, options);
                }
            } else if (const auto set = environment.find(variable); set != environment.end()) {
                // A variable that is set but empty still counts, so an empty LEADERBOARD_THREADS
                // is refused by Number.
                Apply(option, set->second, options);
            }
        }
        // Checked after the loop, since boards can come from two options and a clash may lie
        // between them.
        server::BoardCodes::CheckDistinct(options.Boards);
    } catch (const server::BoardError& error) {
        // The message is kept and the type changed, so main ends with status 2 as for other bad
        // input.
        throw ServerUsageError(error.what());
    }
    return options;
}

// The defaults in brackets are written by hand, such as 8080 for Port and 20 for AddRate, so a
// change in ServerOptions or Variables needs one here. The raw string ends at the first closing
// parenthesis directly followed by a double quote, a pair the text must not contain.
std::string ServerUsage() {
    return R"(usage: leaderboard-server [options]
       leaderboard-server --new-board
       leaderboard-server --backup SOURCE DEST

Serves Sneaky Snack leaderboards over HTTP:
  GET /lb/<private code>/add/<escaped name>/<score>   keep the name's best score
  GET /lb/<code>/pipe/<start>/<count>                 name|score|reached at, one a line
  GET /lb/<code>/json/<start>/<count>                 the same as JSON
  GET /lb/<code>/rank/<escaped name>                  rank|name|score|reached at (404: no name)
  GET /lb/<code>/around/<escaped name>/<n>            the same for n above and below (n <= 10)
  GET /lb/<private code>/delete/<escaped name>        remove the name's entry
  GET /lb/<private code>/clear?confirm=<public code>  remove every entry of the board
  GET /board/<code>                                   the top ten as a web page
  GET /healthz                                        200 while the store answers

Options (each with the environment variable used when the flag is absent):
  --listen HOST:PORT         LEADERBOARD_LISTEN       where to listen (127.0.0.1:8080; port 0: any)
  --store sqlite:PATH        LEADERBOARD_STORE        one SQLite file (sqlite:leaderboard.sqlite3)
  --store redis://HOST:PORT                           Redis, shared by several servers
  --board PRIVATE:PUBLIC     LEADERBOARD_BOARDS       a board; repeatable (the variable: a list)
  --boards-file FILE         LEADERBOARD_BOARDS_FILE  boards, one PRIVATE:PUBLIC a line, # comments
  --add-rate N               LEADERBOARD_ADD_RATE     adds a second per client address (20; 0: off;
                                                      loopback is never limited)
  --threads N                LEADERBOARD_THREADS      event loops (one per CPU)
  --timeout SECONDS          LEADERBOARD_TIMEOUT      close a connection without a whole request (10)
  --port-file FILE           LEADERBOARD_PORT_FILE    write the bound port there once listening
  --trusted-proxy ADDR[/BITS]
                             LEADERBOARD_TRUSTED_PROXIES
                                                      a proxy in front (repeatable; the variable:
                                                      a list): from it alone, X-Forwarded-For or
                                                      Forwarded names the client
  --max-connections N        LEADERBOARD_MAX_CONNECTIONS
                                                      open connections at most; at the cap the
                                                      one idle longest is closed (3/4 of the
                                                      open-file limit)
  --metrics-listen HOST:PORT LEADERBOARD_METRICS_LISTEN
                                                      GET /metrics (Prometheus) on that address
                                                      alone (off); keep it private
  --access-log WHERE         LEADERBOARD_ACCESS_LOG   off, stderr (the default) or a file, opened
                                                      again on SIGHUP for rotation
  --site DIR                 LEADERBOARD_SITE         serve the web game's files from DIR at /
  --cors-origin ORIGIN       LEADERBOARD_CORS_ORIGINS let pages from ORIGIN read the API; repeatable
                                                      (the variable: a list)
  --max-score N              LEADERBOARD_MAX_SCORE    refuse adds above N (thousandths of a second)
  --new-board                                         print a new board's PRIVATE:PUBLIC codes
  --backup SOURCE DEST                                copy the SQLite store SOURCE to DEST, also
                                                      while a server runs on it
  --help

Codes on the command line show in the process list: prefer a boards file (readable only by
the server) or the environment. The private code travels in the URL, so a server reached over
the internet belongs behind TLS (a reverse proxy). SIGTERM or SIGINT stops it cleanly, answering
every request already received.
)";
}

}  // namespace apps
