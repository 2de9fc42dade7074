#pragma once

#include "engine/Component.h"
#include "engine/Vector3.h"

namespace engine {

class World;

/// An orthographic camera looking down z, centred on its object's x and y. The view's width
/// follows the screen's aspect ratio (World::ScreenSize).
class Camera : public Component {
public:
    /// Half the view's height in world units.
    float OrthographicSize = 5.0f;

    /// Screen pixels (origin top-left, y down) to world x and y; z is passed through.
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    /// World x and y to screen pixels (origin top-left, y down); z is passed through.
    Vector3 WorldToScreenPoint(Vector3 world) const;

    /// The first live, enabled camera on an active object tagged "MainCamera", or nullptr.
    static Camera* Main(World& world);
    /// The same camera, for a reader that only looks.
    static const Camera* Main(const World& world);

private:
    /// World units per screen pixel; throws BrokenSceneError naming the object for a size that
    /// is not positive.
    float UnitsPerPixel() const;
};

}  // namespace engine
