// The cursor service: cursor requests keyed by priority, the highest shown as
// a platform cursor when it can be (animated when it has frames), else by the
// drawn cursor object, else as the system arrow. Named cursors take their
// images from the project's cursor presets.
#pragma once

#include "platform/input/ICursor.h"

#include <map>
#include <memory>
#include <string>

namespace Kelvo {

class ICursorImpl;

// Cursor ids 0 to 23; "Unknown" for other ids.
std::string CursorNameById(int32_t id);
// Exact, case-sensitive; 25 for a name that is no cursor name.
int32_t CursorIdByName(const std::string& name);
constexpr int32_t kCursorCount = 24;
constexpr int32_t kNoCursorId = 25;

class CCursor : public ICursor, public ICursorPointerHook
{
public:
    CCursor();
    ~CCursor() override;
    CCursor(const CCursor&) = delete;
    CCursor& operator=(const CCursor&) = delete;

    void SetRequestVisible(int32_t priority, bool visible) override;
    void SetShown(bool shown) override;
    bool IsRequestVisible(int32_t priority) override;
    void RemoveRequest(int32_t priority) override;
    SCursorRequest GetCurrentRequestCopy() override;
    SCursorRequest GetRequest(int32_t priority) override;
    bool SetRequest(const SCursorRequest& request) override;
    bool SetCursorFull(int32_t priority, const std::string& name, const vec2& scale, const vec2& hotSpot,
                       float rotation) override;
    bool SetCursorScaled(int32_t priority, const std::string& name, const vec2& scale) override;
    bool SetCursor(int32_t priority, const std::string& name) override;
    bool SetCursorById(int32_t priority, int32_t cursorId) override;
    void SetDefaultPreset(std::weak_ptr<CCursorPreset> preset) override;
    void SetCustomPreset(std::weak_ptr<CCursorPreset> preset) override;
    void SetCursorDrawObject(std::weak_ptr<CCursorObject> object) override;
    std::string ResolvePresetName(const std::string& presetName) override;
    vec2 GetCursorSize() override;
    bool IsCustomPresetActive() override { return m_customActive; }
    void SetCustomPresetActive(bool active) override;
    void ApplySystemCursor() override;
    bool IsSystemCursor() override;
    void PlatformHook() override;
    int PlatformQuery();
    // The request of the highest priority; a fresh one at -1 when there is none.
    SCursorRequest& GetCurrentRequest();

    // Makes the back end anew: a stand-in on mobile devices and while the
    // input mode emulates touch, the native one otherwise. Requests survive.
    void CreatePlatformCursor();
    bool Refresh();
    void ApplyVisibility();
    // Steps the platform cursor's animation.
    void Animate(float seconds);
    void OnPointerEntered() override;
    void OnPointerLeft() override;

    ICursorImpl* GetPlatformCursor() const { return m_impl.get(); }

private:
    std::shared_ptr<CCursorPreset> ActivePreset() const;
    void Resolve(SCursorRequest& request);
    void ResolveHotSpot(SCursorRequest& request);
    void RefreshRequestsFromPreset();
    void ShowArrow(SCursorRequest& request);
    void OfferPreset(std::weak_ptr<CCursorPreset>& slot, std::weak_ptr<CCursorPreset> preset, bool custom);
    static SCursorRequest FreshRequest(int32_t priority, const std::string& name);

    std::shared_ptr<ICursorImpl> m_impl;
    std::weak_ptr<CCursorObject> m_drawObject;
    std::weak_ptr<CCursorPreset> m_defaultPreset;
    std::weak_ptr<CCursorPreset> m_customPreset;
    std::map<int32_t, SCursorRequest> m_requests;
    bool m_customActive = false;
    bool m_shown = true;
};

} // namespace Kelvo
