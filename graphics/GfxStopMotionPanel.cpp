#include "graphics/GfxStopMotionPanel.h"

#include "core/base/MathUtils.h"
#include "core/base/Random.h"
#include "core/engine/interface/IMesk.h"
#include "graphics/GfxImage2D.h"
#include "graphics/GfxRenderer.h"
#include "newrenderer/Source/LowLevel/IRenderer.h"

#include <algorithm>
#include <cmath>

namespace Kelvo {

namespace {

enum Corner { TopLeft, TopRight, BottomLeft, BottomRight };
using Corners = std::array<vec2, 4>;

// A fraction of a size in whole pixels, rounded half up; nonsense stays in range.
std::uint32_t PixelsOf(float fraction, std::uint32_t size)
{
    return TruncateToUInt32(fraction * static_cast<float>(size) + 0.5f);
}

// One frame's quad on the unit square of the drawable's texture rectangle.
struct SFrameQuad
{
    float x0, y0, x1, y1;
    Corners uv;
    bool outside = false;

    // Cuts the quad to the unit square, moving the texture corners with the
    // edges; a quad wholly outside is marked.
    void Clip()
    {
        const float width = x1 - x0;
        const float height = y1 - y0;
        if (x0 < 0.0f)
            Cut(-x0 / width, uv[TopLeft], uv[TopRight], uv[BottomLeft], uv[BottomRight], x0, 0.0f);
        if (x1 > 1.0f)
            Cut((x1 - 1.0f) / (x1 - x0), uv[TopRight], uv[TopLeft], uv[BottomRight], uv[BottomLeft], x1, 1.0f);
        if (y0 < 0.0f)
            Cut(-y0 / height, uv[TopLeft], uv[BottomLeft], uv[TopRight], uv[BottomRight], y0, 0.0f);
        if (y1 > 1.0f)
            Cut((y1 - 1.0f) / (y1 - y0), uv[BottomLeft], uv[TopLeft], uv[BottomRight], uv[TopRight], y1, 1.0f);
    }

    // Moves two corners toward their opposite ones by the fraction and sets the edge.
    void Cut(float fraction, vec2& moved1, const vec2& towards1, vec2& moved2, const vec2& towards2, float& edge,
             float limit)
    {
        if (!std::isfinite(fraction)) {
            // An edge of no length outside the square.
            outside = true;
            edge = limit;
            return;
        }
        if (fraction > 1.0f)
            outside = true;
        moved1 = moved1 + (towards1 - moved1) * fraction;
        moved2 = moved2 + (towards2 - moved2) * fraction;
        edge = limit;
    }

    void Append(std::vector<SGfxImageVertex>& out, std::uint32_t colour) const
    {
        const auto quad = MakeImageQuad(x0, y0, x1, y1, colour, uv);
        out.insert(out.end(), quad.begin(), quad.end());
    }
};

color WithAlpha(color tint, float factor)
{
    tint.a *= factor;
    return tint;
}

} // namespace

CGfxStopMotionPanel::~CGfxStopMotionPanel()
{
    m_Vertices.Free();
}

float CGfxStopMotionPanel::GetPositionTime(std::uint32_t position)
{
    if (position >= m_Frames.size())
        return 0.0f;
    float seconds = 0.0f;
    for (std::uint32_t i = 0; i < position; ++i)
        seconds += m_Frames[i].duration;
    return seconds;
}

std::uint32_t CGfxStopMotionPanel::GetPositionAtTime(float seconds)
{
    for (std::size_t i = 0; i < m_Frames.size(); ++i) {
        seconds -= m_Frames[i].duration;
        if (seconds <= 0.0f)
            return static_cast<std::uint32_t>(i);
    }
    return 0;
}

std::shared_ptr<CGfxImage> CGfxStopMotionPanel::FrameImage(const SImageFrameRecord& frame) const
{
    if (frame.source < 0 || static_cast<std::size_t>(frame.source) >= m_Images.size())
        return {};
    return m_Images[static_cast<std::size_t>(frame.source)];
}

std::shared_ptr<CGfxImage> CGfxStopMotionPanel::GetCurrentImage()
{
    return m_Position < m_Frames.size() ? FrameImage(m_Frames[m_Position]) : nullptr;
}

CGfxAnimatedElement::TexRect CGfxStopMotionPanel::GetFrameTexRect()
{
    if (m_Position >= m_Frames.size())
        return {};
    const SImageFrameRecord& frame = m_Frames[m_Position];
    return {frame.left, frame.top, frame.right, frame.bottom};
}

bool CGfxStopMotionPanel::Load(const std::string& fileName)
{
    const std::shared_ptr<CGfxRenderer> facade = CGfxRenderer::GetInstance();
    IMesk* const core = facade ? facade->GetCore() : nullptr;
    const std::shared_ptr<CMeskImageParser> parser = core ? core->CreateImageParser() : nullptr;
    if (!parser || !parser->Parse(fileName))
        return false;
    m_Blend = parser->GetBlendFrames();
    m_Frames = parser->GetFrames();
    m_RoundDuration = 0.0f;
    for (const SImageFrameRecord& frame : m_Frames)
        m_RoundDuration += std::max(frame.duration, 0.0f);
    m_ImageNames = parser->GetSources();
    if (m_Frames.empty() || m_ImageNames.empty())
        return false;
    const std::shared_ptr<IGfxImage> first = facade->GetImage(m_ImageNames.front());
    if (!first)
        return false;
    const SImageFrameRecord& frame = m_Frames.front();
    m_Width = PixelsOf(frame.right - frame.left, first->GetWidth());
    m_Height = PixelsOf(frame.bottom - frame.top, first->GetHeight());
    m_FrameCount = static_cast<std::uint32_t>(m_Frames.size());
    if (parser->GetRandomStart()) {
        const float drawn = RandomRange(0.0f, static_cast<float>(m_FrameCount)) + 0.5f;
        const auto start = std::min(static_cast<std::uint32_t>(std::max(drawn, 0.0f)), m_FrameCount - 1);
        std::rotate(m_Frames.begin(), m_Frames.begin() + start, m_Frames.end());
    }
    return true;
}

bool CGfxStopMotionPanel::SetPosition(std::uint32_t frame)
{
    m_Progress = 0.0f;
    m_Dirty = true;
    if (frame < m_Frames.size()) {
        m_Position = frame;
        return true;
    }
    m_Position = 0;
    return false;
}

bool CGfxStopMotionPanel::OnTexRectChanged(const TexRect&)
{
    m_Dirty = true;
    return true;
}

bool CGfxStopMotionPanel::OnColorChanged(const color&)
{
    m_Dirty = true;
    return true;
}

bool CGfxStopMotionPanel::CreateResources()
{
    m_Vertices.Allocate(kVertexFormat, m_Blend ? 2 * kQuadVertices : kQuadVertices);
    const std::shared_ptr<CGfxRenderer> facade = CGfxRenderer::GetInstance();
    m_Images.clear();
    // A missing image keeps its place, so frames still find theirs by index.
    for (const std::string& name : m_ImageNames)
        m_Images.push_back(facade ? facade->FindImage(name) : nullptr);
    m_Dirty = true;
    return true;
}

bool CGfxStopMotionPanel::ReleaseResources()
{
    m_Vertices.Free();
    m_Images.clear();
    return true;
}

bool CGfxStopMotionPanel::Update(float seconds)
{
    if (!m_Playing || m_Paused || m_Frames.empty())
        return true;
    const auto count = static_cast<std::uint32_t>(m_Frames.size());
    m_Elapsed = std::isfinite(m_Elapsed + seconds) ? m_Elapsed + seconds : 0.0f;
    if (m_Looped)
        SkipWholeRounds();
    // At most one round of frames per update: frames of no duration pass
    // without using time, and a duration too small to lessen the elapsed
    // time (a huge frame rate) would never use it up. What is left after the
    // round is kept within the current frame.
    for (std::uint32_t passed = 0; m_Playing; ++passed) {
        const float duration = m_Frames[m_Position].duration;
        if (!(duration <= m_Elapsed))
            break;
        if (passed == count) {
            if (duration > 0.0f)
                m_Elapsed = std::fmod(m_Elapsed, duration);
            break;
        }
        m_FrameChanged = true;
        m_Elapsed -= duration;
        if (++m_Position < count)
            continue;
        if (m_Looped) {
            m_Position = 0;
            m_LoopedEvent = true;
        } else {
            m_Elapsed = 0.0f;
            m_Position = count - 1;
            m_Playing = false;
            m_EndedEvent = true;
        }
    }
    m_Dirty = true;
    const float duration = m_Frames[m_Position].duration;
    m_Progress = duration > 0.0f ? m_Elapsed / duration : 0.0f;
    return true;
}

void CGfxStopMotionPanel::SkipWholeRounds()
{
    // A looped sequence is where it was after each whole round, from any frame.
    if (!(m_RoundDuration > 0.0f) || !(m_Elapsed >= m_RoundDuration))
        return;
    m_Elapsed = std::fmod(m_Elapsed, m_RoundDuration);
    m_FrameChanged = true;
    m_LoopedEvent = true;
}

std::vector<SGfxImageVertex> CGfxStopMotionPanel::MakeQuads()
{
    m_Skip = false;
    m_BlendNow = false;
    std::vector<SGfxImageVertex> vertices;
    const std::size_t count = m_Frames.size();
    if (m_Position >= count) {
        m_Skip = true;
        return vertices;
    }
    std::vector<const SImageFrameRecord*> shown{&m_Frames[m_Position]};
    if (m_Blend && (m_Looped || m_Position + 1 < count)) {
        shown.push_back(&m_Frames[(m_Position + 1) % count]);
        m_BlendNow = true;
    }
    const TexRect& rect = m_TexRect;
    const float rectWidth = rect.right - rect.left;
    const float rectHeight = rect.bottom - rect.top;
    const float p = m_Progress;
    const std::uint32_t colours[2] = {
        m_BlendNow ? WithAlpha(m_Color, 1.0f - p * p).ToARGB() : m_Color.ToARGB(),
        WithAlpha(m_Color, 1.0f - (1.0f - p) * (1.0f - p)).ToARGB()};
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const SImageFrameRecord& frame = *shown[i];
        SFrameQuad quad{frame.dx, frame.dy, frame.dx + frame.width, frame.dy + frame.height, {}};
        quad.uv = {vec2(0.0f, 0.0f), vec2(1.0f, 0.0f), vec2(0.0f, 1.0f), vec2(1.0f, 1.0f)};
        if (const std::shared_ptr<CGfxImage> image = FrameImage(frame)) {
            quad.uv = {vec2(frame.left, frame.top), vec2(frame.right, frame.top), vec2(frame.left, frame.bottom),
                       vec2(frame.right, frame.bottom)};
            image->MapTexCoordsArray(quad.uv.data(), static_cast<std::uint32_t>(quad.uv.size()));
        }
        if (rectWidth == 0.0f || rectHeight == 0.0f) {
            m_Skip = true;
        } else {
            quad.x0 = (quad.x0 - rect.left) / rectWidth;
            quad.x1 = (quad.x1 - rect.left) / rectWidth;
            quad.y0 = (quad.y0 - rect.top) / rectHeight;
            quad.y1 = (quad.y1 - rect.top) / rectHeight;
            if (rect.right < rect.left || rect.bottom < rect.top)
                m_Skip = true;
            quad.Clip();
            m_Skip = m_Skip || quad.outside;
        }
        quad.Append(vertices, colours[i]);
    }
    return vertices;
}

void CGfxStopMotionPanel::BuildQuads()
{
    if (!m_Vertices.IsValid())
        return;
    const std::vector<SGfxImageVertex> vertices = MakeQuads();
    if (!vertices.empty())
        m_Vertices.Write(0, static_cast<std::int32_t>(vertices.size()), vertices.data());
    m_Dirty = false;
    m_Vertices.ClearDirty();
}

bool CGfxStopMotionPanel::PrepareRender(std::shared_ptr<IRenderer>)
{
    if (m_Dirty || m_Vertices.IsDirty())
        BuildQuads();
    return true;
}

bool CGfxStopMotionPanel::Render(std::shared_ptr<IRenderer> renderer)
{
    if (!renderer || !m_Vertices.IsValid())
        return false;
    if (m_Skip)
        return true;
    IRenderer& r = *renderer;
    const std::shared_ptr<CGfxImage> image = GetCurrentImage();
    // A masked picture is drawn alone: the fade quad would lack the mask.
    if (image && image->GetAlphaTexture())
        m_BlendNow = false;
    BindImageStages(r, image.get());
    const auto first = static_cast<std::uint32_t>(m_Vertices.GetFirst());
    r.SetVertexBuffer(m_Vertices.GetBuffer());
    r.Render(PrimitiveType::TriangleList, first, 2);
    if (m_BlendNow && !m_Frames.empty()) {
        const std::shared_ptr<CGfxImage> next = FrameImage(m_Frames[(m_Position + 1) % m_Frames.size()]);
        r.SetTexture(0, next ? next->GetTexture() : nullptr);
        r.Render(PrimitiveType::TriangleList, first + kQuadVertices, 2);
    }
    return true;
}

std::shared_ptr<CGfxStopMotionPanel> CreateStopMotionPanel(const std::string& fileName)
{
    if (fileName.find(".meskimage") == std::string::npos)
        return {};
    auto panel = std::make_shared<CGfxStopMotionPanel>();
    return panel->Load(fileName) ? panel : nullptr;
}

} // namespace Kelvo
