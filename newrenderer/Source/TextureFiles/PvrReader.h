// Reader of PVR files (the legacy PowerVR container): uncompressed pixels or
// PVRTC data, top level only.
#pragma once

#include "newrenderer/Source/Streams/GfxStream.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Kelvo {

// Format codes the reader answers: the pixel type minus 16. 2 is 32-bit
// red-green-blue-alpha, 8 and 9 PVRTC at 2 and 4 bits per pixel.
constexpr std::uint32_t kPvrFormatRgba8888 = 2;
constexpr std::uint32_t kPvrFormatPvrtc2 = 8;
constexpr std::uint32_t kPvrFormatPvrtc4 = 9;
constexpr std::uint32_t kPvrFormatCount = 10;

// Reads the top level from the stream's position, as stored or, with
// decode, PVRTC data decoded to 32-bit pixels (format code 2).
bool ReadPvr(const std::shared_ptr<CGfxStream>& stream, std::uint32_t& width, std::uint32_t& height,
             std::uint32_t& format, bool& hasAlpha, std::vector<std::uint8_t>& data, bool decode);
bool ReadPvrFile(const std::string& fileName, std::uint32_t& width, std::uint32_t& height, std::uint32_t& format,
                 bool& hasAlpha, std::vector<std::uint8_t>& data, bool decode);
// The size from the header alone; the position is kept.
bool ProbePvrHeader(const std::shared_ptr<CGfxStream>& stream, std::uint32_t& width, std::uint32_t& height);

} // namespace Kelvo
