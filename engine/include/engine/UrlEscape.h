#pragma once

#include <string>
#include <string_view>

namespace engine {

/// `text` (UTF-8 bytes) made safe for one segment of a URL path: a blank becomes "+"; control
/// bytes, bytes above 0x7E and the characters @&;:<>=?"'/\!#%+$,{}|^[]` become "%" and two
/// lowercase hexadecimal digits; every other byte stays.
std::string EscapeUrl(std::string_view text);

}  // namespace engine
