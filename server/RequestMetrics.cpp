/*
 * Counts answered requests and prints the totals as Prometheus text. Record writes only to the
 * shard picked by the exchange's event loop, using relaxed atomics; Text walks the shards and sums
 * each counter as it prints it. Since recording can go on during a scrape, the totals are not one
 * snapshot. Both sides index the per-route counters by the position in RouteName::All, so they
 * must agree on that order.
 */
#include "server/RequestMetrics.h"

#include <cstdio>

#include "server/RouteName.h"

namespace server {
namespace {

// Statuses 100 to 599 have a counter each, at the status less 100: 404 is at 304.
constexpr int LowestStatus = 100;
constexpr int StatusCount = 500;

using Counter = std::atomic<std::uint64_t>;

void Bump(Counter& counter, std::uint64_t by = 1) {
    // One writer per shard: a plain load and store is enough and never locks the bus.
    counter.store(counter.load(std::memory_order_relaxed) + by, std::memory_order_relaxed);
}

/// Adds up one counter, which `pick` chooses, over every shard.
unsigned long long Total(const auto& shards, auto pick) {
    std::uint64_t total = 0;
    for (const auto& shard : shards) {
        total += pick(*shard).load(std::memory_order_relaxed);
    }
    return static_cast<unsigned long long>(total);
}

// Text past 255 characters is cut off, and the values must match the format by type, as with
// printf.
void Line(std::string& out, const char* format, auto... values) {
    char line[256];
    std::snprintf(line, sizeof line, format, values...);
    out += line;
}

}  // namespace

// Alignment to 64 bytes keeps two shards off one 64-byte cache line, so loops counting at once do
// not slow each other.
struct alignas(64) RequestMetrics::Shard {
    std::array<std::array<Counter, StatusCount>, RouteName::All.size()> Requests{};
    std::array<std::array<Counter, Bounds.size() + 1>, RouteName::All.size()> Latency{};
    std::array<Counter, RouteName::All.size()> LatencyNanoseconds{};
    Counter Stored{0};
    Counter Kept{0};
    Counter RateLimited{0};
    Counter StoreErrors{0};
};

// Makes at least one shard, even for 0, because Record takes a remainder by their number.
RequestMetrics::RequestMetrics(std::size_t shards) {
    for (std::size_t i = 0; i < std::max<std::size_t>(1, shards); ++i) {
        _shards.push_back(std::make_unique<Shard>());
    }
}

// Defined here because deleting a Shard needs its full type, which the header only declares.
RequestMetrics::~RequestMetrics() = default;

void RequestMetrics::Record(const HttpExchange& exchange) {
    // Needs as many shards as loops: with fewer, the modulo puts two loops in one shard, and
    // Bump's separate load and store can lose a count.
    Shard& shard = *_shards[exchange.Loop % _shards.size()];
    const std::size_t route = RouteName::Index(exchange.Target);
    // A status outside the range is left out here but still counts in the latency.
    if (exchange.Status >= LowestStatus && exchange.Status < LowestStatus + StatusCount) {
        Bump(shard.Requests[route][static_cast<std::size_t>(exchange.Status - LowestStatus)]);
    }
    std::size_t bucket = 0;
    // Bounds are inclusive: 0.005 s lands in bucket 3, 0.006 s in bucket 4, and anything over 2.5
    // s in bucket 12, the one without a bound.
    while (bucket < Bounds.size() && exchange.Seconds > Bounds[bucket]) {
        ++bucket;
    }
    Bump(shard.Latency[route][bucket]);
    Bump(shard.LatencyNanoseconds[route], static_cast<std::uint64_t>(exchange.Seconds * 1e9));
    // The outcome is read from the body: a 200 that does not start with "stored" counts as kept.
    if (RouteName::All[route] == "add" && exchange.Status == 200) {
        Bump(exchange.Body.starts_with("stored") ? shard.Stored : shard.Kept);
    }
    if (exchange.Status == 429) {
        Bump(shard.RateLimited);
    }
    if (exchange.Status == 503) {
        Bump(shard.StoreErrors);
    }
}

std::string RequestMetrics::Text(std::size_t openConnections) const {
    std::string out;
    AppendRequests(out);
    AppendLatency(out);
    AppendCounters(out, openConnections);
    return out;
}

void RequestMetrics::AppendRequests(std::string& out) const {
    out += "# HELP leaderboard_http_requests_total Requests answered, by route and status.\n";
    out += "# TYPE leaderboard_http_requests_total counter\n";
    for (std::size_t route = 0; route < RouteName::All.size(); ++route) {
        for (std::size_t status = 0; status < StatusCount; ++status) {
            const auto count =
                Total(_shards, [&](Shard& s) -> Counter& { return s.Requests[route][status]; });
            if (count > 0) {
                // Passing data() to %s works because the names come from string literals, which
                // end in a null.
                Line(out, "leaderboard_http_requests_total{route=\"%s\",status=\"%zu\"} %llu\n",
                     RouteName::All[route].data(), status + LowestStatus, count);
            }
        }
    }
}

/// Routes that no request took are left out.
void RequestMetrics::AppendLatency(std::string& out) const {
    out +=
        "# HELP leaderboard_http_request_duration_seconds From a whole request read to its "
        "answer written.\n";
    out += "# TYPE leaderboard_http_request_duration_seconds histogram\n";
    for (std::size_t route = 0; route < RouteName::All.size(); ++route) {
        const char* name = RouteName::All[route].data();
        unsigned long long cumulative = 0;
        std::string buckets;
        for (std::size_t bucket = 0; bucket <= Bounds.size(); ++bucket) {
            // Prometheus buckets include all smaller ones: counts of 2, 3 and 0 print as 2, 5 and
            // 5.
            cumulative +=
                Total(_shards, [&](Shard& s) -> Counter& { return s.Latency[route][bucket]; });
            char bound[32] = "+Inf";
            if (bucket < Bounds.size()) {
                std::snprintf(bound, sizeof bound, "%g", Bounds[bucket]);
            }
            Line(buckets,
                 "leaderboard_http_request_duration_seconds_bucket{route=\"%s\",le=\"%s\"} %llu\n",
                 name, bound, cumulative);
        }
        if (cumulative == 0) {
            continue;
        }
        out += buckets;
        const auto nanoseconds =
            Total(_shards, [&](Shard& s) -> Counter& { return s.LatencyNanoseconds[route]; });
        Line(out, "leaderboard_http_request_duration_seconds_sum{route=\"%s\"} %.9f\n", name,
             static_cast<double>(nanoseconds) / 1e9);
        // Reuses the sum of the buckets, so it equals the +Inf line even if a request is counted
        // meanwhile.
        Line(out, "leaderboard_http_request_duration_seconds_count{route=\"%s\"} %llu\n", name,
             cumulative);
    }
}

void RequestMetrics::AppendCounters(std::string& out, std::size_t openConnections) const {
    out +=
        "# HELP leaderboard_adds_total Adds answered 200: a new best stored, or the entry "
        "kept.\n";
    out += "# TYPE leaderboard_adds_total counter\n";
    Line(out, "leaderboard_adds_total{outcome=\"stored\"} %llu\n",
         Total(_shards, [](Shard& s) -> Counter& { return s.Stored; }));
    Line(out, "leaderboard_adds_total{outcome=\"kept\"} %llu\n",
         Total(_shards, [](Shard& s) -> Counter& { return s.Kept; }));
    out += "# HELP leaderboard_rate_limited_total Requests refused with 429.\n";
    out += "# TYPE leaderboard_rate_limited_total counter\n";
    Line(out, "leaderboard_rate_limited_total %llu\n",
         Total(_shards, [](Shard& s) -> Counter& { return s.RateLimited; }));
    out += "# HELP leaderboard_store_errors_total Requests answered 503: the store failed.\n";
    out += "# TYPE leaderboard_store_errors_total counter\n";
    Line(out, "leaderboard_store_errors_total %llu\n",
         Total(_shards, [](Shard& s) -> Counter& { return s.StoreErrors; }));
    out += "# HELP leaderboard_open_connections Client connections open now.\n";
    out += "# TYPE leaderboard_open_connections gauge\n";
    // Not summed from the shards: the caller passes the number in.
    Line(out, "leaderboard_open_connections %zu\n", openConnections);
}

}  // namespace server
