#include "platform/sys/alac/ALACDecoder.h"
#include "tests/support/AlacEncoder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace Kelvo {
namespace {

using Test::EncodeAlac;
using Test::SAlacStream;
using Test::LittleEndianPcm;
using Test::TestSignal;

// The 24 settings bytes of an encoder cookie (after its "alac" atom header).
std::vector<uint8_t> Settings(const SAlacStream& stream)
{
    return {stream.cookie.begin() + 12, stream.cookie.end()};
}

std::vector<uint8_t> AtomHeader(const char* type, uint32_t size)
{
    std::vector<uint8_t> header = {static_cast<uint8_t>(size >> 24), static_cast<uint8_t>(size >> 16),
                                   static_cast<uint8_t>(size >> 8), static_cast<uint8_t>(size)};
    header.insert(header.end(), type, type + 4);
    header.insert(header.end(), 4, 0);
    return header;
}

std::vector<uint8_t> Joined(std::vector<std::vector<uint8_t>> parts)
{
    std::vector<uint8_t> all;
    for (const auto& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// Every packet decoded in turn into one run of PCM bytes.
std::vector<uint8_t> DecodeAll(ALACDecoder& decoder, const SAlacStream& stream, uint32_t channels)
{
    std::vector<uint8_t> pcm;
    const uint32_t frameBytes = decoder.BitDepth() / 8 * channels;
    std::vector<uint8_t> out(size_t{decoder.FrameLength()} * frameBytes);
    std::vector<uint8_t> work(size_t{decoder.FrameLength()} * 12 + 1024);
    for (const auto& packet : stream.packets) {
        std::vector<uint8_t> bytes = packet;
        BitBuffer bits{bytes.data(), bytes.data() + bytes.size(), 0, static_cast<uint32_t>(bytes.size())};
        uint32_t frames = 0;
        EXPECT_EQ(0, decoder.Decode(&bits, out.data(), decoder.FrameLength(), channels, &frames, work.data(),
                                    work.data() + work.size()));
        pcm.insert(pcm.end(), out.begin(), out.begin() + frames * frameBytes);
    }
    return pcm;
}

TEST(ALACDecoder, InitTakesTheSettingsBehindOptionalAtomHeaders)
{
    const SAlacStream stream = EncodeAlac(TestSignal(100, 2, 16), 2, 16, 44100);
    ASSERT_EQ(36u, stream.cookie.size());
    const std::vector<uint8_t> settings = Settings(stream);
    const struct
    {
        const char* name;
        std::vector<uint8_t> cookie;
    } cases[] = {
        {"alac atom", stream.cookie},
        {"frma and alac atoms", Joined({AtomHeader("frma", 12), stream.cookie})},
        {"settings alone", settings},
        {"settings and trailing bytes", Joined({stream.cookie, std::vector<uint8_t>(40, 7)})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ALACDecoder decoder;
        EXPECT_EQ(0, decoder.Init(c.cookie.data(), static_cast<uint32_t>(c.cookie.size())));
        EXPECT_EQ(stream.frameLength, decoder.FrameLength());
        EXPECT_EQ(16u, decoder.BitDepth());
        EXPECT_EQ(2u, decoder.Config().numChannels);
        EXPECT_EQ(44100u, decoder.Config().sampleRate);
        ALACSpecificConfig config;
        EXPECT_EQ(0, ALACDecoder::ParseConfig(c.cookie.data(), static_cast<uint32_t>(c.cookie.size()), config));
        EXPECT_EQ(stream.frameLength, config.frameLength);
    }
}

TEST(ALACDecoder, RefusesShortCookiesAndOtherVersions)
{
    const SAlacStream stream = EncodeAlac(TestSignal(100, 1, 16), 1, 16, 22050);
    std::vector<uint8_t> newer = stream.cookie;
    newer[12 + 4] = 1; // compatible version
    const struct
    {
        const char* name;
        std::vector<uint8_t> cookie;
    } cases[] = {
        {"empty", {}},
        {"23 settings bytes", {stream.cookie.begin(), stream.cookie.end() - 1}},
        {"atom headers only", Joined({AtomHeader("frma", 12), AtomHeader("alac", 36)})},
        {"compatible version 1", newer},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ALACDecoder decoder;
        EXPECT_EQ(kALAC_ParamError, decoder.Init(c.cookie.data(), static_cast<uint32_t>(c.cookie.size())));
        ALACSpecificConfig config;
        EXPECT_EQ(kALAC_ParamError,
                  ALACDecoder::ParseConfig(c.cookie.data(), static_cast<uint32_t>(c.cookie.size()), config));
    }
    ALACDecoder decoder;
    EXPECT_EQ(kALAC_ParamError, decoder.Init(nullptr, 36));
}

TEST(ALACDecoder, DecodesSixteenBitPacketsBitExact)
{
    for (int channels : {1, 2}) {
        SCOPED_TRACE(channels);
        const std::vector<int32_t> source = TestSignal(10000, channels, 16);
        const SAlacStream stream = EncodeAlac(source, channels, 16, 44100);
        ASSERT_EQ(3u, stream.packets.size());
        ALACDecoder decoder;
        ASSERT_EQ(0, decoder.Init(stream.cookie.data(), static_cast<uint32_t>(stream.cookie.size())));
        EXPECT_EQ(LittleEndianPcm(source, 2), DecodeAll(decoder, stream, channels));
    }
}

TEST(ALACDecoder, WritesTwentyFourBitSamplesAsThreeLittleEndianBytes)
{
    std::vector<int32_t> source = TestSignal(5000, 2, 24);
    source[0] = 0x123456;
    source[1] = -2;
    const SAlacStream stream = EncodeAlac(source, 2, 24, 48000);
    ASSERT_FALSE(stream.packets.empty());
    ALACDecoder decoder;
    ASSERT_EQ(0, decoder.Init(stream.cookie.data(), static_cast<uint32_t>(stream.cookie.size())));
    EXPECT_EQ(24u, decoder.BitDepth());
    const std::vector<uint8_t> pcm = DecodeAll(decoder, stream, 2);
    ASSERT_EQ(5000u * 6, pcm.size());
    const std::vector<uint8_t> first(pcm.begin(), pcm.begin() + 6);
    EXPECT_EQ((std::vector<uint8_t>{0x56, 0x34, 0x12, 0xFE, 0xFF, 0xFF}), first);
    EXPECT_EQ(LittleEndianPcm(source, 3), pcm);
}

TEST(ALACDecoder, RefusesPacketsItCannotPlaceInTheOutput)
{
    const SAlacStream stream = EncodeAlac(TestSignal(4096, 2, 16), 2, 16, 44100);
    ASSERT_FALSE(stream.packets.empty());
    std::vector<uint8_t> packet = stream.packets[0];
    std::vector<uint8_t> out(4096 * 4 + 512);
    std::vector<uint8_t> work(4096 * 12 + 1024);
    const struct
    {
        const char* name;
        uint32_t frames;
        uint32_t channels;
    } cases[] = {{"fewer frames than the packet", 1000, 2}, {"other channel count", 4096, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ALACDecoder decoder;
        ASSERT_EQ(0, decoder.Init(stream.cookie.data(), static_cast<uint32_t>(stream.cookie.size())));
        BitBuffer bits{packet.data(), packet.data() + packet.size(), 0, static_cast<uint32_t>(packet.size())};
        uint32_t frames = 99;
        EXPECT_EQ(kALAC_ParamError,
                  decoder.Decode(&bits, out.data(), c.frames, c.channels, &frames, work.data(),
                                 work.data() + work.size()));
        EXPECT_EQ(0u, frames);
    }
    ALACDecoder uninitialised;
    BitBuffer bits{packet.data(), packet.data() + packet.size(), 0, static_cast<uint32_t>(packet.size())};
    uint32_t frames = 0;
    EXPECT_EQ(kALAC_ParamError, uninitialised.Decode(&bits, out.data(), 4096, 2, &frames, nullptr, nullptr));
}

TEST(ALACDecoder, SurvivesDamagedPackets)
{
    const SAlacStream stream = EncodeAlac(TestSignal(4096, 2, 16), 2, 16, 44100);
    ASSERT_FALSE(stream.packets.empty());
    std::vector<uint8_t> out(4096 * 4);
    ALACDecoder decoder;
    ASSERT_EQ(0, decoder.Init(stream.cookie.data(), static_cast<uint32_t>(stream.cookie.size())));
    for (size_t cut : {size_t{1}, size_t{7}, stream.packets[0].size() / 2}) {
        std::vector<uint8_t> packet(stream.packets[0].begin(), stream.packets[0].begin() + cut);
        for (size_t i = 0; i < packet.size(); i += 3)
            packet[i] ^= 0x5A;
        BitBuffer bits{packet.data(), packet.data() + packet.size(), 0, static_cast<uint32_t>(packet.size())};
        uint32_t frames = 0;
        decoder.Decode(&bits, out.data(), 4096, 2, &frames, nullptr, nullptr);
        EXPECT_LE(frames, 4096u);
    }
}

} // namespace
} // namespace Kelvo
