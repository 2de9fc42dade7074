#pragma once

#include <concepts>
#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {

/// A broken build or scene: a reference the scene must provide is missing, or an engine
/// contract was violated. Thrown so that tests can see it and the runner stops loudly.
class BrokenSceneError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

/// Throws BrokenSceneError with `message` when `condition` is false. A fixed message costs
/// nothing when the check passes.
inline void Check(bool condition, std::string_view message) {
    if (!condition) {
        throw BrokenSceneError(std::string(message));
    }
}

/// Throws BrokenSceneError with the message `describe()` makes when `condition` is false. The
/// message is made only then, so a check on a per-frame path costs no more than its test.
template <std::invocable Describe>
void Check(bool condition, Describe&& describe) {
    if (!condition) {
        throw BrokenSceneError(std::string(describe()));
    }
}

}  // namespace engine
