#pragma once

namespace engine {

class World;

/// The platform's drawing of a world. Implemented in platform/.
class Renderer {
public:
    virtual ~Renderer() = default;
    /// Draws what the world shows now; runs in the frame's draw phase, before audio, and reads
    /// the world without changing it.
    virtual void Render(World& world) = 0;
};

}  // namespace engine
