#include "platform/sys/d3d9/GlContext.h"

#include "platform/sys/d3d9/ControlState.h"
#include "platform/sys/window/SdlEvents.h"
#include "core/base/Log.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <SDL.h>

#include <atomic>

namespace Kelvo {

namespace {

// One EGL display for the process: terminating it would pull it from under
// contexts of other devices.
EGLDisplay SurfacelessDisplay()
{
    static EGLDisplay display = [] {
        EGLDisplay made = eglGetPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        if (made == EGL_NO_DISPLAY) {
            Log("d3d9: no surfaceless EGL display (error 0x%x)", eglGetError());
            return EGL_NO_DISPLAY;
        }
        EGLint major = 0;
        EGLint minor = 0;
        if (!eglInitialize(made, &major, &minor)) {
            Log("d3d9: EGL does not start (error 0x%x)", eglGetError());
            return EGL_NO_DISPLAY;
        }
        return made;
    }();
    return display;
}

EGLContext MakeSurfacelessContext()
{
    EGLDisplay display = SurfacelessDisplay();
    if (display == EGL_NO_DISPLAY)
        return EGL_NO_CONTEXT;
    if (!eglBindAPI(EGL_OPENGL_API)) {
        Log("d3d9: EGL has no desktop OpenGL");
        return EGL_NO_CONTEXT;
    }
    const EGLint attributes[] = {EGL_CONTEXT_MAJOR_VERSION, 4, EGL_CONTEXT_MINOR_VERSION, 5,
        EGL_CONTEXT_OPENGL_PROFILE_MASK, EGL_CONTEXT_OPENGL_COMPATIBILITY_PROFILE_BIT, EGL_NONE};
    EGLContext context = eglCreateContext(display, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, attributes);
    if (context == EGL_NO_CONTEXT) {
        Log("d3d9: no OpenGL 4.5 compatibility context from EGL (error 0x%x)", eglGetError());
        return EGL_NO_CONTEXT;
    }
    if (!eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context)) {
        Log("d3d9: the surfaceless context cannot be made current (error 0x%x)", eglGetError());
        eglDestroyContext(display, context);
        return EGL_NO_CONTEXT;
    }
    return context;
}

SDL_GLContext MakeWindowContext(SDL_Window* window)
{
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 4);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 5);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context)
        Log("d3d9: no OpenGL 4.5 compatibility context on the window (%s)", SDL_GetError());
    return context;
}

// What this thread has current: a context's id and the window whose
// drawable it has (null for a surfaceless context); 0 for none.
struct CurrentOnThread
{
    uint64_t id = 0;
    SDL_Window* drawable = nullptr;
};
thread_local CurrentOnThread t_Current;

std::atomic<uint64_t> s_NextId{1};

} // namespace

GlContext::GlContext() : m_Id(s_NextId++) {}

std::unique_ptr<GlContext> GlContext::Create(HWND window)
{
    std::unique_ptr<GlContext> made(new GlContext);
    made->m_Thread = std::this_thread::get_id();
    SDL_Window* sdl = window ? GetSdlWindow(window) : nullptr;
    if (sdl && (SDL_GetWindowFlags(sdl) & SDL_WINDOW_OPENGL)) {
        if (SDL_GLContext context = MakeWindowContext(sdl)) {
            // A new context is current on its window.
            made->m_Window = sdl;
            made->m_SdlContext = context;
            t_Current = CurrentOnThread{made->m_Id, sdl};
            return made;
        }
    }
    EGLContext context = MakeSurfacelessContext();
    if (context == EGL_NO_CONTEXT)
        return nullptr;
    made->m_EglContext = context;
    t_Current = CurrentOnThread{made->m_Id, nullptr};
    return made;
}

GlContext::~GlContext()
{
    if (OnOwnThread()) {
        Enter();
    } else {
        // The context's objects go with it.
        Log("d3d9: a device's last reference went on a thread other than its context's");
    }
    if (t_Current.id == m_Id)
        MakeCurrent(nullptr, true);
    if (m_SdlContext)
        SDL_GL_DeleteContext(m_SdlContext);
    else if (m_EglContext)
        eglDestroyContext(SurfacelessDisplay(), m_EglContext);
}

bool GlContext::MakeCurrent(SDL_Window* drawable, bool release)
{
    if (!drawable)
        drawable = m_Window;
    bool made = false;
    if (m_SdlContext)
        made = SDL_GL_MakeCurrent(drawable, release ? nullptr : m_SdlContext) == 0;
    else
        made = eglMakeCurrent(SurfacelessDisplay(), EGL_NO_SURFACE, EGL_NO_SURFACE,
            release ? EGL_NO_CONTEXT : m_EglContext) == EGL_TRUE;
    // A failed switch leaves the thread's context unknown: the next Enter tries again.
    t_Current = made && !release ? CurrentOnThread{m_Id, drawable} : CurrentOnThread{};
    return made;
}

void GlContext::Enter()
{
    if (t_Current.id != m_Id || t_Current.drawable != m_Window)
        MakeCurrent(nullptr);
    std::vector<std::pair<Kind, GLuint>> queued;
    {
        std::lock_guard lock(m_QueueLock);
        queued.swap(m_Queue);
    }
    for (auto [kind, name] : queued)
        DeleteNow(kind, name);
}

void GlContext::Delete(Kind kind, GLuint name)
{
    if (name == 0)
        return;
    if (OnOwnThread()) {
        Enter();
        DeleteNow(kind, name);
        return;
    }
    std::lock_guard lock(m_QueueLock);
    m_Queue.emplace_back(kind, name);
}

void GlContext::DeleteNow(Kind kind, GLuint name)
{
    switch (kind) {
    case Kind::Texture:
        glDeleteTextures(1, &name);
        break;
    case Kind::Framebuffer:
        glDeleteFramebuffers(1, &name);
        break;
    case Kind::Buffer:
        glDeleteBuffers(1, &name);
        break;
    case Kind::Sampler:
        glDeleteSamplers(1, &name);
        break;
    }
    ++m_Deletions;
    D3D9Layer::NoteGlDeletion();
}

void GlContext::SetSwapInterval(int interval)
{
    m_WaitsForBlanks = false;
    if (!m_SdlContext)
        return;
    if (SDL_GL_SetSwapInterval(interval) != 0 || SDL_GL_GetSwapInterval() != interval) {
        // Every reset asks again; the driver's answer does not change.
        if (!m_SwapRefusalLogged)
            Log("d3d9: swap interval %d refused (%s)", interval, SDL_GetError());
        m_SwapRefusalLogged = true;
        return;
    }
    m_WaitsForBlanks = interval != 0;
}

bool GlContext::Present(GLuint framebuffer, int width, int height, SDL_Window* target)
{
    if (!m_SdlContext)
        return false;
    if (!target)
        target = m_Window;
    if (!(SDL_GetWindowFlags(target) & SDL_WINDOW_OPENGL))
        return false;
    if (target != m_Window && !MakeCurrent(target))
        return false;
    int targetWidth = 0;
    int targetHeight = 0;
    SDL_GL_GetDrawableSize(target, &targetWidth, &targetHeight);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glDisable(GL_SCISSOR_TEST);
    // The copy covers the whole drawable, so nothing is cleared first. Our
    // images keep the top row first; the window's framebuffer starts at the bottom.
    glBlitFramebuffer(0, 0, width, height, 0, targetHeight, targetWidth, 0, GL_COLOR_BUFFER_BIT,
        width == targetWidth && height == targetHeight ? GL_NEAREST : GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    SDL_GL_SwapWindow(target);
    if (target != m_Window)
        MakeCurrent(nullptr);
    return true;
}

} // namespace Kelvo
