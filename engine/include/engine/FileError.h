#pragma once

#include <stdexcept>

namespace engine {

/// A file could not be read or written; the message names the file, the step and the reason.
class FileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace engine
