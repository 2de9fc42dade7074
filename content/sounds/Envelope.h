#pragma once

#include <algorithm>

namespace content::synth {

/// A sound's loudness over its life: a linear rise over Attack, an exponential fall with time
/// constant Decay (0 holds the level) and a linear fade to silence over the last Release seconds.
struct Envelope {
    float Attack = 0.005f;
    float Decay = 0.0f;
    float Release = 0.01f;

    /// The rise and the final fade at `time` seconds into a sound `duration` seconds long. Inline,
    /// since it runs for every sample of every sound.
    float Edges(float time, float duration) const {
        const float rise = Attack > 0.0f ? time / Attack : 1.0f;
        const float fade = Release > 0.0f ? (duration - time) / Release : 1.0f;
        return std::clamp(std::min(rise, fade), 0.0f, 1.0f);
    }
    /// Factor by which the level falls each sample (1 while Decay is 0).
    float DecayStep() const;
};

}  // namespace content::synth
