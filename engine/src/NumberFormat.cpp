#include "engine/NumberFormat.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "engine/NumberText.h"

namespace engine {

namespace {

constexpr int kSignificantDigits = 7;
constexpr std::uint64_t kLowestSeven = 1'000'000;  // 10^(digits - 1)
constexpr std::uint64_t kAboveSeven = 10'000'000;  // 10^digits

constexpr std::uint64_t kPowersOfTen[] = {
    1,         10,         100,         1'000,         10'000,        100'000,
    1'000'000, 10'000'000, 100'000'000, 1'000'000'000, 10'000'000'000};

constexpr std::uint64_t PowerOfTen(int exponent) {
    return kPowersOfTen[exponent];
}

// A positive float as mantissa * 2^-shift, mantissa below 2^24. Normal floats only.
struct Binary {
    std::uint64_t Mantissa = 0;
    int Shift = 0;
};

// m * 2^-shift >= 10^exponent, exactly; exponent from -4 to 6 and shift from 0 to 63.
bool AtLeastPowerOfTen(Binary x, int exponent) {
    if (exponent >= 0) {
        return x.Mantissa >= (PowerOfTen(exponent) << x.Shift);
    }
    return x.Mantissa * PowerOfTen(-exponent) >= (std::uint64_t{1} << x.Shift);
}

// value * 2^-shift rounded to the nearest integer, ties to even, as the exact decimal rounding
// of the general format does.
std::uint64_t RoundShifted(std::uint64_t value, int shift) {
    if (shift == 0) {
        return value;
    }
    const std::uint64_t quotient = value >> shift;
    const std::uint64_t remainder = value & ((std::uint64_t{1} << shift) - 1);
    const std::uint64_t half = std::uint64_t{1} << (shift - 1);
    const bool up = remainder > half || (remainder == half && (quotient & 1) != 0);
    return quotient + (up ? 1 : 0);
}

// The seven-digit general format of a float from 1e-4 up to 1e7, where it is written without an
// exponent, in exact integer arithmetic: the library's precision path costs several times more,
// and the score label writes one every frame. Nothing for other values.
std::optional<std::string> FormatPlain(float value) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    const bool negative = (bits >> 31) != 0;
    const int biased = static_cast<int>((bits >> 23) & 0xFF);
    // Normal floats from 2^-14 up to 2^24 (2^-14 < 1e-4, 1e7 < 2^24).
    if (biased < 127 - 14 || biased >= 127 + 24) {
        return std::nullopt;
    }
    const Binary x{(bits & 0x7FFFFF) | 0x800000, 127 + 23 - biased};
    if (!AtLeastPowerOfTen(x, -4) || x.Mantissa >= (kAboveSeven << x.Shift)) {
        return std::nullopt;
    }
    // From 2^e up to 2^(e+1) the decimal exponent is floor(e log10 2) or one more; 1233 / 4096
    // is log10 2 closely enough for that floor over this range.
    int exponent = std::max(-4, ((biased - 127) * 1233) >> 12);
    if (exponent < 6 && AtLeastPowerOfTen(x, exponent + 1)) {
        ++exponent;
    }
    std::uint64_t digits =
        RoundShifted(x.Mantissa * PowerOfTen(kSignificantDigits - 1 - exponent), x.Shift);
    if (digits == kAboveSeven) {
        digits = kLowestSeven;
        ++exponent;
    }
    if (exponent >= kSignificantDigits) {
        return std::nullopt;
    }
    char text[kSignificantDigits];
    for (int i = kSignificantDigits - 1; i >= 0; --i) {
        text[i] = static_cast<char>('0' + digits % 10);
        digits /= 10;
    }
    int kept = kSignificantDigits;
    const int whole = exponent >= 0 ? exponent + 1 : 0;
    while (kept > whole && text[kept - 1] == '0') {
        --kept;
    }
    char out[24];
    char* end = out;
    if (negative) {
        *end++ = '-';
    }
    if (exponent >= 0) {
        end = std::copy(text, text + whole, end);
        if (kept > whole) {
            *end++ = '.';
            end = std::copy(text + whole, text + kept, end);
        }
    } else {
        *end++ = '0';
        *end++ = '.';
        end = std::fill_n(end, -exponent - 1, '0');
        end = std::copy(text, text + kept, end);
    }
    return std::string(out, end);
}

}  // namespace

std::string FormatNumber(std::int64_t value) {
    return std::to_string(value);
}

std::string FormatNumber(float value) {
    if (auto plain = FormatPlain(value)) {
        return *std::move(plain);
    }
    return GeneralText(value, kSignificantDigits);
}

}  // namespace engine
