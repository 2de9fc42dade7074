#pragma once

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/Collider2D.h"
#include "engine/GameObject.h"
#include "engine/Physics2D.h"
#include "engine/Rigidbody2D.h"
#include "engine/World.h"
#include "platform/headless/HeadlessAudioDevice.h"
#include "tests/engine/TriggerProbe.h"

namespace engine::testing {

/// A headless world whose frames each last exactly one fixed physics step, with helpers that
/// place objects, shapes, bodies and probes, and the probes' shared report log.
class PhysicsScene {
public:
    /// An object tagged with its name.
    GameObject& AddObject(const std::string& name, Vector2 position) {
        GameObject& object = World.CreateObject(name);
        object.SetTag(name);
        object.GetTransform().SetPosition({position.x, position.y, 0.0f});
        return object;
    }

    static BoxCollider2D& AddBox(GameObject& object, Vector2 size, bool trigger = false) {
        auto& box = object.AddComponent<BoxCollider2D>();
        box.Size = size;
        box.IsTrigger = trigger;
        return box;
    }

    static CircleCollider2D& AddCircle(GameObject& object, float radius, bool trigger = false) {
        auto& circle = object.AddComponent<CircleCollider2D>();
        circle.Radius = radius;
        circle.IsTrigger = trigger;
        return circle;
    }

    static Rigidbody2D& AddBody(GameObject& object, RigidbodyType2D type,
                                float gravityScale = 1.0f) {
        auto& body = object.AddComponent<Rigidbody2D>();
        body.SetBodyType(type);
        body.SetGravityScale(gravityScale);
        return body;
    }

    TriggerProbe& AddProbe(GameObject& object, std::string name, int executionOrder = 0) {
        return object.AddComponent<TriggerProbe>(Log, std::move(name), executionOrder);
    }

    void RunSteps(int steps) {
        for (int i = 0; i < steps; ++i) {
            World.Step(Physics2D::kFixedStep);
        }
    }

    void RunSeconds(float seconds) {
        RunSteps(static_cast<int>(std::lround(seconds / Physics2D::kFixedStep)));
    }

    /// The reports logged since the last call.
    std::vector<std::string> TakeLog() { return std::exchange(Log, {}); }

    platform::headless::HeadlessAudioDevice Audio;
    // Before the world: probes still log while the world tears its objects down.
    std::vector<std::string> Log;
    engine::World World{{Audio}};
};

}  // namespace engine::testing
