#include "content/looks/MeterPulse.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/World.h"

namespace content {

namespace {

engine::Color Mix(engine::Color from, engine::Color to, float f) {
    return {from.r + (to.r - from.r) * f, from.g + (to.g - from.g) * f,
            from.b + (to.b - from.b) * f, from.a + (to.a - from.a) * f};
}

constexpr engine::Color kPopColor{1.0f, 1.0f, 1.0f, 1.0f};
// Brightening at the start of a pop, as a share of the way to white.
constexpr float kPopBrightening = 0.35f;

}  // namespace

void MeterPulse::Start() {
    _restSize = Meter->Size;
    _restColor = Meter->FillColor;
    _lastFill = Meter->NormalizedValue();
    _sincePop = PopSeconds;
}

void MeterPulse::LateUpdate() {
    const float dt = GetWorld().GetTime().DeltaTime();
    const float fill = Meter->NormalizedValue();
    if (StaysAtRest(fill, dt)) {
        _sincePop += dt;
        _lastFill = fill;
        return;
    }
    _sincePop = fill > _lastFill ? 0.0f : _sincePop + dt;
    _lastFill = fill;
    const float pop = PopSeconds > 0.0f ? std::max(0.0f, 1.0f - _sincePop / PopSeconds) : 0.0f;

    float wave = 0.0f;
    if (fill < LowFill) {
        _pulseTime += dt;
        wave =
            0.5f - 0.5f * std::cos(2.0f * std::numbers::pi_v<float> * PulsesPerSecond * _pulseTime);
    } else {
        _pulseTime = 0.0f;
    }

    _swelling = std::max(PopGrowth * pop, PulseGrowth * wave);
    Meter->Size = {_restSize.x * (1.0f + _swelling), _restSize.y * (1.0f + _swelling)};
    Meter->FillColor = Mix(Mix(_restColor, LowColor, wave), kPopColor, kPopBrightening * pop);
    _atRest = pop == 0.0f && fill >= LowFill && _swelling == 0.0f;
}

// The bar shows its rest size and colour since the last frame, and this one would write them
// again: no rise, not low, no pop left. A draining meter stays at rest, so most frames of a game
// take this way.
bool MeterPulse::StaysAtRest(float fill, float dt) const {
    return _atRest && fill <= _lastFill && fill >= LowFill &&
           (PopSeconds <= 0.0f || _sincePop + dt >= PopSeconds);
}

}  // namespace content
