// VP8 clips for the movie tests and benchmark: frames from libvpx's encoder,
// wrapped in WebM by a small writer (the system's libwebm has no writer). The
// luma of frame k is FrameLuma(k) everywhere, so a decoded picture tells
// which frame it is.
#pragma once

#include <cstdint>
#include <vector>

namespace Kelvo::Test {

inline int FrameLuma(int k)
{
    return 24 + 8 * k;
}

// The frame whose luma is nearest to the value.
inline int FrameFromLuma(int luma)
{
    return (luma - 24 + 4) / 8;
}

struct SVp8Frame
{
    std::vector<std::uint8_t> data;
    bool key = false;
};

// Count frames of the given size; frame k has luma FrameLuma(k) and a chroma
// pattern across the picture. The first frame is the only key frame. With
// detail, a texture moves across the luma as in a filmed picture, and the
// luma no longer tells the frame.
std::vector<SVp8Frame> EncodeVp8(int width, int height, int count, bool detail = false);

// A 4:2:0 picture as libvpx decodes it, packed without padding.
struct SDecodedPicture
{
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> luma, cb, cr;
};

// libvpx's own decode of the frames, one picture per frame that shows one.
std::vector<SDecodedPicture> DecodeVp8(const std::vector<SVp8Frame>& frames);

struct SWebmFrame
{
    std::int64_t time = 0; // in timecode units
    std::vector<std::uint8_t> data;
    bool key = false;
};

struct SWebmClip
{
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::uint64_t timecodeScale = 1000000;
    std::vector<SWebmFrame> frames;
    int framesPerCluster = 4;
    // Frames in BlockGroups instead of SimpleBlocks.
    bool blockGroups = false;
    // An audio track with blocks of its own, listed and interleaved before the video.
    bool audioFirst = false;
    const char* docType = "webm";
};

std::vector<std::uint8_t> WriteWebm(const SWebmClip& clip);

// The frames in libvpx's own IVF container, for its command-line decoder.
std::vector<std::uint8_t> WriteIvf(int width, int height, const std::vector<SVp8Frame>& frames);

// A clip of count frames every frameMs milliseconds from time 0.
SWebmClip MakeWebmClip(int width, int height, int count, int frameMs, bool detail = false);

} // namespace Kelvo::Test
