#pragma once

#include <sys/types.h>

#include <string>

namespace platform::sdl {

/// Asks, in a child process, what SDL's accelerated renderer for a window really is: its name
/// and, for OpenGL ones, the GL renderer's (such as "opengl, llvmpipe (LLVM 15.0.6, 256 bits)").
/// A child, because loading a GL driver costs a process tens of megabytes and dozens of threads
/// that stay after the renderer is gone: a window that ends up drawing in software should never
/// pay for it.
class RendererProbe {
public:
    /// Starts asking. Must run before SDL's video starts in this process, while it still has
    /// one thread: the child is a copy of it. Asks nothing where SDL_RENDER_DRIVER names the
    /// renderer, or where processes cannot be copied.
    RendererProbe();
    ~RendererProbe();
    RendererProbe(const RendererProbe&) = delete;
    RendererProbe& operator=(const RendererProbe&) = delete;

    /// The child's answer, waited for a few seconds at most; empty when there is none.
    std::string Answer();

private:
    void Finish();

    pid_t _child = -1;
    int _reply = -1;
    bool _answered = false;
    std::string _answer;
};

}  // namespace platform::sdl
