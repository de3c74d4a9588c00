// A cursor service that accepts every request and keeps nothing; tests
// override the calls they watch.
#pragma once

#include "platform/input/ICursor.h"

#include <memory>
#include <string>

namespace Kelvo::test {

class CCursorStub : public ICursor
{
public:
    void SetRequestVisible(int32_t, bool) override {}
    void SetShown(bool) override {}
    bool IsRequestVisible(int32_t) override { return true; }
    void RemoveRequest(int32_t) override {}
    SCursorRequest GetCurrentRequestCopy() override { return {}; }
    SCursorRequest GetRequest(int32_t) override { return {}; }
    bool SetRequest(const SCursorRequest&) override { return true; }
    bool SetCursorFull(int32_t, const std::string&, const vec2&, const vec2&, float) override { return true; }
    bool SetCursorScaled(int32_t, const std::string&, const vec2&) override { return true; }
    bool SetCursor(int32_t, const std::string&) override { return true; }
    bool SetCursorById(int32_t, int32_t) override { return true; }
    void SetDefaultPreset(std::weak_ptr<CCursorPreset>) override {}
    void SetCustomPreset(std::weak_ptr<CCursorPreset>) override {}
    void SetCursorDrawObject(std::weak_ptr<CCursorObject>) override {}
    std::string ResolvePresetName(const std::string& name) override { return name; }
    vec2 GetCursorSize() override { return {}; }
    bool IsCustomPresetActive() override { return false; }
    void SetCustomPresetActive(bool) override {}
    void ApplySystemCursor() override {}
    bool IsSystemCursor() override { return true; }
    void PlatformHook() override {}
};

} // namespace Kelvo::test
