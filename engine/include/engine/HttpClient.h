#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/HttpRequest.h"
#include "engine/HttpTransport.h"

namespace engine {

/// The world's side of the network: starts GETs on the platform's transport and, once a frame
/// before routines resume, hands finished transfers to the requests that wait for them.
class HttpClient {
public:
    /// Without a transport every request fails, on the next poll, with "no network".
    explicit HttpClient(HttpTransport* transport) : _transport(transport) {}
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;
    /// Abandons the transfers still running.
    ~HttpClient();

    /// Starts a GET of `url`; never blocks. Its result arrives on a later frame.
    HttpRequest Get(const std::string& url);
    /// Runs once a frame, before the routine phase resumes routines. A transfer that nobody
    /// awaits any more (its routine was stopped) is abandoned.
    void Poll();

    std::size_t RunningCount() const { return _running.size(); }

private:
    struct Running {
        HttpRequestId Id = 0;
        std::shared_ptr<HttpRequest::State> State;
    };

    bool Finish(Running& running);

    HttpTransport* _transport;
    std::vector<Running> _running;
};

}  // namespace engine
