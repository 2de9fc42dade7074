#pragma once

#include <array>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <chrono>
#include <coroutine>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct redisReader;
struct redisReply;

namespace server {

struct RedisReplyFree {
    void operator()(redisReply* reply) const;
};
/// A reply of Redis, freed with it.
using RedisReply = std::unique_ptr<redisReply, RedisReplyFree>;

/// One connection to Redis for one event loop, used only from the loop's thread. Commands are
/// written as they come, without waiting for the replies to those before them, so the calls of
/// many requests share round trips; Redis answers them in order. A connection that breaks or
/// stays silent too long fails every command waiting on it; the next command connects afresh.
/// While no command waits, nothing of it is pending on the loop, so the loop can end.
class RedisPipeline {
public:
    /// Called on the loop's thread, never from within Send: the reply, or none and why.
    using Done = std::function<void(RedisReply reply, const std::string& error)>;

    RedisPipeline(boost::asio::io_context& loop, std::string host, int port);
    ~RedisPipeline();
    RedisPipeline(const RedisPipeline&) = delete;
    RedisPipeline& operator=(const RedisPipeline&) = delete;

    void Send(const std::vector<std::string>& arguments, Done done);

    /// How many times commands have gone out to the socket: a command queued while this stays
    /// the same has not been sent yet.
    std::uint64_t Writes() const { return _writes; }

    /// `co_await pipeline.Command({...})` is the reply; a failed command throws StoreError.
    struct Awaiter {
        RedisPipeline& Pipeline;
        /// Formatted when the command is sent, so the caller's arguments are not copied.
        const std::vector<std::string>& Arguments;
        RedisReply Reply;
        std::string Error;

        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<> waiting);
        RedisReply await_resume();
    };
    Awaiter Command(const std::vector<std::string>& arguments) {
        return Awaiter{*this, arguments, nullptr, {}};
    }

private:
    enum class State { Closed, Connecting, Open };

    void Connect();
    void OnConnected(boost::system::error_code error);
    void Flush();
    void Write();
    void KeepReading();
    void OnRead(boost::system::error_code error, std::size_t size);
    /// Hands out the replies that have arrived whole.
    void Deliver(std::size_t size);
    void Watch();
    /// True when Redis closed this connection while it was idle.
    bool ClosedByPeer();
    void Fail(const std::string& reason);
    /// Closes the connection; what is pending on it is ignored from now on.
    void Drop();

    std::string _host;
    int _port;
    /// The loop's own executor type, not a type-erased one: cheaper on every operation.
    using Executor = boost::asio::io_context::executor_type;

    boost::asio::ip::basic_resolver<boost::asio::ip::tcp, Executor> _resolver;
    boost::asio::basic_stream_socket<boost::asio::ip::tcp, Executor> _socket;
    boost::asio::basic_waitable_timer<std::chrono::steady_clock,
                                      boost::asio::wait_traits<std::chrono::steady_clock>, Executor>
        _timer;
    redisReader* _reader = nullptr;
    State _state = State::Closed;
    /// Counts connections, so completions of a dropped one are told apart.
    std::uint64_t _generation = 0;
    std::uint64_t _writes = 0;
    /// Commands formatted but not yet handed to the socket.
    std::string _queued;
    /// The commands of the write in flight. A dropped connection's write touches it no more.
    std::string _sending;
    /// What each command sent or queued is waiting for, in order.
    std::deque<Done> _waiting;
    bool _flushing = false;
    bool _writing = false;
    bool _reading = false;
    bool _watching = false;
    /// When a command began to wait or a reply last arrived.
    std::chrono::steady_clock::time_point _progress;
    std::array<char, 16 * 1024> _input{};
};

}  // namespace server
