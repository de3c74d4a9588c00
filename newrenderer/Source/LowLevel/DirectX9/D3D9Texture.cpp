#include "newrenderer/Source/LowLevel/DirectX9/D3D9Texture.h"

#include "newrenderer/Source/LowLevel/DirectX9/D3D9Log.h"
#include "newrenderer/Source/LowLevel/DirectX9/D3D9RenderTargets.h"
#include "newrenderer/Source/Streams/GfxFileSystem.h"
#include "newrenderer/Source/TextureFiles/DdsHeader.h"
#include "newrenderer/Source/TextureFiles/EngineTexture.h"
#include "newrenderer/Source/TextureFiles/Etc1Decoder.h"
#include "newrenderer/Source/TextureFiles/PixelConverters.h"
#include "newrenderer/Source/TextureFiles/PkmReader.h"
#include "newrenderer/Source/TextureFiles/PvrReader.h"
#include "newrenderer/Source/TextureFiles/PvrtcDecoder.h"
#include "platform/sys/d3d9/Device.h"
#include "platform/sys/d3d9/Texture.h"
#include "resources/images/ImageReaders.h"
#include "resources/images/PngDecoder.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace Kelvo {

namespace {

bool IsPowerOfTwo(std::uint32_t n)
{
    return (n & (n - 1)) == 0;
}

// Without non-power-of-two support the readers refuse other sizes.
bool SizeAllowed(std::uint32_t width, std::uint32_t height)
{
    cD3D9BaseRenderer* renderer = D3D9Instance();
    return renderer->IsNonPow2Supported() || (IsPowerOfTwo(width) && IsPowerOfTwo(height));
}

// The creators raise both sides instead.
void RoundSize(std::uint32_t& width, std::uint32_t& height)
{
    if (D3D9Instance()->IsNonPow2Supported() || (IsPowerOfTwo(width) && IsPowerOfTwo(height)))
        return;
    width = NextPowerOfTwo(width);
    height = NextPowerOfTwo(height);
}

// Rows of rowBytes each into a level at its pitch; a row never passes the
// pitch.
void CopyRows(std::uint8_t* level, std::uint32_t pitch, const std::uint8_t* source, std::uint32_t rowBytes,
              std::uint32_t rows)
{
    if (rowBytes == pitch) {
        std::memcpy(level, source, std::size_t(rowBytes) * rows);
        return;
    }
    const std::uint32_t copied = std::min(rowBytes, pitch);
    for (std::uint32_t row = 0; row < rows; ++row)
        std::memcpy(level + std::size_t(row) * pitch, source + std::size_t(row) * rowBytes, copied);
}

bool HasDevice()
{
    cD3D9BaseRenderer* renderer = D3D9Instance();
    return renderer && renderer->GetDevice();
}

// Partial blocks count whole: a 6-pixel side has two blocks, not one, or the
// last pixels would be lost.
std::uint32_t BlocksAcross(std::uint32_t pixels)
{
    return std::max(1u, (pixels + 3) / 4);
}

// A 32-bit DDS level, and the container level made from it, stores its rows
// packed at width x 4 bytes; rows rounded up to 4 pixels would read past a
// narrow file and shear every row after the first.
std::uint32_t RowBytesOf32Bit(std::uint32_t width)
{
    return width * 4;
}

} // namespace

std::uint32_t NextPowerOfTwo(std::uint32_t n)
{
    std::uint32_t power = 1;
    while (power < n && power < 0x80000000u)
        power <<= 1;
    return power;
}

cD3D9Texture::~cD3D9Texture()
{
    Release();
}

void cD3D9Texture::Release()
{
    if (m_D3DTexture) {
        if (cD3D9BaseRenderer* renderer = D3D9Instance()) {
            if (m_Counted)
                renderer->UpdateTextureStats(*this, true);
            renderer->UnbindTexture(this);
        }
        if (m_Locked)
            m_D3DTexture->UnlockRect(0);
        m_D3DTexture->Release();
        m_D3DTexture = nullptr;
    }
    m_Locked = false;
    m_DataSize = 0;
    m_RenderTarget = false;
    m_Format = 0;
    m_Lockable = true;
    m_Counted = false;
    MarkContentWritten();
}

void* cD3D9Texture::Lock(std::uint16_t& pitch)
{
    if (!D3D9Instance() || !m_D3DTexture || m_Locked || !m_Lockable || m_Format != 0)
        return nullptr;
    D3DLOCKED_RECT locked{};
    if (Failed(m_D3DTexture->LockRect(0, &locked, nullptr, 0)))
        return nullptr;
    m_Pitch = static_cast<std::uint32_t>(locked.Pitch);
    pitch = static_cast<std::uint16_t>(m_Pitch);
    m_Locked = true;
    MarkContentWritten();
    return locked.pBits;
}

bool cD3D9Texture::Unlock()
{
    if (!D3D9Instance() || !m_Locked)
        return false;
    m_Locked = false;
    MarkContentWritten();
    return Succeeded(m_D3DTexture->UnlockRect(0));
}

bool cD3D9Texture::MakeD3DTexture(std::uint32_t width, std::uint32_t height, std::uint32_t levels, DWORD usage,
                                  D3DFORMAT format, D3DPOOL pool)
{
    IDirect3DTexture9* texture = nullptr;
    if (Failed(D3D9Instance()->GetDevice()->CreateTexture(width, height, levels, usage, format, pool, &texture,
            nullptr)) || !texture)
        return false;
    m_D3DTexture = texture;
    MarkContentWritten();
    return true;
}

void cD3D9Texture::Finish()
{
    m_Lockable = true;
    m_Counted = true;
    D3D9Instance()->UpdateTextureStats(*this, false);
    MarkContentWritten();
}

bool cD3D9Texture::LoadFromFile(const std::string& fileName)
{
    if (!HasDevice())
        return false;
    Release();
    return LoadEngineTexture(fileName, true) || TryLoadDXT(fileName, true) || LoadPvr(fileName, false) ||
           LoadPkm(fileName, false) || LoadImage(fileName);
}

std::uint8_t* cD3D9Texture::MakeLockedArgb(std::uint32_t width, std::uint32_t height, std::uint32_t& pitch)
{
    std::uint32_t textureWidth = width, textureHeight = height;
    RoundSize(textureWidth, textureHeight);
    if (textureWidth > 0xFFFF || textureHeight > 0xFFFF ||
        !MakeD3DTexture(textureWidth, textureHeight, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED))
        return nullptr;
    D3DLOCKED_RECT locked{};
    if (Failed(m_D3DTexture->LockRect(0, &locked, nullptr, 0))) {
        Release();
        return nullptr;
    }
    m_Width = static_cast<std::uint16_t>(textureWidth);
    m_Height = static_cast<std::uint16_t>(textureHeight);
    m_Levels = 1;
    pitch = static_cast<std::uint32_t>(locked.Pitch);
    return static_cast<std::uint8_t*>(locked.pBits);
}

bool cD3D9Texture::FillArgb(std::uint32_t width, std::uint32_t height, const std::uint8_t* pixels)
{
    std::uint32_t pitch = 0;
    std::uint8_t* level = MakeLockedArgb(width, height, pitch);
    if (!level)
        return false;
    CopyRows(level, pitch, pixels, width * 4, height);
    m_D3DTexture->UnlockRect(0);
    return true;
}

bool cD3D9Texture::LoadPng(const std::string& fileName, const std::uint8_t* data, std::uint32_t size)
{
    // Decoded straight into the locked level, which the texture is made for
    // only once the file has decoded up to its pixels.
    std::uint32_t width = 0, height = 0;
    bool locked = false;
    CPngDecoder decoder;
    decoder.DecodeInto(data, size, EPngPixelOrder::Bgra, [&](const SPngInfo& info) {
        width = info.width;
        height = info.height;
        std::uint32_t pitch = 0;
        std::uint8_t* level = nullptr;
        if (width > 0 && height > 0 && std::uint64_t{width} * height * 4 <= UINT32_MAX)
            level = MakeLockedArgb(width, height, pitch);
        locked = level != nullptr;
        return SPngTarget{level, pitch};
    });
    if (locked)
        m_D3DTexture->UnlockRect(0);
    // Image data short of the last rows still give every pixel, the missing
    // ones empty: the damaged picture is shown.
    if (decoder.error == CPngDecoder::kShortImageData) {
        D3D9Log(2, "The PNG file '%s' holds fewer rows than its size", fileName.c_str());
    } else if (decoder.error != 0) {
        D3D9Log(2, "The PNG file '%s' does not load (error %d)", fileName.c_str(), decoder.error);
        Release();
        return false;
    }
    m_Format = 0;
    m_DataSize = width * height * 4;
    Finish();
    return true;
}

bool cD3D9Texture::LoadImage(const std::string& fileName)
{
    const std::shared_ptr<CGfxStream> stream = CGfxFileSystem::OpenStream(fileName, true);
    if (!stream || !stream->GetBuffer())
        return false;
    static const std::uint8_t kPngSignature[8] = {137, 80, 78, 71, 13, 10, 26, 10};
    if (stream->GetSize() >= sizeof kPngSignature &&
        std::memcmp(stream->GetBuffer(), kPngSignature, sizeof kPngSignature) == 0)
        return LoadPng(fileName, stream->GetBuffer(), stream->GetSize());
    std::uint32_t width = 0, height = 0;
    std::vector<std::uint8_t> pixels;
    if (!DecodeImageRgba(stream->GetBuffer(), stream->GetSize(), width, height, pixels, fileName) ||
        std::uint64_t{width} * height * 4 > UINT32_MAX)
        return false;
    SwapRedBlue(width, height, pixels.data(), pixels.size(), pixels.data());
    if (!FillArgb(width, height, pixels.data()))
        return false;
    m_Format = 0;
    m_DataSize = width * height * 4;
    Finish();
    return true;
}

bool cD3D9Texture::Create(std::uint16_t width, std::uint16_t height, const void* pixels, std::uint32_t format)
{
    if (!HasDevice() || width == 0 || height == 0 || (format != 0 && format != 2))
        return false;
    const std::uint32_t pixelBytes = format == 0 ? 4 : 1;
    const D3DFORMAT d3dFormat = format == 0 ? D3DFMT_A8R8G8B8 : D3DFMT_A8;
    Release();
    std::uint32_t textureWidth = width, textureHeight = height;
    RoundSize(textureWidth, textureHeight);
    if (textureWidth > 0xFFFF || textureHeight > 0xFFFF ||
        !MakeD3DTexture(textureWidth, textureHeight, 1, 0, d3dFormat, D3DPOOL_MANAGED))
        return false;
    if (pixels) {
        D3DLOCKED_RECT locked{};
        if (Failed(m_D3DTexture->LockRect(0, &locked, nullptr, 0))) {
            Release();
            return false;
        }
        CopyRows(static_cast<std::uint8_t*>(locked.pBits), static_cast<std::uint32_t>(locked.Pitch),
            static_cast<const std::uint8_t*>(pixels), width * pixelBytes, height);
        m_D3DTexture->UnlockRect(0);
    }
    m_Width = static_cast<std::uint16_t>(textureWidth);
    m_Height = static_cast<std::uint16_t>(textureHeight);
    m_Levels = 1;
    m_DataSize = textureHeight * textureWidth * pixelBytes;
    m_Format = format;
    Finish();
    return true;
}

bool cD3D9Texture::Create(std::uint16_t width, std::uint16_t height, const void* pixels)
{
    return Create(width, height, pixels, 0);
}

bool cD3D9Texture::CreateRenderable(std::uint16_t width, std::uint16_t height)
{
    if (!HasDevice() || width == 0 || height == 0)
        return false;
    Release();
    std::uint32_t textureWidth = width, textureHeight = height;
    RoundSize(textureWidth, textureHeight);
    m_Counted = textureWidth <= 0xFFFF && textureHeight <= 0xFFFF &&
        MakeD3DTexture(textureWidth, textureHeight, 1, D3DUSAGE_RENDERTARGET, D3DFMT_X8R8G8B8, D3DPOOL_DEFAULT);
    if (!m_Counted)
        return false;
    m_Width = static_cast<std::uint16_t>(textureWidth);
    m_Height = static_cast<std::uint16_t>(textureHeight);
    m_Levels = 1;
    m_DataSize = textureWidth * textureHeight * 4;
    // Default-pool pixels do not survive a device loss: not lockable, so the
    // loss releases it and its render texture makes it again.
    m_Lockable = false;
    m_RenderTarget = true;
    m_Pitch = textureWidth * 4;
    m_Format = 0;
    D3D9Instance()->UpdateTextureStats(*this, false);
    return true;
}

bool cD3D9Texture::GetSurface(IDirect3DSurface9** surface)
{
    return surface && m_D3DTexture && Succeeded(m_D3DTexture->GetSurfaceLevel(0, surface));
}

bool cD3D9Texture::UpdateData(const std::uint32_t* pixels, std::uint16_t width, std::uint16_t height)
{
    if (!D3D9Instance() || !pixels || !m_D3DTexture || !m_Lockable || m_Format != 0 || m_Locked)
        return false;
    if (width != m_Width || height != m_Height) {
        D3D9Log(3, "Wrong texture size passed to UpdateData");
        return false;
    }
    D3DLOCKED_RECT locked{};
    if (Failed(m_D3DTexture->LockRect(0, &locked, nullptr, 0)))
        return false;
    CopyRows(static_cast<std::uint8_t*>(locked.pBits), static_cast<std::uint32_t>(locked.Pitch),
        reinterpret_cast<const std::uint8_t*>(pixels), std::uint32_t(width) * 4, height);
    m_D3DTexture->UnlockRect(0);
    MarkContentWritten();
    return true;
}

bool cD3D9Texture::TryLoadDXT(const std::string& fileName, bool mipLevels)
{
    if (!HasDevice())
        return false;
    const std::shared_ptr<CGfxStream> stream = CGfxFileSystem::OpenStream(fileName, false);
    if (!stream)
        return false;
    SDdsHeader header;
    SDdsFormat format;
    if (!ReadDdsHeader(*stream, header) || !GetDdsFormat(header, format))
        return false;
    if (!SizeAllowed(header.width, header.height) || header.width == 0 || header.height == 0 ||
        header.width > 0xFFFF || header.height > 0xFFFF)
        return false;
    const std::uint32_t levels = GetDdsLevelCount(header, mipLevels);
    if (levels == 0)
        return false;
    if (GetDdsStatedSize(header, format) == 0)
        D3D9Log(2, "There is no data size specified in '%s' dds file", fileName.c_str());
    const bool blocks = IsDdsBlockFormat(format);
    // Every level's rows as the file stores them. A file shorter than its
    // header promises is refused before the texture and its levels are made.
    struct SLevelRows
    {
        std::uint32_t rowBytes, rows;
    };
    std::vector<SLevelRows> shapes;
    std::uint64_t chainBytes = 0;
    for (std::uint32_t index = 0, width = header.width, height = header.height; index < levels; ++index) {
        const SLevelRows shape = blocks ? SLevelRows{BlocksAcross(width) * format.blockBytes, BlocksAcross(height)}
                                        : SLevelRows{RowBytesOf32Bit(width), height};
        shapes.push_back(shape);
        chainBytes += std::uint64_t{shape.rowBytes} * shape.rows;
        width = std::max(1u, width / 2);
        height = std::max(1u, height / 2);
    }
    if (chainBytes > stream->GetRemaining()) {
        D3D9Log(2, "The levels of the dds file '%s' pass its end", fileName.c_str());
        return false;
    }
    const D3DFORMAT d3dFormat = blocks ? static_cast<D3DFORMAT>(format.fourCC) : D3DFMT_A8R8G8B8;
    if (!MakeD3DTexture(header.width, header.height, levels, 0, d3dFormat, D3DPOOL_MANAGED))
        return false;
    m_DataSize = 0;
    std::vector<std::uint8_t> level;
    for (std::uint32_t index = 0; index < levels; ++index) {
        const auto [rowBytes, rows] = shapes[index];
        const std::uint64_t levelBytes = std::uint64_t{rowBytes} * rows;
        level.resize(levelBytes);
        stream->Read(level.data(), static_cast<std::uint32_t>(levelBytes));
        D3DLOCKED_RECT locked{};
        if (Failed(m_D3DTexture->LockRect(index, &locked, nullptr, 0))) {
            Release();
            return false;
        }
        CopyRows(static_cast<std::uint8_t*>(locked.pBits), static_cast<std::uint32_t>(locked.Pitch), level.data(),
            rowBytes, rows);
        m_D3DTexture->UnlockRect(index);
        m_DataSize += blocks ? static_cast<std::uint32_t>(levelBytes)
                             : static_cast<std::uint32_t>(locked.Pitch) * rows;
    }
    if (mipLevels && levels < 2)
        m_D3DTexture->GenerateMipSubLevels();
    m_Width = static_cast<std::uint16_t>(header.width);
    m_Height = static_cast<std::uint16_t>(header.height);
    m_Levels = static_cast<std::uint16_t>(levels);
    if (blocks)
        m_Format = format.textureFormat;
    Finish();
    return true;
}

bool cD3D9Texture::IsDDSStream(const std::shared_ptr<CGfxStream>& stream)
{
    if (!stream)
        return false;
    const std::uint32_t position = stream->Tell();
    SDdsHeader header;
    const bool read = ReadDdsHeader(*stream, header);
    stream->Seek(position);
    return read && header.pixelFlags == 4 && (header.caps & 0x1000) != 0;
}

bool cD3D9Texture::LoadPvr(const std::string& fileName, bool flag)
{
    if (flag || !HasDevice())
        return false;
    std::uint32_t width = 0, height = 0, format = 0;
    bool hasAlpha = true;
    std::vector<std::uint8_t> data;
    if (!ReadPvrFile(fileName, width, height, format, hasAlpha, data, true))
        return false;
    PixelConverter convert = nullptr;
    if (format == 0)
        convert = ExpandRgba4444;
    else if (format == 2)
        convert = SwapRedBlue;
    else if (format == 6)
        convert = ExpandAlpha8;
    return convert && FillConverted(convert, width, height, data, hasAlpha);
}

bool cD3D9Texture::FillConverted(PixelConverter convert, std::uint32_t width, std::uint32_t height,
                                 const std::vector<std::uint8_t>& data, bool hasAlpha)
{
    if (!SizeAllowed(width, height) || width > 0xFFFF || height > 0xFFFF)
        return false;
    std::vector<std::uint8_t> pixels(std::size_t(width) * height * 4);
    if (!convert(width, height, data.data(), data.size(), pixels.data()) || !FillArgb(width, height, pixels.data()))
        return false;
    m_HasAlpha = hasAlpha;
    m_DataSize = static_cast<std::uint32_t>(data.size());
    Finish();
    return true;
}

bool cD3D9Texture::LoadPkm(const std::string& fileName, bool flag)
{
    if (flag || !HasDevice())
        return false;
    std::uint32_t width = 0, height = 0, format = 0;
    bool hasAlpha = false;
    std::vector<std::uint8_t> data;
    return ReadPkmFile(fileName, hasAlpha, format, width, height, data, true) &&
           FillConverted(SwapRedBlue, width, height, data, hasAlpha);
}

bool cD3D9Texture::LoadEngineTexture(const std::string& fileName, bool mipLevels)
{
    if (!HasDevice())
        return false;
    const std::shared_ptr<CGfxStream> stream = CGfxFileSystem::OpenStream(fileName, true);
    SKvtfHeader header;
    if (!stream || !ReadKvtfHeader(*stream, header) || (header.version & 0xFFFF) > 1)
        return false;
    if (header.kind >= kKvtfKindDds && !SizeAllowed(header.width, header.height))
        return false;
    if (header.width == 0 || header.height == 0)
        return false;
    D3DFORMAT d3dFormat = D3DFMT_A8R8G8B8;
    std::uint32_t code = 0, blockBytes = 0;
    PixelConverter convert = nullptr;
    if (header.kind == kKvtfKindDds) {
        if (header.format == MakeFourCC('D', 'X', 'T', '1'))
            blockBytes = 8, code = 3;
        else if (header.format == MakeFourCC('D', 'X', 'T', '3'))
            blockBytes = 16, code = 5;
        else if (header.format == MakeFourCC('D', 'X', 'T', '5'))
            blockBytes = 16, code = 7;
        else if (header.format != MakeFourCC('A', 'R', 'G', 'B'))
            return false;
        if (blockBytes)
            d3dFormat = static_cast<D3DFORMAT>(header.format);
    } else if (header.kind == kKvtfKindPvr) {
        static constexpr PixelConverter kPvr[] = {ExpandRgba4444, nullptr, SwapRedBlue, nullptr, nullptr, nullptr,
            ExpandAlpha8, nullptr, ConvertPvrtc2ToArgb, ConvertPvrtc4ToArgb};
        const std::uint32_t word = header.format & ~kKvtfPvrAlphaBit;
        convert = word < std::size(kPvr) ? kPvr[word] : nullptr;
        if (!convert)
            return false;
    } else if (header.kind == kKvtfKindEtc) {
        if (header.format > 1)
            return false;
        convert = header.format == 0 ? SwapRedBlue : ConvertEtc1ToArgb;
    } else if (header.kind != kKvtfKindPixels) {
        return false;
    }
    m_HasAlpha = true;
    const std::uint32_t levels = mipLevels ? std::max<std::uint32_t>(1, header.levels) : 1;
    const bool compressed = (header.compression & 1) != 0;
    // The first level record follows the fixed header, whatever its size field says.
    stream->Seek(kKvtfHeaderSize);
    // Each level at its own size: the top level's lengths would overrun the
    // deeper ones. Every level record must fit the file, and hold its level's
    // rows unless a converter reads it, before the texture and its levels are made.
    struct SLevelRows
    {
        std::uint32_t width, height, rowBytes, rows;
    };
    std::vector<SLevelRows> shapes;
    std::vector<std::uint32_t> rawSizes;
    if (!ReadKvtfLevelSizes(*stream, compressed, levels, rawSizes))
        return false;
    for (std::uint32_t index = 0, width = header.width, height = header.height; index < levels; ++index) {
        SLevelRows shape{width, height, width * 4, height};
        if (blockBytes) {
            shape.rowBytes = BlocksAcross(width) * blockBytes;
            shape.rows = BlocksAcross(height);
        } else if (header.kind == kKvtfKindDds || header.kind == kKvtfKindPixels) {
            shape.rowBytes = RowBytesOf32Bit(width);
        }
        if (!convert && rawSizes[index] < std::uint64_t{shape.rowBytes} * shape.rows) {
            D3D9Log(2, "Level %u of the texture file '%s' holds fewer bytes than its pixels", index, fileName.c_str());
            return false;
        }
        shapes.push_back(shape);
        width = std::max(1u, width / 2);
        height = std::max(1u, height / 2);
    }
    if (!MakeD3DTexture(header.width, header.height, levels, 0, d3dFormat, D3DPOOL_MANAGED))
        return false;
    m_DataSize = 0;
    std::vector<std::uint8_t> raw, converted;
    for (std::uint32_t index = 0; index < levels; ++index) {
        const auto [width, height, rowBytes, rows] = shapes[index];
        if (!ReadKvtfLevel(*stream, compressed, raw)) {
            Release();
            return false;
        }
        const std::uint8_t* source = raw.data();
        if (convert) {
            converted.resize(std::size_t(width) * height * 4);
            if (!convert(width, height, raw.data(), raw.size(), converted.data())) {
                Release();
                return false;
            }
            source = converted.data();
        }
        D3DLOCKED_RECT locked{};
        if (Failed(m_D3DTexture->LockRect(index, &locked, nullptr, 0))) {
            Release();
            return false;
        }
        CopyRows(static_cast<std::uint8_t*>(locked.pBits), static_cast<std::uint32_t>(locked.Pitch), source, rowBytes,
            rows);
        m_D3DTexture->UnlockRect(index);
        m_DataSize += static_cast<std::uint32_t>(raw.size());
    }
    if (mipLevels && levels < 2)
        m_D3DTexture->GenerateMipSubLevels();
    m_Width = header.width;
    m_Height = header.height;
    m_Levels = static_cast<std::uint16_t>(levels);
    m_Format = code;
    Finish();
    return true;
}

} // namespace Kelvo
