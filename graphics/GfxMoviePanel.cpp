#include "graphics/GfxMoviePanel.h"

#include "core/base/MathUtils.h"
#include "graphics/GfxLowLevelAccess.h"
#include "graphics/GfxImage2D.h"
#include "graphics/interface/IGfxResource.h"
#include "movie/OggDecoder.h"
#include "movie/WebmDecoder.h"
#include "newrenderer/Source/LowLevel/IRenderer.h"
#include "newrenderer/Source/LowLevel/RendererResources.h"
#include "newrenderer/Source/Streams/GfxFileSystem.h"
#include "sound/music/AVSyncTimer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace Kelvo {

namespace {

// Seconds to hundredths, truncated toward zero; times outside the position's
// range (a damaged clock) stop at its ends.
std::uint32_t ToHundredths(float seconds)
{
    return TruncateToUInt32(seconds * 100.0f);
}

} // namespace

float SmoothMovieClock(float previous, float elapsed, float audioTime)
{
    constexpr float kLead = 0.1f;
    constexpr float kHoldLimit = 0.5f;
    if (audioTime <= kLead)
        return 0.0f;
    const float target = audioTime - kLead;
    const float predicted = previous + elapsed;
    const float difference = predicted - target;
    if (std::fabs(difference) <= kLead)
        return predicted;
    if (difference > kLead && difference <= kHoldLimit)
        return std::max(previous, target);
    return target;
}

CGfxMoviePanel::CGfxMoviePanel(std::shared_ptr<CMovieDecoder> decoder) : m_Decoder(std::move(decoder)) {}

CGfxMoviePanel::~CGfxMoviePanel()
{
    m_Vertices.Free();
}

bool CGfxMoviePanel::SetSourceResource(std::shared_ptr<IGfxResource> resource)
{
    m_ClockSource = std::move(resource);
    return true;
}

float CGfxMoviePanel::GetPositionTime(std::uint32_t position)
{
    return static_cast<float>(position) * 0.01f;
}

std::uint32_t CGfxMoviePanel::GetPositionAtTime(float seconds)
{
    return ToHundredths(seconds);
}

bool CGfxMoviePanel::Load(const std::string& fileName)
{
    if (!m_Decoder || fileName.empty())
        return false;
    return m_Decoder->Open(fileName);
}

void CGfxMoviePanel::TakeDecoderTime()
{
    m_Position = ToHundredths(m_Decoder->GetTime());
}

bool CGfxMoviePanel::OnStop()
{
    if (m_Decoder) {
        m_Decoder->Rewind();
        TakeDecoderTime();
    }
    return true;
}

bool CGfxMoviePanel::SetPosition(std::uint32_t position)
{
    m_Position = position;
    if (m_Decoder) {
        m_Decoder->Advance(GetPositionTime(position), true);
        if (m_Texture)
            m_Decoder->CopyFrameToTexture(m_Texture);
        TakeDecoderTime();
    }
    m_GeometryDirty = true;
    return true;
}

bool CGfxMoviePanel::OnColorChanged(const color&)
{
    m_GeometryDirty = true;
    return true;
}

void CGfxMoviePanel::CreateDeviceResources()
{
    const std::shared_ptr<IRenderer> renderer = GetGfxLowLevelRenderer();
    if (!renderer || m_TextureWidth == 0 || m_TextureHeight == 0)
        return;
    constexpr std::uint32_t kLargestSide = std::numeric_limits<std::uint16_t>::max();
    if (m_TextureWidth > kLargestSide || m_TextureHeight > kLargestSide)
        return;
    m_Vertices.Allocate(kVertexFormat, kVertexCount);
    const auto width = static_cast<std::uint16_t>(m_TextureWidth);
    const auto height = static_cast<std::uint16_t>(m_TextureHeight);
    m_Texture = renderer->CreateTexture(width, height, nullptr, kPreferredTextureFormat);
    if (!m_Texture)
        m_Texture = renderer->CreateTexture(width, height, nullptr, 0);
    // A new texture holds no picture: the next preparation uploads one even
    // while the movie stands still.
    m_UploadedOnce = false;
}

bool CGfxMoviePanel::CreateResources()
{
    if (m_Decoder) {
        m_Decoder->Load();
        m_Decoder->GetPictureSize(m_Width, m_Height);
        m_Decoder->GetFrameSize(m_TextureWidth, m_TextureHeight);
        m_Decoder->GetFrameCount(m_FrameCount);
    } else {
        m_TextureWidth = m_TextureHeight = 0;
        m_FrameCount = 0;
    }
    CreateDeviceResources();
    m_GeometryDirty = true;
    m_FrameDirty = true;
    m_FirstAdvanceDone = false;
    return true;
}

bool CGfxMoviePanel::ReleaseResources()
{
    m_Vertices.Free();
    m_Texture.reset();
    if (m_Decoder)
        m_Decoder->Close();
    return true;
}

void CGfxMoviePanel::OnDeviceLost()
{
    m_Texture.reset();
}

void CGfxMoviePanel::OnDeviceRestored()
{
    CreateDeviceResources();
    m_FrameDirty = true;
    if (m_Texture && m_Decoder) {
        m_Decoder->Advance(GetPositionTime(m_Position), true);
        m_Decoder->CopyFrameToTexture(m_Texture);
    }
}

bool CGfxMoviePanel::Update(float seconds)
{
    std::shared_ptr<IAVSyncTimer> clock;
    if (m_ClockSource) {
        clock = std::dynamic_pointer_cast<IAVSyncTimer>(m_ClockSource);
        if (!clock || !clock->IsActive()) {
            // The movie goes on from where it is with the game's time.
            m_ClockSource.reset();
            clock.reset();
        }
    }
    if (!m_Decoder || !m_Playing || m_Paused)
        return true;
    float step = seconds;
    if (clock) {
        m_FollowedClock = SmoothMovieClock(m_FollowedClock, seconds, clock->GetTime());
        step = m_FollowedClock;
    }
    if (m_Decoder->Advance(step, clock != nullptr)) {
        m_FrameDirty = true;
        TakeDecoderTime();
    } else if (m_Looped) {
        m_Decoder->Rewind();
        m_LoopedEvent = true;
        // Decodes the first picture; the next advancing update shows it.
        m_Decoder->Advance(0.0f, false);
        TakeDecoderTime();
    } else {
        m_Playing = false;
        m_Paused = false;
        m_EndedEvent = true;
    }
    return true;
}

bool CGfxMoviePanel::PrepareRender(std::shared_ptr<IRenderer>)
{
    if (m_GeometryDirty || m_Vertices.IsDirty())
        BuildQuad();
    if (!m_FirstAdvanceDone) {
        if (m_Decoder && m_Decoder->Advance(0.0f, false)) {
            m_FrameDirty = true;
            TakeDecoderTime();
        }
        m_FirstAdvanceDone = true;
    }
    if (m_FrameDirty)
        UploadFrame();
    return true;
}

void CGfxMoviePanel::UploadFrame()
{
    if (!m_Texture)
        return;
    if (m_Decoder && ((m_Playing && !m_Paused) || !m_UploadedOnce)) {
        m_Decoder->CopyFrameToTexture(m_Texture);
        m_UploadedOnce = true;
    }
    m_FrameDirty = false;
}

void CGfxMoviePanel::BuildQuad()
{
    if (!m_Vertices.IsValid() || !m_Texture || m_Texture->GetWidth() == 0 || m_Texture->GetHeight() == 0)
        return;
    const std::uint32_t c = m_Color.ToARGB();
    const float su = static_cast<float>(m_Width) / static_cast<float>(m_Texture->GetWidth());
    const float sv = static_cast<float>(m_Height) / static_cast<float>(m_Texture->GetHeight());
    const std::array<SGfxImageVertex, kVertexCount> quad =
        MakeImageQuad(0.0f, 0.0f, 1.0f, 1.0f, c, {vec2(0.0f, 0.0f), vec2(su, 0.0f), vec2(0.0f, sv), vec2(su, sv)});
    m_Vertices.Write(0, kVertexCount, quad.data());
    m_GeometryDirty = false;
    m_Vertices.ClearDirty();
}

bool CGfxMoviePanel::Render(std::shared_ptr<IRenderer> renderer)
{
    if (!renderer || !m_Vertices.IsValid() || !m_Texture)
        return false;
    renderer->SetTexture(0, m_Texture);
    renderer->SetVertexBuffer(m_Vertices.GetBuffer());
    renderer->Render(PrimitiveType::TriangleList, static_cast<std::uint32_t>(m_Vertices.GetFirst()), 2);
    return true;
}

namespace {

// The panel when the decoder opens the name, else empty.
std::shared_ptr<CGfxMoviePanel> LoadedPanel(std::shared_ptr<CMovieDecoder> decoder, const std::string& name)
{
    auto panel = std::make_shared<CGfxMoviePanel>(std::move(decoder));
    return panel->Load(name) ? panel : nullptr;
}

} // namespace

std::shared_ptr<CGfxMoviePanel> CreateMoviePanel(const std::string& fileName)
{
    if (fileName.find(".ogv") != std::string::npos) {
        const std::size_t dot = fileName.rfind('.');
        const std::string webm = fileName.substr(0, dot) + ".webm";
        if (CGfxFileSystem::FileExists(webm)) {
            if (std::shared_ptr<CGfxMoviePanel> panel = LoadedPanel(CreateWebmDecoder(), webm))
                return panel;
        }
        return LoadedPanel(CreateOggDecoder(), fileName);
    }
    if (fileName.find(".webm") != std::string::npos)
        return LoadedPanel(CreateWebmDecoder(), fileName);
    return {};
}

} // namespace Kelvo
