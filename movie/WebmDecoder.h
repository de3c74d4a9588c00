// WebM movies: the frame index of the first video track is built once with
// libwebm's callback parser, and VP8 frames are read from their file ranges
// and decoded in order up to the clock.
#pragma once

#include "movie/MovieDecoder.h"

#include <vpx/vpx_decoder.h>
#include <webm/reader.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Kelvo {

class CGfxStream;

class CWebmDecoder : public CMovieDecoder
{
public:
    // The parser's byte source over a graphics stream, with random access for
    // the frames; empty until Open.
    class MkvReader : public webm::Reader
    {
    public:
        bool Open(const std::string& path);
        void Release();
        bool IsOpen() const { return m_Stream != nullptr; }

        // Length bytes at position: 0 when all arrived, -1 otherwise.
        int Read(std::int64_t position, std::int32_t length, std::uint8_t* buffer);
        // The stream size into each pointer given; -1 without a stream.
        int Length(std::int64_t* total, std::int64_t* available);
        // Where the parser reads next.
        void SetPosition(std::uint64_t position) { m_Position = position; }

        webm::Status Read(std::size_t count, std::uint8_t* buffer, std::uint64_t* read) override;
        webm::Status Skip(std::uint64_t count, std::uint64_t* skipped) override;
        std::uint64_t Position() const override { return m_Position; }

    private:
        std::shared_ptr<CGfxStream> m_Stream;
        std::uint64_t m_Position = 0;
    };

    // One compressed frame: its time in milliseconds and its bytes in the file.
    struct SFrameEntry
    {
        std::int32_t timecode = 0;
        std::uint64_t position = 0;
        std::uint32_t size = 0;
    };

    CWebmDecoder() = default;
    ~CWebmDecoder() override;
    CWebmDecoder(const CWebmDecoder&) = delete;
    CWebmDecoder& operator=(const CWebmDecoder&) = delete;

    bool Load() override;
    bool Close() override;
    bool GetPictureSize(std::uint32_t& width, std::uint32_t& height) override;
    bool Open(const std::string& path) override;
    bool Advance(float seconds, bool absolute) override;
    bool CopyFrameToTexture(std::shared_ptr<ITexture> texture) override;
    bool Rewind() override;
    bool GetFrameSize(std::uint32_t& width, std::uint32_t& height) override;
    void GetFrameCount(std::uint32_t& count) override;
    float GetTime() override { return m_Clock; }

    bool HasAlpha() const { return m_HasAlpha; }

private:
    // One file's decoding state: the movie's or its companion's.
    struct SSide
    {
        MkvReader reader;
        std::vector<std::uint8_t> frameBuffer;
        vpx_codec_ctx_t codec{};
        bool codecReady = false;
        vpx_image_t* image = nullptr;
        std::uint64_t startPosition = 0;
        std::vector<SFrameEntry> index;
        std::int32_t lastDecoded = -1;
        // A frame did not decode: the movie has ended for this side until
        // it starts again from its first frame.
        bool failed = false;
    };

    // Parses the segment into the side's index; the track size comes back.
    static bool LoadSide(SSide& side, std::uint32_t& width, std::uint32_t& height);
    static bool OpenSide(SSide& side, const std::string& path);
    static void CloseSide(SSide& side);
    // Decodes the frames after the last decoded one up to the first at or
    // after the target. False when every frame is before it (the last frame
    // is then decoded, the end of the movie), and from a frame that does not
    // decode on until the side starts again.
    static bool DecodeUpTo(SSide& side, std::int64_t targetMs, bool keepLast);
    // Reads and decodes one frame; the main side keeps the last image the
    // codec gives, the companion the first.
    static bool DecodeFrame(SSide& side, const SFrameEntry& entry, bool keepLast);
    static SYuvPicture Picture(const vpx_image_t& image);

    SSide m_Main;
    SSide m_Alpha;
    std::uint32_t m_Width = 0;
    std::uint32_t m_Height = 0;
    bool m_HasAlpha = false;
    float m_Clock = 0.0f;
};

std::shared_ptr<CWebmDecoder> CreateWebmDecoder();

} // namespace Kelvo
