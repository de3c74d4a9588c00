// The movie decoders' common face: a movie is opened, loaded, moved along a
// clock and its current picture copied into a texture. A movie may come with
// an "_alpha" companion whose luma becomes the alpha of the pictures.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace Kelvo {

class ITexture;

class IMovieDecoder
{
public:
    virtual ~IMovieDecoder() = default;
    virtual bool Load() = 0;
    virtual bool Close() = 0;
    virtual bool GetPictureSize(std::uint32_t& width, std::uint32_t& height) = 0;
};

class CMovieDecoder : public IMovieDecoder
{
public:
    virtual bool Open(const std::string& path) = 0;
    // Moves the clock to seconds (absolute) or by seconds and decodes up to
    // it; false when the movie is over or a frame does not decode.
    virtual bool Advance(float seconds, bool absolute) = 0;
    virtual bool CopyFrameToTexture(std::shared_ptr<ITexture> texture) = 0;
    virtual bool Rewind() = 0;
    // The coded size: the size of the texture the caller creates.
    virtual bool GetFrameSize(std::uint32_t& width, std::uint32_t& height) = 0;
    virtual void GetFrameCount(std::uint32_t& count) = 0;
    virtual float GetTime() = 0;
};

using AlphaRampTable = std::array<std::uint8_t, 256>;

// Companion luma to alpha: 0 up to 15, a ramp over 16..233 (218 steps, so
// 233 gives 253) and 255 from 234.
AlphaRampTable MakeAlphaRamp();

// The companion's name: "_alpha" before the last dot, or appended.
std::string AlphaCompanionName(const std::string& path);

// Frames larger than this are not decoded: a damaged header can claim many
// thousand pixels a side, for which a codec would allocate and clear
// hundreds of megabytes per frame. Twice a 4K picture fits.
bool IsPlayableFrameSize(std::uint64_t width, std::uint64_t height);

// One decoded picture: the planes start at the visible origin.
struct SYuvPicture
{
    const std::uint8_t* luma = nullptr;
    const std::uint8_t* cb = nullptr;
    const std::uint8_t* cr = nullptr;
    int lumaStride = 0;
    int chromaStride = 0;
    // Chroma sample (x >> chromaShiftX, y >> chromaShiftY) serves pixel
    // (x, y): 1 and 1 for 4:2:0, 1 and 0 for 4:2:2, 0 and 0 for 4:4:4.
    int chromaShiftX = 1;
    int chromaShiftY = 1;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
};

// Writes the picture into a texture of format 0 (32-bit colour) or 11 (Y, Cb,
// Cr, alpha), width by height pixels plus the edge replication a larger
// texture asks for; alpha comes from the companion through the ramp, or is
// 255. Pictures and textures of other sizes are copied where they overlap.
// False without a texture or with another format (the texture untouched).
bool CopyPictureToTexture(ITexture* texture, const SYuvPicture& picture, std::uint32_t width, std::uint32_t height,
                          const SYuvPicture* alpha, const AlphaRampTable& ramp);

} // namespace Kelvo
