#include "tests/support/AudioFixtures.h"

#include "core/filesystem/MemoryStream.h"
#include "sound/backend/Audio2File.h"
#include "tests/support/AlacEncoder.h"

#include <vorbis/vorbisenc.h>

#include <cmath>
#include <cstring>

namespace Kelvo::Test {

CBytes& CBytes::Le16(uint32_t value)
{
    m_Bytes.push_back(static_cast<uint8_t>(value));
    m_Bytes.push_back(static_cast<uint8_t>(value >> 8));
    return *this;
}

CBytes& CBytes::Le32(uint32_t value)
{
    return Le16(value & 0xFFFF).Le16(value >> 16);
}

CBytes& CBytes::Be16(uint32_t value)
{
    m_Bytes.push_back(static_cast<uint8_t>(value >> 8));
    m_Bytes.push_back(static_cast<uint8_t>(value));
    return *this;
}

CBytes& CBytes::Be32(uint32_t value)
{
    return Be16(value >> 16).Be16(value & 0xFFFF);
}

CBytes& CBytes::Be64(uint64_t value)
{
    return Be32(static_cast<uint32_t>(value >> 32)).Be32(static_cast<uint32_t>(value));
}

CBytes& CBytes::Text(const std::string& text)
{
    m_Bytes.insert(m_Bytes.end(), text.begin(), text.end());
    return *this;
}

CBytes& CBytes::Append(const std::vector<uint8_t>& bytes)
{
    m_Bytes.insert(m_Bytes.end(), bytes.begin(), bytes.end());
    return *this;
}

std::shared_ptr<IAudioFile> MemoryFile(const std::vector<uint8_t>& bytes, const std::string& name)
{
    return std::make_shared<CAudio2File>(
        std::make_shared<CMemoryStreamReader>(bytes.data(), static_cast<uint32_t>(bytes.size()), name.c_str()));
}

namespace {

std::vector<uint8_t> RiffChunk(const std::string& id, const std::vector<uint8_t>& body, bool pad = false)
{
    CBytes chunk;
    chunk.Text(id).Le32(static_cast<uint32_t>(body.size())).Append(body);
    if (pad && body.size() % 2 != 0)
        chunk.Append({0});
    return chunk.Bytes();
}

std::vector<uint8_t> ListChunk(bool odd, bool pad)
{
    if (odd)
        return RiffChunk("LIST", CBytes().Text("INFOISFT").Le32(5).Text("Kelvo").Bytes(), pad);
    return RiffChunk("LIST", CBytes().Text("INFOISFT").Le32(6).Text("Kelvo").Le16(0).Bytes());
}

} // namespace

std::vector<uint8_t> WaveFile(const SWaveLayout& layout, const std::vector<uint8_t>& data)
{
    const uint32_t blockAlign = layout.channels * layout.bits / 8u;
    CBytes format;
    format.Le16(layout.formatTag).Le16(layout.channels).Le32(layout.rate).Le32(layout.rate * blockAlign).Le16(blockAlign);
    format.Le16(layout.bits);
    for (uint32_t i = 0; i < layout.formatExtra; ++i)
        format.Append({static_cast<uint8_t>(0xE0 + i)});
    CBytes body;
    body.Text("WAVE");
    const bool pad = layout.padOddChunks;
    if (layout.listBeforeFormat)
        body.Append(ListChunk(layout.oddList, pad));
    body.Append(RiffChunk("fmt ", format.Bytes(), pad));
    if (layout.listBeforeData)
        body.Append(ListChunk(layout.oddList, pad));
    if (layout.withData)
        body.Append(RiffChunk("data", data, pad));
    return RiffChunk("RIFF", body.Bytes());
}

std::vector<uint8_t> VorbisFile(int channels, int rate, uint32_t frames)
{
    std::vector<uint8_t> out;
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, channels, rate, 0.3f) != 0) {
        vorbis_info_clear(&info);
        return out;
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 77);
    ogg_page page;
    auto takePage = [&out, &page] {
        out.insert(out.end(), page.header, page.header + page.header_len);
        out.insert(out.end(), page.body, page.body + page.body_len);
    };

    ogg_packet header, commentPacket, codebooks;
    vorbis_analysis_headerout(&dsp, &comment, &header, &commentPacket, &codebooks);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &commentPacket);
    ogg_stream_packetin(&stream, &codebooks);
    while (ogg_stream_flush(&stream, &page))
        takePage();

    auto drain = [&] {
        ogg_packet packet;
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page))
                    takePage();
            }
        }
    };
    constexpr uint32_t kChunk = 1024;
    for (uint32_t first = 0; first < frames; first += kChunk) {
        const uint32_t count = std::min(kChunk, frames - first);
        float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(count));
        for (int channel = 0; channel < channels; ++channel)
            for (uint32_t i = 0; i < count; ++i)
                buffer[channel][i] = 0.5f * std::sin(static_cast<float>(first + i) * 0.05f * (channel + 1));
        vorbis_analysis_wrote(&dsp, static_cast<int>(count));
        drain();
    }
    vorbis_analysis_wrote(&dsp, 0);
    drain();
    while (ogg_stream_flush(&stream, &page))
        takePage();

    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}

std::vector<uint8_t> CafHeader(uint16_t version, uint16_t flags)
{
    return CBytes().Text("caff").Be16(version).Be16(flags).Bytes();
}

std::vector<uint8_t> CafChunk(const std::string& type, const std::vector<uint8_t>& body)
{
    return CBytes().Text(type).Be64(body.size()).Append(body).Bytes();
}

std::vector<uint8_t> CafDescription(double rate, const std::string& format, uint32_t bytesPerPacket,
                                    uint32_t framesPerPacket, uint32_t channels, uint32_t bitsPerChannel,
                                    uint32_t formatFlags)
{
    uint64_t rateBits;
    std::memcpy(&rateBits, &rate, 8);
    return CafChunk("desc", CBytes()
                                .Be64(rateBits)
                                .Text(format)
                                .Be32(formatFlags)
                                .Be32(bytesPerPacket)
                                .Be32(framesPerPacket)
                                .Be32(channels)
                                .Be32(bitsPerChannel)
                                .Bytes());
}

std::vector<uint8_t> CafPacketTable(uint64_t packets, uint64_t validFrames, uint32_t priming, uint32_t remainder,
                                    const std::vector<uint32_t>& sizes)
{
    CBytes body;
    body.Be64(packets).Be64(validFrames).Be32(priming).Be32(remainder);
    for (uint32_t size : sizes) {
        // 7 bits a byte, most significant group first.
        std::vector<uint8_t> groups;
        do {
            groups.insert(groups.begin(), static_cast<uint8_t>(size & 0x7F));
            size >>= 7;
        } while (size);
        for (size_t i = 0; i + 1 < groups.size(); ++i)
            groups[i] |= 0x80;
        body.Append(groups);
    }
    return CafChunk("pakt", body.Bytes());
}

std::vector<uint8_t> CafData(const std::vector<uint8_t>& audio)
{
    return CafChunk("data", CBytes().Be32(0).Append(audio).Bytes());
}

std::vector<uint8_t> Joined(const std::vector<std::vector<uint8_t>>& parts)
{
    std::vector<uint8_t> all;
    for (const auto& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

std::vector<uint8_t> Ima4Block(int predictor, int stepIndex, const std::vector<uint8_t>& data)
{
    const uint32_t header = (static_cast<uint32_t>(predictor) & 0xFF80) | (stepIndex & 0x7F);
    std::vector<uint8_t> block = CBytes().Be16(header).Bytes();
    block.insert(block.end(), data.begin(), data.end());
    block.resize(34);
    return block;
}

std::vector<uint8_t> Ima4CafFile(int channels, const std::vector<std::vector<uint8_t>>& packets, double rate,
                                 const std::vector<uint8_t>& extraChunks)
{
    return Joined({CafHeader(), CafDescription(rate, "ima4", 34u * channels, 64, channels), extraChunks,
                   CafData(Joined(packets))});
}

std::vector<uint8_t> AlacCafFile(const std::vector<int32_t>& samples, int channels, int bitDepth, int rate)
{
    const SAlacStream stream = EncodeAlac(samples, channels, bitDepth, rate);
    std::vector<uint32_t> sizes;
    for (const auto& packet : stream.packets)
        sizes.push_back(static_cast<uint32_t>(packet.size()));
    const uint64_t frames = samples.size() / channels;
    const uint64_t packets = stream.packets.size();
    const auto remainder = static_cast<uint32_t>(packets * stream.frameLength - frames);
    return Joined({CafHeader(), CafDescription(rate, "alac", 0, stream.frameLength, channels, 0, 1),
                   CafChunk("kuki", stream.cookie),
                   CafPacketTable(packets, frames, 0, remainder, sizes),
                   CafData(Joined(stream.packets))});
}

} // namespace Kelvo::Test
