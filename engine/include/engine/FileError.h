#pragma once

#include <stdexcept>

namespace engine {

/// A file could not be read or written; the message names the file, the step and the reason.
class FileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Something other than a regular file (a directory, a FIFO, a device) stands where a file was
/// expected; it was not read, so reading it cannot block.
class NotRegularFileError : public FileError {
public:
    using FileError::FileError;
};

/// A file is larger than its reader takes; it was not read past that.
class FileTooLargeError : public FileError {
public:
    using FileError::FileError;
};

}  // namespace engine
