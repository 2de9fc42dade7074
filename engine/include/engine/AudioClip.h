#pragma once

#include <string>
#include <vector>

namespace engine {

/// A sound asset: its name, its length in seconds and, for a device that plays sound, its
/// samples (mono, -1 … 1, at SampleRate per second). A clip without samples plays silence.
struct AudioClip {
    /// A clip without samples: enough for a device that only keeps time.
    static AudioClip Silent(std::string name, float length) {
        AudioClip clip;
        clip.Name = std::move(name);
        clip.Length = length;
        return clip;
    }

    std::string Name;
    float Length = 0.0f;
    std::vector<float> Samples;
    int SampleRate = 0;
};

}  // namespace engine
