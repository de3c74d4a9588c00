// The engine texture container ("KVTF"): a 28-byte header and the texture's
// levels, each optionally one LZ4 block. It carries DDS, PVR and PKM data
// unchanged with what a loader needs to make a device texture, so shipping
// data is not parsed in its source format again.
#pragma once

#include "newrenderer/Source/Streams/GfxStream.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Kelvo {

class IStreamReader;

constexpr std::uint32_t kKvtfHeaderSize = 28;
constexpr std::uint32_t kKvtfLevelHeaderSize = 8;
constexpr std::uint32_t kKvtfVersion = 0x00010001;
// Source kinds: 1 is 32-bit blue-green-red-alpha pixels, which no writer here
// makes.
constexpr std::uint8_t kKvtfKindPixels = 1;
constexpr std::uint8_t kKvtfKindDds = 2;
constexpr std::uint8_t kKvtfKindPvr = 3;
constexpr std::uint8_t kKvtfKindEtc = 4;
// Set in a PVR container's format when the PVR header has an alpha mask.
constexpr std::uint32_t kKvtfPvrAlphaBit = 0x80000000;

struct SKvtfHeader
{
    std::uint32_t magic = 0;
    std::uint32_t version = 0;
    std::uint32_t totalSize = 0;
    std::uint32_t headerSize = 0;
    std::uint16_t width = 0;
    std::uint16_t height = 0;
    std::uint8_t compression = 0;
    std::uint8_t kind = 0;
    std::uint8_t levels = 0;
    std::uint8_t reserved = 0;
    std::uint32_t format = 0;
};

// Each converter answers true with exactly the container in output, or
// false with output untouched. A writer refuses a file that is not its
// format, that its reader refuses, or whose compression fails.
bool ConvertTexture(const std::shared_ptr<IStreamReader>& input, bool compress, std::vector<std::uint8_t>& output);
// Tries the DDS, PVR and PKM writers in turn from the stream's position; a
// failed writer puts the position back for the next one.
bool ConvertTextureStream(const std::shared_ptr<CGfxStream>& stream, bool compress,
                          std::vector<std::uint8_t>& output);
bool ConvertDdsToEngineTexture(const std::shared_ptr<CGfxStream>& stream, bool compress,
                               std::vector<std::uint8_t>& output);
bool ConvertPvrToEngineTexture(const std::shared_ptr<CGfxStream>& stream, bool compress,
                               std::vector<std::uint8_t>& output);
bool ConvertEtcToEngineTexture(const std::shared_ptr<CGfxStream>& stream, bool compress,
                               std::vector<std::uint8_t>& output);

// Whether a level of that many bytes can be written: as one LZ4 block below
// the block routines' bound, or as is while the container's 32-bit total
// size still holds it.
bool KvtfLevelFits(std::uint64_t levelSize, bool compress);

// Reads the header at the position: 28 bytes, a header size of at least 28,
// a total size equal to the stream's size and a kind of 1 to 4. Magic,
// version, compression and format are the loader's to judge.
bool ReadKvtfHeader(CGfxStream& stream, SKvtfHeader& header);
// The size from the header; the position is kept.
bool ProbeKvtfHeader(const std::shared_ptr<CGfxStream>& stream, std::uint32_t& width, std::uint32_t& height);
// Reads the level record at the position into raw: its data as stored, or
// decompressed when the container is compressed, accepted only when the
// block decodes to exactly the raw size using exactly the stored bytes.
// The position ends after the record.
bool ReadKvtfLevel(CGfxStream& stream, bool compressed, std::vector<std::uint8_t>& raw);
// The header of the level record at the position, checked as ReadKvtfLevel
// checks it (logged when it fails); the position ends after the header.
bool ReadKvtfLevelHeader(CGfxStream& stream, bool compressed, std::uint32_t& storedSize, std::uint32_t& rawSize);
// The raw sizes of the next `levels` level records, read without their data;
// false when one of them does not fit the file. The position is kept.
bool ReadKvtfLevelSizes(CGfxStream& stream, bool compressed, std::uint32_t levels, std::vector<std::uint32_t>& rawSizes);

} // namespace Kelvo
