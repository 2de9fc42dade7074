#pragma once

#include <functional>

namespace engine {

/// What a shown banner calls back, on the main thread at the start of a later frame. Any may be
/// empty.
struct BannerOptions {
    std::function<void()> clickCallback;
    std::function<void()> showCallback;
    std::function<void()> hideCallback;
};

}  // namespace engine
