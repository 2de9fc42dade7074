/*
 * Converts between screen pixels and world units for an orthographic camera, and finds the world's
 * main camera. The screen's centre falls on the camera's position, y is flipped between the two,
 * and z passes through unchanged.
 */
#include "engine/Camera.h"

#include <utility>

#include "engine/Check.h"
#include "engine/GameObject.h"
#include "engine/World.h"

namespace engine {

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    const float unitsPerPixel = UnitsPerPixel();
    const Vector2 screenCentre = GetWorld().ScreenSize() * 0.5f;
    const Vector3 centre = GetTransform().Position();
    return {centre.x + (screen.x - screenCentre.x) * unitsPerPixel,
            centre.y - (screen.y - screenCentre.y) * unitsPerPixel, screen.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    const float unitsPerPixel = UnitsPerPixel();
    const Vector2 screenCentre = GetWorld().ScreenSize() * 0.5f;
    const Vector3 centre = GetTransform().Position();
    return {screenCentre.x + (world.x - centre.x) / unitsPerPixel,
            screenCentre.y - (world.y - centre.y) / unitsPerPixel, world.z};
}

// The const can be dropped again because the caller passed a world it may change.
Camera* Camera::Main(World& world) {
    return const_cast<Camera*>(Main(std::as_const(world)));
}

const Camera* Camera::Main(const World& world) {
    for (const Camera* camera : world.Cameras()) {
        const GameObject& object = camera->GetGameObject();
        // The first camera in the world's list that passes all of these wins.
        if (camera->IsLive() && camera->Enabled() && object.IsLive() &&
            object.ActiveInHierarchy() && object.CompareTag("MainCamera")) {
            return camera;
        }
    }
    return nullptr;
}

float Camera::UnitsPerPixel() const {
    Check(OrthographicSize > 0.0f, [this] {
        return "Camera on " + GetGameObject().Name() + " needs a positive OrthographicSize";
    });
    // OrthographicSize is half the visible height: 5 on a screen 1000 pixels high gives 0.01 units
    // a pixel.
    return 2.0f * OrthographicSize / GetWorld().ScreenSize().y;
}

}  // namespace engine
