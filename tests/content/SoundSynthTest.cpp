#include "content/sounds/SoundSynth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>
#include <string>

#include "engine/AudioSource.h"
#include "game/flow/SceneIndex.h"
#include "tests/game/GameFixture.h"

namespace content {
namespace {

std::size_t SamplesIn(float seconds) {
    return static_cast<std::size_t>(std::lround(seconds * kSynthSampleRate));
}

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
        chatters += clip.Name.ends_with("_chatter") ? 1 : 0;
        EXPECT_EQ(clip.SampleRate, kSynthSampleRate);
        EXPECT_EQ(clip.Samples.size(), SamplesIn(clip.Length));
        const auto [low, high] = std::minmax_element(clip.Samples.begin(), clip.Samples.end());
        EXPECT_GE(*low, -1.0f);
        EXPECT_LE(*high, 1.0f);
        // The quiet room is meant to be barely there, but there.
        const bool roomTone = clip.Name == "classroomSilence";
        EXPECT_GT(Peak(clip), roomTone ? 0.005f : 0.45f);
        EXPECT_LT(Peak(clip), roomTone ? 0.1f : 0.55f);
        if (source->Loop) {
            EXPECT_NEAR(clip.Samples.front(), 0.0f, 0.01f);
            EXPECT_NEAR(clip.Samples.back(), 0.0f, 0.01f);
        }
    }
    for (const SoundEntryData& entry : data.SoundEffects) {
        EXPECT_TRUE(names.contains(entry.Clip)) << entry.Clip;
    }
    EXPECT_EQ(chatters, 4);
}

TEST(ContentSoundSynth, BadLengthsMakeAClipWhoseLengthSaysWhatItHolds) {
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
        EXPECT_EQ(clip.Length, c.Made);
        EXPECT_EQ(clip.Samples.size(), SamplesIn(c.Made));
    }
}

TEST(ContentSoundSynth, AnUnknownNameIsASoftClick) {
    const engine::AudioClip clip = SynthesizeClip("noSuchClip", 0.2f);
    EXPECT_EQ(clip.Name, "noSuchClip");
    EXPECT_EQ(clip.Samples.size(), SamplesIn(0.2f));
    EXPECT_GT(Peak(clip), 0.0f);
    EXPECT_LT(Peak(clip), 0.4f);
}

TEST(ContentSoundSynth, EachClipIsMadeOncePerNameAndLength) {
    EXPECT_EQ(SharedClip("dogBark", 0.6f), SharedClip("dogBark", 0.6f));
    EXPECT_NE(SharedClip("dogBark", 0.6f), SharedClip("dogBark", 0.7f));
    EXPECT_EQ(SharedClip("dogBark", 0.7f)->Samples.size(), SamplesIn(0.7f));
}

// Made side by side, each clip is the one SharedClip gives afterwards, made as it is alone.
TEST(ContentSoundSynth, PreparedClipsAreTheSharedOnesMadeAsAlone) {
    PrepareSharedClips({{"eating", 0.45f}, {"handDrop", 0.35f}, {"eating", 0.45f}});
    const auto eating = SharedClip("eating", 0.45f);
    EXPECT_EQ(eating->Samples, SynthesizeClip("eating", 0.45f).Samples);
    EXPECT_EQ(SharedClip("handDrop", 0.35f)->Samples, SynthesizeClip("handDrop", 0.35f).Samples);
    EXPECT_EQ(SharedClip("eating", 0.45f), eating);
}

}  // namespace
}  // namespace content
