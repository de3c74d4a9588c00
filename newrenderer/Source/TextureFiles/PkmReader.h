// Reader of PKM files: a 16-byte header and ETC1 blocks, no mip levels.
#pragma once

#include "newrenderer/Source/Streams/GfxStream.h"
#include "newrenderer/Source/TextureFiles/TextureSource.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Kelvo {

// Format codes: blocks as stored, or decoded red-green-blue-alpha pixels.
constexpr std::uint32_t kPkmFormatDecoded = 0;
constexpr std::uint32_t kPkmFormatEtc1 = 1;

bool ReadPkm(ETCRead& source, bool& hasAlpha, std::uint32_t& format, std::uint32_t& width, std::uint32_t& height,
             std::vector<std::uint8_t>& data, bool decode);
bool ReadPkmStream(const std::shared_ptr<CGfxStream>& stream, bool& hasAlpha, std::uint32_t& format,
                   std::uint32_t& width, std::uint32_t& height, std::vector<std::uint8_t>& data, bool decode);
bool ReadPkmFile(const std::string& fileName, bool& hasAlpha, std::uint32_t& format, std::uint32_t& width,
                 std::uint32_t& height, std::vector<std::uint8_t>& data, bool decode);
// The size from the header alone. A header that is no PKM header leaves the
// position 16 bytes on; otherwise it is kept.
bool ProbePkmHeader(const std::shared_ptr<CGfxStream>& stream, std::uint32_t& width, std::uint32_t& height);

} // namespace Kelvo
