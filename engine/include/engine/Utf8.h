#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

/// Byte-level helpers for UTF-8 text, so that editing never splits a code point.
class Utf8 {
public:
    /// `text` with every byte that does not belong to a well-formed code point removed
    /// (overlong forms, surrogates and values past U+10FFFF count as malformed).
    static std::string Valid(std::string_view text);
    /// Code points in well-formed `text`.
    static std::size_t Length(std::string_view text);
    /// The first `count` code points of well-formed `text` (all of it when shorter).
    static std::string_view Prefix(std::string_view text, std::size_t count);
    /// Byte length of well-formed `text` without its last code point.
    static std::size_t WithoutLast(std::string_view text);
};

}  // namespace engine
