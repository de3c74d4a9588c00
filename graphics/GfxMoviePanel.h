// The movie element: a decoder plays into a texture of the decoder's frame
// size, drawn as a unit quad that the drawable's world transform scales. The
// movie follows the game's elapsed time, or an audio clock handed in as the
// source resource.
#pragma once

#include "graphics/GfxAnimatedElement.h"
#include "graphics/GfxVertexBufferManager.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Kelvo {

class CMovieDecoder;
class ITexture;

// The movie's clock when it follows audio (all in seconds): its own time
// while within 0.1 s of the audio less 0.1 s; held while a little ahead (up
// to 0.5 s); otherwise it jumps to the audio. 0 until the audio passes 0.1 s.
float SmoothMovieClock(float previous, float elapsed, float audioTime);

class CGfxMoviePanel : public CGfxAnimatedElement
{
public:
    static constexpr std::uint32_t kVertexFormat = 0x15;
    static constexpr std::int32_t kVertexCount = 6;
    // Y, Cb, Cr, alpha: back ends that cannot make it fall back to 32-bit colour (0).
    static constexpr std::uint32_t kPreferredTextureFormat = 11;

    explicit CGfxMoviePanel(std::shared_ptr<CMovieDecoder> decoder);
    ~CGfxMoviePanel() override;

    // Kept and read as an audio clock (IAVSyncTimer); true.
    bool SetSourceResource(std::shared_ptr<IGfxResource> resource) override;
    // Positions are hundredths of a second.
    float GetPositionTime(std::uint32_t position) override;
    std::uint32_t GetPositionAtTime(float seconds) override;
    bool Load(const std::string& fileName) override;
    // Rewinds the decoder; the last picture stays in the texture.
    bool OnStop() override;
    // Decodes up to the position and shows that picture at once.
    bool SetPosition(std::uint32_t position) override;
    bool OnColorChanged(const color& tint) override;
    bool CreateResources() override;
    bool ReleaseResources() override;
    void OnDeviceLost() override;
    void OnDeviceRestored() override;
    bool Update(float seconds) override;
    bool PrepareRender(std::shared_ptr<IRenderer> renderer) override;
    bool Render(std::shared_ptr<IRenderer> renderer) override;

    const std::shared_ptr<CMovieDecoder>& GetDecoder() const { return m_Decoder; }
    const std::shared_ptr<ITexture>& GetTexture() const { return m_Texture; }
    const CGfxVertexBlock& GetVertexBlock() const { return m_Vertices; }
    std::shared_ptr<IGfxResource> GetClockSource() const { return m_ClockSource; }
    float GetFollowedClock() const { return m_FollowedClock; }

private:
    // The block and the texture on the current back end, when it has one and
    // the movie has pictures.
    void CreateDeviceResources();
    void UploadFrame();
    void BuildQuad();
    // The decoder's clock in hundredths of a second.
    void TakeDecoderTime();

    std::shared_ptr<CMovieDecoder> m_Decoder;
    bool m_GeometryDirty = true;
    bool m_FrameDirty = true;
    CGfxVertexBlock m_Vertices;
    std::shared_ptr<ITexture> m_Texture;
    std::shared_ptr<IGfxResource> m_ClockSource;
    float m_FollowedClock = 0.0f;
    std::uint32_t m_TextureHeight = 0;
    std::uint32_t m_TextureWidth = 0;
    bool m_FirstAdvanceDone = false;
    bool m_UploadedOnce = false;
};

// A movie element for a ".webm" name, or for an ".ogv" name (its ".webm"
// sibling when that exists and opens); empty for other names or when the
// movie does not open.
std::shared_ptr<CGfxMoviePanel> CreateMoviePanel(const std::string& fileName);

} // namespace Kelvo
