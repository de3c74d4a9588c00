// The stop-motion element: an image description (".meskimage") lists frames,
// each a rectangle cut from one of its images, placed on a canvas and shown
// for the same duration. Each update moves on by whole frames; the frame is
// drawn clipped to the drawable's texture rectangle, optionally cross-faded
// into the next frame by a second quad.
#pragma once

#include "graphics/GfxAnimatedElement.h"
#include "graphics/GfxVertexBufferManager.h"
#include "resources/interface/MeskImageParser.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Kelvo {

struct SGfxImageVertex;

class CGfxStopMotionPanel : public CGfxAnimatedElement
{
public:
    static constexpr std::uint32_t kVertexFormat = 0x15;
    static constexpr std::int32_t kQuadVertices = 6;

    CGfxStopMotionPanel() = default;
    ~CGfxStopMotionPanel() override;

    // Seconds from the start to the frame; 0 for a frame past the end.
    float GetPositionTime(std::uint32_t position) override;
    // The frame that is showing at the time (a frame's end belongs to it);
    // 0 past the last frame.
    std::uint32_t GetPositionAtTime(float seconds) override;
    std::shared_ptr<CGfxImage> GetCurrentImage() override;
    TexRect GetFrameTexRect() override;
    // Reads the description and sizes the element by its first frame; false
    // without frames or without the first image.
    bool Load(const std::string& fileName) override;
    // False, showing frame 0, for a frame past the end.
    bool SetPosition(std::uint32_t frame) override;
    bool OnTexRectChanged(const TexRect&) override;
    bool OnColorChanged(const color&) override;
    bool CreateResources() override;
    bool ReleaseResources() override;
    bool Update(float seconds) override;
    bool PrepareRender(std::shared_ptr<IRenderer> renderer) override;
    bool Render(std::shared_ptr<IRenderer> renderer) override;

    const std::vector<std::string>& GetImageNames() const { return m_ImageNames; }
    const std::vector<SImageFrameRecord>& GetFrames() const { return m_Frames; }
    bool IsBlended() const { return m_Blend; }
    bool IsBlendingNow() const { return m_BlendNow; }
    bool IsSkipped() const { return m_Skip; }
    float GetElapsed() const { return m_Elapsed; }
    float GetProgress() const { return m_Progress; }
    const CGfxVertexBlock& GetVertexBlock() const { return m_Vertices; }
    const std::vector<std::shared_ptr<CGfxImage>>& GetImages() const { return m_Images; }
    // The vertices of the current quad and, when cross-fading, of the next
    // one, as the next rebuild writes them; sets the skip and blend flags.
    std::vector<SGfxImageVertex> MakeQuads();

private:
    // The image of a frame; empty when missing.
    std::shared_ptr<CGfxImage> FrameImage(const SImageFrameRecord& frame) const;
    // A looped sequence drops the whole rounds of frames the elapsed time holds.
    void SkipWholeRounds();
    void BuildQuads();

    std::vector<std::string> m_ImageNames;
    std::vector<SImageFrameRecord> m_Frames;
    // The time one round of the frames takes, summed once when they are read.
    float m_RoundDuration = 0.0f;
    bool m_Blend = false;
    bool m_Dirty = true;
    bool m_BlendNow = false;
    float m_Elapsed = 0.0f;
    float m_Progress = 0.0f;
    bool m_Skip = false;
    CGfxVertexBlock m_Vertices;
    std::vector<std::shared_ptr<CGfxImage>> m_Images;
};

// A stop-motion element for a name containing ".meskimage" whose description
// loads; empty otherwise.
std::shared_ptr<CGfxStopMotionPanel> CreateStopMotionPanel(const std::string& fileName);

} // namespace Kelvo
