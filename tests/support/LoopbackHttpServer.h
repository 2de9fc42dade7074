#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/HttpLimits.h"

namespace sneaky::testing {

/// Time limits for a client of these servers far past any loopback answer, however loaded the
/// machine: only a test of the limits themselves wants a request to run out of time.
inline constexpr engine::HttpLimits kPatientLimits{10.0f, 30.0f};

/// What the server answers to one request.
struct CannedResponse {
    int Status = 200;
    std::string Reason = "OK";
    std::string Body;
};

/// A TCP socket on 127.0.0.1 at a free port, closed when this goes. A listening one queues
/// connections (and accepts none by itself). One that does not listen refuses every connection,
/// and holds its port: no other test's server can take it, as it could take a closed one.
class LoopbackSocket {
public:
    explicit LoopbackSocket(bool listening = true) {
        _fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (_fd < 0 || ::bind(_fd, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
            (listening && ::listen(_fd, 16) != 0) ||
            ::getsockname(_fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
            throw std::runtime_error("cannot bind on loopback");
        }
        _port = ntohs(address.sin_port);
    }
    ~LoopbackSocket() {
        if (_fd >= 0) {
            ::close(_fd);
        }
    }
    LoopbackSocket(const LoopbackSocket&) = delete;
    LoopbackSocket& operator=(const LoopbackSocket&) = delete;

    int Fd() const { return _fd; }
    int Port() const { return _port; }
    /// "http://127.0.0.1:<port>"
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(_port); }

private:
    int _fd = -1;
    int _port = 0;
};

/// A tiny HTTP/1.1 server on loopback, on a thread of its own: answers every GET with what
/// `answer` makes of its path, one request per connection, and records the paths. A silent
/// server accepts connections and reads requests but never answers.
class LoopbackHttpServer {
public:
    using Answer = std::function<CannedResponse(const std::string& path)>;

    explicit LoopbackHttpServer(Answer answer, bool silent = false)
        : _answer(std::move(answer)), _silent(silent), _thread([this] { Serve(); }) {}
    ~LoopbackHttpServer() {
        _stopping = true;
        _thread.join();
        for (const int fd : _held) {
            ::close(fd);
        }
    }
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    std::string Url() const { return _socket.Url(); }

    std::vector<std::string> Paths() const {
        std::lock_guard lock(_mutex);
        return _paths;
    }

private:
    void Serve() {
        while (!_stopping) {
            pollfd waiting{_socket.Fd(), POLLIN, 0};
            constexpr int kPollMilliseconds = 10;
            if (::poll(&waiting, 1, kPollMilliseconds) <= 0) {
                continue;
            }
            const int connection = ::accept(_socket.Fd(), nullptr, nullptr);
            if (connection >= 0) {
                Handle(connection);
            }
        }
    }

    void Handle(int connection) {
        const std::string request = ReadHead(connection);
        const auto pathStart = request.find(' ') + 1;
        const std::string path =
            request.substr(pathStart, request.find(' ', pathStart) - pathStart);
        {
            std::lock_guard lock(_mutex);
            _paths.push_back(path);
        }
        if (_silent) {
            _held.push_back(connection);
            return;
        }
        const CannedResponse response = _answer(path);
        const std::string text = "HTTP/1.1 " + std::to_string(response.Status) + " " +
                                 response.Reason +
                                 "\r\nContent-Length: " + std::to_string(response.Body.size()) +
                                 "\r\nConnection: close\r\n\r\n" + response.Body;
        std::size_t sent = 0;
        while (sent < text.size()) {
            const auto written =
                ::send(connection, text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
            if (written <= 0) {
                break;
            }
            sent += static_cast<std::size_t>(written);
        }
        ::close(connection);
    }

    static std::string ReadHead(int connection) {
        std::string head;
        char buffer[1024];
        while (head.find("\r\n\r\n") == std::string::npos) {
            const auto got = ::recv(connection, buffer, sizeof buffer, 0);
            if (got <= 0) {
                break;
            }
            head.append(buffer, static_cast<std::size_t>(got));
        }
        return head;
    }

    LoopbackSocket _socket;
    Answer _answer;
    bool _silent;
    std::atomic<bool> _stopping{false};
    mutable std::mutex _mutex;
    std::vector<std::string> _paths;
    std::vector<int> _held;  // connections a silent server keeps open, unanswered
    std::thread _thread;
};

}  // namespace sneaky::testing
