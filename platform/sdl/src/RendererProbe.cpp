/*
 * Finds out the name of SDL's accelerated renderer in a forked child, so that loading GPU drivers
 * does not touch this process. The constructor settles the cases that need no child (a driver
 * asked for by name, no GPU device, an answer in the cache) and otherwise starts one without
 * waiting for it. The child writes its answer to a pipe; Answer collects it, caches it under a key
 * made of the devices and video settings, and ends the child. On other platforms than desktop
 * Linux nothing is asked.
 */
#include "platform/sdl/RendererProbe.h"

#include <SDL.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <span>
#include <system_error>
#include <vector>

#include "engine/FileCache.h"

namespace platform::sdl {

namespace {

// The limit for each wait on the pipe, not for the whole answer.
constexpr int kAnswerTimeoutMs = 5000;

std::span<const std::uint8_t> BytesOf(const std::string& text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

#if defined(__linux__) && !defined(__ANDROID__)

constexpr unsigned kGlRenderer = 0x1F01;  // GL_RENDERER
// What decides which renderer SDL's accelerated one is, besides the GPU devices.
constexpr const char* kVideoSettings[] = {"DISPLAY",
                                          "WAYLAND_DISPLAY",
                                          "XDG_SESSION_TYPE",
                                          "SDL_VIDEODRIVER",
                                          "SDL_VIDEO_GL_DRIVER",
                                          "SDL_FRAMEBUFFER_ACCELERATION",
                                          "LIBGL_ALWAYS_SOFTWARE",
                                          "GALLIUM_DRIVER",
                                          "MESA_LOADER_DRIVER_OVERRIDE",
                                          "__GLX_VENDOR_LIBRARY_NAME",
                                          "DRI_PRIME"};

// The device files a GPU driver opens: DRM's under /dev/dri, NVIDIA's own beside them.
std::vector<std::string> GpuDevices() {
    std::vector<std::string> devices;
    std::error_code error;
    // With an error code, a missing directory gives an empty listing instead of an exception.
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", error)) {
        devices.push_back(entry.path().filename().string());
    }
    if (std::filesystem::exists("/dev/nvidiactl", error)) {
        devices.emplace_back("nvidiactl");
    }
    // A directory lists its entries in no fixed order; unsorted, the same devices could give a
    // different cache key.
    std::sort(devices.begin(), devices.end());
    return devices;
}

std::string CacheKey(const std::vector<std::string>& devices) {
    std::string key = "renderer probe";
    for (const std::string& device : devices) {
        key += "|" + device;
    }
    for (const char* name : kVideoSettings) {
        const char* value = std::getenv(name);
        // An unset setting and an empty one give the same key.
        key += std::string("|") + name + "=" + (value ? value : "");
    }
    return key;
}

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
    // Both "opengl" and "opengles2" pass. Creating such a renderer has made its context current,
    // which glGetString needs to answer.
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
        // A pipe may take fewer bytes than offered, so the rest is offered again.
        const ssize_t n = write(fd, text.data() + written, text.size() - written);
        if (n <= 0) {
            return;
        }
        written += static_cast<std::size_t>(n);
    }
}

#endif

}  // namespace

RendererProbe::RendererProbe(const std::filesystem::path& dataDirectory)
    : _dataDirectory(dataDirectory) {
#if defined(__linux__) && !defined(__ANDROID__)
    const char* asked = std::getenv("SDL_RENDER_DRIVER");
    // With the driver chosen by the environment there is nothing to find out, and Answer stays
    // empty.
    if (asked && *asked) {
        return;
    }
    const std::vector<std::string> devices = GpuDevices();
    if (devices.empty()) {
        _noGpuDevice = true;
        return;
    }
    _key = CacheKey(devices);
    if (const auto known = engine::FileCache(_dataDirectory).Read(_key)) {
        _answer.assign(known->begin(), known->end());
        _answered = true;
        return;
    }
    // Only starts the child; the wait is left to Answer, so start-up can go on meanwhile.
    Ask();
#endif
}

#if defined(__linux__) && !defined(__ANDROID__)

void RendererProbe::Ask() {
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
        // Unlike exit, this runs none of the exit handlers and flushes none of the buffers copied
        // from the parent.
        _exit(0);
    }
    // While the parent held its own writing end open, the read in Answer would never see the end
    // of the reply.
    close(pipeEnds[1]);
    if (_child < 0) {
        close(pipeEnds[0]);
        return;
    }
    _reply = pipeEnds[0];
}

#endif

RendererProbe::~RendererProbe() {
    Finish();
}

std::string RendererProbe::Answer() {
    if (_answered || _reply < 0) {
        return _answer;
    }
    pollfd wait{_reply, POLLIN, 0};
    char buffer[512];
    // Ends when the child closes its end (read gives 0), on an error, or when a wait runs out.
    while (poll(&wait, 1, kAnswerTimeoutMs) > 0) {
        const ssize_t n = read(_reply, buffer, sizeof buffer);
        if (n <= 0) {
            break;
        }
        _answer.append(buffer, static_cast<std::size_t>(n));
    }
    _answered = true;
    Finish();
    // No answer may be a child that ran out of time: the next start asks again.
    if (!_answer.empty()) {
        _cacheFailure = engine::FileCache(_dataDirectory).Write(_key, BytesOf(_answer));
    }
    return _answer;
}

// A child still asking after its time is stopped; either way it is reaped.
void RendererProbe::Finish() {
    // Both fields are reset once dealt with, so the destructor's call after Answer finds nothing
    // left to do.
    if (_reply >= 0) {
        close(_reply);
        _reply = -1;
    }
    if (_child > 0) {
        // WNOHANG gives 0 while the child still runs. A child that has just replied may be caught
        // here too, which loses nothing, as Answer has already read its text.
        if (waitpid(_child, nullptr, WNOHANG) == 0) {
            kill(_child, SIGKILL);
            waitpid(_child, nullptr, 0);
        }
        _child = -1;
    }
}

}  // namespace platform::sdl
