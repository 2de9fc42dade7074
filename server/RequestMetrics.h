#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "server/HttpServer.h"

namespace server {

/// Counts of the answered requests, in the Prometheus text format. Each event loop counts in a
/// shard of its own, so counting never contends; a scrape adds the shards up.
class RequestMetrics {
public:
    /// Upper bounds of the latency histogram, in seconds.
    static constexpr std::array<double, 12> Bounds = {0.0005, 0.001, 0.0025, 0.005, 0.01, 0.025,
                                                      0.05,   0.1,   0.25,   0.5,   1,    2.5};

    explicit RequestMetrics(std::size_t shards);
    ~RequestMetrics();

    /// Counts one answer in the shard of its loop; from that loop's thread only.
    void Record(const HttpExchange& exchange);

    /// Everything counted so far, with `openConnections` as the gauge.
    std::string Text(std::size_t openConnections) const;

private:
    struct Shard;

    void AppendRequests(std::string& out) const;
    void AppendLatency(std::string& out) const;
    void AppendCounters(std::string& out, std::size_t openConnections) const;

    std::vector<std::unique_ptr<Shard>> _shards;
};

}  // namespace server
