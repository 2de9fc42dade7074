#pragma once

#include <string>
#include <vector>

#include "server/Request.h"
#include "server/Response.h"

namespace server {

/// Which other origins' pages may read the API's answers: exactly the origins listed, each
/// compared whole ("https://games.example.org"), never a pattern.
class CorsPolicy {
public:
    explicit CorsPolicy(std::vector<std::string> origins);

    /// Adds the headers that let a listed origin read `response`.
    void Apply(const Request& request, Response& response) const;

private:
    std::vector<std::string> _origins;
};

}  // namespace server
