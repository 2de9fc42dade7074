// The floors the game's window is measured against: the least a 60 Hz SDL2 program can draw,
// with the renderer SDL_RENDER_DRIVER names (bench/window/measure names the one the game picks). `clear` clears and presents; `texture` also copies one
// full-screen texture each frame. Runs until SDL asks it to quit (SIGTERM or closing the window).
#include <SDL.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "apps/sneaky-snack/FramePacer.h"
#include "platform/sdl/SdlLibraries.h"
#include "platform/sdl/SdlWindow.h"

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

// A picture that is not one colour, so that nothing can take a shortcut over it.
SDL_Texture* MakePicture(SDL_Renderer& renderer) {
    SDL_Texture* texture = SDL_CreateTexture(&renderer, SDL_PIXELFORMAT_ARGB8888,
                                             SDL_TEXTUREACCESS_STATIC, kWidth, kHeight);
    std::vector<Uint32> pixels(static_cast<std::size_t>(kWidth) * kHeight);
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        pixels[i] = 0xff000000u | static_cast<Uint32>(i * 2654435761u >> 8);
    }
    SDL_UpdateTexture(texture, nullptr, pixels.data(), kWidth * 4);
    return texture;
}

bool QuitAsked() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) {
            return true;
        }
    }
    return false;
}

}  // namespace

int main(int argc, char* argv[]) {
    const bool withTexture = argc > 1 && std::strcmp(argv[1], "texture") == 0;
    if (argc < 2 || (!withTexture && std::strcmp(argv[1], "clear") != 0)) {
        std::fprintf(stderr, "usage: window-floor clear|texture\n");
        return 2;
    }
    const platform::sdl::SdlLibraries sdl(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    const platform::sdl::SdlWindow window("floor", {kWidth, kHeight}, false);
    SDL_Renderer& renderer = window.Renderer();
    std::fprintf(stderr, "%s\n", window.RendererReport().c_str());
    SDL_Texture* picture = withTexture ? MakePicture(renderer) : nullptr;
    apps::FramePacer pacer;
    while (!QuitAsked()) {
        pacer.NextFrameTime();
        SDL_SetRenderDrawColor(&renderer, 46, 40, 58, 255);
        SDL_RenderClear(&renderer);
        if (picture) {
            SDL_RenderCopy(&renderer, picture, nullptr, nullptr);
        }
        SDL_RenderPresent(&renderer);
        pacer.WaitForNextFrame(60);
    }
    SDL_DestroyTexture(picture);
    return 0;
}
