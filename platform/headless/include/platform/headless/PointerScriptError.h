#pragma once

#include <stdexcept>

namespace platform::headless {

/// A pointer script that cannot be read, parsed or played; the message starts with
/// "FILE:LINE: " (or "FILE: " when the whole file is at fault).
class PointerScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace platform::headless
