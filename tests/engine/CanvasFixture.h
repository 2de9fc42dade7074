#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/World.h"
#include "platform/headless/HeadlessAudioDevice.h"
#include "tests/support/TestPointer.h"

namespace sneaky::testing {

/// Writes the name of every call it gets, for checking which handlers ran and in what order.
struct CallLog : engine::Component {
    std::vector<std::string>* Calls = nullptr;

    void First() { Calls->push_back("first"); }
    void Second() { Calls->push_back("second"); }
    void Open(engine::GameObject& panel) { Calls->push_back("open " + panel.Name()); }
    void Maybe(engine::GameObject* panel) {
        Calls->push_back(panel ? "maybe " + panel->Name() : "maybe nothing");
    }
    void Count(int times) { Calls->push_back("count " + std::to_string(times)); }
};

/// A widget object under `parent` pinned by its bottom-left corner at canvas point `at`.
inline engine::GameObject& PinnedWidget(engine::World& world, const std::string& name,
                                        engine::Rect at, engine::GameObject& parent) {
    auto& object = world.CreateObject(name, &parent.GetTransform());
    auto& rect = object.AddComponent<engine::RectTransform>();
    rect.SetAnchor({0.0f, 0.0f});
    rect.Pivot = {0.0f, 0.0f};
    rect.SizeDelta = at.Size();
    rect.AnchoredPosition = at.Min();
    return object;
}

/// A world with a test pointer and a 1280 x 720 canvas on a 1280 x 720 screen, so a canvas
/// point (x, y) is the screen pixel (x, 720 - y).
class CanvasFixture {
public:
    CanvasFixture() {
        auto& log = world.CreateObject("Log").AddComponent<CallLog>();
        log.Calls = &calls;
        receiver = &log;
    }

    /// A widget object under `parent` (the canvas by default) pinned by its bottom-left corner
    /// at canvas point `at`.
    engine::GameObject& Widget(const std::string& name, engine::Rect at,
                               engine::GameObject* parent = nullptr) {
        return PinnedWidget(world, name, at, parent ? *parent : canvasObject);
    }

    /// Presses and releases at canvas point `at` within one frame.
    void ClickAt(engine::Vector2 at) {
        PressAt(at);
        pointer.Up();
        Step();
    }
    void PressAt(engine::Vector2 at) {
        pointer.MoveToScreen(ToScreen(at));
        pointer.Down();
    }
    static engine::Vector2 ToScreen(engine::Vector2 canvas) {
        return {canvas.x, 720.0f - canvas.y};
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            world.Step(1.0f / 60.0f);
        }
    }

    platform::headless::HeadlessAudioDevice audio;
    TestPointer pointer;
    engine::World world{engine::PlatformServices{audio, &pointer}};
    engine::GameObject& canvasObject = world.CreateObject("Canvas");
    engine::Canvas& canvas = canvasObject.AddComponent<engine::Canvas>();
    std::vector<std::string> calls;
    CallLog* receiver = nullptr;
};

}  // namespace sneaky::testing
