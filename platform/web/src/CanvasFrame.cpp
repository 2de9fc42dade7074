#include "platform/web/CanvasFrame.h"

#include <emscripten.h>

#include <cstdint>

#include "platform/sdl/SoftwareRenderer.h"

namespace platform::web {

namespace {

// The canvas takes bytes R, G, B, A: the window surface's BGR888 pixels with their unused top
// byte made opaque. The canvas is opaque, and drawn outside the page's compositing where the
// browser can (desynchronized): each frame's parts cost the browser less to show.
// clang-format off
EM_JS(void, PutOnCanvas, (const void* pixels, int width, int height, const int* rects, int count), {
    const canvas = Module.canvas;
    let frame = Module.sneakyCanvasFrame;
    if (!frame || frame.context.canvas !== canvas || frame.pixels !== pixels ||
        frame.image.width !== width || frame.image.height !== height ||
        frame.image.data.buffer !== HEAPU8.buffer) {
        frame = {
            context: canvas.getContext("2d", {alpha: false, desynchronized: true}),
            pixels: pixels,
            image: new ImageData(new Uint8ClampedArray(HEAPU8.buffer, pixels, width * height * 4),
                                 width, height),
        };
        Module.sneakyCanvasFrame = frame;
    }
    for (let i = 0; i < count; i++) {
        const at = (rects >> 2) + 4 * i;
        frame.context.putImageData(frame.image, 0, 0, HEAP32[at], HEAP32[at + 1], HEAP32[at + 2],
                                   HEAP32[at + 3]);
    }
});
// clang-format on

void MakeOpaque(SDL_Surface& surface, const SDL_Rect& part) {
    for (int y = part.y; y < part.y + part.h; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface.pixels) +
                                                     y * surface.pitch);
        for (int x = part.x; x < part.x + part.w; ++x) {
            row[x] |= 0xFF000000u;
        }
    }
}

}  // namespace

bool ShowOnCanvas(SDL_Renderer& renderer, const std::vector<SDL_Rect>& parts) {
    SDL_Window* window = SDL_RenderGetWindow(&renderer);
    if (!window || !platform::sdl::IsSoftwareRenderer(renderer)) {
        return false;
    }
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    if (!surface || surface->format->format != SDL_PIXELFORMAT_BGR888 ||
        surface->pitch != surface->w * 4) {
        return false;
    }
    const SDL_Rect whole{0, 0, surface->w, surface->h};
    std::vector<int> rects;
    for (const SDL_Rect& part : parts) {
        SDL_Rect shown{};
        if (SDL_IntersectRect(&part, &whole, &shown)) {
            MakeOpaque(*surface, shown);
            rects.insert(rects.end(), {shown.x, shown.y, shown.w, shown.h});
        }
    }
    PutOnCanvas(surface->pixels, surface->w, surface->h, rects.data(),
                static_cast<int>(rects.size() / 4));
    return true;
}

}  // namespace platform::web
