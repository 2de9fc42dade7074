#include "content/scenes/ManagersObject.h"

#include <memory>
#include <string>

#include "engine/AudioSource.h"
#include "game/data/PlayerDataManager.h"
#include "game/flow/DontDestroyOnLoad.h"
#include "game/flow/GameManager.h"
#include "game/flow/SceneChangeManager.h"
#include "game/sound/SoundManager.h"

namespace content {

namespace {

// Every scene places it at the same spot, so copies share one ObjectID.
constexpr engine::Vector3 kManagersPosition{0.0f, 1.5f, -10.0f};

sneaky::SoundEffect MakeSoundEffect(engine::World& world, engine::GameObject& owner,
                                    const SoundEntryData& entry) {
    auto clip = std::make_shared<engine::AudioClip>(
        engine::AudioClip::Silent(entry.Clip, entry.ClipLength));
    engine::GameObject& outputObject = world.CreateObject(
        "Sound " + std::string(sneaky::SFXTypeName(entry.SFXType)), &owner.GetTransform());
    auto& output = outputObject.AddComponent<engine::AudioSource>();
    output.Clip = clip;
    output.Loop = entry.Loop;
    output.Pitch = entry.Pitch;
    output.PlayOnAwake = entry.PlayOnAwake;

    sneaky::SoundEffect effect;
    effect.SFXType = entry.SFXType;
    effect.Clip = clip;
    effect.PlayOnAwake = entry.PlayOnAwake;
    effect.Loop = entry.Loop;
    effect.Pitch = entry.Pitch;
    effect.PlayAtRandomSpot = entry.PlayAtRandomSpot;
    effect.Source = output;
    return effect;
}

}  // namespace

void BuildManagersObject(engine::World& world, const ContentData& data) {
    engine::GameObject& managers = world.CreateObject("Managers");
    managers.GetTransform().SetPosition(kManagersPosition);
    auto& gameManager = managers.AddComponent<sneaky::GameManager>();
    managers.AddComponent<sneaky::DontDestroyOnLoad>();
    auto& playerDataManager = managers.AddComponent<sneaky::PlayerDataManager>();
    auto& soundManager = managers.AddComponent<sneaky::SoundManager>();
    auto& sceneChangeManager = managers.AddComponent<sneaky::SceneChangeManager>();
    for (const SoundEntryData& entry : data.SoundEffects) {
        soundManager.SoundEffects.push_back(MakeSoundEffect(world, managers, entry));
    }
    gameManager.PlayerDataManager = playerDataManager;
    gameManager.SoundManager = soundManager;
    gameManager.SceneChangeManager = sceneChangeManager;
}

}  // namespace content
