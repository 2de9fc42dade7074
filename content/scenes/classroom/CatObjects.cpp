/*
 * Builds the classroom's cat with its two meters. The meters come first, because the Cat component
 * takes their sliders and warning icons. The cat's body then gets an animator, with child objects
 * for the hair, the mouth, the drinking point and the particles, which move along with it.
 * BuildCat joins all of it in the Cat component, adds the tuning values from the content data, and
 * returns a reference for the rest of the scene to use.
 */
#include <memory>

#include "content/looks/MeterPulse.h"
#include "content/scenes/classroom/ClassroomLayout.h"
#include "content/scenes/classroom/ClassroomObjects.h"
#include "content/scenes/classroom/Palette.h"
#include "content/scenes/classroom/SceneParts.h"
#include "content/scenes/classroom/SortingOrder.h"
#include "engine/Animator.h"
#include "engine/Collider2D.h"
#include "engine/ParticleSystem.h"
#include "engine/Slider.h"
#include "engine/Text.h"
#include "game/items/ShowEquippedLook.h"

namespace content {

namespace {

// Maps three flags to poses. The flags start as false, so the cat begins in Idle, which has no
// condition and stands last as the fallback. Flag names must match in the parameter and the pose,
// letter for letter.
std::shared_ptr<const engine::AnimatorController> CatController() {
    using layout::kCatSize;
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->AddParameter("isEating", false);
    controller->AddParameter("isDrinking", false);
    controller->AddParameter("isOpenMouth", false);
    controller->AddPose({"Eating", MakeSprite("cat_eating", kCatSize), {{"isEating", true}}});
    controller->AddPose({"Drinking", MakeSprite("cat_drinking", kCatSize), {{"isDrinking", true}}});
    controller->AddPose(
        {"OpenMouth", MakeSprite("cat_open_mouth", kCatSize), {{"isOpenMouth", true}}});
    controller->AddPose({"Idle", MakeSprite("cat_idle", kCatSize), {}});
    return controller;
}

// What the Cat component needs from one meter; the label is left out because it does not change.
struct Meter {
    engine::Ref<engine::Slider> Slider;
    engine::Ref<engine::GameObject> WarningIcon;
};

// The label and the warning icon are separate objects placed by offsets from the meter, not its
// children, so moving the meter later would leave them behind.
Meter BuildMeter(engine::World& world, const char* name, const char* label, const char* icon,
                 engine::Vector3 at, engine::Color fill) {
    engine::GameObject& object = MakeObject(world, name, at);
    auto& slider = object.AddComponent<engine::Slider>();
    slider.Size = layout::kMeterSize;
    slider.FillColor = fill;
    // Gives the bar a starting value of one half.
    slider.SetValue(0.5f);
    object.AddComponent<MeterPulse>().Meter = slider;
    auto& text = MakeObject(world, std::string(name) + " Label",
                            {at.x + layout::kMeterLabelOffset, at.y, at.z})
                     .AddComponent<engine::Text>();
    text.Value = label;
    text.FontSize = layout::kMeterFontSize;
    text.Alignment = engine::TextAlignment::Right;
    text.Color = palette::kInk;
    engine::GameObject& warning = MakeObject(world, std::string(name) + " Warning",
                                             {at.x + layout::kWarningIconOffset, at.y, at.z});
    AddSprite(warning, MakeSprite(icon, {0.5f, 0.5f}), sorting::kMeters);
    // Hidden from the start; the Cat component receives the icon along with the slider.
    warning.SetActive(false);
    return {slider, warning};
}

// The position is the cat's own plus the mouth offset, and the cat is also the parent, so the
// particles start at the mouth and follow the body.
engine::Ref<engine::ParticleSystem> BuildParticles(engine::World& world, const char* name,
                                                   engine::Transform& cat, engine::Color color) {
    engine::GameObject& object =
        MakeObject(world, name, cat.Position() + layout::kMouthOffset, &cat);
    auto& particles = object.AddComponent<engine::ParticleSystem>();
    particles.StartColor = color;
    return particles;
}

}  // namespace

engine::Ref<sneaky::Cat> BuildCat(engine::World& world, const ContentData& data,
                                  engine::Ref<sneaky::GameplayManager> coordinator,
                                  LookHolders& looks) {
    AddSprite(MakeObject(world, "MeterCard", layout::kMeterCard),
              MakeSprite("hud_card", layout::kMeterCardSize), sorting::kMeterCard);
    const Meter hunger = BuildMeter(world, "HungerMeter", "Hunger", "icon_hungry",
                                    layout::kHungerMeter, {0.96f, 0.62f, 0.25f, 1.0f});
    const Meter thirst = BuildMeter(world, "ThirstMeter", "Thirst", "icon_thirsty",
                                    layout::kThirstMeter, {0.45f, 0.72f, 0.95f, 1.0f});

    engine::GameObject& object = MakeObject(world, "Cat", layout::kCat);
    engine::Transform& body = object.GetTransform();
    // No sprite is given because the animator's poses supply it; this call sets the drawing order.
    AddSprite(object, nullptr, sorting::kCat);
    object.AddComponent<engine::Animator>().Controller = CatController();
    auto& animator = object.AddComponent<sneaky::CatAnimator>();
    // Goes out through looks for other code to dress. It starts with the "hair_none" sprite, one
    // step above the cat in the sorting order so that hair covers the head.
    looks.Hair =
        BuildLookHolder(MakeObject(world, "CatHair", body.Position() + layout::kHairOffset, &body),
                        MakeSprite("hair_none", layout::kHairSize), sorting::kCat + 1);

    engine::GameObject& mouth =
        MakeObject(world, "CatMouth", body.Position() + layout::kMouthOffset, &body);
    mouth.SetTag("CatMouth");
    // A trigger on a child of its own, so the mouth's circle stays apart from the body and the
    // "CatMouth" tag marks just this spot.
    auto& mouthTrigger = mouth.AddComponent<engine::CircleCollider2D>();
    mouthTrigger.Radius = layout::kMouthRadius;
    mouthTrigger.IsTrigger = true;
    engine::GameObject& drinkPoint =
        MakeObject(world, "DrinkPoint", body.Position() + layout::kDrinkPointOffset, &body);

    auto& cat = object.AddComponent<sneaky::Cat>();
    cat.GameplayManager = coordinator;
    cat.MaxDrinkValue = data.CatTuning.MaxDrinkValue;
    cat.DrinkDelayTime = data.CatTuning.DrinkDelayTime;
    cat.DrinkValuePerShot = data.CatTuning.DrinkValuePerShot;
    cat.MaxEatValue = data.CatTuning.MaxEatValue;
    cat.EatDelayTime = data.CatTuning.EatDelayTime;
    cat.EatValuePerShot = data.CatTuning.EatValuePerShot;
    // Thirst goes with the drink fields and hunger with the eat fields. Crossing a pair would
    // still compile, as the types are the same, but would show the wrong meter.
    cat.TraSuaSlider = thirst.Slider;
    cat.DrinkWarningIcon = thirst.WarningIcon;
    cat.BanhNCDSlider = hunger.Slider;
    cat.EatWarningIcon = hunger.WarningIcon;
    cat.DrinkParticle = BuildParticles(world, "DrinkParticle", body, {0.93f, 0.85f, 0.7f, 1.0f});
    cat.EatParticle = BuildParticles(world, "EatParticle", body, {1.0f, 0.95f, 0.6f, 1.0f});
    // Gives the drink a fixed spot by the cat, set apart from the mouth so that each can be moved
    // alone.
    cat.TraSuaPositionWhenDrinking = drinkPoint;
    cat.CatAnimator = animator;
    return cat;
}

}  // namespace content
