// The JPEG decoder: libjpeg-turbo, which is made for untrusted bytes, with
// its errors turned into a failure answer instead of an exit.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace Kelvo::jpeg {

// True when the bytes start as a JPEG file: a start-of-image marker, which
// may follow fill bytes (0xFF).
bool IsJpegFile(const uint8_t* data, size_t size);

// The size the frame header gives; false when the bytes are no JPEG file or
// their header does not read. Nothing is logged.
bool ReadJpegSize(const uint8_t* data, size_t size, uint32_t& width, uint32_t& height);

// Where decoded pixels go: the caller makes room for width x height pixels
// (rows from the top) and hands back the first byte, or null to refuse an
// image of that size. Called once, after the header and before any
// image-sized allocation.
using JpegTarget = std::function<uint8_t*(uint32_t width, uint32_t height)>;

// Decodes into 3 bytes per pixel (red, green, blue) or 4 (alpha 255); grey
// and CMYK files too. False when the file does not decode, with one log line
// naming the file and the library's message, or when the target refuses.
// Data that ends early or is damaged inside a scan decodes as far as it
// goes, the rest of the image grey, as the library's own tools show it.
bool DecodeJpeg(const uint8_t* data, size_t size, int bytesPerPixel, const JpegTarget& target,
                const std::string& fileName);

} // namespace Kelvo::jpeg
