#include "content/sounds/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <future>
#include <map>
#include <mutex>
#include <string_view>
#include <utility>

#include "content/sounds/ClassroomClips.h"
#include "content/sounds/EffectClips.h"
#include "content/sounds/MusicClips.h"
#include "content/sounds/Signal.h"

namespace content {

namespace {

static_assert(kSynthSampleRate == synth::kSampleRate);

struct Recipe {
    std::string_view Name;
    synth::Samples (*Make)(float length);
    float Peak;
};

constexpr float kPeak = 0.5f;
// The quiet room must stay barely there under everything else.
constexpr float kRoomTonePeak = 0.03f;
constexpr float kClickPeak = 0.25f;
constexpr std::string_view kChatterSuffix = "_chatter";

constexpr Recipe kRecipes[] = {
    {"eating", synth::Eating, kPeak},
    {"drinking", synth::Drinking, kPeak},
    {"dogTurning", synth::DogTurning, kPeak},
    {"dogTurnBack", synth::DogTurnBack, kPeak},
    {"dogWriting", synth::DogWriting, kPeak},
    {"handPick", synth::HandPick, kPeak},
    {"handDrop", synth::HandDrop, kPeak},
    {"classroomNoisy", synth::ClassroomNoisy, kPeak},
    {"classroomSilence", synth::ClassroomSilence, kRoomTonePeak},
    {"traSuaCollision", synth::TraSuaCollision, kPeak},
    {"banhNCDCollision", synth::BanhNCDCollision, kPeak},
    {"endByBeingDetected", synth::EndByBeingDetected, kPeak},
    {"endByHungryOrThirsty", synth::EndByHungryOrThirsty, kPeak},
    {"endByTimesUp", synth::EndByTimesUp, kPeak},
    {"buyItem", synth::BuyItem, kPeak},
    {"pickUp", synth::PickUp, kPeak},
    {"dogPrepareToTurn", synth::DogPrepareToTurn, kPeak},
    {"dogBark", synth::DogBark, kPeak},
    {"MenuMusic", synth::MenuMusic, kPeak},
};

float UsableLength(float seconds) {
    return std::isfinite(seconds) ? std::clamp(seconds, 0.0f, kMaxSynthSeconds) : 0.0f;
}

bool IsChatter(std::string_view name) {
    return name.size() > kChatterSuffix.size() && name.ends_with(kChatterSuffix);
}

std::pair<synth::Samples, float> Cook(std::string_view name, float length) {
    for (const Recipe& recipe : kRecipes) {
        if (recipe.Name == name) {
            return {recipe.Make(length), recipe.Peak};
        }
    }
    if (IsChatter(name)) {
        return {synth::Chatter(length, name), kPeak};
    }
    return {synth::SoftClick(length), kClickPeak};
}

using SharedClipFuture = std::shared_future<std::shared_ptr<const engine::AudioClip>>;

// The clip of a name and length, made once: by the first to ask (deferred), or on a thread of its
// own (async). Keyed by the usable length: a NaN key would break the map's ordering.
SharedClipFuture MadeClip(const std::string& name, float lengthSeconds, std::launch how);

}  // namespace

engine::AudioClip SynthesizeClip(const std::string& name, float lengthSeconds) {
    const float length = UsableLength(lengthSeconds);
    auto [samples, peak] = Cook(name, length);
    // Fading first, so that a fade over a short pop's attack does not lower its peak.
    synth::FadeEdges(samples);
    synth::Normalize(samples, peak);

    engine::AudioClip clip;
    clip.Name = name;
    clip.Length = length;
    clip.Samples = std::move(samples);
    clip.SampleRate = kSynthSampleRate;
    return clip;
}

std::shared_ptr<const engine::AudioClip> SharedClip(const std::string& name, float lengthSeconds) {
    return MadeClip(name, lengthSeconds, std::launch::deferred).get();
}

namespace {

SharedClipFuture MadeClip(const std::string& name, float lengthSeconds, std::launch how) {
    static std::mutex guard;
    static std::map<std::pair<std::string, float>, SharedClipFuture> made;
    const float length = UsableLength(lengthSeconds);
    const std::lock_guard lock(guard);
    SharedClipFuture& clip = made[{name, length}];
    if (!clip.valid()) {
        clip = std::async(how, [name, length] {
                   return std::make_shared<const engine::AudioClip>(SynthesizeClip(name, length));
               }).share();
    }
    return clip;
}

}  // namespace

void PrepareSharedClips(const std::vector<ClipRequest>& requests) {
    std::vector<SharedClipFuture> made;
    made.reserve(requests.size());
    for (const ClipRequest& request : requests) {
        made.push_back(MadeClip(request.Name, request.LengthSeconds, std::launch::async));
    }
    for (const SharedClipFuture& clip : made) {
        clip.wait();
    }
}

}  // namespace content
