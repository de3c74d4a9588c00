#include "platform/sys/alac/ALACDecoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/log.h>
#include <libavutil/mem.h>
}

#include <cstring>
#include <mutex>

namespace Kelvo {
namespace {

constexpr uint32_t kAtomHeaderSize = 12;
constexpr uint32_t kConfigSize = 24;

uint32_t Be32(const uint8_t* bytes)
{
    return static_cast<uint32_t>(bytes[0]) << 24 | bytes[1] << 16 | bytes[2] << 8 | bytes[3];
}

void PutBe32(uint8_t* bytes, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<uint8_t>(value >> (24 - 8 * i));
}

bool IsAtom(const uint8_t* cookie, uint32_t size, const char* type)
{
    return size >= kAtomHeaderSize && std::memcmp(cookie + 4, type, 4) == 0;
}

// The settings after an optional "frma" and an optional "alac" atom header;
// size becomes the bytes left from there.
const uint8_t* PassAtomHeaders(const uint8_t* cookie, uint32_t& size)
{
    if (IsAtom(cookie, size, "frma")) {
        cookie += kAtomHeaderSize;
        size -= kAtomHeaderSize;
    }
    if (IsAtom(cookie, size, "alac")) {
        cookie += kAtomHeaderSize;
        size -= kAtomHeaderSize;
    }
    return cookie;
}

// Corrupt packets are expected input here; libavcodec would print every one.
void QuietLibrary()
{
    static std::once_flag once;
    std::call_once(once, [] { av_log_set_level(AV_LOG_QUIET); });
}

} // namespace

ALACDecoder::ALACDecoder() = default;

ALACDecoder::~ALACDecoder()
{
    Release();
}

void ALACDecoder::Release()
{
    av_packet_free(&m_Packet);
    av_frame_free(&m_Frame);
    avcodec_free_context(&m_Context);
}

int32_t ALACDecoder::ParseConfig(const uint8_t* cookie, uint32_t size, ALACSpecificConfig& config)
{
    if (!cookie)
        return kALAC_ParamError;
    cookie = PassAtomHeaders(cookie, size);
    if (size < kConfigSize)
        return kALAC_ParamError;
    ALACSpecificConfig parsed;
    parsed.frameLength = Be32(cookie);
    parsed.compatibleVersion = cookie[4];
    parsed.bitDepth = cookie[5];
    parsed.pb = cookie[6];
    parsed.mb = cookie[7];
    parsed.kb = cookie[8];
    parsed.numChannels = cookie[9];
    parsed.maxRun = static_cast<uint16_t>(cookie[10] << 8 | cookie[11]);
    parsed.maxFrameBytes = Be32(cookie + 12);
    parsed.avgBitRate = Be32(cookie + 16);
    parsed.sampleRate = Be32(cookie + 20);
    if (parsed.compatibleVersion != 0)
        return kALAC_ParamError;
    config = parsed;
    return 0;
}

int32_t ALACDecoder::Init(const void* cookie, uint32_t size)
{
    Release();
    m_Config = ALACSpecificConfig();
    ALACSpecificConfig config;
    if (ParseConfig(static_cast<const uint8_t*>(cookie), size, config) != 0)
        return kALAC_ParamError;

    QuietLibrary();
    const AVCodec* codec = avcodec_find_decoder(AV_CODEC_ID_ALAC);
    if (!codec)
        return kALAC_ParamError;
    m_Context = avcodec_alloc_context3(codec);
    m_Frame = av_frame_alloc();
    m_Packet = av_packet_alloc();
    if (!m_Context || !m_Frame || !m_Packet) {
        Release();
        return kALAC_ParamError;
    }
    // libavcodec takes the settings inside an "alac" atom.
    const uint32_t extraSize = kAtomHeaderSize + kConfigSize;
    auto* extra = static_cast<uint8_t*>(av_mallocz(extraSize + AV_INPUT_BUFFER_PADDING_SIZE));
    if (!extra) {
        Release();
        return kALAC_ParamError;
    }
    PutBe32(extra, extraSize);
    std::memcpy(extra + 4, "alac", 4);
    const uint8_t* settings = PassAtomHeaders(static_cast<const uint8_t*>(cookie), size);
    std::memcpy(extra + kAtomHeaderSize, settings, kConfigSize);
    m_Context->extradata = extra;
    m_Context->extradata_size = static_cast<int>(extraSize);
    if (avcodec_open2(m_Context, codec, nullptr) < 0) {
        Release();
        return kALAC_ParamError;
    }
    m_Config = config;
    return 0;
}

int32_t ALACDecoder::Decode(BitBuffer* bits, uint8_t* output, uint32_t numSamples, uint32_t numChannels,
                            uint32_t* outNumSamples, uint8_t*, uint8_t*)
{
    if (outNumSamples)
        *outNumSamples = 0;
    if (!m_Context || !bits || !bits->cur || !output || !outNumSamples || bits->end < bits->cur)
        return kALAC_ParamError;
    const uint32_t size = static_cast<uint32_t>(bits->end - bits->cur);
    if (size == 0 || av_new_packet(m_Packet, static_cast<int>(size)) < 0)
        return kALAC_ParamError;
    std::memcpy(m_Packet->data, bits->cur, size);
    int answer = avcodec_send_packet(m_Context, m_Packet);
    av_packet_unref(m_Packet);
    if (answer < 0)
        return kALAC_ParamError;
    answer = avcodec_receive_frame(m_Context, m_Frame);
    if (answer < 0)
        return kALAC_ParamError;

    const uint32_t frames = static_cast<uint32_t>(m_Frame->nb_samples);
    const auto format = static_cast<AVSampleFormat>(m_Frame->format);
    const uint32_t width = m_Config.bitDepth / 8u;
    int32_t result = 0;
    const auto channels = static_cast<uint32_t>(m_Frame->ch_layout.nb_channels);
    if (frames > numSamples || channels != numChannels || width == 0 || width > 4 ||
        (format != AV_SAMPLE_FMT_S16P && format != AV_SAMPLE_FMT_S32P)) {
        result = kALAC_ParamError;
    } else {
        // Every sample top-aligned in 32 bits, then its top bytes low first.
        const int shift = 32 - 8 * static_cast<int>(width);
        for (uint32_t channel = 0; channel < numChannels; ++channel) {
            const uint8_t* plane = m_Frame->extended_data[channel];
            uint8_t* out = output + channel * width;
            for (uint32_t frame = 0; frame < frames; ++frame, out += numChannels * width) {
                uint32_t sample;
                if (format == AV_SAMPLE_FMT_S16P) {
                    int16_t value;
                    std::memcpy(&value, plane + frame * 2, 2);
                    sample = static_cast<uint32_t>(static_cast<int32_t>(value)) << 16;
                } else {
                    std::memcpy(&sample, plane + frame * 4, 4);
                }
                sample >>= shift;
                for (uint32_t byte = 0; byte < width; ++byte)
                    out[byte] = static_cast<uint8_t>(sample >> (8 * byte));
            }
        }
        *outNumSamples = frames;
    }
    bits->cur = bits->end;
    bits->bitIndex = 0;
    av_frame_unref(m_Frame);
    return result;
}

} // namespace Kelvo
