// Where the texture readers take their bytes from, and the size arithmetic
// they share. Texture files are untrusted: every size a header implies is
// computed in 64 bits and compared with the bytes left before anything is
// allocated or read.
#pragma once

#include "newrenderer/Source/Streams/GfxStream.h"

#include <cstdint>
#include <memory>

namespace Kelvo {

class CTextureSource
{
public:
    virtual ~CTextureSource() = default;
    // Reads size x count bytes; the count of bytes read.
    virtual std::uint64_t Read(void* buffer, std::uint64_t size, std::uint64_t count) = 0;
    // Bytes between the read position and the end.
    virtual std::uint64_t GetRemaining() = 0;
};

class CTextureSourceGfxStream : public CTextureSource
{
public:
    explicit CTextureSourceGfxStream(std::shared_ptr<CGfxStream> stream) : m_Stream(std::move(stream)) {}
    std::uint64_t Read(void* buffer, std::uint64_t size, std::uint64_t count) override;
    std::uint64_t GetRemaining() override;

private:
    std::shared_ptr<CGfxStream> m_Stream;
};

// The names the PVR and PKM readers know their sources by.
using PVRRead = CTextureSource;
using ETCRead = CTextureSource;
using PVRReadGfxStream = CTextureSourceGfxStream;
using ETCReadGfxStream = CTextureSourceGfxStream;

// No stream holds this many bytes (positions are 32-bit): a product that
// reaches it stops there, so that size checks never wrap.
constexpr std::uint64_t kBeyondAnyStream = std::uint64_t{1} << 36;

constexpr std::uint64_t SizeProduct(std::uint64_t a, std::uint64_t b)
{
    if (a == 0 || b == 0)
        return 0;
    if (a >= kBeyondAnyStream || b >= kBeyondAnyStream || a > kBeyondAnyStream / b)
        return kBeyondAnyStream;
    return a * b;
}

constexpr std::uint64_t SizeProduct(std::uint64_t a, std::uint64_t b, std::uint64_t c)
{
    return SizeProduct(SizeProduct(a, b), c);
}

// Width x height pixels of four bytes each, as the decoders write them.
constexpr std::uint64_t DecodedSize(std::uint64_t width, std::uint64_t height)
{
    return SizeProduct(width, height, 4);
}

} // namespace Kelvo
