// Audio files for the decoder tests, made in code: wave and CAF written field
// by field, Ogg Vorbis encoded with libvorbisenc.
#pragma once

#include "sound/backend/IAudioFile.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Kelvo::Test {

// Bytes appended in the byte orders of the formats.
class CBytes
{
public:
    CBytes& Le16(uint32_t value);
    CBytes& Le32(uint32_t value);
    CBytes& Be16(uint32_t value);
    CBytes& Be32(uint32_t value);
    CBytes& Be64(uint64_t value);
    CBytes& Text(const std::string& text);
    CBytes& Append(const std::vector<uint8_t>& bytes);
    const std::vector<uint8_t>& Bytes() const { return m_Bytes; }

private:
    std::vector<uint8_t> m_Bytes;
};

// An open audio file over a copy of the bytes, read through the engine-file
// bridge.
std::shared_ptr<IAudioFile> MemoryFile(const std::vector<uint8_t>& bytes, const std::string& name = "test");

struct SWaveLayout
{
    uint16_t formatTag = 1;
    uint16_t channels = 2;
    uint32_t rate = 22050;
    uint16_t bits = 16;
    uint32_t formatExtra = 0; // bytes after the 16 of "fmt "
    bool listBeforeFormat = false;
    bool listBeforeData = false;
    bool withData = true;
    // LIST chunks of an odd size (an odd text, as common writers make).
    bool oddList = false;
    // The RIFF pad byte after every odd-sized chunk, as the format asks;
    // some writers leave it out.
    bool padOddChunks = false;
};

// A RIFF wave file holding the data bytes.
std::vector<uint8_t> WaveFile(const SWaveLayout& layout, const std::vector<uint8_t>& data);

// Ogg Vorbis of a tone, frames long.
std::vector<uint8_t> VorbisFile(int channels, int rate, uint32_t frames);

// The CAF header and chunks.
std::vector<uint8_t> CafHeader(uint16_t version = 1, uint16_t flags = 0);
std::vector<uint8_t> CafChunk(const std::string& type, const std::vector<uint8_t>& body);
std::vector<uint8_t> CafDescription(double rate, const std::string& format, uint32_t bytesPerPacket,
                                    uint32_t framesPerPacket, uint32_t channels, uint32_t bitsPerChannel = 0,
                                    uint32_t formatFlags = 0);
std::vector<uint8_t> CafPacketTable(uint64_t packets, uint64_t validFrames, uint32_t priming, uint32_t remainder,
                                    const std::vector<uint32_t>& sizes);
// The "data" chunk: edit count and the audio bytes.
std::vector<uint8_t> CafData(const std::vector<uint8_t>& audio);
std::vector<uint8_t> Joined(const std::vector<std::vector<uint8_t>>& parts);

// An IMA4 block of one channel: the header's predictor (top 9 bits kept) and
// step index, then 32 data bytes.
std::vector<uint8_t> Ima4Block(int predictor, int stepIndex, const std::vector<uint8_t>& data);
// A whole IMA4 CAF file of the packets (each channels × 34 bytes).
std::vector<uint8_t> Ima4CafFile(int channels, const std::vector<std::vector<uint8_t>>& packets, double rate = 44100,
                                 const std::vector<uint8_t>& extraChunks = {});

// An Apple Lossless CAF file of the samples (16 or 24 bits, interleaved).
std::vector<uint8_t> AlacCafFile(const std::vector<int32_t>& samples, int channels, int bitDepth, int rate = 44100);

} // namespace Kelvo::Test
