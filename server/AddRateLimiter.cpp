/*
 * Spends one token per add from a bucket kept for the client's address. Allow takes the mutex, has
 * Find fetch or make the bucket, refills it for the time passed and then tries to take a token.
 * Find counts on that lock being held and keeps the list and the map in step.
 */
#include "server/AddRateLimiter.h"

#include <algorithm>

namespace server {

// The capacity is at least 1: at 0.5 adds a second a bucket could otherwise never hold a whole
// token.
AddRateLimiter::AddRateLimiter(double addsPerSecond, std::size_t maxAddresses)
    : _rate(addsPerSecond),
      _capacity(std::max(1.0, addsPerSecond)),
      _maxAddresses(std::max<std::size_t>(1, maxAddresses)) {
}

bool AddRateLimiter::IsLoopback(std::string_view address) {
    return address.starts_with("127.") || address == "::1" || address.starts_with("::ffff:127.");
}

bool AddRateLimiter::Allow(std::string_view address, double nowSeconds) {
    if (_rate <= 0 || IsLoopback(address)) {
        return true;
    }
    const std::lock_guard lock(_mutex);
    Bucket& bucket = Find(address, nowSeconds);
    // At a rate of 5, a bucket left with 2 tokens 0.4 seconds ago holds 4 now.
    bucket.Tokens = std::min(_capacity, bucket.Tokens + (nowSeconds - bucket.UpdatedAt) * _rate);
    bucket.UpdatedAt = nowSeconds;
    if (bucket.Tokens < 1) {
        return false;
    }
    bucket.Tokens -= 1;
    return true;
}

std::size_t AddRateLimiter::Tracked() {
    const std::lock_guard lock(_mutex);
    return _buckets.size();
}

AddRateLimiter::Bucket& AddRateLimiter::Find(std::string_view address, double nowSeconds) {
    if (const auto found = _byAddress.find(address); found != _byAddress.end()) {
        _buckets.splice(_buckets.end(), _buckets, found->second);
        return _buckets.back();
    }
    if (_buckets.size() >= _maxAddresses) {
        // The map's key views the bucket's own string, so the entry goes before the bucket does.
        _byAddress.erase(_buckets.front().Address);
        _buckets.pop_front();
    }
    _buckets.push_back(Bucket{std::string(address), _capacity, nowSeconds});
    _byAddress.emplace(_buckets.back().Address, std::prev(_buckets.end()));
    return _buckets.back();
}

}  // namespace server
