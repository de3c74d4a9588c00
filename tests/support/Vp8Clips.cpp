#include "tests/support/Vp8Clips.h"

#include <vpx/vp8cx.h>
#include <vpx/vp8dx.h>
#include <vpx/vpx_decoder.h>
#include <vpx/vpx_encoder.h>

#include <cstring>
#include <string>

namespace Kelvo::Test {

std::vector<SVp8Frame> EncodeVp8(int width, int height, int count, bool detail)
{
    std::vector<SVp8Frame> frames;
    vpx_codec_enc_cfg_t config;
    if (vpx_codec_enc_config_default(vpx_codec_vp8_cx(), &config, 0) != VPX_CODEC_OK)
        return frames;
    config.g_w = static_cast<unsigned>(width);
    config.g_h = static_cast<unsigned>(height);
    config.g_timebase = {1, 1000};
    config.g_lag_in_frames = 0;
    config.g_threads = 1;
    config.rc_target_bitrate = 4000;
    config.rc_min_quantizer = 2;
    // Flat test pictures decode almost exactly; a detailed one gets a
    // movie's usual bit rate.
    config.rc_max_quantizer = detail ? 48 : 8;
    if (detail)
        config.rc_target_bitrate = 2500;
    config.kf_mode = VPX_KF_DISABLED;
    vpx_codec_ctx_t encoder;
    if (vpx_codec_enc_init(&encoder, vpx_codec_vp8_cx(), &config, 0) != VPX_CODEC_OK)
        return frames;
    vpx_image_t image;
    vpx_img_alloc(&image, VPX_IMG_FMT_I420, static_cast<unsigned>(width), static_cast<unsigned>(height), 16);
    for (int k = 0; k <= count; ++k) {
        const bool flush = k == count;
        if (!flush) {
            for (int y = 0; y < height; ++y) {
                std::uint8_t* row = image.planes[0] + y * image.stride[0];
                std::memset(row, FrameLuma(k), static_cast<std::size_t>(width));
                for (int x = 0; detail && x < width; ++x)
                    row[x] = static_cast<std::uint8_t>(40 + ((x * 7 + y * 3 + k * 5) ^ (x * y / 64 + k)) % 160);
            }
            for (int y = 0; y < (height + 1) / 2; ++y) {
                for (int x = 0; x < (width + 1) / 2; ++x) {
                    image.planes[1][y * image.stride[1] + x] = static_cast<std::uint8_t>(96 + (x * 64) / width);
                    image.planes[2][y * image.stride[2] + x] = static_cast<std::uint8_t>(160 - (y * 64) / height);
                }
            }
        }
        vpx_codec_encode(&encoder, flush ? nullptr : &image, k * 40, 40, k == 0 ? VPX_EFLAG_FORCE_KF : 0,
                         VPX_DL_REALTIME);
        vpx_codec_iter_t iterator = nullptr;
        while (const vpx_codec_cx_pkt_t* packet = vpx_codec_get_cx_data(&encoder, &iterator)) {
            if (packet->kind != VPX_CODEC_CX_FRAME_PKT)
                continue;
            const auto* bytes = static_cast<const std::uint8_t*>(packet->data.frame.buf);
            frames.push_back({{bytes, bytes + packet->data.frame.sz}, (packet->data.frame.flags & VPX_FRAME_IS_KEY) != 0});
        }
    }
    vpx_img_free(&image);
    vpx_codec_destroy(&encoder);
    return frames;
}

std::vector<SDecodedPicture> DecodeVp8(const std::vector<SVp8Frame>& frames)
{
    std::vector<SDecodedPicture> pictures;
    vpx_codec_ctx_t decoder;
    if (vpx_codec_dec_init(&decoder, vpx_codec_vp8_dx(), nullptr, 0) != VPX_CODEC_OK)
        return pictures;
    for (const SVp8Frame& frame : frames) {
        vpx_codec_decode(&decoder, frame.data.data(), static_cast<unsigned>(frame.data.size()), nullptr, 0);
        vpx_codec_iter_t iterator = nullptr;
        while (vpx_image_t* image = vpx_codec_get_frame(&decoder, &iterator)) {
            SDecodedPicture picture;
            picture.width = static_cast<int>(image->d_w);
            picture.height = static_cast<int>(image->d_h);
            const auto copy = [](std::vector<std::uint8_t>& out, const std::uint8_t* plane, int stride, int w, int h) {
                for (int y = 0; y < h; ++y)
                    out.insert(out.end(), plane + y * stride, plane + y * stride + w);
            };
            const int cw = (picture.width + 1) / 2, ch = (picture.height + 1) / 2;
            copy(picture.luma, image->planes[0], image->stride[0], picture.width, picture.height);
            copy(picture.cb, image->planes[1], image->stride[1], cw, ch);
            copy(picture.cr, image->planes[2], image->stride[2], cw, ch);
            pictures.push_back(std::move(picture));
        }
    }
    vpx_codec_destroy(&decoder);
    return pictures;
}

namespace {

using Bytes = std::vector<std::uint8_t>;

void PutId(Bytes& out, std::uint32_t id)
{
    for (int shift = 24; shift >= 0; shift -= 8) {
        if ((id >> shift) != 0 || shift == 0)
            out.push_back(static_cast<std::uint8_t>(id >> shift));
    }
}

// Sizes always take eight bytes: simple, and legal.
void PutSize(Bytes& out, std::uint64_t size)
{
    out.push_back(0x01);
    for (int shift = 48; shift >= 0; shift -= 8)
        out.push_back(static_cast<std::uint8_t>(size >> shift));
}

Bytes Element(std::uint32_t id, const Bytes& body)
{
    Bytes out;
    PutId(out, id);
    PutSize(out, body.size());
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

Bytes Unsigned(std::uint32_t id, std::uint64_t value)
{
    Bytes body;
    for (int shift = 56; shift >= 0; shift -= 8)
        body.push_back(static_cast<std::uint8_t>(value >> shift));
    return Element(id, body);
}

Bytes Text(std::uint32_t id, const std::string& text)
{
    return Element(id, Bytes(text.begin(), text.end()));
}

void Append(Bytes& out, const Bytes& more)
{
    out.insert(out.end(), more.begin(), more.end());
}

Bytes BlockBody(int track, std::int64_t relative, bool key, const Bytes& data)
{
    Bytes body{static_cast<std::uint8_t>(0x80 | track), static_cast<std::uint8_t>(relative >> 8),
               static_cast<std::uint8_t>(relative), static_cast<std::uint8_t>(key ? 0x80 : 0x00)};
    Append(body, data);
    return body;
}

Bytes TrackEntry(int number, int type, const char* codec, const Bytes& settings)
{
    Bytes entry;
    Append(entry, Unsigned(0xD7, static_cast<std::uint64_t>(number)));
    Append(entry, Unsigned(0x73C5, static_cast<std::uint64_t>(number) * 1000));
    Append(entry, Unsigned(0x83, static_cast<std::uint64_t>(type)));
    Append(entry, Text(0x86, codec));
    Append(entry, settings);
    return Element(0xAE, entry);
}

} // namespace

std::vector<std::uint8_t> WriteWebm(const SWebmClip& clip)
{
    Bytes header;
    Append(header, Unsigned(0x4286, 1));
    Append(header, Unsigned(0x42F7, 1));
    Append(header, Unsigned(0x42F2, 4));
    Append(header, Unsigned(0x42F3, 8));
    Append(header, Text(0x4282, clip.docType));
    Append(header, Unsigned(0x4287, 2));
    Append(header, Unsigned(0x4285, 2));

    Bytes info;
    Append(info, Unsigned(0x2AD7B1, clip.timecodeScale));
    Append(info, Text(0x4D80, "movie tests"));
    Append(info, Text(0x5741, "movie tests"));

    Bytes video;
    Append(video, Unsigned(0xB0, clip.width));
    Append(video, Unsigned(0xBA, clip.height));
    const int videoTrack = clip.audioFirst ? 2 : 1;
    Bytes tracks;
    if (clip.audioFirst)
        Append(tracks, TrackEntry(1, 2, "A_VORBIS", {}));
    Append(tracks, TrackEntry(videoTrack, 1, "V_VP8", Element(0xE0, video)));

    Bytes segment;
    Append(segment, Element(0x1549A966, info));
    Append(segment, Element(0x1654AE6B, tracks));
    for (std::size_t first = 0; first < clip.frames.size(); first += static_cast<std::size_t>(clip.framesPerCluster)) {
        const std::int64_t base = clip.frames[first].time;
        Bytes cluster;
        Append(cluster, Unsigned(0xE7, static_cast<std::uint64_t>(base)));
        for (std::size_t i = first; i < clip.frames.size() && i < first + static_cast<std::size_t>(clip.framesPerCluster);
             ++i) {
            const SWebmFrame& frame = clip.frames[i];
            const std::int64_t relative = frame.time - base;
            if (clip.audioFirst)
                Append(cluster, Element(0xA3, BlockBody(1, relative, true, Bytes(7, 0x5A))));
            const Bytes body = BlockBody(videoTrack, relative, frame.key, frame.data);
            if (clip.blockGroups) {
                Bytes group = Element(0xA1, body);
                if (!frame.key)
                    Append(group, Unsigned(0xFB, 0));
                Append(cluster, Element(0xA0, group));
            } else {
                Append(cluster, Element(0xA3, body));
            }
        }
        Append(segment, Element(0x1F43B675, cluster));
    }

    Bytes file = Element(0x1A45DFA3, header);
    Append(file, Element(0x18538067, segment));
    return file;
}

std::vector<std::uint8_t> WriteIvf(int width, int height, const std::vector<SVp8Frame>& frames)
{
    Bytes out{'D', 'K', 'I', 'F'};
    const auto put = [&out](std::uint64_t value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    };
    put(0, 2);  // version
    put(32, 2); // header size
    out.insert(out.end(), {'V', 'P', '8', '0'});
    put(static_cast<std::uint64_t>(width), 2);
    put(static_cast<std::uint64_t>(height), 2);
    put(25, 4); // frame rate
    put(1, 4);  // time scale
    put(frames.size(), 4);
    put(0, 4);
    for (std::size_t i = 0; i < frames.size(); ++i) {
        put(frames[i].data.size(), 4);
        put(i, 8);
        Append(out, frames[i].data);
    }
    return out;
}

SWebmClip MakeWebmClip(int width, int height, int count, int frameMs, bool detail)
{
    SWebmClip clip;
    clip.width = static_cast<std::uint32_t>(width);
    clip.height = static_cast<std::uint32_t>(height);
    std::int64_t time = 0;
    for (SVp8Frame& frame : EncodeVp8(width, height, count, detail)) {
        clip.frames.push_back({time, std::move(frame.data), frame.key});
        time += frameMs;
    }
    return clip;
}

} // namespace Kelvo::Test
