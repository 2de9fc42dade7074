#include "server/AddRateLimiter.h"

#include <algorithm>

namespace server {
namespace {

constexpr std::size_t BucketsBeforeCleanup = 10000;

}  // namespace

AddRateLimiter::AddRateLimiter(double addsPerSecond)
    : _rate(addsPerSecond), _capacity(std::max(1.0, addsPerSecond)) {
}

bool AddRateLimiter::IsLoopback(std::string_view address) {
    return address.starts_with("127.") || address == "::1" || address.starts_with("::ffff:127.");
}

bool AddRateLimiter::Allow(std::string_view address, double nowSeconds) {
    if (_rate <= 0 || IsLoopback(address)) {
        return true;
    }
    const std::lock_guard lock(_mutex);
    if (_buckets.size() >= BucketsBeforeCleanup) {
        ForgetFullBuckets(nowSeconds);
    }
    const auto [it, fresh] =
        _buckets.try_emplace(std::string(address), Bucket{_capacity, nowSeconds});
    Bucket& bucket = it->second;
    bucket.Tokens = std::min(_capacity, bucket.Tokens + (nowSeconds - bucket.UpdatedAt) * _rate);
    bucket.UpdatedAt = nowSeconds;
    if (bucket.Tokens < 1) {
        return false;
    }
    bucket.Tokens -= 1;
    return true;
}

void AddRateLimiter::ForgetFullBuckets(double nowSeconds) {
    std::erase_if(_buckets, [&](const auto& entry) {
        return entry.second.Tokens + (nowSeconds - entry.second.UpdatedAt) * _rate >= _capacity;
    });
}

}  // namespace server
