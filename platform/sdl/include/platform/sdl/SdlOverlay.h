#pragma once

namespace engine {
class World;
}

namespace platform::sdl {

class DrawList;

/// What an SdlRenderer draws over the world as the last part of each frame, so that the frame
/// it belongs to is compared and drawn as a whole.
class SdlOverlay {
public:
    virtual ~SdlOverlay() = default;

    /// Draws through `list` over the world just drawn.
    virtual void Draw(DrawList& list, engine::World& world) = 0;
};

}  // namespace platform::sdl
