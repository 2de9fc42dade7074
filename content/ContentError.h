#pragma once

#include <stdexcept>

namespace content {

/// The data assets cannot be read: a missing directory or file, or a value of the wrong kind.
class ContentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace content
