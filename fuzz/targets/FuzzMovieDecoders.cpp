#include "fuzz/FuzzFiles.h"
#include "fuzz/FuzzTargets.h"

#include "movie/OggDecoder.h"
#include "movie/WebmDecoder.h"
#include "newrenderer/Source/LowLevel/RendererResources.h"

#include <algorithm>
#include <vector>

namespace Kelvo::Fuzz {
namespace {

// A lockable texture whose bytes end exactly at its last row, so that a
// copy past it shows under the sanitizers.
class CFuzzTexture : public cTexture
{
public:
    CFuzzTexture(std::uint16_t width, std::uint16_t height, std::uint32_t format)
    {
        m_Width = width;
        m_Height = height;
        m_Format = format;
        m_Bytes.resize(std::size_t{width} * height * 4);
    }
    void Release() override {}
    void* Lock(std::uint16_t& pitch) override
    {
        pitch = static_cast<std::uint16_t>(m_Width * 4);
        return m_Bytes.data();
    }
    bool Unlock() override { return true; }

private:
    std::vector<std::uint8_t> m_Bytes;
};

// The bytes as a movie file; an odd first byte also makes them their own
// "_alpha" companion.
void PutMovie(CFuzzFiles& files, const uint8_t* data, size_t size, const char* name, const char* companion)
{
    files.Put(name, data, size);
    if (size > 0 && (data[0] & 1))
        files.Put(companion, data, size);
}

// Open, load, play forward and back, copy into both texture formats, close
// and load again: everything a movie panel does with a file.
int PlayMovie(CMovieDecoder& decoder, const char* name)
{
    if (!decoder.Open(name) || !decoder.Load())
        return 0;
    std::uint32_t width = 0, height = 0;
    if (!decoder.GetFrameSize(width, height) || width == 0 || height == 0 || width > 512 || height > 512)
        width = height = 24;
    const auto texture = std::make_shared<CFuzzTexture>(static_cast<std::uint16_t>(width),
                                                        static_cast<std::uint16_t>(height), 0);
    const auto ycbcra = std::make_shared<CFuzzTexture>(static_cast<std::uint16_t>(width + 1),
                                                       static_cast<std::uint16_t>(height + 1), 11);
    for (const float step : {0.0f, 0.05f, 0.1f, 0.3f}) {
        if (!decoder.Advance(step, false))
            break;
        decoder.CopyFrameToTexture(texture);
        decoder.CopyFrameToTexture(ycbcra);
    }
    if (decoder.Advance(0.02f, true))
        decoder.CopyFrameToTexture(texture);
    decoder.Rewind();
    decoder.Close();
    if (decoder.Load() && decoder.Advance(0.0f, false))
        decoder.CopyFrameToTexture(ycbcra);
    return 0;
}

} // namespace

int FuzzWebmDecoder(const uint8_t* data, size_t size)
{
    CFuzzFiles files;
    PutMovie(files, data, size, "fuzz.webm", "fuzz_alpha.webm");
    const std::shared_ptr<CWebmDecoder> decoder = CreateWebmDecoder();
    return PlayMovie(*decoder, "fuzz.webm");
}

int FuzzOggDecoder(const uint8_t* data, size_t size)
{
    CFuzzFiles files;
    PutMovie(files, data, size, "fuzz.ogv", "fuzz_alpha.ogv");
    const std::shared_ptr<COggDecoder> decoder = CreateOggDecoder();
    return PlayMovie(*decoder, "fuzz.ogv");
}

} // namespace Kelvo::Fuzz
