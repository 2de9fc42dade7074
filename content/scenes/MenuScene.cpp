#include "content/scenes/MenuScene.h"

#include "content/scenes/AdsObject.h"
#include "content/scenes/CanvasParts.h"
#include "content/scenes/HighScoresObject.h"
#include "content/scenes/ManagersObject.h"
#include "content/scenes/classroom/Palette.h"
#include "engine/Camera.h"

namespace content {

namespace {

constexpr engine::Vector2 kCentre{0.5f, 0.5f};

}  // namespace

// Until the menu's own screens exist, the scene says where the player is.
void BuildMenuScene(engine::World& world, const ContentData& data) {
    BuildManagersObject(world, data);
    BuildAdsObject(world, data);
    BuildHighScoresObject(world, data);
    engine::GameObject& camera = world.CreateObject("Main Camera");
    camera.GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
    camera.SetTag("MainCamera");
    camera.AddComponent<engine::Camera>();
    engine::GameObject& canvas = MakeCanvas(world, "Canvas");
    MakeFullWidget(world, "MenuBackground", canvas).AddComponent<engine::Image>().Color =
        palette::kPaper;
    MakeLabel(world, "MenuTitle", canvas, {kCentre, {0.0f, 60.0f}, {900.0f, 110.0f}},
              "Sneaky Snack", 96.0f, palette::kInk);
    MakeLabel(world, "MenuSubtitle", canvas, {kCentre, {0.0f, -40.0f}, {900.0f, 50.0f}}, "Menu",
              40.0f, palette::kInk);
}

}  // namespace content
