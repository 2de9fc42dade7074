#pragma once

#include <cstddef>
#include <string>

namespace engine {

/// A short description of a JSON value for a message, its kind and its first bytes, such as
/// `the text "77"` or `a list of 3 entries`. Never the whole value: a bad value may be megabytes
/// long or nested deeper than a recursive writer's stack allows.
template <class Json>
std::string DescribeJsonValue(const Json& value) {
    constexpr std::size_t kShownBytes = 32;
    const auto count = [](std::size_t n, const char* one, const char* many) {
        return std::to_string(n) + " " + (n == 1 ? one : many);
    };
    if (value.is_string()) {
        const auto& text = value.template get_ref<const typename Json::string_t&>();
        const std::string shown =
            Json(text.substr(0, kShownBytes)).dump(-1, ' ', false, Json::error_handler_t::replace);
        return "the text " + shown +
               (text.size() > kShownBytes ? "... (" + count(text.size(), "byte", "bytes") + ")"
                                          : "");
    }
    if (value.is_array()) {
        return "a list of " + count(value.size(), "entry", "entries");
    }
    if (value.is_object()) {
        return "an object of " + count(value.size(), "member", "members");
    }
    if (value.is_number()) {
        return "the number " + value.dump();
    }
    // true, false or null: short, and not nested.
    return value.dump();
}

}  // namespace engine
