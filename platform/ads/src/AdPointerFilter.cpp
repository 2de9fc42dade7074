/*
 * Splits pointer events between ads and game: a press the ads take is withheld from the game, and
 * so is the next event unless it is another press.
 */
#include "platform/ads/AdPointerFilter.h"

#include <utility>

#include "platform/ads/TestAdService.h"

namespace platform::ads {

std::vector<engine::PointerEvent> AdPointerFilter::TakeEvents() {
    std::vector<engine::PointerEvent> forTheGame;
    for (const engine::PointerEvent& event : _pointer.TakeEvents()) {
        // An event without a position of its own counts as being where the pointer is now.
        const engine::Vector2 at = event.Position.value_or(_pointer.ScreenPosition());
        if (event.EventKind == engine::PointerEvent::Kind::Down) {
            _pressOnAd = _ads.TakesPress(at);
            if (_pressOnAd) {
                _ads.Press(at);
                continue;
            }
        } else if (std::exchange(_pressOnAd, false)) {
            continue;
        }
        forTheGame.push_back(event);
    }
    return forTheGame;
}

}  // namespace platform::ads
