#pragma once

namespace engine {

/// Where a line of text sits relative to its object's position.
enum class TextAlignment { Left, Center, Right };

}  // namespace engine
