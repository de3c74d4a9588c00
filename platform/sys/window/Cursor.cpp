#include "platform/sys/window/Cursor.h"

#include "platform/sys/window/LastError.h"
#include "platform/sys/window/WindowState.h"
#include "core/base/Log.h"

#include <SDL.h>

#include <algorithm>
#include <utility>

namespace Kelvo {

using namespace WindowLayer;

namespace {

CursorRecord* LookUpCursor(State& state, HCURSOR cursor)
{
    auto it = state.cursors.find(reinterpret_cast<uintptr_t>(cursor));
    return it == state.cursors.end() ? nullptr : &it->second;
}

HCURSOR AddCursor(State& state, CursorRecord record)
{
    const uintptr_t id = state.nextCursor++;
    state.cursors[id] = std::move(record);
    return reinterpret_cast<HCURSOR>(id);
}

// SDL's cursor for the record, made the first time it is shown; null
// without SDL video or when the driver has no cursors.
SDL_Cursor* SdlCursorOf(State& state, CursorRecord& record)
{
    if (record.sdl || !state.videoStarted || state.backend != WindowBackend::Sdl)
        return record.sdl;
    if (record.systemId) {
        record.sdl = SDL_CreateSystemCursor(record.systemId == IDC_HAND ? SDL_SYSTEM_CURSOR_HAND
                                                                        : SDL_SYSTEM_CURSOR_ARROW);
    } else {
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
            record.pixels.data(), record.width, record.height, 32, record.width * 4, SDL_PIXELFORMAT_RGBA32);
        if (surface) {
            record.sdl = SDL_CreateColorCursor(surface, record.hotSpot.x, record.hotSpot.y);
            SDL_FreeSurface(surface);
        }
    }
    return record.sdl;
}

// SDL has one cursor for all windows: the class cursor of the focused window.
void ShowClassCursor(State& state, const WindowRecord& window)
{
    if (!window.sdl || (state.focus && LookUpWindow(state, state.focus) != &window))
        return;
    auto cls = state.classes.find(window.classKey);
    if (cls == state.classes.end())
        return;
    if (CursorRecord* record = LookUpCursor(state, cls->second.cursor))
        if (SDL_Cursor* cursor = SdlCursorOf(state, *record))
            SDL_SetCursor(cursor);
}

} // namespace

namespace WindowLayer {

void DestroyAllCursors(State& state)
{
    for (auto& [id, record] : state.cursors)
        if (record.sdl)
            SDL_FreeCursor(record.sdl);
    state.cursors.clear();
    state.nextCursor = 0x100;
}

} // namespace WindowLayer

HCURSOR CreateCursorFromPixels(const uint32_t* pixels, int width, int height, int hotX, int hotY)
{
    if (!pixels || width <= 0 || height <= 0 || width > kLargestCursorSize || height > kLargestCursorSize) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    CursorRecord record;
    record.width = width;
    record.height = height;
    // SDL refuses a hot spot outside the image.
    record.hotSpot = POINT{std::clamp(hotX, 0, width - 1), std::clamp(hotY, 0, height - 1)};
    record.pixels.assign(pixels, pixels + static_cast<size_t>(width) * static_cast<size_t>(height));
    State& state = GetState();
    Lock lock(state.lock);
    return AddCursor(state, std::move(record));
}

HCURSOR LoadCursor(HINSTANCE, int id)
{
    if (id != IDC_ARROW && id != IDC_HAND) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    State& state = GetState();
    Lock lock(state.lock);
    for (const auto& [handle, record] : state.cursors)
        if (record.systemId == id)
            return reinterpret_cast<HCURSOR>(handle);
    CursorRecord record;
    record.systemId = id;
    record.width = record.height = kLargestCursorSize;
    return AddCursor(state, std::move(record));
}

BOOL DestroyCursor(HCURSOR cursor)
{
    State& state = GetState();
    Lock lock(state.lock);
    CursorRecord* record = LookUpCursor(state, cursor);
    if (!record) {
        SetLastError(ERROR_INVALID_HANDLE);
        return 0;
    }
    if (record->systemId)
        return 1;
    for (auto& [key, cls] : state.classes)
        if (cls.cursor == cursor)
            cls.cursor = nullptr;
    if (record->sdl) {
        if (SDL_GetCursor() == record->sdl)
            SDL_SetCursor(SDL_GetDefaultCursor());
        SDL_FreeCursor(record->sdl);
    }
    state.cursors.erase(reinterpret_cast<uintptr_t>(cursor));
    return 1;
}

BOOL GetIconInfo(HICON icon, ICONINFO* info)
{
    State& state = GetState();
    Lock lock(state.lock);
    const CursorRecord* record = LookUpCursor(state, icon);
    if (!record || !info) {
        SetLastError(record ? ERROR_INVALID_PARAMETER : ERROR_INVALID_HANDLE);
        return 0;
    }
    *info = ICONINFO{0, static_cast<DWORD>(record->hotSpot.x), static_cast<DWORD>(record->hotSpot.y), record->width,
                     record->height};
    return 1;
}

ULONG_PTR SetClassLongPtr(HWND window, int index, intptr_t value)
{
    if (index != GCLP_HCURSOR) {
        SetLastError(ERROR_INVALID_INDEX);
        return 0;
    }
    return WithWindow(window, [&](State& state, WindowRecord& record) -> ULONG_PTR {
        auto cls = state.classes.find(record.classKey);
        if (cls == state.classes.end())
            return 0;
        const HCURSOR cursor = reinterpret_cast<HCURSOR>(value);
        if (cursor && !LookUpCursor(state, cursor)) {
            SetLastError(ERROR_INVALID_HANDLE);
            return 0;
        }
        const HCURSOR previous = std::exchange(cls->second.cursor, cursor);
        ShowClassCursor(state, record);
        return reinterpret_cast<ULONG_PTR>(previous);
    });
}

ULONG_PTR GetClassLongPtr(HWND window, int index)
{
    if (index != GCLP_HCURSOR) {
        SetLastError(ERROR_INVALID_INDEX);
        return 0;
    }
    return WithWindow(window, [&](State& state, WindowRecord& record) -> ULONG_PTR {
        auto cls = state.classes.find(record.classKey);
        return cls == state.classes.end() ? 0 : reinterpret_cast<ULONG_PTR>(cls->second.cursor);
    });
}

} // namespace Kelvo
