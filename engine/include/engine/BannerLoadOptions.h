#pragma once

#include <functional>
#include <string>

namespace engine {

/// What loading a banner calls back, on the main thread at the start of a later frame. Either
/// may be empty.
struct BannerLoadOptions {
    std::function<void()> loadCallback;
    /// With the reason the banner could not be loaded.
    std::function<void(const std::string& message)> errorCallback;
};

}  // namespace engine
