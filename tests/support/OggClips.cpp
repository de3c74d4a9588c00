#include "tests/support/OggClips.h"

#include "tests/support/Vp8Clips.h"

#include <theora/theoraenc.h>
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cstring>

namespace Kelvo::Test {

namespace {

OggBytes PageBytes(const ogg_page& page)
{
    OggBytes bytes(page.header, page.header + page.header_len);
    bytes.insert(bytes.end(), page.body, page.body + page.body_len);
    return bytes;
}

void Drain(ogg_stream_state& stream, std::vector<OggBytes>& pages, bool flush)
{
    ogg_page page;
    while (flush ? ogg_stream_flush(&stream, &page) : ogg_stream_pageout(&stream, &page))
        pages.push_back(PageBytes(page));
}

} // namespace

SOggPages EncodeTheora(const STheoraClip& clip)
{
    SOggPages pages;
    th_info info;
    th_info_init(&info);
    info.frame_width = static_cast<std::uint32_t>((clip.width + clip.pictureX + 15) & ~15);
    info.frame_height = static_cast<std::uint32_t>((clip.height + clip.pictureY + 15) & ~15);
    info.pic_width = static_cast<std::uint32_t>(clip.width);
    info.pic_height = static_cast<std::uint32_t>(clip.height);
    info.pic_x = static_cast<std::uint32_t>(clip.pictureX);
    info.pic_y = static_cast<std::uint32_t>(clip.pictureY);
    info.colorspace = TH_CS_UNSPECIFIED;
    info.pixel_fmt = clip.chroma == 444 ? TH_PF_444 : clip.chroma == 422 ? TH_PF_422 : TH_PF_420;
    const int shiftX = clip.chroma == 444 ? 0 : 1;
    const int shiftY = clip.chroma == 420 ? 1 : 0;
    info.quality = 63;
    info.fps_numerator = static_cast<std::uint32_t>(clip.fps);
    info.fps_denominator = 1;
    th_enc_ctx* encoder = th_encode_alloc(&info);
    ogg_stream_state stream;
    ogg_stream_init(&stream, clip.serial);
    th_comment comment;
    th_comment_init(&comment);
    ogg_packet packet;
    bool first = true;
    while (th_encode_flushheader(encoder, &comment, &packet) > 0) {
        ogg_stream_packetin(&stream, &packet);
        if (first)
            Drain(stream, pages.headers, true);
        first = false;
    }
    Drain(stream, pages.headers, true);

    const int frameWidth = static_cast<int>(info.frame_width), frameHeight = static_cast<int>(info.frame_height);
    const int chromaWidth = frameWidth >> shiftX, chromaHeight = frameHeight >> shiftY;
    std::vector<std::uint8_t> luma(static_cast<std::size_t>(frameWidth * frameHeight));
    std::vector<std::uint8_t> cb(static_cast<std::size_t>(chromaWidth * chromaHeight));
    std::vector<std::uint8_t> cr(cb.size());
    th_ycbcr_buffer buffer;
    buffer[0] = {frameWidth, frameHeight, frameWidth, luma.data()};
    buffer[1] = {chromaWidth, chromaHeight, chromaWidth, cb.data()};
    buffer[2] = {chromaWidth, chromaHeight, chromaWidth, cr.data()};
    for (int k = 0; k < clip.frames; ++k) {
        for (int y = 0; y < frameHeight; ++y) {
            for (int x = 0; x < frameWidth; ++x) {
                const int px = x - clip.pictureX, py = y - clip.pictureY;
                const bool mark = px >= 2 && px < 4 && py >= 2 && py < 4;
                luma[static_cast<std::size_t>(y * frameWidth + x)] =
                    static_cast<std::uint8_t>(mark ? kMarkLuma : FrameLuma(k) + clip.lumaOffset);
            }
        }
        for (int y = 0; y < chromaHeight; ++y) {
            for (int x = 0; x < chromaWidth; ++x) {
                cb[static_cast<std::size_t>(y * chromaWidth + x)] = static_cast<std::uint8_t>(96 + x * 2);
                cr[static_cast<std::size_t>(y * chromaWidth + x)] = static_cast<std::uint8_t>(160 - y * 2);
            }
        }
        if (k == 0 && clip.emptyFirstPacket) {
            ogg_packet empty{};
            empty.granulepos = -1;
            ogg_stream_packetin(&stream, &empty);
        }
        th_encode_ycbcr_in(encoder, buffer);
        while (th_encode_packetout(encoder, k + 1 == clip.frames, &packet) > 0) {
            ogg_stream_packetin(&stream, &packet);
            Drain(stream, pages.data, false);
        }
    }
    Drain(stream, pages.data, true);
    th_comment_clear(&comment);
    ogg_stream_clear(&stream);
    th_encode_free(encoder);
    th_info_clear(&info);
    return pages;
}

SOggPages EncodeVorbis(std::int32_t serial)
{
    SOggPages pages;
    vorbis_info info;
    vorbis_info_init(&info);
    vorbis_encode_init_vbr(&info, 1, 44100, 0.1f);
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, serial);
    ogg_packet id, comments, code;
    vorbis_analysis_headerout(&dsp, &comment, &id, &comments, &code);
    ogg_stream_packetin(&stream, &id);
    Drain(stream, pages.headers, true);
    ogg_stream_packetin(&stream, &comments);
    ogg_stream_packetin(&stream, &code);
    Drain(stream, pages.headers, true);
    for (int chunk = 0; chunk <= 8; ++chunk) {
        if (chunk < 8) {
            float** samples = vorbis_analysis_buffer(&dsp, 4096);
            for (int i = 0; i < 4096; ++i)
                samples[0][i] = static_cast<float>((i % 100) - 50) / 200.0f;
            vorbis_analysis_wrote(&dsp, 4096);
        } else {
            vorbis_analysis_wrote(&dsp, 0);
        }
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
                ogg_stream_packetin(&stream, &packet);
                Drain(stream, pages.data, false);
            }
        }
    }
    Drain(stream, pages.data, true);
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return pages;
}

OggBytes MuxOgg(const std::vector<SOggPages>& streams)
{
    OggBytes file;
    const auto append = [&file](const OggBytes& page) { file.insert(file.end(), page.begin(), page.end()); };
    for (const SOggPages& stream : streams)
        if (!stream.headers.empty())
            append(stream.headers.front());
    for (const SOggPages& stream : streams)
        for (std::size_t i = 1; i < stream.headers.size(); ++i)
            append(stream.headers[i]);
    std::size_t most = 0;
    for (const SOggPages& stream : streams)
        most = std::max(most, stream.data.size());
    for (std::size_t i = 0; i < most; ++i)
        for (const SOggPages& stream : streams)
            if (i < stream.data.size())
                append(stream.data[i]);
    return file;
}

} // namespace Kelvo::Test
