// Platform cursor back ends: a cursor request's image (or each frame of an
// image description) becomes a native cursor, cached by hot spot and image,
// set as the game window's class cursor and stepped as an animation.
#pragma once

#include "core/base/MathTypes.h"
#include "platform/sys/window/WindowTypes.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace Kelvo {

struct SCursorRequest;
struct SImageData;
struct SImageFrameRecord;

// One frame as a cursor is made from it: pixels of four bytes each in memory
// (red, green, blue, alpha), rows from the top, and the hot spot from the top left.
struct SCursorFramePixels
{
    std::vector<uint32_t> pixels;
    int32_t width = 0;
    int32_t height = 0;
    int32_t hotX = 0;
    int32_t hotY = 0;
};

struct SCursorCacheEntry
{
    int32_t frameCount = 0;
    int32_t width = 0;
    int32_t height = 0;
    std::vector<HCURSOR> handles;
    std::vector<float> durations;
};

class ICursorImpl
{
public:
    virtual ~ICursorImpl() = default;

    // Shows the request's image as the cursor; false leaves the previous cursor.
    virtual bool ShowRequest(const SCursorRequest& request);
    virtual void ApplyToWindow() = 0;
    virtual void PlatformHook() {}
    virtual int PlatformQuery() { return 0; }
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual bool IsShown() = 0;
    virtual int GetMaxWidth() = 0;
    virtual int GetMaxHeight() = 0;
    virtual void ResetToArrow() = 0;
    virtual void SetCursorHandle(HCURSOR cursor) = 0;
    // Null on failure.
    virtual HCURSOR CreateCursorFromImage(const SCursorFramePixels& frame) = 0;

    // A "bmp", "dds", "png" or "jpg" file of the file system, decoded; empty otherwise.
    static std::shared_ptr<SImageData> LoadCursorImage(const std::string& fileName);
    // The frame's pixels, tinted unless the colour is plain white; false for an
    // image without sensible pixels or a frame outside it.
    static bool ExtractFrame(const SImageData& image, const SImageFrameRecord& frame, const color& tint,
                             SCursorFramePixels& out);
    void SetAnimation(const SCursorCacheEntry& entry);
    void Animate(float seconds);
    void StopAnimation() { m_stopped = true; }

    bool IsAnimationStopped() const { return m_stopped; }
    int32_t GetFrameWidth() const { return m_frameWidth; }
    int32_t GetFrameHeight() const { return m_frameHeight; }
    int32_t GetFrameIndex() const { return m_frameIndex; }
    float GetElapsed() const { return m_elapsed; }
    size_t GetCacheSize() const { return m_cache.size(); }

protected:
    // Cursors made here that were not kept, and the cache at the end.
    virtual void DestroyCursorHandle(HCURSOR) {}
    void FreeCache();

private:
    using CacheKey = std::tuple<int32_t, int32_t, std::string>;
    bool BuildEntry(const SCursorRequest& request, const std::string& name, int32_t hotX, int32_t hotY,
                    SCursorCacheEntry& entry);

    std::map<CacheKey, SCursorCacheEntry> m_cache;
    bool m_stopped = true;
    int32_t m_frameCount = 0;
    int32_t m_frameWidth = 0;
    int32_t m_frameHeight = 0;
    std::vector<HCURSOR> m_handles;
    std::vector<float> m_durations;
    int32_t m_frameIndex = 0;
    float m_elapsed = 0.0f;
};

// The desktop back end: native cursors on the game window's class.
class WindowsCursorImpl : public ICursorImpl
{
public:
    WindowsCursorImpl();
    ~WindowsCursorImpl() override;

    void ApplyToWindow() override;
    void Show() override;
    void Hide() override;
    bool IsShown() override { return !m_hidden; }
    int GetMaxWidth() override;
    int GetMaxHeight() override;
    void ResetToArrow() override;
    void SetCursorHandle(HCURSOR cursor) override;
    HCURSOR CreateCursorFromImage(const SCursorFramePixels& frame) override;

protected:
    void DestroyCursorHandle(HCURSOR cursor) override;

private:
    void SetClassCursor(HCURSOR cursor);

    HCURSOR m_current = nullptr;
    HCURSOR m_hiddenCursor = nullptr;
    bool m_hidden = false;
};

// Mobile devices and touch-emulating input modes: the window shows the hand,
// and nothing else touches it.
class iPhoneSimulatorCursorImpl : public ICursorImpl
{
public:
    iPhoneSimulatorCursorImpl();

    void ApplyToWindow() override {}
    void Show() override {}
    void Hide() override {}
    bool IsShown() override { return true; }
    int GetMaxWidth() override { return 999; }
    int GetMaxHeight() override { return 999; }
    void ResetToArrow() override {}
    void SetCursorHandle(HCURSOR) override {}
    HCURSOR CreateCursorFromImage(const SCursorFramePixels& frame) override;
};

// The game window, when the engine core has a host.
HWND GetGameWindow();

} // namespace Kelvo
