// The Apple Lossless decoder the CAF reader calls: configured from a CAF magic
// cookie, it decodes one packet at a time into interleaved little-endian PCM.
// libavcodec's ALAC decoder does the decoding.
#pragma once

#include <cstdint>

struct AVCodecContext;
struct AVFrame;
struct AVPacket;

namespace Kelvo {

// Error answer for a cookie or packet the decoder cannot take.
constexpr int32_t kALAC_ParamError = -50;

// The decoder's settings, big-endian in the cookie.
struct ALACSpecificConfig
{
    uint32_t frameLength = 0;
    uint8_t compatibleVersion = 0;
    uint8_t bitDepth = 0;
    uint8_t pb = 0;
    uint8_t mb = 0;
    uint8_t kb = 0;
    uint8_t numChannels = 0;
    uint16_t maxRun = 0;
    uint32_t maxFrameBytes = 0;
    uint32_t avgBitRate = 0;
    uint32_t sampleRate = 0;
};

// A reader over one packet's bytes.
struct BitBuffer
{
    uint8_t* cur = nullptr;
    uint8_t* end = nullptr;
    uint32_t bitIndex = 0;
    uint32_t byteSize = 0;
};

class ALACDecoder
{
public:
    ALACDecoder();
    ~ALACDecoder();
    ALACDecoder(const ALACDecoder&) = delete;
    ALACDecoder& operator=(const ALACDecoder&) = delete;

    // Reads the settings from a magic cookie, passing over a leading "frma"
    // atom header and an "alac" atom header; 0 or kALAC_ParamError.
    static int32_t ParseConfig(const uint8_t* cookie, uint32_t size, ALACSpecificConfig& config);

    // Settings and decoder from the cookie: 0, else kALAC_ParamError.
    int32_t Init(const void* cookie, uint32_t size);

    // One packet into output: up to numSamples frames of numChannels
    // channels, each sample bitDepth / 8 bytes little-endian. The work area
    // is the caller's scratch room; this decoder keeps its own. 0 on
    // success, with the frames decoded.
    int32_t Decode(BitBuffer* bits, uint8_t* output, uint32_t numSamples, uint32_t numChannels,
                   uint32_t* outNumSamples, uint8_t* workStart, uint8_t* workEnd);

    const ALACSpecificConfig& Config() const { return m_Config; }
    uint32_t FrameLength() const { return m_Config.frameLength; }
    uint32_t BitDepth() const { return m_Config.bitDepth; }

private:
    void Release();

    ALACSpecificConfig m_Config;
    AVCodecContext* m_Context = nullptr;
    AVFrame* m_Frame = nullptr;
    AVPacket* m_Packet = nullptr;
};

} // namespace Kelvo
