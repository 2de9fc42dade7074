#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/AudioClip.h"

namespace content {

/// Sample rate of every clip made by code.
inline constexpr int kSynthSampleRate = 22050;

/// The longest clip made by code, in seconds: a bad length in the data must not eat the memory.
inline constexpr float kMaxSynthSeconds = 120.0f;

/// Makes the clip called `name`: `lengthSeconds` of mono samples at kSynthSampleRate, peaking
/// near 0.5 and starting and ending at silence, so that loops loop without a click. Each clip of
/// the sound table and each pupil's "<art>_chatter" has its own recipe; any other name is a soft
/// click. A negative or non-finite length makes an empty clip; an absurdly long one is cut to
/// kMaxSynthSeconds, and Length always says what the samples hold.
engine::AudioClip SynthesizeClip(const std::string& name, float lengthSeconds);

/// The clip SynthesizeClip makes, made once per name and length and shared by every scene that
/// asks for it again.
std::shared_ptr<const engine::AudioClip> SharedClip(const std::string& name, float lengthSeconds);

/// One clip that SharedClip will be asked for.
struct ClipRequest {
    std::string Name;
    float LengthSeconds = 0.0f;
};

/// Makes, side by side, each requested clip that SharedClip has not made yet, and returns when
/// all are made: a scene asking for many clips need not wait for them one after the other.
void PrepareSharedClips(const std::vector<ClipRequest>& requests);

}  // namespace content
