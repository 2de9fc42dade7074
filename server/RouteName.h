#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace server {

/// The service's routes by name, read from a request-target alone: "/lb/<code>/add/..." is
/// "add", "/healthz" is "healthz", a path of no route "other".
class RouteName {
public:
    static constexpr std::array<std::string_view, 11> All = {
        "healthz", "board",  "add",   "pipe",    "json", "rank",
        "around",  "delete", "clear", "metrics", "other"};

    /// The route's index in All.
    static std::size_t Index(std::string_view target);

    static std::string_view Of(std::string_view target) { return All[Index(target)]; }
};

}  // namespace server
