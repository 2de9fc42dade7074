/*
 * Checks the names of the sound kinds, the way SoundManager plays and stops effects, and the
 * shipped table of effects. The fixture loads a scene holding one SoundManager, and tests give it
 * entries through AddEntry, each with an audio source of its own. What happened is then read from
 * the log lines, the state of the sources and the requests that reached the headless audio device.
 * Tests clear the log after adding their entries, so that only the calls under test are compared.
 */
#include "game/sound/SoundManager.h"

#include <memory>

#include "engine/AudioSource.h"
#include "engine/World.h"
#include "tests/game/GameFixture.h"

namespace sneaky::testing {
namespace {

using Request = platform::headless::HeadlessAudioDevice::Request;

TEST(SFXTypeNames, EveryKindHasItsNameAndReadsBack) {
    // The position in this list is the numeric value of the kind, so the order must match the
    // enum. The array size catches a surplus name at compile time, but a name left out would leave
    // a null pointer at the end.
    const char* names[kSFXTypeCount] = {"eating",
                                        "drinking",
                                        "dogTurning",
                                        "dogTurnBack",
                                        "dogWriting",
                                        "handPick",
                                        "handDrop",
                                        "classroomNoisy",
                                        "classroomSilence",
                                        "traSuaCollision",
                                        "banhNCDCollision",
                                        "endByBeingDetected",
                                        "endByHungryOrThirsty",
                                        "endByTimesUp",
                                        "buyItem",
                                        "pickUp",
                                        "dogPrepareToTurn",
                                        "dogBark",
                                        "MenuMusic",
                                        "coin",
                                        "newBestScore"};
    for (int value = 0; value < kSFXTypeCount; ++value) {
        const auto type = static_cast<SFXType>(value);
        EXPECT_EQ(SFXTypeName(type), names[value]);
        EXPECT_EQ(SFXTypeFromName(names[value]), type);
    }
    // One past the last kind has no name, and the lookup by name is case-sensitive: "eating" is
    // known, "Eating" is not.
    EXPECT_EQ(SFXTypeName(static_cast<SFXType>(kSFXTypeCount)), "");
    EXPECT_FALSE(SFXTypeFromName("Eating"));
}

class SoundManagerTest : public GameFixture {
protected:
    void SetUp() override {
        // The manager is created by this scene builder, so the pointer stays null until the scene
        // is loaded. Entries can only be added after that.
        world.SetBuildSettings({[this](engine::World& w) {
            manager = &w.CreateObject("Sounds").AddComponent<SoundManager>();
        }});
        world.LoadScene(0);
        Step();
    }

    // Adds an entry of `type` with its own output playing a clip of `length` seconds.
    engine::AudioSource& AddEntry(SFXType type, const char* clip, bool randomSpot = false,
                                  float length = 4.0f) {
        auto& source = world.CreateObject(clip).AddComponent<engine::AudioSource>();
        // A silent clip with a known length is enough, since the tests look at positions and
        // requests and not at sound. The entry and its source share this one clip.
        source.Clip = std::make_shared<engine::AudioClip>(engine::AudioClip::Silent(clip, length));
        SoundEffect effect;
        effect.SFXType = type;
        effect.Clip = source.Clip;
        effect.PlayAtRandomSpot = randomSpot;
        effect.Source = source;
        manager->SoundEffects.push_back(effect);
        // The source lives on an object of the world; the reference is returned so that a test can
        // ask this particular output whether it plays.
        return source;
    }

    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const auto& line : log) {
            texts.push_back(line.Text);
        }
        return texts;
    }

    SoundManager* manager = nullptr;
};

TEST_F(SoundManagerTest, PlayLogsAndStartsAgainFromTheStart) {
    engine::AudioSource& noise = AddEntry(SFXType::classroomNoisy, "noise");
    log.clear();
    manager->PlaySound(SFXType::classroomNoisy);
    // Lets the clip advance, so that a time of 0 below proves a restart and not merely that
    // playing went on.
    Step(30);
    manager->PlaySound(SFXType::classroomNoisy);
    EXPECT_EQ(Texts(),
              (std::vector<std::string>{"Play classroomNoisy sound", "Play classroomNoisy sound"}));
    EXPECT_TRUE(noise.IsPlaying());
    EXPECT_FLOAT_EQ(noise.Time(), 0.0f);
    const auto& requests = audio.Requests();
    ASSERT_EQ(requests.size(), 3u);  // start, stop, start again
    // Playing again stops the running sound first, then starts it at position 0. The size was
    // asserted above because these indexes would otherwise read past the end.
    EXPECT_EQ(requests[1].RequestKind, Request::Kind::Stop);
    EXPECT_EQ(requests[2].Position, 0.0f);
}

TEST_F(SoundManagerTest, StopLogsEvenWhenNothingPlays) {
    engine::AudioSource& eating = AddEntry(SFXType::eating, "eating");
    log.clear();
    // Nothing plays yet, but the stop is logged anyway, which gives three lines for two stops and
    // one play.
    manager->StopPlaySound(SFXType::eating);
    manager->PlaySound(SFXType::eating);
    manager->StopPlaySound(SFXType::eating);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"Stop Play eating sound", "Play eating sound",
                                                 "Stop Play eating sound"}));
    EXPECT_FALSE(eating.IsPlaying());
}

TEST_F(SoundManagerTest, OnlyTheFirstEntryOfAKindIsUsedAndMissingKindsAreIgnored) {
    engine::AudioSource& first = AddEntry(SFXType::dogBark, "bark-1");
    engine::AudioSource& second = AddEntry(SFXType::dogBark, "bark-2");
    log.clear();
    // Both entries have the same kind. The one added first is found, and the second stays silent.
    manager->PlaySound(SFXType::dogBark);
    EXPECT_TRUE(first.IsPlaying());
    EXPECT_FALSE(second.IsPlaying());
    manager->StopPlaySound(SFXType::dogBark);
    EXPECT_FALSE(first.IsPlaying());

    // There is no entry for this kind, so neither call leaves a log line and the log holds only
    // the two for dogBark.
    manager->PlaySound(SFXType::MenuMusic);
    manager->StopPlaySound(SFXType::MenuMusic);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"Play dogBark sound", "Stop Play dogBark sound"}));
}

TEST_F(SoundManagerTest, ARandomSpotStartsSomewhereInTheClipWithoutALogLine) {
    constexpr float kLength = 4.0f;
    AddEntry(SFXType::classroomSilence, "silence", true, kLength);
    log.clear();
    // The starting values are the opposite ends of the clip, so the first start position replaces
    // both of them. Starts at 1.2 and 3.0, for example, leave 1.2 as the lowest and 3.0 as the
    // highest.
    float lowest = kLength;
    float highest = 0.0f;
    for (int i = 0; i < 50; ++i) {
        manager->PlaySound(SFXType::classroomSilence);
        // A restart sends a stop and then a start, so the last request is the start just made and
        // carries the chosen spot.
        const float start = audio.Requests().back().Position;
        EXPECT_GE(start, 0.0f);
        EXPECT_LE(start, kLength);
        lowest = std::min(lowest, start);
        highest = std::max(highest, start);
    }
    EXPECT_LT(lowest, highest) << "the spot should vary";
    // Entries that start at a random spot are played without the log line that ordinary ones
    // write.
    EXPECT_TRUE(log.empty());
}

TEST_F(SoundManagerTest, TheShippedTableHasAnEntryForEveryKind) {
    for (int value = 0; value < kSFXTypeCount; ++value) {
        const auto type = static_cast<SFXType>(value);
        const auto found =
            std::find_if(data.SoundEffects.begin(), data.SoundEffects.end(),
                         [type](const auto& entry) { return entry.SFXType == type; });
        // A missing kind is reported without ending the loop, so one run names all the gaps. The
        // check below is still needed, because the end iterator must not be dereferenced.
        EXPECT_NE(found, data.SoundEffects.end()) << SFXTypeName(type);
        if (found != data.SoundEffects.end()) {
            EXPECT_GT(found->ClipLength, 0.0f) << SFXTypeName(type);
        }
    }
}

}  // namespace
}  // namespace sneaky::testing
