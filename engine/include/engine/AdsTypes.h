#pragma once

#include <optional>
#include <string_view>

namespace engine {

/// Where the banner sits on the screen.
enum class BannerPosition {
    TOP_LEFT,
    TOP_CENTER,
    TOP_RIGHT,
    BOTTOM_LEFT,
    BOTTOM_CENTER,
    BOTTOM_RIGHT,
    CENTER,
};

/// Why the ads SDK could not start.
enum class AdsInitializationError {
    INTERNAL_ERROR,
    INVALID_ARGUMENT,
    UNSUPPORTED_PLATFORM,
};

/// Why a full-screen ad unit could not be loaded.
enum class AdsLoadError {
    INITIALIZE_FAILED,
    INTERNAL_ERROR,
    INVALID_ARGUMENT,
    NO_FILL,
};

/// Why a full-screen ad could not be shown.
enum class AdsShowError {
    NOT_INITIALIZED,
    NOT_READY,
    ALREADY_SHOWING,
    INTERNAL_ERROR,
    INVALID_ARGUMENT,
};

/// How a full-screen ad that was shown ended.
enum class AdsShowCompletionState {
    SKIPPED,
    COMPLETED,
    /// The SDK cannot tell whether the player watched it to the end.
    UNKNOWN,
};

/// The value's own name, as written above ("NO_FILL").
std::string_view ToString(BannerPosition value);
std::string_view ToString(AdsInitializationError value);
std::string_view ToString(AdsLoadError value);
std::string_view ToString(AdsShowError value);
std::string_view ToString(AdsShowCompletionState value);

/// The position with that exact name, if there is one.
std::optional<BannerPosition> BannerPositionFromName(std::string_view name);

}  // namespace engine
