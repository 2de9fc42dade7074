/*
 * Assembles the lesson shown over the classroom: a ghost paw with two foods, an arrow beside the
 * teacher and a line of text on its own canvas. The paw and foods are children of one guide
 * object, so moving that object moves them together. The tray, the cup and the cat's mouth are
 * looked up by name, so the classroom must be built before this runs. Everything is then handed to
 * one Tutorial component.
 */
#include "content/scenes/CanvasParts.h"
#include "content/scenes/classroom/ClassroomLayout.h"
#include "content/scenes/classroom/ClassroomObjects.h"
#include "content/scenes/classroom/Palette.h"
#include "content/scenes/classroom/SceneParts.h"
#include "content/scenes/classroom/SortingOrder.h"
#include "engine/Canvas.h"
#include "engine/Check.h"
#include "game/ui/Tutorial.h"

namespace content {

namespace {

// The guide is a ghost of the player's own paw, so it reads as "do this" and not as the paw.
constexpr engine::Color kGhost{1.0f, 1.0f, 1.0f, 0.8f};
constexpr engine::Vector3 kArrowFromTeacher{-1.9f, 0.4f, 0.0f};
constexpr engine::Vector2 kArrowSize{1.2f, 0.8f};

// Turns a failed lookup into a failed check that names the object, so a renamed or not yet built
// object shows up here and not later in the lesson.
engine::GameObject& Named(engine::World& world, const char* name) {
    engine::GameObject* object = world.Find(name);
    engine::Check(object != nullptr, std::string("the lesson needs the object ") + name);
    return *object;
}

engine::GameObject& BuildGuideFood(engine::World& world, const char* name, const char* sprite,
                                   engine::Vector2 size, engine::GameObject& guide) {
    // Placed at the guide's own position and parented to it, so the food starts with no offset and
    // follows every move of the guide.
    engine::GameObject& food =
        MakeObject(world, name, guide.GetTransform().Position(), &guide.GetTransform());
    AddSprite(food, MakeSprite(sprite, size), sorting::kGuide).Color = kGhost;
    return food;
}

// Under the panels' canvas, so a pause or the end covers the line; above the banner's strip at
// the bottom of the screen, which a game started without the menu may still show.
engine::Text& BuildLine(engine::World& world) {
    engine::GameObject& canvas = MakeCanvas(world, "TutorialCanvas");
    canvas.GetComponent<engine::Canvas>()->SortingOrder = -1;
    engine::GameObject& card = MakeBox(world, "TutorialCard", canvas,
                                       {kBottom, {0.0f, 72.0f}, {1000.0f, 68.0f}}, palette::kPaper);
    return MakeLabel(world, "TutorialLine", card, {kCentre, {}, {980.0f, 60.0f}}, "", 32.0f,
                     palette::kInk);
}

}  // namespace

void BuildTutorial(engine::World& world, engine::Ref<sneaky::Cat> cat,
                   engine::Ref<sneaky::Dog> dog) {
    engine::GameObject& object = world.CreateObject("Tutorial");
    engine::GameObject& guide = MakeObject(world, "TutorialGuide", layout::kTray);
    // Drawn one step above the guide foods, 71 against 70, so the ghost paw covers the food it
    // holds, yet both stay under the markers at 80.
    AddSprite(MakeObject(world, "TutorialPaw", layout::kTray + layout::kPawGripOffset,
                         &guide.GetTransform()),
              MakeSprite("paw_grip", layout::kPawSize), sorting::kGuide + 1)
        .Color = kGhost;
    engine::GameObject& cake =
        BuildGuideFood(world, "TutorialCake", "cake_coconut_piece", layout::kPieceSize, guide);
    engine::GameObject& cup =
        BuildGuideFood(world, "TutorialCup", "tea_milk_cup", layout::kCupSize, guide);
    // The teacher's position is read once, so the teacher must already exist and stand in place.
    // The arrow goes 1.9 units to its left and 0.4 above.
    engine::GameObject& arrow =
        MakeObject(world, "TutorialArrow", dog->GetTransform().Position() + kArrowFromTeacher);
    AddSprite(arrow, MakeSprite("guide_arrow", kArrowSize), sorting::kMarker);

    auto& tutorial = object.AddComponent<sneaky::Tutorial>();
    tutorial._cat = cat;
    tutorial._dog = dog;
    tutorial._tray = Named(world, "Tray");
    tutorial._cup = Named(world, "Cup");
    tutorial._mouth = Named(world, "CatMouth");
    tutorial._guide = guide;
    tutorial._guideCake = cake;
    tutorial._guideCup = cup;
    engine::Text& line = BuildLine(world);
    tutorial._line = line;
    // BuildLine makes the card the label's parent, so the card is reached through the label.
    // Putting another object between them would hand over the wrong one.
    tutorial._lineCard = line.GetTransform().Parent()->Owner();
    tutorial._warningPointer = arrow;
}

}  // namespace content
