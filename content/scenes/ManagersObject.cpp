/*
 * Builds the "Managers" object that carries the game, player data, sound and scene change
 * managers, with the sound sources as its children. Clips are requested as one batch first, then
 * each sound entry becomes a child object and an entry in the sound manager's list. The game
 * manager is wired to the others at the end and returned to the scene builder.
 */
#include "content/scenes/ManagersObject.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "content/sounds/SoundSynth.h"
#include "engine/AudioSource.h"
#include "game/data/PlayerDataManager.h"
#include "game/flow/DontDestroyOnLoad.h"
#include "game/flow/GameManager.h"
#include "game/flow/SceneChangeManager.h"
#include "game/sound/SoundManager.h"
#include "game/sound/SoundSettings.h"

namespace content {

namespace {

// Every scene places it at the same spot, so copies share one ObjectID.
constexpr engine::Vector3 kManagersPosition{0.0f, 1.5f, -10.0f};

// Each entry gets its own child object and source, so one sound's loop and pitch do not affect
// another's. The settings go both to the source and to the returned effect, which also refers to
// that source; a new setting may need writing in both places.
sneaky::SoundEffect MakeSoundEffect(engine::World& world, engine::GameObject& owner,
                                    const SoundEntryData& entry) {
    auto clip = SharedClip(entry.Clip, entry.ClipLength);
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

// The name and length pairs must be the ones MakeSoundEffect asks for, so that the batch covers
// the same clips.
std::vector<ClipRequest> ClipRequestsOf(const std::vector<SoundEntryData>& entries) {
    std::vector<ClipRequest> requests;
    for (const SoundEntryData& entry : entries) {
        requests.push_back({entry.Clip, entry.ClipLength});
    }
    return requests;
}

constexpr float kButtonClickSeconds = 0.08f;

// The object's name is what the button builder searches for. Its clip is not part of the batch of
// sound entries and is requested here.
void BuildButtonClick(engine::World& world, engine::GameObject& managers) {
    world.CreateObject(kButtonClickName, &managers.GetTransform())
        .AddComponent<engine::AudioSource>()
        .Clip = SharedClip("buttonClick", kButtonClickSeconds);
}

// A new player wears the first free look of each type until the shop equips another.
void EquipFreeLooks(sneaky::PlayerDataManager& manager, const sneaky::DOItems& catalogue) {
    // Catalogue order decides between several free items: hair costing 50, 0 and 0 equips the
    // second. A type with no item at cost 0 or less is skipped, and nothing is set for it.
    for (const auto type :
         {sneaky::ItemType::Hair, sneaky::ItemType::EatFood, sneaky::ItemType::DrinkFood}) {
        const auto free = std::find_if(
            catalogue.Items.begin(), catalogue.Items.end(),
            [type](const sneaky::DOItem& item) { return item.ItemType == type && item.Cost <= 0; });
        if (free != catalogue.Items.end()) {
            manager.SetPlayerItems(*free);
        }
    }
}

}  // namespace

sneaky::GameManager& BuildManagersObject(engine::World& world, const ContentData& data) {
    engine::GameObject& managers = world.CreateObject("Managers");
    managers.GetTransform().SetPosition(kManagersPosition);
    auto& gameManager = managers.AddComponent<sneaky::GameManager>();
    managers.AddComponent<sneaky::DontDestroyOnLoad>();
    auto& playerDataManager = managers.AddComponent<sneaky::PlayerDataManager>();
    EquipFreeLooks(playerDataManager, data.ItemCatalogue);
    auto& soundManager = managers.AddComponent<sneaky::SoundManager>();
    auto& sceneChangeManager = managers.AddComponent<sneaky::SceneChangeManager>();
    managers.AddComponent<sneaky::SoundSettings>();
    // This has to come before the loop, which asks for the same clips one at a time.
    PrepareSharedClips(ClipRequestsOf(data.SoundEffects), world);
    for (const SoundEntryData& entry : data.SoundEffects) {
        soundManager.SoundEffects.push_back(MakeSoundEffect(world, managers, entry));
    }
    BuildButtonClick(world, managers);
    // Only these three managers are handed to the game manager; the sound settings and the
    // component that keeps the object between scenes get no reference here.
    gameManager.PlayerDataManager = playerDataManager;
    gameManager.SoundManager = soundManager;
    gameManager.SceneChangeManager = sceneChangeManager;
    gameManager.MoneyConvertedRateByTimeScore = data.MoneyConvertedRateByTimeScore;
    return gameManager;
}

}  // namespace content
