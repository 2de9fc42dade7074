#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace server {

/// What the handler answers; the HTTP layer adds framing and keep-alive.
struct Response {
    int Status = 200;
    /// Always one of the service's constants, so no answer copies it.
    std::string_view ContentType = "text/plain; charset=utf-8";
    std::string Body;
    /// Sent as Retry-After when not empty (429).
    std::string RetryAfter;
    /// Answers of the API change with every add, so by default nothing keeps them.
    std::string CacheControl = "no-store";
    /// Further headers, sent as they are.
    std::vector<std::pair<std::string, std::string>> Headers;

    static Response Text(int status, std::string body) {
        Response response;
        response.Status = status;
        response.Body = std::move(body);
        response.Body += '\n';
        return response;
    }
};

}  // namespace server
