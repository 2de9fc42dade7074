#include "engine/NumberText.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace engine {

namespace {

// At most 9 significant digits tell every float apart.
constexpr int kFloatDigits = 9;

std::string Printed(const char* format, int precision, double value) {
    char buffer[64];
    const int length = std::snprintf(buffer, sizeof buffer, format, precision, value);
    return std::string(buffer, static_cast<std::size_t>(length));
}

// The decimal digits and exponent of "d.ddde±x".
struct Scientific {
    std::string Digits;
    int Exponent = 0;
};

Scientific SplitScientific(const std::string& text) {
    const std::size_t e = text.find('e');
    Scientific split{text.substr(0, 1) + (e > 2 ? text.substr(2, e - 2) : ""),
                     std::atoi(text.c_str() + e + 1)};
    while (split.Digits.size() > 1 && split.Digits.back() == '0') {
        split.Digits.pop_back();
    }
    return split;
}

std::string FixedForm(const Scientific& number) {
    const auto count = static_cast<int>(number.Digits.size());
    if (number.Exponent < 0) {
        return "0." + std::string(static_cast<std::size_t>(-number.Exponent - 1), '0') +
               number.Digits;
    }
    if (number.Exponent + 1 >= count) {
        return number.Digits +
               std::string(static_cast<std::size_t>(number.Exponent + 1 - count), '0');
    }
    const auto whole = static_cast<std::size_t>(number.Exponent + 1);
    return number.Digits.substr(0, whole) + "." + number.Digits.substr(whole);
}

std::string ScientificForm(const Scientific& number) {
    const int magnitude = std::abs(number.Exponent);
    return number.Digits.substr(0, 1) + (number.Digits.size() > 1 ? "." : "") +
           number.Digits.substr(1) + (number.Exponent < 0 ? "e-" : "e+") +
           (magnitude < 10 ? "0" : "") + std::to_string(magnitude);
}

// from_chars takes no leading blank, no '+' and, in its general format, no hexadecimal, all of
// which strtod would.
bool FromCharsGrammar(std::string_view text) {
    if (text.empty()) {
        return false;
    }
    const std::string_view unsigned_ = text.front() == '-' ? text.substr(1) : text;
    if (unsigned_.empty() || unsigned_.front() == '+' || unsigned_.front() == '-') {
        return false;
    }
    const char first = unsigned_.front();
    const bool startsLikeNumber = (first >= '0' && first <= '9') || first == '.' || first == 'i' ||
                                  first == 'I' || first == 'n' || first == 'N';
    const bool hexadecimal =
        unsigned_.size() > 1 && unsigned_[0] == '0' && (unsigned_[1] == 'x' || unsigned_[1] == 'X');
    return startsLikeNumber && !hexadecimal;
}

template <class T, class Parse>
std::optional<T> ParseWith(std::string_view text, Parse parse) {
    if (!FromCharsGrammar(text)) {
        return std::nullopt;
    }
    const std::string terminated(text);
    char* end = nullptr;
    errno = 0;
    const T value = parse(terminated.c_str(), &end);
    // Like from_chars, a value too large or too small to be anything but 0 is out of range; a
    // subnormal one is not.
    if (end != terminated.c_str() + terminated.size() ||
        (errno == ERANGE && (std::isinf(value) || value == 0))) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

namespace portable {

// The shortest digits that read back exactly are those printf rounds to at the least precision
// that reads back; they are written plain or with an exponent, whichever is shorter, plain on a
// tie, as to_chars does.
std::string ShortestText(float value) {
    if (std::isnan(value)) {
        return std::signbit(value) ? "-nan" : "nan";
    }
    if (std::isinf(value)) {
        return value < 0 ? "-inf" : "inf";
    }
    const std::string sign = std::signbit(value) ? "-" : "";
    const double magnitude = std::fabs(static_cast<double>(value));
    std::string text;
    for (int digits = 1; digits <= kFloatDigits; ++digits) {
        text = Printed("%.*e", digits - 1, magnitude);
        if (std::strtof(text.c_str(), nullptr) == std::fabs(value)) {
            break;
        }
    }
    const Scientific number = SplitScientific(text);
    std::string plain = FixedForm(number);
    const std::string exponent = ScientificForm(number);
    if (plain.size() > exponent.size()) {
        return sign + exponent;
    }
    // A whole number written plain has all its digits, exactly, as to_chars writes it.
    if (number.Exponent + 1 >= static_cast<int>(number.Digits.size())) {
        plain = Printed("%.*f", 0, magnitude);
    }
    return sign + plain;
}

std::optional<double> ParseWholeDouble(std::string_view text) {
    return ParseWith<double>(text,
                             [](const char* start, char** end) { return std::strtod(start, end); });
}

std::optional<float> ParseWholeFloat(std::string_view text) {
    return ParseWith<float>(text,
                            [](const char* start, char** end) { return std::strtof(start, end); });
}

}  // namespace portable

// libc++ before 14 has no floating-point to_chars, and none has floating-point from_chars yet.
#if defined(_LIBCPP_VERSION)

std::string ShortestText(float value) {
    return portable::ShortestText(value);
}

std::string FixedText(float value, int decimals) {
    return Printed("%.*f", decimals, static_cast<double>(value));
}

std::string GeneralText(float value, int digits) {
    return Printed("%.*g", digits, static_cast<double>(value));
}

std::optional<float> ParseWholeFloat(std::string_view text) {
    return portable::ParseWholeFloat(text);
}

std::optional<double> ParseWholeDouble(std::string_view text) {
    return portable::ParseWholeDouble(text);
}

#else

namespace {

template <class... Format>
std::string LibraryText(float value, Format... format) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, format...);
    return std::string(buffer, result.ptr);
}

template <class T>
std::optional<T> LibraryParse(std::string_view text) {
    T value{};
    const char* end = text.data() + text.size();
    const auto [ptr, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || ptr != end) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

std::string ShortestText(float value) {
    return LibraryText(value);
}

std::string FixedText(float value, int decimals) {
    return LibraryText(value, std::chars_format::fixed, decimals);
}

std::string GeneralText(float value, int digits) {
    return LibraryText(value, std::chars_format::general, digits);
}

std::optional<float> ParseWholeFloat(std::string_view text) {
    return LibraryParse<float>(text);
}

std::optional<double> ParseWholeDouble(std::string_view text) {
    return LibraryParse<double>(text);
}

#endif

}  // namespace engine
