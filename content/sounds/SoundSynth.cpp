/*
 * Turns a clip name and a length into finished audio, and keeps what it has made. A recipe table
 * picks the generator, whose samples are faded at the edges, then scaled to the recipe's peak. Two
 * stores sit in front of that work: a map of futures in memory, guarded by a mutex, and a file
 * cache. SharedClip uses only the map and CachedClip only the files, while PrepareSharedClips
 * fills the map through the files, so calling it first spares SharedClip the making.
 */
#include "content/sounds/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <future>
#include <map>
#include <mutex>
#include <optional>
#include <span>
#include <string_view>
#include <utility>

#include "content/sounds/ClassroomClips.h"
#include "content/sounds/EffectClips.h"
#include "content/sounds/MusicClips.h"
#include "content/sounds/Signal.h"
#include "engine/FileCache.h"
#include "engine/SideBySide.h"
#include "engine/World.h"

namespace content {

namespace {

// The two constants live in separate headers; samples are counted with one and labelled with the
// other, so a mismatch would play clips at the wrong speed.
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

// Searched by exact name, case included. A clip without a row here falls through to chatter or the
// soft click rather than failing.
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
    {"buttonClick", synth::ButtonClick, kPeak},
    {"coin", synth::Coin, kPeak},
    {"newBestScore", synth::NewBestScore, kPeak},
};

// The finite test is needed because clamp lets NaN through. Infinity gives 0, while 500 gives
// kMaxSynthSeconds.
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

std::string KeyOf(const std::string& name, float length) {
    char exact[32];
    // Hexadecimal floating point writes the value exactly, so lengths that differ only in the last
    // bit get different keys; 1.5 comes out as something like 0x1.8p+0.
    std::snprintf(exact, sizeof exact, "%a", static_cast<double>(length));
    return "clip " + name + " " + exact;
}

// A clip's entry: its samples as they are in memory; the key says the rest.
std::string Store(const std::string& key, const engine::AudioClip& clip, engine::FileCache& cache) {
    return cache.Write(key, std::span(reinterpret_cast<const std::uint8_t*>(clip.Samples.data()),
                                      clip.Samples.size() * sizeof(float)));
}

// Straight into the clip's own samples: the longest clips are megabytes.
std::optional<engine::AudioClip> Restored(const std::string& name, float length,
                                          const std::string& key, const engine::FileCache& cache) {
    engine::AudioClip clip;
    clip.Name = name;
    clip.Length = length;
    clip.SampleRate = kSynthSampleRate;
    const bool found = cache.ReadInto(key, [&](std::uint64_t size) -> std::span<std::uint8_t> {
        // Where size_t is 32 bits (the browser), a size beyond it cannot be a clip of ours.
        const auto bytes = static_cast<std::size_t>(size);
        // Catches a size cut by the cast and one that is not a whole number of floats, before the
        // buffer is resized for it.
        if (bytes != size || bytes % sizeof(float) != 0) {
            return {};
        }
        clip.Samples.resize(bytes / sizeof(float));
        return {reinterpret_cast<std::uint8_t*>(clip.Samples.data()), bytes};
    });
    return found ? std::optional(std::move(clip)) : std::nullopt;
}

using SharedClipFuture = std::shared_future<std::shared_ptr<const engine::AudioClip>>;

// Every clip made or being made, keyed by name and usable length (a NaN key would break the
// map's ordering).
std::mutex madeGuard;
// Nothing is erased from it, so a clip once made stays in memory for the rest of the run.
std::map<std::pair<std::string, float>, SharedClipFuture> made;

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

namespace {

// The clip from the cache, or made and stored there; `failure` says why it could not be stored,
// the first time in this process that the cache's directory refused it.
engine::AudioClip MadeOrCached(const std::string& name, float length, engine::FileCache& cache,
                               std::string& failure) {
    // Expects a length already through UsableLength, so that the key, a restored Length and a
    // fresh clip's agree.
    const std::string key = KeyOf(name, length);
    if (auto clip = Restored(name, length, key, cache)) {
        return std::move(*clip);
    }
    engine::AudioClip clip = SynthesizeClip(name, length);
    failure = Store(key, clip, cache);
    return clip;
}

}  // namespace

engine::AudioClip CachedClip(const std::string& name, float lengthSeconds, engine::FileCache& cache,
                             engine::World& world) {
    std::string failure;
    engine::AudioClip clip = MadeOrCached(name, UsableLength(lengthSeconds), cache, failure);
    if (!failure.empty()) {
        world.Log(std::string(engine::FileCache::kCannotKeep) + failure);
    }
    return clip;
}

std::shared_ptr<const engine::AudioClip> SharedClip(const std::string& name, float lengthSeconds) {
    const float length = UsableLength(lengthSeconds);
    SharedClipFuture clip;
    {
        const std::lock_guard lock(madeGuard);
        // Indexing the map adds an empty future for a new key, and an empty future is not valid:
        // that is how an unclaimed clip shows.
        SharedClipFuture& entry = made[{name, length}];
        if (!entry.valid()) {
            // Deferred work runs inside the first get, not here, so the lock is not held while the
            // clip is synthesized. The captures are copies because that get may come from another
            // thread, after this call's arguments are gone.
            entry =
                std::async(std::launch::deferred, [name, length] {
                    return std::make_shared<const engine::AudioClip>(SynthesizeClip(name, length));
                }).share();
        }
        clip = entry;
    }
    // Waits outside the lock: the first caller makes the clip, and others asking for it meanwhile
    // block here until it is ready.
    return clip.get();
}

// Claims each requested clip not made or being made yet, the longest first, so that the
// longest does not start last.
void PrepareSharedClips(const std::vector<ClipRequest>& requests, engine::World& world) {
    std::vector<std::pair<ClipRequest, std::promise<std::shared_ptr<const engine::AudioClip>>>>
        jobs;
    {
        const std::lock_guard lock(madeGuard);
        for (const ClipRequest& request : requests) {
            const float length = UsableLength(request.LengthSeconds);
            SharedClipFuture& entry = made[{request.Name, length}];
            // Also skips repeats within the list, and lengths that clamp alike: 200 and 300
            // seconds of one name give one job.
            if (!entry.valid()) {
                auto& job =
                    jobs.emplace_back(ClipRequest{request.Name, length},
                                      std::promise<std::shared_ptr<const engine::AudioClip>>());
                // Published under the lock before the work starts, so a SharedClip call on another
                // thread waits for this job instead of making the clip twice.
                entry = job.second.get_future().share();
            }
        }
    }
    // Moving a promise keeps its tie to the future already in the map, so the jobs can be sorted
    // after publishing.
    std::stable_sort(jobs.begin(), jobs.end(), [](const auto& a, const auto& b) {
        return a.first.LengthSeconds > b.first.LengthSeconds;
    });
    engine::FileCache cache(world.PersistentDataPath());
    std::mutex failureGuard;
    std::string failure;
    engine::RunSideBySide(jobs.size(), [&](std::size_t index) {
        auto& [request, promise] = jobs[index];
        std::string failed;
        try {
            promise.set_value(std::make_shared<const engine::AudioClip>(
                MadeOrCached(request.Name, request.LengthSeconds, cache, failed)));
        } catch (...) {
            // The error goes to whoever waits on this clip and stays in its map entry, instead of
            // leaving the task.
            promise.set_exception(std::current_exception());
        }
        const std::lock_guard lock(failureGuard);
        failure += failed;
    });
    if (!failure.empty()) {
        world.Log(std::string(engine::FileCache::kCannotKeep) + failure);
    }
}

}  // namespace content
