#pragma once

#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

namespace server {

/// Adds allowed per client address: a bucket per address holding up to one second's worth,
/// refilled continuously. Loopback addresses are never limited. Safe from several threads.
class AddRateLimiter {
public:
    /// `addsPerSecond` 0 turns the limit off.
    explicit AddRateLimiter(double addsPerSecond);

    /// Whether an add from `address` at `nowSeconds` (a steady clock) may go ahead; counts it.
    bool Allow(std::string_view address, double nowSeconds);

    static bool IsLoopback(std::string_view address);

private:
    struct Bucket {
        double Tokens = 0;
        double UpdatedAt = 0;
    };

    /// Drops the buckets that have refilled completely, which are the same as no bucket.
    void ForgetFullBuckets(double nowSeconds);

    double _rate;
    double _capacity;
    std::mutex _mutex;
    std::unordered_map<std::string, Bucket> _buckets;
};

}  // namespace server
