// The OpenGL 4.5 compatibility context a device draws with: on the SDL window
// when the window can take one, else an EGL surfaceless context (Mesa) with no
// window at all. The context belongs to the thread that made it; GL objects
// are deleted there, whatever thread lets go of them.
//
// Images keep Direct3D's row order in OpenGL memory: row 0 is the top row, so
// texture coordinates and read-back need no flip; drawing flips clip-space y,
// and presenting into a window flips while it copies.
#pragma once

#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>

#include "platform/sys/window/WindowTypes.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

struct SDL_Window;

namespace Kelvo {

class GlContext
{
public:
    // Null when no context can be made; the reason is logged.
    static std::unique_ptr<GlContext> Create(HWND window);
    ~GlContext();

    // The SDL window it draws into; null for a surfaceless context.
    SDL_Window* Window() const { return m_Window; }
    bool OnOwnThread() const { return std::this_thread::get_id() == m_Thread; }

    // On the own thread: makes the context current and deletes what other
    // threads let go of since. The layer remembers which context it made
    // current on each thread (every make-current goes through it), so
    // entering the current one asks the system nothing.
    void Enter();

    // Deletes now on the own thread, else queues the deletion for it.
    enum class Kind
    {
        Texture,
        Framebuffer,
        Buffer,
        Sampler,
    };
    void Delete(Kind kind, GLuint name);
    // Grows with every name deleted; a name may then come back for a new object.
    uint64_t Deletions() const { return m_Deletions; }

    // The wait for vertical blanks (0 or 1), for showing the default
    // framebuffer. A surfaceless context never waits; a window's may refuse.
    void SetSwapInterval(int interval);
    // Whether showing a frame waits for a vertical blank: interval 1 was kept.
    bool WaitsForVerticalBlanks() const { return m_WaitsForBlanks; }
    // Copies a framebuffer of that size, scaled to fit, into a window that
    // can take OpenGL (the context's own when null) and shows it; false when
    // there is no such window.
    bool Present(GLuint framebuffer, int width, int height, SDL_Window* target);

private:
    GlContext();
    void DeleteNow(Kind kind, GLuint name);
    // Makes the context current with a window's drawable (its own when null),
    // or nothing current when `release` is set; remembers the result.
    bool MakeCurrent(SDL_Window* drawable, bool release = false);

    // Never reused, so that a context made where a gone one lived is not
    // taken for current.
    uint64_t m_Id;
    SDL_Window* m_Window = nullptr;
    void* m_SdlContext = nullptr;
    void* m_EglContext = nullptr;
    bool m_WaitsForBlanks = false;
    bool m_SwapRefusalLogged = false;
    uint64_t m_Deletions = 0;
    std::thread::id m_Thread;
    std::mutex m_QueueLock;
    std::vector<std::pair<Kind, GLuint>> m_Queue;
};

} // namespace Kelvo
