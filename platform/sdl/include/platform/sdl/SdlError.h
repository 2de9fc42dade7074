#pragma once

#include <stdexcept>
#include <string>

namespace platform::sdl {

/// SDL could not do something the program cannot go on without (a window, a renderer).
class SdlError : public std::runtime_error {
public:
    /// "<what>: <SDL's last error>".
    explicit SdlError(const std::string& what);
};

}  // namespace platform::sdl
