#pragma once

#include <vector>

#include "engine/PointerSource.h"

namespace platform::ads {

class TestAdService;

/// The pointer as the game gets it: presses that land on a test ad (the banner, or anywhere
/// while a full-screen ad shows) go to the ad instead, with their release, so one press is one
/// action.
class AdPointerFilter final : public engine::PointerSource {
public:
    AdPointerFilter(engine::PointerSource& pointer, TestAdService& ads)
        : _pointer(pointer), _ads(ads) {}

    std::vector<engine::PointerEvent> TakeEvents() override;
    engine::Vector2 ScreenPosition() const override { return _pointer.ScreenPosition(); }
    float TakeScroll() override { return _pointer.TakeScroll(); }

private:
    engine::PointerSource& _pointer;
    TestAdService& _ads;
    bool _pressOnAd = false;
};

}  // namespace platform::ads
