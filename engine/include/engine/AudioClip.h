#pragma once

#include <string>

namespace engine {

/// A sound asset: its name and its length in seconds.
struct AudioClip {
    std::string Name;
    float Length = 0.0f;
};

}  // namespace engine
