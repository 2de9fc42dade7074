#pragma once

#include <list>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

namespace server {

/// Adds allowed per client address: a bucket per address holding up to one second's worth,
/// refilled continuously. Loopback addresses are never limited. The table holds at most
/// `maxAddresses` buckets; a new address past that pushes out the one unused longest, so a flood
/// of addresses cannot grow it. Safe from several threads.
class AddRateLimiter {
public:
    static constexpr std::size_t DefaultMaxAddresses = 100000;

    /// `addsPerSecond` 0 turns the limit off.
    explicit AddRateLimiter(double addsPerSecond, std::size_t maxAddresses = DefaultMaxAddresses);

    /// Whether an add from `address` at `nowSeconds` (a steady clock) may go ahead; counts it.
    bool Allow(std::string_view address, double nowSeconds);

    /// The addresses with a bucket now.
    std::size_t Tracked();

    static bool IsLoopback(std::string_view address);

private:
    struct Bucket {
        std::string Address;
        double Tokens = 0;
        double UpdatedAt = 0;
    };
    using Buckets = std::list<Bucket>;

    /// The bucket of `address`, made the most recently used; a new one when there is none.
    Bucket& Find(std::string_view address, double nowSeconds);

    double _rate;
    double _capacity;
    std::size_t _maxAddresses;
    std::mutex _mutex;
    /// Least recently used first.
    Buckets _buckets;
    std::unordered_map<std::string_view, Buckets::iterator> _byAddress;
};

}  // namespace server
