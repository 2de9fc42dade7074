#pragma once

namespace content::synth {

enum class FilterMode { LowPass, BandPass, HighPass };

/// A resonant two-pole filter (the trapezoidal state-variable form) that stays stable while its
/// cutoff moves, for sweeps and formants.
class StateVariableFilter {
public:
    /// Sets the cutoff (or centre) in Hz and the resonance; the state is kept, so it can glide.
    void Tune(float cutoff, float resonance);
    /// Filters one sample; the band-pass output peaks at unity gain. Inline, since it runs for
    /// every sample of every filtered sound.
    float Process(float input, FilterMode mode) {
        const float v3 = input - _ic2;
        const float band = _a1 * _ic1 + _a2 * v3;
        const float low = _ic2 + _a2 * _ic1 + _a3 * v3;
        _ic1 = 2.0f * band - _ic1;
        _ic2 = 2.0f * low - _ic2;
        switch (mode) {
            case FilterMode::LowPass:
                return low;
            case FilterMode::BandPass:
                return _k * band;
            case FilterMode::HighPass:
                return input - _k * band - low;
        }
        return low;
    }

private:
    float _k = 1.0f;
    float _a1 = 0.0f;
    float _a2 = 0.0f;
    float _a3 = 0.0f;
    float _ic1 = 0.0f;
    float _ic2 = 0.0f;
};

}  // namespace content::synth
