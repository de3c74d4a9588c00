#include "tests/support/AlacEncoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/channel_layout.h>
#include <libavutil/frame.h>
}

#include <cmath>
#include <cstring>

namespace Kelvo::Test {
namespace {

void TakePackets(AVCodecContext* context, AVPacket* packet, SAlacStream& stream)
{
    while (avcodec_receive_packet(context, packet) == 0) {
        stream.packets.emplace_back(packet->data, packet->data + packet->size);
        av_packet_unref(packet);
    }
}

} // namespace

SAlacStream EncodeAlac(const std::vector<int32_t>& samples, int channels, int bitDepth, int sampleRate)
{
    SAlacStream stream;
    const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_ALAC);
    if (!codec)
        return stream;
    AVCodecContext* context = avcodec_alloc_context3(codec);
    context->sample_rate = sampleRate;
    av_channel_layout_default(&context->ch_layout, channels);
    context->sample_fmt = bitDepth == 16 ? AV_SAMPLE_FMT_S16P : AV_SAMPLE_FMT_S32P;
    context->bits_per_raw_sample = bitDepth;
    if (avcodec_open2(context, codec, nullptr) < 0) {
        avcodec_free_context(&context);
        return stream;
    }
    stream.cookie.assign(context->extradata, context->extradata + context->extradata_size);
    stream.frameLength = static_cast<uint32_t>(context->frame_size);

    AVPacket* packet = av_packet_alloc();
    const size_t frames = samples.size() / channels;
    for (size_t first = 0; first < frames; first += stream.frameLength) {
        const size_t count = std::min<size_t>(stream.frameLength, frames - first);
        AVFrame* frame = av_frame_alloc();
        frame->nb_samples = static_cast<int>(count);
        frame->format = context->sample_fmt;
        av_channel_layout_copy(&frame->ch_layout, &context->ch_layout);
        av_frame_get_buffer(frame, 0);
        for (int channel = 0; channel < channels; ++channel) {
            for (size_t i = 0; i < count; ++i) {
                const int32_t value = samples[(first + i) * channels + channel];
                if (bitDepth == 16) {
                    const auto sample = static_cast<int16_t>(value);
                    std::memcpy(frame->extended_data[channel] + i * 2, &sample, 2);
                } else {
                    // Top-aligned in 32 bits.
                    const int32_t sample = static_cast<int32_t>(static_cast<uint32_t>(value) << (32 - bitDepth));
                    std::memcpy(frame->extended_data[channel] + i * 4, &sample, 4);
                }
            }
        }
        avcodec_send_frame(context, frame);
        av_frame_free(&frame);
        TakePackets(context, packet, stream);
    }
    avcodec_send_frame(context, nullptr);
    TakePackets(context, packet, stream);
    av_packet_free(&packet);
    avcodec_free_context(&context);
    return stream;
}

std::vector<int32_t> TestSignal(uint32_t frames, int channels, int bitDepth)
{
    std::vector<int32_t> samples(size_t{frames} * channels);
    const double peak = std::ldexp(1.0, bitDepth - 1) - 1;
    uint32_t noise = 12345;
    for (uint32_t i = 0; i < frames; ++i) {
        for (int channel = 0; channel < channels; ++channel) {
            noise = noise * 1103515245u + 12345u;
            const double tone = 0.6 * std::sin(i * 0.031 * (channel + 1)) + 0.2 * std::sin(i * 0.7);
            const double jitter = static_cast<double>(static_cast<int32_t>(noise >> 8) % 1000) / 1000.0 * 0.05;
            samples[size_t{i} * channels + channel] = static_cast<int32_t>(std::lround((tone + jitter) * peak));
        }
    }
    // The extremes of the range must come through too.
    if (frames > 2) {
        samples[0] = static_cast<int32_t>(peak);
        samples[channels] = -static_cast<int32_t>(peak) - 1;
    }
    return samples;
}

std::vector<uint8_t> LittleEndianPcm(const std::vector<int32_t>& samples, int bytes)
{
    std::vector<uint8_t> out;
    for (int32_t sample : samples)
        for (int i = 0; i < bytes; ++i)
            out.push_back(static_cast<uint8_t>(static_cast<uint32_t>(sample) >> (8 * i)));
    return out;
}

} // namespace Kelvo::Test
