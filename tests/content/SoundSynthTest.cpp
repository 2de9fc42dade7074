/*
 * Checks the synthesized sounds at three levels: the clips a loaded classroom really uses, single
 * clips made by name and length, and the layers that avoid making a clip twice. SynthesizeClip
 * makes a fresh clip each time and serves as the reference. SharedClip keeps one per name and
 * length in memory, PrepareSharedClips fills that store ahead of use, and CachedClip keeps samples
 * on disk. Whichever way a clip comes, its samples must equal the fresh ones exactly.
 */
#include "content/sounds/SoundSynth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <set>
#include <string>

#include "engine/AudioSource.h"
#include "engine/FileCache.h"
#include "game/flow/SceneIndex.h"
#include "tests/game/GameFixture.h"
#include "tests/support/TempDirectory.h"
#include "tests/support/TestWorld.h"

namespace content {
namespace {

// Rounds to the nearest whole sample, because a length such as 0.6 has no exact float and cutting
// off the fraction could lose one.
std::size_t SamplesIn(float seconds) {
    return static_cast<std::size_t>(std::lround(seconds * kSynthSampleRate));
}

// The largest distance from zero on either side; a clip without samples gives 0.
float Peak(const engine::AudioClip& clip) {
    float peak = 0.0f;
    for (float sample : clip.Samples) {
        peak = std::max(peak, std::abs(sample));
    }
    return peak;
}

// Every output of the shipped classroom: the sound table's and each pupil's chatter.
class ContentSoundSynthScene : public sneaky::testing::GameFixture {
protected:
    void SetUp() override {
        UseShippedScenes();
        Load(sneaky::SceneIndex::RankingMode);
    }
};

TEST_F(ContentSoundSynthScene, EveryClipIsItsLengthOfAudibleSamplesThatLoopCleanly) {
    std::set<std::string> names;
    int chatters = 0;
    for (const engine::AudioSource* source : world.FindObjectsOfType<engine::AudioSource>()) {
        const engine::AudioClip& clip = *source->Clip;
        SCOPED_TRACE(clip.Name);
        names.insert(clip.Name);
        // Counted per source and not per name, so two pupils sharing one clip name would still
        // count as two.
        chatters += clip.Name.ends_with("_chatter") ? 1 : 0;
        EXPECT_EQ(clip.SampleRate, kSynthSampleRate);
        EXPECT_EQ(clip.Samples.size(), SamplesIn(clip.Length));
        const auto [low, high] = std::minmax_element(clip.Samples.begin(), clip.Samples.end());
        EXPECT_GE(*low, -1.0f);
        EXPECT_LE(*high, 1.0f);
        // The quiet room is meant to be barely there, but there.
        const bool roomTone = clip.Name == "classroomSilence";
        // Ordinary clips must peak close to 0.5, between 0.45 and 0.55, which keeps them about
        // equally loud. The room tone has its own, much lower band.
        EXPECT_GT(Peak(clip), roomTone ? 0.005f : 0.45f);
        EXPECT_LT(Peak(clip), roomTone ? 0.1f : 0.55f);
        // In a loop the last sample is followed by the first, so both must be near zero or each
        // turn would be heard as a click.
        if (source->Loop) {
            EXPECT_NEAR(clip.Samples.front(), 0.0f, 0.01f);
            EXPECT_NEAR(clip.Samples.back(), 0.0f, 0.01f);
        }
    }
    // The other direction: each entry of the sound table must have reached some source in the
    // scene.
    for (const SoundEntryData& entry : data.SoundEffects) {
        EXPECT_TRUE(names.contains(entry.Clip)) << entry.Clip;
    }
    EXPECT_EQ(chatters, 4);
}

TEST(ContentSoundSynth, BadLengthsMakeAClipWhoseLengthSaysWhatItHolds) {
    // Negative, zero, NaN and infinite lengths all give an empty clip, while a length that is
    // finite but huge is cut to kMaxSynthSeconds.
    const struct {
        float Asked;
        float Made;
    } cases[] = {
        {-1.0f, 0.0f},
        {0.0f, 0.0f},
        {std::numeric_limits<float>::quiet_NaN(), 0.0f},
        {std::numeric_limits<float>::infinity(), 0.0f},
        {1.0e9f, kMaxSynthSeconds},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Asked);
        const engine::AudioClip clip = SynthesizeClip("pickUp", c.Asked);
        // The clip must report the length it was given in the end, not the one asked for, so that
        // length and sample count agree.
        EXPECT_EQ(clip.Length, c.Made);
        EXPECT_EQ(clip.Samples.size(), SamplesIn(c.Made));
    }
}

TEST(ContentSoundSynth, AnUnknownNameIsASoftClick) {
    const engine::AudioClip clip = SynthesizeClip("noSuchClip", 0.2f);
    EXPECT_EQ(clip.Name, "noSuchClip");
    EXPECT_EQ(clip.Samples.size(), SamplesIn(0.2f));
    EXPECT_GT(Peak(clip), 0.0f);
    // Quieter than the 0.45 that the classroom's ordinary clips must exceed.
    EXPECT_LT(Peak(clip), 0.4f);
}

TEST(ContentSoundSynth, EachClipIsMadeOncePerNameAndLength) {
    // Compares the handles and not the samples, so equal means the very same clip.
    EXPECT_EQ(SharedClip("dogBark", 0.6f), SharedClip("dogBark", 0.6f));
    EXPECT_NE(SharedClip("dogBark", 0.6f), SharedClip("dogBark", 0.7f));
    EXPECT_EQ(SharedClip("dogBark", 0.7f)->Samples.size(), SamplesIn(0.7f));
}

// Made side by side, each clip is the one SharedClip gives afterwards, made as it is alone.
TEST(ContentSoundSynth, PreparedClipsAreTheSharedOnesMadeAsAlone) {
    sneaky::testing::TestWorld run;
    // Eating is listed twice to show that a repeated request does no harm.
    PrepareSharedClips({{"eating", 0.45f}, {"handDrop", 0.35f}, {"eating", 0.45f}}, run.World());
    const auto eating = SharedClip("eating", 0.45f);
    // Equal samples show that clips made at the same time do not disturb one another, for instance
    // through shared random numbers.
    EXPECT_EQ(eating->Samples, SynthesizeClip("eating", 0.45f).Samples);
    EXPECT_EQ(SharedClip("handDrop", 0.35f)->Samples, SynthesizeClip("handDrop", 0.35f).Samples);
    EXPECT_EQ(SharedClip("eating", 0.45f), eating);
}

// The order of the files is unspecified, so callers may rely on the count, or on the first entry
// when it is the only one.
std::vector<std::filesystem::path> FilesIn(const std::filesystem::path& directory) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(directory)) {
        files.push_back(entry.path());
    }
    return files;
}

// A clip read back from the cache is the one made fresh, also after its entry was damaged
// (then it is made and stored again, whole); and a clip of another length is another entry.
TEST(ContentSoundSynthCache, ACachedClipIsTheFreshOneAndADamagedEntryIsMadeAgain) {
    const sneaky::testing::TempDirectory data;
    sneaky::testing::TestWorld run;
    engine::FileCache cache(data.Path());
    const engine::AudioClip fresh = SynthesizeClip("dogBark", 0.6f);

    // The cache is empty at this point, so this call makes the clip and stores the one file found
    // below.
    EXPECT_EQ(CachedClip("dogBark", 0.6f, cache, run.World()).Samples, fresh.Samples);
    const auto files = FilesIn(cache.Directory());
    ASSERT_EQ(files.size(), 1u);
    const auto wholeSize = std::filesystem::file_size(files[0]);
    const engine::AudioClip cached = CachedClip("dogBark", 0.6f, cache, run.World());
    EXPECT_EQ(cached.Samples, fresh.Samples);
    EXPECT_EQ(cached.Length, fresh.Length);
    EXPECT_EQ(cached.SampleRate, fresh.SampleRate);
    EXPECT_EQ(cached.Name, "dogBark");

    // Half the file is gone, as after a write that was cut short.
    std::filesystem::resize_file(files[0], wholeSize / 2);
    EXPECT_EQ(CachedClip("dogBark", 0.6f, cache, run.World()).Samples, fresh.Samples);
    // The full size is back, so the clip was stored again and not only made for this one call.
    EXPECT_EQ(std::filesystem::file_size(files[0]), wholeSize);

    EXPECT_EQ(CachedClip("dogBark", 0.7f, cache, run.World()).Samples,
              SynthesizeClip("dogBark", 0.7f).Samples);
    EXPECT_EQ(FilesIn(cache.Directory()).size(), 2u);
    // Neither a missing nor a damaged entry is worth a log line.
    EXPECT_TRUE(run.Log().Texts().empty());
}

// A data directory where nothing can be written still gives every clip; the failure is one
// log line for the whole run.
TEST(ContentSoundSynthCache, AnUnwritableCacheGivesTheClipsAndSaysSoOnce) {
    const sneaky::testing::TempDirectory data;
    // A plain file with the folder's name blocks the folder even for a user whom file permissions
    // would not stop.
    std::ofstream(data.Path() / "Cache") << "a file where the cache's folder would go";
    sneaky::testing::TestWorld run;
    engine::FileCache cache(data.Path());
    EXPECT_EQ(CachedClip("handPick", 0.25f, cache, run.World()).Samples,
              SynthesizeClip("handPick", 0.25f).Samples);
    // Another length, so that the cache has to be tried a second time before the log lines are
    // counted.
    EXPECT_EQ(CachedClip("handPick", 0.3f, cache, run.World()).Samples,
              SynthesizeClip("handPick", 0.3f).Samples);
    EXPECT_EQ(run.Log().Texts().size(), 1u);
}

}  // namespace
}  // namespace content
