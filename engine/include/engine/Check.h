#pragma once

#include <stdexcept>
#include <string>

namespace engine {

/// A broken build or scene: a reference the scene must provide is missing, or an engine
/// contract was violated. Thrown so that tests can see it and the runner stops loudly.
class BrokenSceneError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

/// Throws BrokenSceneError with `message` when `condition` is false.
inline void Check(bool condition, const std::string& message) {
    if (!condition) {
        throw BrokenSceneError(message);
    }
}

}  // namespace engine
