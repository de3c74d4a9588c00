// Ogg clips for the tests: Theora video from libtheora's encoder and a
// Vorbis stream from libvorbis, each as Ogg pages from libogg, then
// interleaved into one file. Frame k of a Theora clip has luma
// FrameLuma(k) + lumaOffset over its picture.
#pragma once

#include <cstdint>
#include <vector>

namespace Kelvo::Test {

using OggBytes = std::vector<std::uint8_t>;

struct SOggPages
{
    std::vector<OggBytes> headers; // the first begins the stream
    std::vector<OggBytes> data;
};

struct STheoraClip
{
    std::int32_t serial = 1;
    int width = 40;  // the picture
    int height = 24;
    int pictureX = 0;
    int pictureY = 0;
    int frames = 8;
    int fps = 10;
    int lumaOffset = 0;
    // An empty packet (a dropped frame) before the first frame's.
    bool emptyFirstPacket = false;
    // The chroma layout: 420, 422 (full height) or 444 (full size). Cb
    // rises by 2 per chroma column from 96, Cr falls by 2 per chroma row
    // from 160.
    int chroma = 420;
};

constexpr std::uint8_t kMarkLuma = 220;

SOggPages EncodeTheora(const STheoraClip& clip);
SOggPages EncodeVorbis(std::int32_t serial);

// Every stream's first page, then their other header pages, then the data
// pages taken from each stream in turn.
OggBytes MuxOgg(const std::vector<SOggPages>& streams);

} // namespace Kelvo::Test
