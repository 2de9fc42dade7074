#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>

namespace platform::sdl {

/// Asks, in a child process, what SDL's accelerated renderer for a window really is: its name
/// and, for OpenGL ones, the GL renderer's (such as "opengl, llvmpipe (LLVM 15.0.6, 256 bits)").
/// A child, because loading a GL driver costs a process tens of megabytes and dozens of threads
/// that stay after the renderer is gone: a window that ends up drawing in software should never
/// pay for it. The answer is kept in the data directory's cache, keyed by the display, the GPU
/// devices and the environment's video settings, so the child runs once per setup; where the
/// machine has no GPU device there is nothing to ask: everything rasterises in software.
class RendererProbe {
public:
    /// Starts asking, unless the cache of `dataDirectory` (none when empty) knows the answer.
    /// Must run before SDL's video starts in this process, while it still has one thread: the
    /// child is a copy of it. Asks nothing where SDL_RENDER_DRIVER names the renderer, where
    /// there is no GPU device, or where processes cannot be copied.
    explicit RendererProbe(const std::filesystem::path& dataDirectory = {});
    ~RendererProbe();
    RendererProbe(const RendererProbe&) = delete;
    RendererProbe& operator=(const RendererProbe&) = delete;

    /// The child's (or the cache's) answer, waited for a few seconds at most; empty when there is
    /// none.
    std::string Answer();
    /// True when nothing was asked because the machine has no GPU device.
    bool NoGpuDevice() const { return _noGpuDevice; }
    /// Why the answer could not be kept for the next start, to be logged; empty when it was or
    /// nothing needed keeping.
    const std::string& CacheFailure() const { return _cacheFailure; }

private:
    void Ask();
    void Finish();

    std::filesystem::path _dataDirectory;
    std::string _key;
    bool _noGpuDevice = false;
    std::string _cacheFailure;
    pid_t _child = -1;
    int _reply = -1;
    bool _answered = false;
    std::string _answer;
};

}  // namespace platform::sdl
