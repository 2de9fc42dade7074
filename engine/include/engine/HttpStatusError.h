#pragma once

#include <string>
#include <string_view>

namespace engine {

/// A failing status's HttpResult::Error: the code, a blank and the response's reason phrase, or
/// the standard one where the response has none (HTTP/2 responses never do).
std::string HttpStatusError(int status, std::string_view reason);

}  // namespace engine
