#pragma once

namespace platform::sdl {

/// The output scale that textures are made for. It follows the output's own scale once that has
/// held for a few frames: while a window is being resized its scale changes every frame, and
/// remaking every texture at each step would stall every one of those frames. Until then the
/// textures made before are drawn scaled.
class TextureDetail {
public:
    /// The detail for a frame drawn at `outputScale`; the first frame's is taken at once.
    float Follow(float outputScale);

private:
    float _detail = 0.0f;
    float _coming = 0.0f;
    int _framesComing = 0;
};

}  // namespace platform::sdl
