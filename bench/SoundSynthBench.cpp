#include <benchmark/benchmark.h>

#include "content/ContentData.h"
#include "content/sounds/SoundSynth.h"

namespace {

// Every clip a start-up makes: the shipped sound table and the pupils' chatter (their names and
// lengths as the classroom builds them).
void SynthesizeEveryShippedClip(benchmark::State& state) {
    const content::ContentData data = content::ContentData::Load(SNEAKY_CONTENT_DATA_DIR);
    const struct {
        const char* Name;
        float Length;
    } chatter[] = {{"classmate_bao_chatter", 2.4f},
                   {"classmate_lan_chatter", 2.9f},
                   {"classmate_minh_chatter", 3.3f},
                   {"classmate_vy_chatter", 2.6f}};
    for (auto _ : state) {
        for (const content::SoundEntryData& entry : data.SoundEffects) {
            benchmark::DoNotOptimize(content::SynthesizeClip(entry.Clip, entry.ClipLength));
        }
        for (const auto& pupil : chatter) {
            benchmark::DoNotOptimize(content::SynthesizeClip(pupil.Name, pupil.Length));
        }
    }
}
BENCHMARK(SynthesizeEveryShippedClip)->Unit(benchmark::kMillisecond);

}  // namespace
