/*
 * Maps a request-target to a route's index in RouteName::All by splitting its path into segments,
 * without checking that the rest of the call is valid.
 */
#include "server/RouteName.h"

namespace server {
namespace {

std::string_view Segment(std::string_view path, std::size_t index) {
    std::size_t begin = 1;
    for (std::size_t i = 0; i < index; ++i) {
        const auto slash = path.find('/', begin);
        if (slash == std::string_view::npos) {
            return {};
        }
        begin = slash + 1;
    }
    return path.substr(begin, path.find('/', begin) - begin);
}

std::size_t IndexOf(std::string_view route) {
    for (std::size_t i = 0; i < RouteName::All.size(); ++i) {
        if (RouteName::All[i] == route) {
            return i;
        }
    }
    // An unknown name falls to the last entry, so "other" must stay last.
    return RouteName::All.size() - 1;
}

}  // namespace

std::size_t RouteName::Index(std::string_view target) {
    const auto path = target.substr(0, target.find('?'));
    const auto first = Segment(path, 0);
    if (first == "lb") {
        return IndexOf(Segment(path, 2));
    }
    // "/healthz" is looked up by name, while "/healthz/x" goes on to "other".
    if (first == "board" || Segment(path, 1).empty()) {
        return IndexOf(first);
    }
    return IndexOf("other");
}

}  // namespace server
