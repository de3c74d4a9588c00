// A moving picture source that a drawable shows in place of a still image:
// a movie or a stop-motion sequence. The base keeps the play state, the
// events of the last update, the source's pixel size and what the drawable
// hands down (texture rectangle, colour); the kinds implement the hooks.
#pragma once

#include "core/base/MathTypes.h"
#include "graphics/GfxImage.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Kelvo {

class IGfxResource;
class IRenderer;

class CGfxAnimatedElement
{
public:
    using TexRect = CGfxImage::SRect;
    // The frame count of a source that does not know it (movies).
    static constexpr std::uint32_t kUnknownFrameCount = 0xFFFFFFFFu;

    CGfxAnimatedElement() = default;
    virtual ~CGfxAnimatedElement() = default;
    CGfxAnimatedElement(const CGfxAnimatedElement&) = delete;
    CGfxAnimatedElement& operator=(const CGfxAnimatedElement&) = delete;

    // False: the base plays nothing that takes a resource.
    virtual bool SetSourceResource(std::shared_ptr<IGfxResource> resource);
    virtual float GetPositionTime(std::uint32_t position);
    virtual std::uint32_t GetPositionAtTime(float seconds);
    // The still image the current frame shows; empty for a source that has none.
    virtual std::shared_ptr<CGfxImage> GetCurrentImage();
    // The part of the current image the frame shows.
    virtual TexRect GetFrameTexRect();
    virtual bool Load(const std::string& fileName) = 0;
    virtual bool OnPlay() { return true; }
    virtual bool OnStop() { return true; }
    virtual bool OnPause() { return true; }
    virtual bool OnResume() { return true; }
    virtual bool SetPosition(std::uint32_t position);
    virtual bool OnTexRectChanged(const TexRect&) { return true; }
    virtual bool OnColorChanged(const color&) { return true; }
    virtual bool CreateResources() { return true; }
    virtual bool ReleaseResources() { return true; }
    virtual void OnDeviceLost() {}
    virtual void OnDeviceRestored() {}
    virtual bool Update(float) { return true; }
    virtual bool PrepareRender(std::shared_ptr<IRenderer>) { return true; }
    virtual bool Render(std::shared_ptr<IRenderer>) { return true; }

    // False when already playing; otherwise starts from position 0.
    bool Play(bool loop);
    bool Stop();
    bool Pause();
    bool Resume();
    bool SetLooped(bool looped);
    // False when already active; otherwise creates the resources.
    bool Activate();
    bool Deactivate();
    // Clears the events of the last update, then advances.
    bool Tick(float seconds);
    bool SetTexRect(float left, float top, float right, float bottom);
    bool SetColor(const color& tint);
    bool DoPrepareRender(const std::shared_ptr<IRenderer>& renderer) { return PrepareRender(renderer); }
    bool DoRender(const std::shared_ptr<IRenderer>& renderer) { return Render(renderer); }

    bool IsPlaying() const { return m_Playing; }
    bool IsPaused() const { return m_Paused; }
    bool IsLooped() const { return m_Looped; }
    bool HasLoopedEvent() const { return m_LoopedEvent; }
    bool HasEndedEvent() const { return m_EndedEvent; }
    bool IsFrameChanged() const { return m_FrameChanged; }
    bool IsActive() const { return m_Active; }
    std::uint32_t GetFrameCount() const { return m_FrameCount; }
    std::uint32_t GetPosition() const { return m_Position; }
    std::uint32_t GetWidth() const { return m_Width; }
    std::uint32_t GetHeight() const { return m_Height; }
    const TexRect& GetTexRect() const { return m_TexRect; }
    const color& GetColor() const { return m_Color; }

protected:
    bool m_Playing = false;
    bool m_Paused = false;
    bool m_Looped = false;
    bool m_LoopedEvent = false;
    bool m_EndedEvent = false;
    bool m_FrameChanged = false;
    bool m_Active = false;
    std::uint32_t m_FrameCount = kUnknownFrameCount;
    // Frame index for stop motion, hundredths of a second for movies.
    std::uint32_t m_Position = 0;
    std::uint32_t m_Width = 0;
    std::uint32_t m_Height = 0;
    TexRect m_TexRect;
    color m_Color;
};

} // namespace Kelvo
