// Ogg movies with Theora video: pages are read 4096 bytes at a time, every
// logical stream but the chosen Theora one is dropped, and packets are
// decoded in order up to the clock.
#pragma once

#include "movie/MovieDecoder.h"

#include <ogg/ogg.h>
#include <theora/theoradec.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace Kelvo {

class IStreamReader;

// One Theora stream's header records and, once started, its decoder.
struct STheoraDecoder
{
    STheoraDecoder();
    ~STheoraDecoder();
    STheoraDecoder(const STheoraDecoder&) = delete;
    STheoraDecoder& operator=(const STheoraDecoder&) = delete;

    th_info info;
    th_comment comment;
    th_setup_info* setup = nullptr;
    th_dec_ctx* context = nullptr;
};

// One logical stream of an Ogg file.
class COggStream
{
public:
    static constexpr std::int32_t kKindOther = 2;
    static constexpr std::int32_t kKindTheora = 1;

    explicit COggStream(std::int32_t serial);
    ~COggStream();
    COggStream(const COggStream&) = delete;
    COggStream& operator=(const COggStream&) = delete;

    std::shared_ptr<STheoraDecoder> GetTheora();
    // True when the header phase is over: the packet is the first video
    // packet (or an error); it stays in the stream.
    bool HeaderIn(ogg_packet& packet);

    std::int32_t m_Serial = -1;
    ogg_stream_state m_State{};
    std::int32_t m_Kind = kKindOther;
    bool m_Active = true;

private:
    std::shared_ptr<STheoraDecoder> m_Theora;
};

class COggDecoder : public CMovieDecoder
{
public:
    COggDecoder() = default;
    ~COggDecoder() override;
    COggDecoder(const COggDecoder&) = delete;
    COggDecoder& operator=(const COggDecoder&) = delete;

    bool Load() override;
    bool Close() override;
    bool GetPictureSize(std::uint32_t& width, std::uint32_t& height) override;
    bool Open(const std::string& path) override;
    bool Advance(float seconds, bool absolute) override;
    bool CopyFrameToTexture(std::shared_ptr<ITexture> texture) override;
    bool Rewind() override;
    bool GetFrameSize(std::uint32_t& width, std::uint32_t& height) override;
    void GetFrameCount(std::uint32_t& count) override;
    float GetTime() override;

    bool HasAlpha() const { return m_HasAlpha; }

private:
    // One file's state: the movie's or its companion's.
    struct SSide
    {
        std::map<std::int32_t, std::shared_ptr<COggStream>> streams;
        std::shared_ptr<COggStream> video;
        ogg_sync_state sync{};
        bool syncReady = false;
        std::string path;
        std::int64_t granule = 0;
        std::shared_ptr<IStreamReader> file;
        bool hasFrame = false;
        // A packet has decoded to a picture: empty (dropped-frame) packets
        // before the first picture leave the decoder without planes.
        bool hasPicture = false;
    };

    static bool ReadPage(SSide& side, ogg_page& page);
    static void ReadHeaders(SSide& side);
    // Chooses the Theora stream of the lowest serial number whose decoder
    // starts; every other stream becomes inactive.
    static void ChooseVideo(SSide& side);
    static bool StartVideo(COggStream& stream);
    static bool NextPacket(SSide& side, ogg_packet& packet);
    static bool DecodeUpTo(SSide& side, float target);
    static bool LoadSide(SSide& side);
    static void DropStreams(SSide& side);
    static bool RestartSync(SSide& side);
    static void ClearSync(SSide& side);
    static bool Picture(const SSide& side, SYuvPicture& picture);
    void DropCompanion();

    SSide m_Main;
    SSide m_Alpha;
    float m_Clock = 0.0f;
    bool m_HasAlpha = false;
};

std::shared_ptr<COggDecoder> CreateOggDecoder();

} // namespace Kelvo
