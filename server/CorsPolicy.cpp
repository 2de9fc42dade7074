#include "server/CorsPolicy.h"

#include <algorithm>

namespace server {

CorsPolicy::CorsPolicy(std::vector<std::string> origins) : _origins(std::move(origins)) {
}

void CorsPolicy::Apply(const Request& request, Response& response) const {
    if (_origins.empty()) {
        return;
    }
    // The answer differs by origin, so a shared cache must keep them apart.
    response.Headers.emplace_back("Vary", "Origin");
    if (!request.Origin.empty() && std::ranges::find(_origins, request.Origin) != _origins.end()) {
        response.Headers.emplace_back("Access-Control-Allow-Origin", request.Origin);
    }
}

}  // namespace server
