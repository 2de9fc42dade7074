/*
 * Turns the ads enums into their names, and a banner position's name back into its value. Banner
 * positions go both ways through one table, so the two directions agree, while the other enums are
 * switched over one way. A value that matches no case gives "?" instead of failing. The returned
 * views point at string literals, so they stay valid for the whole run.
 */
#include "engine/AdsTypes.h"

#include <array>
#include <utility>

namespace engine {

namespace {

// The size must match the rows: a row too many does not compile, and a size too large would add an
// entry with an empty name, which an empty input would then match.
constexpr std::array<std::pair<BannerPosition, std::string_view>, 7> kBannerPositions{{
    {BannerPosition::TOP_LEFT, "TOP_LEFT"},
    {BannerPosition::TOP_CENTER, "TOP_CENTER"},
    {BannerPosition::TOP_RIGHT, "TOP_RIGHT"},
    {BannerPosition::BOTTOM_LEFT, "BOTTOM_LEFT"},
    {BannerPosition::BOTTOM_CENTER, "BOTTOM_CENTER"},
    {BannerPosition::BOTTOM_RIGHT, "BOTTOM_RIGHT"},
    {BannerPosition::CENTER, "CENTER"},
}};

}  // namespace

std::string_view ToString(BannerPosition value) {
    for (const auto& [position, name] : kBannerPositions) {
        if (position == value) {
            return name;
        }
    }
    return "?";
}

// Without a default label, a compiler that warns of unhandled enumerators can point out a new one
// here.
std::string_view ToString(AdsInitializationError value) {
    switch (value) {
        case AdsInitializationError::INTERNAL_ERROR:
            return "INTERNAL_ERROR";
        case AdsInitializationError::INVALID_ARGUMENT:
            return "INVALID_ARGUMENT";
        case AdsInitializationError::UNSUPPORTED_PLATFORM:
            return "UNSUPPORTED_PLATFORM";
    }
    return "?";
}

std::string_view ToString(AdsLoadError value) {
    switch (value) {
        case AdsLoadError::INITIALIZE_FAILED:
            return "INITIALIZE_FAILED";
        case AdsLoadError::INTERNAL_ERROR:
            return "INTERNAL_ERROR";
        case AdsLoadError::INVALID_ARGUMENT:
            return "INVALID_ARGUMENT";
        case AdsLoadError::NO_FILL:
            return "NO_FILL";
    }
    return "?";
}

std::string_view ToString(AdsShowError value) {
    switch (value) {
        case AdsShowError::NOT_INITIALIZED:
            return "NOT_INITIALIZED";
        case AdsShowError::NOT_READY:
            return "NOT_READY";
        case AdsShowError::ALREADY_SHOWING:
            return "ALREADY_SHOWING";
        case AdsShowError::INTERNAL_ERROR:
            return "INTERNAL_ERROR";
        case AdsShowError::INVALID_ARGUMENT:
            return "INVALID_ARGUMENT";
    }
    return "?";
}

std::string_view ToString(AdsShowCompletionState value) {
    switch (value) {
        case AdsShowCompletionState::SKIPPED:
            return "SKIPPED";
        case AdsShowCompletionState::COMPLETED:
            return "COMPLETED";
        case AdsShowCompletionState::UNKNOWN:
            return "UNKNOWN";
    }
    return "?";
}

// The match is exact: "TOP_LEFT" is found, while "top_left", "" and the "?" of ToString give
// nullopt.
std::optional<BannerPosition> BannerPositionFromName(std::string_view name) {
    for (const auto& [position, positionName] : kBannerPositions) {
        if (positionName == name) {
            return position;
        }
    }
    return std::nullopt;
}

}  // namespace engine
