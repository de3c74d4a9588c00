// The cursor service: cursor requests by priority, the highest one shown.
#pragma once

#include "core/base/MathTypes.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Kelvo {

class CCursorPreset;
class CCursorObject;

struct SCursorRequest
{
    // A cursor name, an image file name or "system".
    std::string m_PresetName;
    // The image shown; the preset name itself when empty.
    std::string m_ImageName;
    // From the image centre, in image pixels, y downward.
    vec2 m_HotSpot{-1.0f, -1.0f};
    int32_t m_HotSpotType = 0;
    vec2 m_HintContextOffset{0.0f, 0.0f};
    vec2 m_Scale{1.0f, 1.0f};
    int32_t m_Priority = -1;
    // Degrees.
    float m_Rotation = 0.0f;
    color m_Color{1.0f, 1.0f, 1.0f, 1.0f};
    bool m_Visible = true;
    // 0 system arrow, 1 platform cursor, 2 drawn cursor object.
    int32_t m_Kind = 0;
};

class ICursor
{
public:
    virtual ~ICursor() = default;
    virtual void SetRequestVisible(int32_t priority, bool visible) = 0;
    virtual void SetShown(bool shown) = 0;
    virtual bool IsRequestVisible(int32_t priority) = 0;
    virtual void RemoveRequest(int32_t priority) = 0;
    virtual SCursorRequest GetCurrentRequestCopy() = 0;
    virtual SCursorRequest GetRequest(int32_t priority) = 0;
    virtual bool SetRequest(const SCursorRequest& request) = 0;
    virtual bool SetCursorFull(int32_t priority, const std::string& name, const vec2& scale, const vec2& hotSpot,
                               float rotation) = 0;
    virtual bool SetCursorScaled(int32_t priority, const std::string& name, const vec2& scale) = 0;
    // An empty name removes the request of that priority.
    virtual bool SetCursor(int32_t priority, const std::string& name) = 0;
    virtual bool SetCursorById(int32_t priority, int32_t cursorId) = 0;
    virtual void SetDefaultPreset(std::weak_ptr<CCursorPreset> preset) = 0;
    virtual void SetCustomPreset(std::weak_ptr<CCursorPreset> preset) = 0;
    virtual void SetCursorDrawObject(std::weak_ptr<CCursorObject> object) = 0;
    virtual std::string ResolvePresetName(const std::string& presetName) = 0;
    virtual vec2 GetCursorSize() = 0;
    virtual bool IsCustomPresetActive() = 0;
    virtual void SetCustomPresetActive(bool active) = 0;
    virtual void ApplySystemCursor() = 0;
    virtual bool IsSystemCursor() = 0;
    virtual void PlatformHook() = 0;
};

// CCursor: what the input service tells the cursor service when the pointer
// enters or leaves the game window. A cast to it is the kind test for the
// engine's cursor; other cursor services are not told.
class ICursorPointerHook
{
public:
    virtual ~ICursorPointerHook() = default;
    virtual void OnPointerEntered() = 0;
    virtual void OnPointerLeft() = 0;
};

} // namespace Kelvo
