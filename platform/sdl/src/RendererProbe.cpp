#include "platform/sdl/RendererProbe.h"

#include <SDL.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

namespace platform::sdl {

namespace {

constexpr int kAnswerTimeoutMs = 5000;

#if defined(__linux__) && !defined(__ANDROID__)

constexpr unsigned kGlRenderer = 0x1F01;  // GL_RENDERER

// In the child: a hidden window's accelerated renderer, asked its name.
std::string AskAcceleratedRenderer() {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        return {};
    }
    SDL_Window* window = SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_HIDDEN);
    SDL_Renderer* renderer =
        window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    SDL_RendererInfo info{};
    if (!renderer || SDL_GetRendererInfo(renderer, &info) != 0) {
        return {};
    }
    std::string answer = info.name;
    if (answer.starts_with("opengl")) {
        using GetString = const unsigned char* (*)(unsigned);
        const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
        const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
        if (name) {
            answer += ", ";
            answer += reinterpret_cast<const char*>(name);
        }
    }
    return answer;
}

void WriteAll(int fd, const std::string& text) {
    std::size_t written = 0;
    while (written < text.size()) {
        const ssize_t n = write(fd, text.data() + written, text.size() - written);
        if (n <= 0) {
            return;
        }
        written += static_cast<std::size_t>(n);
    }
}

#endif

}  // namespace

RendererProbe::RendererProbe() {
#if defined(__linux__) && !defined(__ANDROID__)
    const char* asked = std::getenv("SDL_RENDER_DRIVER");
    if (asked && *asked) {
        return;
    }
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) {
        return;
    }
    _child = fork();
    if (_child == 0) {
        close(pipeEnds[0]);
        // Drivers complain on standard error; the game's log is no place for it.
        const int quiet = open("/dev/null", O_WRONLY);
        if (quiet >= 0) {
            dup2(quiet, STDOUT_FILENO);
            dup2(quiet, STDERR_FILENO);
        }
        WriteAll(pipeEnds[1], AskAcceleratedRenderer());
        _exit(0);
    }
    close(pipeEnds[1]);
    if (_child < 0) {
        close(pipeEnds[0]);
        return;
    }
    _reply = pipeEnds[0];
#endif
}

RendererProbe::~RendererProbe() {
    Finish();
}

std::string RendererProbe::Answer() {
    if (_answered || _reply < 0) {
        return _answer;
    }
    pollfd wait{_reply, POLLIN, 0};
    char buffer[512];
    while (poll(&wait, 1, kAnswerTimeoutMs) > 0) {
        const ssize_t n = read(_reply, buffer, sizeof buffer);
        if (n <= 0) {
            break;
        }
        _answer.append(buffer, static_cast<std::size_t>(n));
    }
    _answered = true;
    Finish();
    return _answer;
}

// A child still asking after its time is stopped; either way it is reaped.
void RendererProbe::Finish() {
    if (_reply >= 0) {
        close(_reply);
        _reply = -1;
    }
    if (_child > 0) {
        if (waitpid(_child, nullptr, WNOHANG) == 0) {
            kill(_child, SIGKILL);
            waitpid(_child, nullptr, 0);
        }
        _child = -1;
    }
}

}  // namespace platform::sdl
