// A texture of the Direct3D 9 back end: loaded from an engine container, a
// DDS, PVR or PKM file, a PNG file (the engine's decoder, straight into the
// texture's memory), a JPEG file (libjpeg-turbo) or any other image
// stb_image decodes; made empty or filled for the graphics layer; or the
// render target behind a render texture.
#pragma once

#include "newrenderer/Source/LowLevel/DirectX9/D3D9BaseRenderer.h"
#include "newrenderer/Source/LowLevel/RendererResources.h"
#include "newrenderer/Source/Streams/GfxStream.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Kelvo {

class IDirect3DSurface9;
class IDirect3DTexture9;

class cD3D9Texture : public cTexture, public ID3D9TextureBinding
{
public:
    ~cD3D9Texture() override;

    void Release() override;
    // Level 0 of a lockable 32-bit texture that is not locked yet.
    void* Lock(std::uint16_t& pitch) override;
    bool Unlock() override;
    IDirect3DTexture9* GetD3DTexture() override { return m_D3DTexture; }

    // Tries the container, DDS, PVR and PKM readers, then PNG, then JPEG and
    // what else the image readers decode.
    virtual bool LoadFromFile(const std::string& fileName);
    // Format code 0 (32-bit) or 2 (8-bit alpha); pixels may be null.
    virtual bool Create(std::uint16_t width, std::uint16_t height, const void* pixels, std::uint32_t format);
    virtual bool Create(std::uint16_t width, std::uint16_t height, const void* pixels);
    virtual bool CreateRenderable(std::uint16_t width, std::uint16_t height);
    // Level 0's surface, with a reference for the caller.
    virtual bool GetSurface(IDirect3DSurface9** surface);
    virtual bool UpdateData(const std::uint32_t* pixels, std::uint16_t width, std::uint16_t height);
    virtual bool TryLoadDXT(const std::string& fileName, bool mipLevels);
    // Both refuse with the flag set.
    virtual bool LoadPvr(const std::string& fileName, bool flag);
    virtual bool LoadPkm(const std::string& fileName, bool flag);
    virtual bool LoadEngineTexture(const std::string& fileName, bool mipLevels);
    // Whether the stream holds a block-compressed DDS header at its position,
    // which is kept.
    virtual bool IsDDSStream(const std::shared_ptr<CGfxStream>& stream);

    std::uint16_t GetLevelCount() const { return m_Levels; }

private:
    bool LoadImage(const std::string& fileName);
    bool LoadPng(const std::string& fileName, const std::uint8_t* data, std::uint32_t size);
    // A managed 32-bit texture of one level for a picture of that size (the
    // texture rounded up where it must be), level 0 locked; null when it
    // cannot be made.
    std::uint8_t* MakeLockedArgb(std::uint32_t width, std::uint32_t height, std::uint32_t& pitch);
    // A managed 32-bit texture of one level filled row by row from pixels
    // already in blue-green-red-alpha order.
    bool FillArgb(std::uint32_t width, std::uint32_t height, const std::uint8_t* pixels);
    using PixelConverter = bool (*)(std::uint32_t, std::uint32_t, const std::uint8_t*, std::size_t, std::uint8_t*);
    // Converts decoded file data into a new 32-bit texture of one level.
    bool FillConverted(PixelConverter convert, std::uint32_t width, std::uint32_t height,
                       const std::vector<std::uint8_t>& data, bool hasAlpha);
    bool MakeD3DTexture(std::uint32_t width, std::uint32_t height, std::uint32_t levels, DWORD usage,
                        D3DFORMAT format, D3DPOOL pool);
    // Counted, lockable and in the renderer's totals.
    void Finish();

    IDirect3DTexture9* m_D3DTexture = nullptr;
    std::uint32_t m_Pitch = 0;
    bool m_Locked = false;
};

// The smallest power of two not below n, 1 for n <= 1.
std::uint32_t NextPowerOfTwo(std::uint32_t n);

} // namespace Kelvo
