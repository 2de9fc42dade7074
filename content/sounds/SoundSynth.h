#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/AudioClip.h"

namespace engine {
class FileCache;
class World;
}  // namespace engine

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

/// The clip SynthesizeClip makes, read from `cache` when it holds it, else made and stored there.
/// A cache that cannot be written is reported once in the world's log.
engine::AudioClip CachedClip(const std::string& name, float lengthSeconds, engine::FileCache& cache,
                             engine::World& world);

/// One clip that SharedClip will be asked for.
struct ClipRequest {
    std::string Name;
    float LengthSeconds = 0.0f;
};

/// Makes, side by side, each requested clip that SharedClip has not made yet, and returns when
/// all are made: a scene asking for many clips need not wait for them one after the other. They
/// are kept in the cache of the world's persistent data directory, which a later run reads
/// instead of making them again.
void PrepareSharedClips(const std::vector<ClipRequest>& requests, engine::World& world);

}  // namespace content
