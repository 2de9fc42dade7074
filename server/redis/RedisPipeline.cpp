/*
 * Turns each Send into bytes in _queued and a callback in _waiting, and pairs replies with
 * callbacks purely by their order. Flush and Write move the bytes to the socket; KeepReading,
 * OnRead and Deliver pass what comes back through the hiredis reader to the front callback. Watch
 * measures silence against _progress. Connection, protocol and timeout errors end in Fail, which
 * drops the connection and then answers the waiting callbacks. Drop raises _generation, so socket
 * handlers started on an earlier connection return without touching the state of the next one.
 */
#include "server/redis/RedisPipeline.h"

#include <hiredis/hiredis.h>
#include <sys/socket.h>

#include <boost/asio/connect.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/write.hpp>
#include <cerrno>

#include "server/ScoreStore.h"

namespace server {
namespace asio = boost::asio;
using tcp = asio::ip::tcp;

namespace {

/// Redis has answered nothing this long while commands wait, or has not let us connect: the
/// connection is given up.
constexpr std::chrono::seconds Silence{2};

/// The command in Redis's protocol: an array of bulk strings.
void AppendCommand(std::string& out, const std::vector<std::string>& arguments) {
    // PING alone becomes "*1\r\n$4\r\nPING\r\n". The byte count before each argument lets it hold
    // line breaks or zero bytes.
    out += '*';
    out += std::to_string(arguments.size());
    out += "\r\n";
    for (const std::string& argument : arguments) {
        out += '$';
        out += std::to_string(argument.size());
        out += "\r\n";
        out += argument;
        out += "\r\n";
    }
}

}  // namespace

void RedisReplyFree::operator()(redisReply* reply) const {
    freeReplyObject(reply);
}

void RedisPipeline::Awaiter::await_suspend(std::coroutine_handle<> waiting) {
    // The awaiter must outlive this callback. The coroutine continues inside it, so it can call
    // Send again before Deliver or Fail has finished its loop.
    Pipeline.Send(Arguments, [this, waiting](RedisReply reply, const std::string& error) {
        Reply = std::move(reply);
        Error = error;
        waiting.resume();
    });
}

RedisReply RedisPipeline::Awaiter::await_resume() {
    // Only Fail hands over a null reply. An error that Redis itself answers is a normal reply
    // here, left for the caller to check.
    if (!Reply) {
        throw StoreError(Error);
    }
    return std::move(Reply);
}

RedisPipeline::RedisPipeline(asio::io_context& loop, std::string host, int port)
    : _host(std::move(host)),
      _port(port),
      _resolver(loop.get_executor()),
      _socket(loop.get_executor()),
      _timer(loop.get_executor()),
      _reader(redisReaderCreate()) {
    if (_reader == nullptr) {
        throw std::bad_alloc();
    }
}

RedisPipeline::~RedisPipeline() {
    redisReaderFree(_reader);
}

void RedisPipeline::Send(const std::vector<std::string>& arguments, Done done) {
    if (_waiting.empty()) {
        if (_state == State::Open && ClosedByPeer()) {
            // Redis restarted or dropped us while we had nothing to ask: a new connection,
            // before anything is sent on the dead one.
            Drop();
        }
        // The silence limit counts from the first command after an idle spell; otherwise the idle
        // time would count as silence.
        _progress = std::chrono::steady_clock::now();
    }
    AppendCommand(_queued, arguments);
    _waiting.push_back(std::move(done));
    Watch();
    // While still connecting, the flush below writes nothing, and OnConnected sends the queue
    // later.
    if (_state == State::Closed) {
        Connect();
        return;
    }
    Flush();
}

/// Writes once the loop has run the handlers already due, so that the commands of every request
/// that arrived together go out in one write.
void RedisPipeline::Flush() {
    if (_flushing) {
        return;
    }
    _flushing = true;
    asio::post(_socket.get_executor(), [this] {
        _flushing = false;
        Write();
        KeepReading();
    });
}

void RedisPipeline::Connect() {
    _state = State::Connecting;
    boost::system::error_code error;
    // A numeric address connects directly; a name that does not parse as one goes through the
    // resolver.
    const auto address = asio::ip::make_address(_host, error);
    if (!error) {
        _socket.async_connect(tcp::endpoint(address, static_cast<std::uint16_t>(_port)),
                              [this, generation = _generation](boost::system::error_code failed) {
                                  if (generation == _generation) {
                                      OnConnected(failed);
                                  }
                              });
        return;
    }
    _resolver.async_resolve(
        _host, std::to_string(_port),
        [this, generation = _generation](boost::system::error_code failed,
                                         const tcp::resolver::results_type& endpoints) {
            if (generation != _generation) {
                return;
            }
            if (failed) {
                OnConnected(failed);
                return;
            }
            asio::async_connect(_socket, endpoints,
                                [this, generation](boost::system::error_code failed, auto&&) {
                                    if (generation == _generation) {
                                        OnConnected(failed);
                                    }
                                });
        });
}

void RedisPipeline::OnConnected(boost::system::error_code error) {
    if (error) {
        Fail("redis: cannot connect to " + _host + ":" + std::to_string(_port) + ": " +
             error.message());
        return;
    }
    boost::system::error_code ignored;
    _socket.set_option(tcp::no_delay(true), ignored);
    _state = State::Open;
    Write();
    KeepReading();
}

/// One write at a time, of everything queued meanwhile.
void RedisPipeline::Write() {
    if (_state != State::Open || _writing || _queued.empty()) {
        return;
    }
    _writing = true;
    // RedisStore::AsyncTop joins a queued page read only while this count is unchanged, so it must
    // rise whenever _queued is emptied.
    ++_writes;
    // Two buffers taking turns keep their room from one write to the next.
    _sending.clear();
    _sending.swap(_queued);
    asio::async_write(
        _socket, asio::buffer(_sending),
        [this, generation = _generation](boost::system::error_code error, std::size_t) {
            // Checked before _writing is cleared, because after a drop that flag may belong to a
            // write on the new connection.
            if (generation != _generation) {
                return;
            }
            _writing = false;
            if (error) {
                Fail("redis: " + error.message());
                return;
            }
            Write();
        });
}

void RedisPipeline::KeepReading() {
    // With no read pending while idle, a close by Redis goes unnoticed until Send asks
    // ClosedByPeer.
    if (_state != State::Open || _reading || _waiting.empty()) {
        return;
    }
    _reading = true;
    _socket.async_read_some(
        asio::buffer(_input),
        [this, generation = _generation](boost::system::error_code error, std::size_t size) {
            if (generation == _generation) {
                OnRead(error, size);
            }
        });
}

void RedisPipeline::OnRead(boost::system::error_code error, std::size_t size) {
    _reading = false;
    if (error) {
        Fail(error == asio::error::eof ? "redis: the connection closed"
                                       : "redis: " + error.message());
        return;
    }
    _progress = std::chrono::steady_clock::now();
    const std::uint64_t generation = _generation;
    Deliver(size);
    // A callback may have replaced the connection during Deliver; OnConnected then starts the
    // reading on the new one.
    if (generation == _generation) {
        KeepReading();
    }
}

void RedisPipeline::Deliver(std::size_t size) {
    if (redisReaderFeed(_reader, _input.data(), size) != REDIS_OK) {
        Fail("redis: out of memory");
        return;
    }
    const std::uint64_t generation = _generation;
    // A callback's Send can drop the connection and replace _reader, so the generation is checked
    // again before each further reply.
    while (generation == _generation) {
        void* reply = nullptr;
        if (redisReaderGetReply(_reader, &reply) != REDIS_OK) {
            Fail(std::string("redis: bad reply: ") + _reader->errstr);
            return;
        }
        // The rest of a partial reply is still to come; the reader keeps what it has for the next
        // feed.
        if (reply == nullptr) {
            return;
        }
        RedisReply owned(static_cast<redisReply*>(reply));
        if (_waiting.empty()) {
            Fail("redis: a reply to no command");
            return;
        }
        // Taken off the queue before it is called, since the callback may itself Send and so test
        // and extend _waiting.
        Done done = std::move(_waiting.front());
        _waiting.pop_front();
        if (_waiting.empty()) {
            // Nothing of ours stays pending on the loop while nothing waits.
            _timer.cancel();
        }
        done(std::move(owned), {});
    }
}

/// Checks from time to time, while commands wait, that Redis still makes progress.
void RedisPipeline::Watch() {
    if (_watching || _waiting.empty()) {
        return;
    }
    _watching = true;
    _timer.expires_at(_progress + Silence);
    // Expiry and cancellation take the same path, so the error code is not needed. A command sent
    // after a cancel but before this handler runs finds _watching still set, and is picked up by
    // the Watch at the end.
    _timer.async_wait([this](boost::system::error_code) {
        _watching = false;
        if (_waiting.empty()) {
            return;
        }
        // With a command sent at 0 s and a reply at 1.5 s, the timer fires at 2 s, finds 0.5 s of
        // silence and is set again for 3.5 s.
        if (std::chrono::steady_clock::now() - _progress >= Silence) {
            Fail(_state == State::Open ? "redis: no answer"
                                       : "redis: cannot connect to " + _host + ":" +
                                             std::to_string(_port) + ": timed out");
            return;
        }
        Watch();
    });
}

bool RedisPipeline::ClosedByPeer() {
    char byte = 0;
    // Peeking leaves any byte in place for the real read. Zero means an orderly close, while
    // EAGAIN means the connection is open with nothing to read.
    const auto got = ::recv(_socket.native_handle(), &byte, 1, MSG_PEEK | MSG_DONTWAIT);
    return got == 0 || (got < 0 && errno != EAGAIN && errno != EWOULDBLOCK);
}

void RedisPipeline::Fail(const std::string& reason) {
    // The callbacks are moved out and the connection dropped before any is called: one that sends
    // again then finds the state Closed, starts a new connection, and its new command is not
    // failed along with the old ones.
    std::deque<Done> failed = std::move(_waiting);
    _waiting.clear();
    Drop();
    for (Done& done : failed) {
        done(nullptr, reason);
    }
}

void RedisPipeline::Drop() {
    // _flushing and _watching are not reset here, because their handlers carry no generation and
    // still run, clearing the flags themselves.
    ++_generation;
    boost::system::error_code ignored;
    _socket.close(ignored);
    _resolver.cancel();
    _timer.cancel();
    _state = State::Closed;
    _writing = false;
    _reading = false;
    // What was queued is gone as if sent.
    ++_writes;
    _queued.clear();
    // A fresh reader forgets any half-received reply, which would otherwise be joined to the first
    // bytes of the next connection.
    redisReaderFree(_reader);
    _reader = redisReaderCreate();
    if (_reader == nullptr) {
        throw std::bad_alloc();
    }
}

}  // namespace server
