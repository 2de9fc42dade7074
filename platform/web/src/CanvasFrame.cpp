#include "platform/web/CanvasFrame.h"

#include <emscripten.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/sdl/SoftwareRenderer.h"

namespace platform::web {

namespace {

// The canvas takes bytes R, G, B, A: the page's SDL window surface is BGR888, whose pixels need
// only their unused top byte made opaque; a worker's (SDL's screenless window) is RGB888, whose
// parts are turned round into a copy. The canvas (the page's, or a worker's offscreen one) is
// opaque, and drawn outside the page's compositing where the
// browser can (desynchronized): each frame's parts cost the browser less to show.
// clang-format off
EM_JS(void, PutOnCanvas, (const void* pixels, int width, int height, const int* rects, int count), {
    const canvas = Module.sneakyCanvas || Module.canvas;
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

// Kept from frame to frame: only the changed parts are turned round each frame.
std::vector<std::uint32_t>& TurnedPixels(const SDL_Surface& surface) {
    static std::vector<std::uint32_t> pixels;
    pixels.resize(static_cast<std::size_t>(surface.w) * static_cast<std::size_t>(surface.h));
    return pixels;
}

void TurnRound(const SDL_Surface& surface, const SDL_Rect& part, std::uint32_t* turned) {
    for (int y = part.y; y < part.y + part.h; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(
            static_cast<const std::uint8_t*>(surface.pixels) + y * surface.pitch);
        std::uint32_t* out = turned + static_cast<std::ptrdiff_t>(y) * surface.w;
        for (int x = part.x; x < part.x + part.w; ++x) {
            const std::uint32_t pixel = row[x];
            out[x] = 0xFF000000u | (pixel & 0x0000FF00u) | ((pixel >> 16) & 0xFFu) |
                     ((pixel & 0xFFu) << 16);
        }
    }
}

bool Showable(const SDL_Surface* surface) {
    return surface && surface->pitch == surface->w * 4 &&
           (surface->format->format == SDL_PIXELFORMAT_BGR888 ||
            surface->format->format == SDL_PIXELFORMAT_RGB888);
}

}  // namespace

bool ShowOnCanvas(SDL_Renderer& renderer, const std::vector<SDL_Rect>& parts) {
    SDL_Window* window = SDL_RenderGetWindow(&renderer);
    if (!window || !platform::sdl::IsSoftwareRenderer(renderer)) {
        return false;
    }
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    if (!Showable(surface)) {
        return false;
    }
    const bool turned = surface->format->format == SDL_PIXELFORMAT_RGB888;
    std::uint32_t* copy = turned ? TurnedPixels(*surface).data() : nullptr;
    const SDL_Rect whole{0, 0, surface->w, surface->h};
    std::vector<int> rects;
    for (const SDL_Rect& part : parts) {
        SDL_Rect shown{};
        if (SDL_IntersectRect(&part, &whole, &shown)) {
            if (turned) {
                TurnRound(*surface, shown, copy);
            } else {
                MakeOpaque(*surface, shown);
            }
            rects.insert(rects.end(), {shown.x, shown.y, shown.w, shown.h});
        }
    }
    PutOnCanvas(turned ? static_cast<const void*>(copy) : surface->pixels, surface->w, surface->h,
                rects.data(), static_cast<int>(rects.size() / 4));
    return true;
}

}  // namespace platform::web
