#pragma once

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Slider.h"
#include "engine/Vector2.h"

namespace content {

/// Makes a meter's changes felt: a rise (a bite, a sip) pops the bar, which swells and brightens
/// for a moment, and a bar under a third pulses, swelling and reddening in turn, until it is
/// filled again.
class MeterPulse : public engine::Component {
public:
    engine::Ref<engine::Slider> Meter;
    float PopSeconds = 0.3f;
    /// How much larger the bar is at the start of a pop, as a fraction of its size.
    float PopGrowth = 0.25f;
    /// Below this fill the bar pulses.
    float LowFill = 1.0f / 3.0f;
    float PulsesPerSecond = 2.0f;
    float PulseGrowth = 0.1f;
    engine::Color LowColor{0.9f, 0.2f, 0.2f, 1.0f};

    /// How much the bar is swollen now, as a fraction of its size (0: at rest).
    float Swelling() const { return _swelling; }

protected:
    /// Takes the bar's size, colour and fill at rest.
    void Start() override;
    /// After the meter was written this frame: pops on a rise, pulses while low.
    void LateUpdate() override;

private:
    bool StaysAtRest(float fill, float dt) const;

    bool _atRest = false;  // the last frame wrote the rest size and colour, and no pulse runs
    float _lastFill = 0.0f;
    float _sincePop = 0.0f;
    float _pulseTime = 0.0f;
    float _swelling = 0.0f;
    engine::Vector2 _restSize;
    engine::Color _restColor;
};

}  // namespace content
