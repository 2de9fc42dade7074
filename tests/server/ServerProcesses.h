#pragma once

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

extern char** environ;

namespace sneaky::testing {

/// A free loopback TCP port, as the kernel hands one out.
inline int FreePort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(fd);
    return ntohs(address.sin_port);
}

inline std::string ReadWholeFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

/// Waits, within a generous guard against hangs, until `ready` holds; false if it never did.
template <typename Ready>
bool WaitUntil(Ready ready, double guardSeconds = 20) {
    const auto deadline = std::chrono::steady_clock::now() +
                          std::chrono::milliseconds(static_cast<long long>(guardSeconds * 1000));
    while (!ready()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

/// A child process with its standard error in a file; killed when this goes.
class ChildProcess {
public:
    /// In a process group of its own when `ownGroup`: no signal sent to the group the tests
    /// share (some programs signal their whole group) reaches it.
    ChildProcess(const std::vector<std::string>& arguments, const std::filesystem::path& errorFile,
                 const std::vector<std::string>& extraEnvironment = {}, bool ownGroup = false) {
        std::vector<char*> argv;
        for (const std::string& argument : arguments) {
            argv.push_back(const_cast<char*>(argument.c_str()));
        }
        argv.push_back(nullptr);
        std::vector<std::string> environment(extraEnvironment);
        for (char** entry = environ; *entry != nullptr; ++entry) {
            environment.emplace_back(*entry);
        }
        std::vector<char*> envp;
        for (std::string& entry : environment) {
            envp.push_back(entry.data());
        }
        envp.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errorFile.c_str(),
                                         O_WRONLY | O_CREAT | O_APPEND, 0600);
        posix_spawnattr_t attributes;
        posix_spawnattr_init(&attributes);
        if (ownGroup) {
            posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
            posix_spawnattr_setpgroup(&attributes, 0);
        }
        if (posix_spawn(&_pid, argv[0], &actions, &attributes, argv.data(), envp.data()) != 0) {
            _pid = -1;
        }
        posix_spawnattr_destroy(&attributes);
        posix_spawn_file_actions_destroy(&actions);
    }
    ~ChildProcess() {
        if (_pid > 0) {
            ::kill(_pid, SIGKILL);
            Wait();
        }
    }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool Started() const { return _pid > 0; }

    /// Sends `signal` and leaves the child running.
    void Signal(int signal) { ::kill(_pid, signal); }

    /// Stops the child and returns once it is stopped: a signal only asks, and on a busy machine
    /// the child may go on running for a while. False when it has ended instead.
    bool Freeze() {
        ::kill(_pid, SIGSTOP);
        int status = 0;
        if (::waitpid(_pid, &status, WUNTRACED) != _pid) {
            return false;
        }
        if (!WIFSTOPPED(status)) {
            _pid = -1;  // It ended, and is reaped.
        }
        return _pid > 0;
    }

    void Thaw() { ::kill(_pid, SIGCONT); }

    pid_t Pid() const { return _pid; }

    /// Sends `signal` and reaps the child: its exit status, or -1 when a signal ended it.
    int Stop(int signal) {
        ::kill(_pid, signal);
        return Wait();
    }

    /// Reaps the child once it ends by itself.
    int Wait() {
        int status = 0;
        ::waitpid(_pid, &status, 0);
        _pid = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    /// Whether the child has ended by itself (then reaped), without waiting.
    bool Ended() {
        int status = 0;
        if (_pid > 0 && ::waitpid(_pid, &status, WNOHANG) == _pid) {
            _pid = -1;
        }
        return _pid <= 0;
    }

private:
    pid_t _pid = -1;
};

/// A blocking HTTP/1.1 client over one keep-alive connection.
class HttpConnection {
public:
    struct Reply {
        int Status = 0;
        std::string Body;
        std::string Headers;
    };

    explicit HttpConnection(int port) {
        _fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<std::uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Guards against a hang only; no test depends on how long anything takes.
        timeval guard{20, 0};
        ::setsockopt(_fd, SOL_SOCKET, SO_RCVTIMEO, &guard, sizeof guard);
        if (::connect(_fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
            ::close(_fd);
            _fd = -1;
        }
    }
    ~HttpConnection() {
        if (_fd >= 0) {
            ::close(_fd);
        }
    }
    HttpConnection(const HttpConnection&) = delete;
    HttpConnection& operator=(const HttpConnection&) = delete;

    bool Connected() const { return _fd >= 0; }

    bool SendRaw(const std::string& bytes) {
        return _fd >= 0 && ::send(_fd, bytes.data(), bytes.size(), MSG_NOSIGNAL) ==
                               static_cast<ssize_t>(bytes.size());
    }

    /// Status 0 when the connection failed or closed before a whole answer.
    Reply Get(const std::string& target) {
        if (!SendRaw("GET " + target + " HTTP/1.1\r\nHost: test\r\n\r\n")) {
            return {};
        }
        return ReadReply();
    }

    Reply ReadReply() {
        std::size_t headerEnd;
        while ((headerEnd = _pending.find("\r\n\r\n")) == std::string::npos) {
            if (!Receive()) {
                return {};
            }
        }
        Reply reply;
        reply.Headers = _pending.substr(0, headerEnd);
        reply.Status = std::atoi(reply.Headers.substr(9, 3).c_str());
        std::size_t length = 0;
        if (const auto at = Lowercase(reply.Headers).find("content-length:");
            at != std::string::npos) {
            length = std::stoul(reply.Headers.substr(at + 15));
        }
        while (_pending.size() < headerEnd + 4 + length) {
            if (!Receive()) {
                return {};
            }
        }
        reply.Body = _pending.substr(headerEnd + 4, length);
        _pending.erase(0, headerEnd + 4 + length);
        return reply;
    }

    /// Whatever arrives next; empty when the connection closed.
    std::string ReadSome() { return Receive() ? std::exchange(_pending, {}) : std::string(); }

    /// True when the server closed the connection (reads reach the end).
    bool ClosedByPeer() {
        char byte;
        return ::recv(_fd, &byte, 1, 0) == 0;
    }

private:
    static std::string Lowercase(std::string text) {
        for (char& c : text) {
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
        return text;
    }
    bool Receive() {
        char buffer[16384];
        const ssize_t got = ::recv(_fd, buffer, sizeof buffer, 0);
        if (got <= 0) {
            return false;
        }
        _pending.append(buffer, static_cast<std::size_t>(got));
        return true;
    }

    int _fd = -1;
    std::string _pending;
};

/// One GET on a fresh connection.
inline HttpConnection::Reply HttpGet(int port, const std::string& target) {
    HttpConnection connection(port);
    return connection.Get(target);
}

/// A redis-server of the test's own on a free port in `directory`; nothing when redis-server is
/// not installed.
class RedisProcess {
public:
    static std::optional<std::filesystem::path> Binary() {
        for (const char* path : {"/usr/bin/redis-server", "/usr/local/bin/redis-server"}) {
            if (std::filesystem::exists(path)) {
                return std::filesystem::path(path);
            }
        }
        return std::nullopt;
    }

    /// On `port` when given, so that a test can bring Redis back where it was. A free port can
    /// be taken by another test's socket before Redis binds it: then Redis ends at once, and it
    /// starts again on another port.
    RedisProcess(const std::filesystem::path& directory, bool appendOnly,
                 std::optional<int> port = std::nullopt)
        : _log(directory / "redis.log") {
        for (int attempt = 0; attempt < (port ? 1 : 5) && !_ready; ++attempt) {
            Port = port.value_or(FreePort());
            _process = std::make_unique<ChildProcess>(
                std::vector<std::string>{Binary().value_or("redis-server").string(), "--port",
                                         std::to_string(Port), "--bind", "127.0.0.1", "--dir",
                                         directory.string(), "--save", "", "--appendonly",
                                         appendOnly ? "yes" : "no", "--appendfsync", "always"},
                _log, std::vector<std::string>{}, true);
            _ready = WaitUntil([&] { return _process->Ended() || Ping(); }) && !_process->Ended();
        }
    }

    bool Ready() const { return _ready; }
    std::string Address() const { return "redis://127.0.0.1:" + std::to_string(Port); }
    std::string Log() const { return ReadWholeFile(_log); }
    /// Stopped for certain on return (false when it has ended), until Thaw.
    bool Freeze() { return _process->Freeze(); }
    void Thaw() { _process->Thaw(); }

    int Port = 0;

private:
    /// Serving (a Redis still loading its data answers PING with an error), and this Redis, not
    /// another test's that holds the port it could not take.
    bool Ping() const {
        HttpConnection connection(Port);
        return connection.Connected() && connection.SendRaw("PING\r\n") &&
               connection.ReadSome().starts_with("+PONG") &&
               connection.SendRaw("INFO server\r\n") &&
               connection.ReadSome().find("process_id:" + std::to_string(_process->Pid()) +
                                          "\r\n") != std::string::npos;
    }

    std::filesystem::path _log;
    std::unique_ptr<ChildProcess> _process;
    bool _ready = false;
};

/// leaderboard-server started with `arguments`, on a free loopback port.
class ServerProcess {
public:
    ServerProcess(const std::filesystem::path& directory, std::vector<std::string> arguments,
                  const std::vector<std::string>& environment = {})
        : _portFile(directory / ("port-" + std::to_string(++Count()))),
          _log(directory / "server.log"),
          _process(Arguments(_portFile, std::move(arguments)), _log, environment) {
        _ready =
            _process.Started() && WaitUntil([&] { return std::filesystem::exists(_portFile); });
        if (_ready) {
            Port = std::stoi(ReadWholeFile(_portFile));
        }
    }

    bool Ready() const { return _ready; }
    int Stop(int signal) { return _process.Stop(signal); }
    void Signal(int signal) { _process.Signal(signal); }
    int Wait() { return _process.Wait(); }
    std::string Log() const { return ReadWholeFile(_log); }

    int Port = 0;

private:
    static int& Count() {
        static int count = 0;
        return count;
    }
    static std::vector<std::string> Arguments(const std::filesystem::path& portFile,
                                              std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), {LEADERBOARD_SERVER_PATH, "--listen", "127.0.0.1:0",
                                             "--port-file", portFile.string()});
        return arguments;
    }

    std::filesystem::path _portFile;
    std::filesystem::path _log;
    ChildProcess _process;
    bool _ready = false;
};

}  // namespace sneaky::testing
