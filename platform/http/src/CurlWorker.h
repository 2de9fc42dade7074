#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/HttpTransport.h"
#include "platform/http/CurlHttpTransport.h"

namespace platform::http {

/// The thread that runs every transfer of one transport on libcurl's multi interface: loading
/// the certificate store, TLS handshakes and reading responses never happen on the caller's
/// thread. Orders and results cross under one lock; the worker sleeps in curl until a socket,
/// a time limit or a new order wakes it.
class CurlWorker {
public:
    /// Starts the thread, which loads libcurl and sets it up.
    explicit CurlWorker(HttpLimits limits);
    /// Stops every transfer still running and waits for the thread.
    ~CurlWorker();
    CurlWorker(const CurlWorker&) = delete;
    CurlWorker& operator=(const CurlWorker&) = delete;

    /// Asks for a GET of `url`; its result comes out of a later TakeFinished.
    void Start(engine::HttpRequestId id, std::string url);
    /// Stops the transfer; it may still have finished before the worker saw the order.
    void Cancel(engine::HttpRequestId id);
    /// The results that finished since the last call.
    std::vector<std::pair<engine::HttpRequestId, engine::HttpResult>> TakeFinished();

private:
    struct Transfer;

    void Run();
    void OpenMulti();
    void Wake();
    bool TakeOrders();
    void Begin(engine::HttpRequestId id, const std::string& url);
    void Stop(engine::HttpRequestId id);
    void CollectFinished();
    void Finish(Transfer& transfer, int code);

    HttpLimits _limits;
    // The worker's own: the running transfers, and why there can be none.
    std::unordered_map<engine::HttpRequestId, std::unique_ptr<Transfer>> _transfers;
    std::string _failure;

    std::mutex _lock;
    // CURLM*, kept out of this header: made by the worker, null until then or when it failed.
    void* _multi = nullptr;
    std::condition_variable _ordered;  // wakes a worker that has no multi handle to sleep in
    std::vector<std::pair<engine::HttpRequestId, std::string>> _toStart;
    std::vector<engine::HttpRequestId> _toCancel;
    std::vector<std::pair<engine::HttpRequestId, engine::HttpResult>> _finished;
    bool _stopping = false;
    std::thread _thread;
};

}  // namespace platform::http
