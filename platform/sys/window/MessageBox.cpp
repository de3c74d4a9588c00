#include "platform/sys/window/MessageBox.h"

#include "platform/sys/window/SdlVideo.h"
#include "platform/sys/window/WindowState.h"
#include "core/base/Log.h"

#include <SDL.h>

namespace Kelvo {

using namespace WindowLayer;

namespace {

Uint32 BoxKind(UINT type)
{
    switch (type & 0xF0) {
    case MB_ICONERROR:
        return SDL_MESSAGEBOX_ERROR;
    case MB_ICONWARNING:
        return SDL_MESSAGEBOX_WARNING;
    default:
        return SDL_MESSAGEBOX_INFORMATION;
    }
}

} // namespace

int MessageBox(HWND owner, const char* text, const char* caption, UINT type)
{
    if (!text)
        text = "";
    if (!caption)
        caption = "";
    SDL_Window* parent = nullptr;
    bool video;
    {
        State& state = GetState();
        Lock lock(state.lock);
        video = state.videoStarted && !SdlDriverIsHeadless();
        if (WindowRecord* record = LookUpWindow(state, owner))
            parent = record->sdl;
    }
    // The box runs its own loop; the lock is not held meanwhile.
    if (video && SDL_ShowSimpleMessageBox(BoxKind(type), caption, text, parent) == 0)
        return IDOK;
    Log("%s: %s", caption, text);
    return IDOK;
}

} // namespace Kelvo
