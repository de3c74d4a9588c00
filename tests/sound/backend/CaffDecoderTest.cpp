#include "sound/backend/CaffDecoder.h"
#include "tests/support/AudioFixtures.h"
#include "tests/sound/backend/RefusedFile.h"
#include "tests/support/AlacEncoder.h"

#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace Kelvo {
namespace {

using Kelvo::Test::CafChunk;
using Kelvo::Test::CafData;
using Kelvo::Test::CafDescription;
using Kelvo::Test::CafHeader;
using Kelvo::Test::CafPacketTable;
using Kelvo::Test::Ima4Block;
using Kelvo::Test::Ima4CafFile;
using Kelvo::Test::Joined;
using Kelvo::Test::MemoryFile;

using Packets = std::vector<std::vector<uint8_t>>;

std::vector<uint8_t> ReadBytes(cCaffDecoder& decoder, uint32_t count, bool expectAll = true)
{
    std::vector<uint8_t> out(count);
    uint32_t delivered = 0;
    const bool read = decoder.Read(out.data(), count, delivered);
    if (expectAll) {
        EXPECT_TRUE(read);
        EXPECT_EQ(count, delivered);
    }
    out.resize(delivered);
    return out;
}

std::vector<int16_t> Samples(const std::vector<uint8_t>& bytes)
{
    std::vector<int16_t> samples;
    for (size_t i = 0; i + 1 < bytes.size(); i += 2)
        samples.push_back(static_cast<int16_t>(bytes[i] | bytes[i + 1] << 8));
    return samples;
}

std::vector<int16_t> DecodeIma4File(const std::vector<uint8_t>& file, uint32_t bytes)
{
    cCaffDecoder decoder;
    EXPECT_TRUE(decoder.Open(MemoryFile(file)));
    return Samples(ReadBytes(decoder, bytes));
}

// Packets of varied nibbles, their headers varied too.
Packets VariedPackets(int channels, int count)
{
    Packets packets;
    uint32_t seed = 99;
    for (int p = 0; p < count; ++p) {
        std::vector<uint8_t> packet;
        for (int c = 0; c < channels; ++c) {
            std::vector<uint8_t> data(32);
            for (uint8_t& byte : data) {
                seed = seed * 1664525u + 1013904223u;
                byte = static_cast<uint8_t>(seed >> 24);
            }
            const std::vector<uint8_t> block = Ima4Block(p * 512 - 2000, (p * 7 + c) % 60, data);
            packet.insert(packet.end(), block.begin(), block.end());
        }
        packets.push_back(packet);
    }
    return packets;
}

TEST(CaffDecoderIma4, DecodesTheNibblesOfEachChannel)
{
    const struct
    {
        const char* name;
        int channels;
        std::vector<uint8_t> packet;
        std::vector<int16_t> first;
    } cases[] = {
        {"mono", 1, Ima4Block(256, 0, {0x74, 0x0C}), {263, 279, 258, 260}},
        {"clamped at full scale", 1, Ima4Block(32640, 88, {0xF7}), {32767, -28669}},
        {"step index past the table", 1, Ima4Block(0, 127, {}), {4095}},
        {"stereo interleaved", 2, Joined({Ima4Block(256, 0, {0x74, 0x0C}), Ima4Block(-512, 0, {0x04})}),
         {263, -505, 279, -504}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<int16_t> samples = DecodeIma4File(Ima4CafFile(c.channels, {c.packet}), 128u * c.channels);
        ASSERT_GE(samples.size(), c.first.size());
        EXPECT_EQ(c.first, std::vector<int16_t>(samples.begin(), samples.begin() + c.first.size()));
    }
}

TEST(CaffDecoderIma4, ReportsPacketSizesAndFormat)
{
    const struct
    {
        int channels;
        uint32_t decodedPerPacket;
    } cases[] = {{1, 128}, {2, 256}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.channels);
        const Packets packets = VariedPackets(c.channels, 10);
        EXPECT_EQ(34u * c.channels, packets[0].size());
        cCaffDecoder decoder;
        ASSERT_TRUE(decoder.Open(MemoryFile(Ima4CafFile(c.channels, packets, 22050.5))));
        EXPECT_EQ(10 * c.decodedPerPacket, decoder.GetLength());
        const SWaveFormat* format = decoder.GetFormat();
        EXPECT_EQ(1, format->formatTag);
        EXPECT_EQ(c.channels, format->channels);
        EXPECT_EQ(22050u, format->samplesPerSec);
        EXPECT_EQ(2 * c.channels, format->blockAlign);
        EXPECT_EQ(22050u * 2 * c.channels, format->avgBytesPerSec);
        EXPECT_EQ(16, format->bitsPerSample);
        EXPECT_EQ(20, format->extraSize);
        EXPECT_STREQ("CAFF Decoder", decoder.GetName());
    }
}

TEST(CaffDecoderIma4, PredictorRunsOnAcrossTheBatchAndRestartsWithTheNext)
{
    // Quiet packets, then at the batch size (128 stereo, 256 mono) and one
    // before it a packet whose header would jump the predictor to 16384.
    for (int channels : {1, 2}) {
        SCOPED_TRACE(channels);
        const int batch = channels == 1 ? 256 : 128;
        const std::vector<uint8_t> quiet = Joined(Packets(channels, Ima4Block(0, 0, {})));
        const std::vector<uint8_t> loud = Joined(Packets(channels, Ima4Block(16384, 0, {0x04})));
        Packets packets(batch + 2, quiet);
        packets[batch - 1] = loud;
        packets[batch] = loud;
        const std::vector<int16_t> samples =
            DecodeIma4File(Ima4CafFile(channels, packets), static_cast<uint32_t>(packets.size()) * 128 * channels);
        const size_t frameStride = channels;
        EXPECT_EQ(7, samples[(batch - 1) * 64 * frameStride]);
        EXPECT_EQ(16391, samples[batch * 64 * frameStride]);
    }
}

TEST(CaffDecoderIma4, SeekLandsInsideAPacketAndTheReadDropsItsStart)
{
    const Packets packets = VariedPackets(2, 10);
    cCaffDecoder decoder;
    ASSERT_TRUE(decoder.Open(MemoryFile(Ima4CafFile(2, packets))));
    EXPECT_FALSE(decoder.Seek(decoder.GetLength()));
    ASSERT_TRUE(decoder.Seek(1000));
    const std::vector<uint8_t> read = ReadBytes(decoder, 100);

    // Packet 3 decoded from its own header, as the read after the seek does;
    // 1,000 bytes are frame 250: packet 3, frame 58, 232 bytes in.
    cCaffDecoder fromThree;
    ASSERT_TRUE(fromThree.Open(MemoryFile(Ima4CafFile(2, Packets(packets.begin() + 3, packets.end())))));
    const std::vector<uint8_t> expected = ReadBytes(fromThree, 332);
    EXPECT_EQ(std::vector<uint8_t>(expected.begin() + 232, expected.end()), read);
}

TEST(CaffDecoderIma4, RunningOutOfPacketsAnswersFalseWithWhatCame)
{
    cCaffDecoder decoder;
    ASSERT_TRUE(decoder.Open(MemoryFile(Ima4CafFile(1, VariedPackets(1, 3)))));
    std::vector<uint8_t> out(1000);
    uint32_t delivered = 0;
    EXPECT_FALSE(decoder.Read(out.data(), 1000, delivered));
    EXPECT_EQ(384u, delivered);
    EXPECT_FALSE(decoder.Read(out.data(), 10, delivered));
    EXPECT_EQ(0u, delivered);
}

TEST(CaffDecoder, AcceptsIma4WithCookieAndDataToTheEnd)
{
    const Packets packets = VariedPackets(1, 4);
    // "data" with its size all ones: it runs to the end of the file.
    std::vector<uint8_t> toEnd = Ima4CafFile(1, packets);
    const size_t dataSize = toEnd.size() - 4 * 34 - 4 - 8;
    for (size_t i = 0; i < 8; ++i)
        toEnd[dataSize + i] = 0xFF;
    const struct
    {
        const char* name;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"cookie", Ima4CafFile(1, packets, 44100, CafChunk("kuki", {1, 2, 3, 4, 5}))},
        {"other chunks", Ima4CafFile(1, packets, 44100, Joined({CafChunk("free", std::vector<uint8_t>(9)),
                                                                CafChunk("info", {0, 0, 0, 0})}))},
        {"data to the end", toEnd},
    };
    const std::vector<int16_t> plain = DecodeIma4File(Ima4CafFile(1, packets), 4 * 128);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        cCaffDecoder decoder;
        const auto file = MemoryFile(c.bytes);
        EXPECT_TRUE(decoder.CanDecode(file));
        EXPECT_EQ(0, file->Tell());
        ASSERT_TRUE(decoder.Open(file));
        EXPECT_EQ(4u * 128, decoder.GetLength());
        EXPECT_EQ(plain, Samples(ReadBytes(decoder, 4 * 128)));
    }
}

TEST(CaffDecoder, RefusesWhatItCannotDecode)
{
    const std::vector<uint8_t> data = CafData(Joined(VariedPackets(1, 2)));
    const Kelvo::Test::SAlacStream alac = Kelvo::Test::EncodeAlac(Kelvo::Test::TestSignal(100, 1, 16), 1, 16, 44100);
    std::vector<uint8_t> newerCookie = alac.cookie;
    newerCookie[16] = 1;
    const std::vector<uint8_t> alacDesc = CafDescription(44100, "alac", 0, 4096, 1);
    const std::vector<uint8_t> kuki = CafChunk("kuki", alac.cookie);
    const std::vector<uint8_t> pakt = CafPacketTable(1, 100, 0, 3996, {static_cast<uint32_t>(alac.packets[0].size())});
    const std::vector<uint8_t> alacData = CafData(alac.packets[0]);
    const std::vector<uint8_t> imaDesc = CafDescription(44100, "ima4", 34, 64, 1);
    const std::vector<uint8_t> pastTheEnd = Kelvo::Test::CBytes().Text("free").Be64(100).Bytes();
    std::vector<uint8_t> cutHeader = Joined({CafHeader(), imaDesc, data});
    cutHeader.insert(cutHeader.end(), {'f', 'r', 'e', 'e', 0, 0});
    const struct
    {
        const char* name;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"version 2", Joined({CafHeader(2, 0), imaDesc, data})},
        {"flags", Joined({CafHeader(1, 1), imaDesc, data})},
        {"linear PCM", Joined({CafHeader(), CafDescription(44100, "lpcm", 4, 1, 2, 16), data})},
        {"AAC", Joined({CafHeader(), CafDescription(44100, "aac ", 0, 1024, 2), data})},
        {"no description", Joined({CafHeader(), data})},
        {"IMA4 packets of another size", Joined({CafHeader(), CafDescription(44100, "ima4", 0, 64, 1), data})},
        {"IMA4 with three channels", Joined({CafHeader(), CafDescription(44100, "ima4", 102, 64, 3), data})},
        {"no rate", Joined({CafHeader(), CafDescription(0, "ima4", 34, 64, 1), data})},
        {"rate not a number", Joined({CafHeader(), CafDescription(std::nan(""), "ima4", 34, 64, 1), data})},
        {"chunk past the end", Joined({CafHeader(), imaDesc, data, pastTheEnd})},
        {"cut chunk header", cutHeader},
        {"Apple Lossless without cookie", Joined({CafHeader(), alacDesc, pakt, alacData})},
        {"Apple Lossless without packet table", Joined({CafHeader(), alacDesc, kuki, alacData})},
        {"Apple Lossless without data", Joined({CafHeader(), alacDesc, kuki, pakt})},
        {"Apple Lossless cookie version 1",
         Joined({CafHeader(), alacDesc, CafChunk("kuki", newerCookie), pakt, alacData})},
        {"Apple Lossless cookie too short",
         Joined({CafHeader(), alacDesc, CafChunk("kuki", {0, 0, 16, 0}), pakt, alacData})},
        {"empty", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        cCaffDecoder decoder;
        Kelvo::Test::ExpectRefused(decoder, c.bytes, true);
    }
}

struct SAlacCase
{
    const char* name;
    int channels;
    int bitDepth;
};

const SAlacCase kAlacCases[] = {{"16-bit stereo", 2, 16}, {"16-bit mono", 1, 16}, {"24-bit stereo", 2, 24}};

TEST(CaffDecoderAlac, DecodesBitExact)
{
    for (const auto& c : kAlacCases) {
        SCOPED_TRACE(c.name);
        const std::vector<int32_t> source = Kelvo::Test::TestSignal(10000, c.channels, c.bitDepth);
        const auto file = MemoryFile(Kelvo::Test::AlacCafFile(source, c.channels, c.bitDepth, 48000));
        cCaffDecoder decoder;
        EXPECT_TRUE(decoder.CanDecode(file));
        ASSERT_TRUE(decoder.Open(file));
        const uint16_t blockAlign = static_cast<uint16_t>(c.bitDepth / 8 * c.channels);
        EXPECT_EQ(10000u * blockAlign, decoder.GetLength());
        const SWaveFormat* format = decoder.GetFormat();
        EXPECT_EQ(1, format->formatTag);
        EXPECT_EQ(c.channels, format->channels);
        EXPECT_EQ(48000u, format->samplesPerSec);
        EXPECT_EQ(c.bitDepth, format->bitsPerSample);
        EXPECT_EQ(blockAlign, format->blockAlign);
        EXPECT_EQ(48000u * blockAlign, format->avgBytesPerSec);
        EXPECT_EQ(20, format->extraSize);
        EXPECT_EQ(Kelvo::Test::LittleEndianPcm(source, c.bitDepth / 8), ReadBytes(decoder, decoder.GetLength()));

        // The packets are used up.
        uint8_t byte;
        uint32_t delivered = 5;
        EXPECT_FALSE(decoder.Read(&byte, 1, delivered));
        EXPECT_EQ(0u, delivered);
    }
}

TEST(CaffDecoderAlac, SeeksIntoAPacket)
{
    for (const auto& c : kAlacCases) {
        SCOPED_TRACE(c.name);
        const std::vector<int32_t> source = Kelvo::Test::TestSignal(10000, c.channels, c.bitDepth);
        const std::vector<uint8_t> pcm = Kelvo::Test::LittleEndianPcm(source, c.bitDepth / 8);
        cCaffDecoder decoder;
        ASSERT_TRUE(decoder.Open(MemoryFile(Kelvo::Test::AlacCafFile(source, c.channels, c.bitDepth))));
        const uint32_t blockAlign = c.bitDepth / 8 * c.channels;
        for (uint32_t frame : {5000u, 4095u, 0u, 9000u}) {
            SCOPED_TRACE(frame);
            ASSERT_TRUE(decoder.Seek(frame * blockAlign));
            const uint32_t count = std::min<uint32_t>(4000 * blockAlign, decoder.GetLength() - frame * blockAlign);
            EXPECT_EQ(std::vector<uint8_t>(pcm.begin() + frame * blockAlign, pcm.begin() + frame * blockAlign + count),
                      ReadBytes(decoder, count));
        }
        EXPECT_FALSE(decoder.Seek(decoder.GetLength()));
    }
}

// An Apple Lossless file of three packets with its packet table rewritten.
std::vector<uint8_t> AlacFileWithTable(const std::vector<uint8_t>& packetTable, const Kelvo::Test::SAlacStream& stream)
{
    return Joined({CafHeader(), CafDescription(44100, "alac", 0, stream.frameLength, 2, 0, 1),
                   CafChunk("kuki", stream.cookie), packetTable, CafData(Joined(stream.packets))});
}

// The table with one more byte that promises a further byte of its size.
std::vector<uint8_t> CutInsideASize(std::vector<uint8_t> table)
{
    table.push_back(0x82);
    ++table[11]; // the low byte of the chunk size
    return table;
}

TEST(CaffDecoderAlac, BrokenPacketTablesEndTheSoundEarly)
{
    const std::vector<int32_t> source = Kelvo::Test::TestSignal(10000, 2, 16);
    const std::vector<uint8_t> pcm = Kelvo::Test::LittleEndianPcm(source, 2);
    const Kelvo::Test::SAlacStream stream = Kelvo::Test::EncodeAlac(source, 2, 16, 44100);
    ASSERT_EQ(3u, stream.packets.size());
    const uint32_t first = static_cast<uint32_t>(stream.packets[0].size());
    const uint32_t second = static_cast<uint32_t>(stream.packets[1].size());
    const uint32_t third = static_cast<uint32_t>(stream.packets[2].size());
    const uint32_t frameBytes = 4096 * 4;
    const struct
    {
        const char* name;
        std::vector<uint8_t> table;
        uint32_t delivered;
    } cases[] = {
        {"more packets claimed than listed", CafPacketTable(100, 10000, 0, 2288, {first, second}), 2 * frameBytes},
        {"last packet past the data", CafPacketTable(3, 10000, 0, 2288, {first, second, third + 1}), 2 * frameBytes},
        {"packet larger than its block", CafPacketTable(3, 10000, 0, 2288, {frameBytes + 513, second, third}), 0},
        {"empty packet", CafPacketTable(3, 10000, 0, 2288, {0, second, third}), 0},
        {"table cut inside a size", CutInsideASize(CafPacketTable(3, 10000, 0, 2288, {first})), frameBytes},
        {"sizes cut short", CafPacketTable(3, 10000, 0, 2288, {first, second}), 2 * frameBytes},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        cCaffDecoder decoder;
        ASSERT_TRUE(decoder.Open(MemoryFile(AlacFileWithTable(c.table, stream))));
        EXPECT_EQ(40000u, decoder.GetLength());
        const std::vector<uint8_t> read = ReadBytes(decoder, 40000, false);
        EXPECT_EQ(c.delivered, read.size());
        EXPECT_EQ(std::vector<uint8_t>(pcm.begin(), pcm.begin() + read.size()), read);
    }
}

} // namespace
} // namespace Kelvo
