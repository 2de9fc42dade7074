// Any bytes as a player's name in an upload: the client's escaping leaves only characters that
// are safe in one URL path segment, and the service's unescaping gives the same bytes back.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/UrlEscape.h"
#include "server/UrlText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view name(reinterpret_cast<const char*>(data), size);
    const std::string escaped = engine::EscapeUrl(name);
    for (const char c : escaped) {
        const bool safe = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') ||
                          (c >= 'A' && c <= 'Z') ||
                          std::string_view("-._~*()%+").find(c) != std::string_view::npos;
        if (!safe) {
            std::abort();
        }
    }
    if (server::UrlText::Unescape(escaped) != std::string(name)) {
        std::abort();
    }
    return 0;
}
