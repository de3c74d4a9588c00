#include "newrenderer/Source/LowLevel/Null/NullTexture.h"

#include "core/base/Log.h"
#include "newrenderer/Source/LowLevel/Null/NullInstance.h"
#include "newrenderer/Source/Streams/GfxFileSystem.h"
#include "newrenderer/Source/TextureFiles/DdsHeader.h"
#include "newrenderer/Source/TextureFiles/PkmReader.h"
#include "newrenderer/Source/TextureFiles/PvrReader.h"
#include "resources/images/ImageReaders.h"

#include <vector>

namespace Kelvo {

void cNullTexture::Release()
{
    if (m_Counted && IsNullRendererInstance())
        cRendererCommon::GetInstance()->UpdateTextureStats(*this, true);
    m_Counted = false;
    m_DataSize = 0;
}

void* cNullTexture::Lock(std::uint16_t& pitch)
{
    pitch = 0;
    return nullptr;
}

bool cNullTexture::Take(std::uint32_t width, std::uint32_t height, std::uint64_t dataSize)
{
    // The fields are 16 and 32 bits wide; a file that does not fit them, or
    // holds no pixels, is no texture this back end could stand for.
    if (width == 0 || height == 0 || width > 0xFFFF || height > 0xFFFF || dataSize > UINT32_MAX)
        return false;
    m_Width = static_cast<std::uint16_t>(width);
    m_Height = static_cast<std::uint16_t>(height);
    m_DataSize = static_cast<std::uint32_t>(dataSize);
    m_Lockable = true;
    m_Counted = true;
    cRendererCommon::GetInstance()->UpdateTextureStats(*this, false);
    MarkContentWritten();
    return true;
}

bool cNullTexture::LoadFromFile(const std::string& fileName)
{
    Release();
    if (LoadPvr(fileName, false) || LoadPkm(fileName, false) || TryLoadDXT(fileName, false))
        return true;
    if (!IsNullRendererInstance())
        return false;
    const std::shared_ptr<CGfxStream> stream = CGfxFileSystem::OpenStream(fileName, true);
    std::uint32_t width = 0, height = 0;
    if (!stream || !QueryImageSize(stream->GetBuffer(), stream->GetSize(), width, height))
        return false;
    return Take(width, height, std::uint64_t{width} * height * 4);
}

bool cNullTexture::Create(std::uint16_t width, std::uint16_t height, const std::uint32_t* pixels, std::uint32_t)
{
    if (!IsNullRendererInstance() || !pixels || width < 1 || height < 1)
        return false;
    Release();
    m_Width = width;
    m_Height = height;
    return true;
}

bool cNullTexture::Create(std::uint16_t width, std::uint16_t height, const std::uint32_t* pixels)
{
    return Create(width, height, pixels, 0);
}

bool cNullTexture::CreateRenderable(std::uint16_t width, std::uint16_t height)
{
    if (!IsNullRendererInstance())
        return false;
    Release();
    m_Width = width;
    m_Height = height;
    m_DataSize = std::uint32_t{width} * height * 4;
    m_Lockable = false;
    m_Format = 0;
    return true;
}

bool cNullTexture::UpdateData(const std::uint32_t*, std::uint16_t, std::uint16_t)
{
    return false;
}

bool cNullTexture::TryLoadDXT(const std::string& fileName, bool mipLevels)
{
    if (!IsNullRendererInstance())
        return false;
    const std::shared_ptr<CGfxStream> stream = CGfxFileSystem::OpenStream(fileName, false);
    SDdsProbe probe;
    if (!stream || !ProbeDdsBlockStream(*stream, mipLevels, probe))
        return false;
    if (!probe.statesSize)
        Log("There is no data size specified in '%s' dds file", fileName.c_str());
    return Take(probe.width, probe.height, probe.dataSize);
}

bool cNullTexture::LoadPvr(const std::string& fileName, bool decode)
{
    if (decode || !IsNullRendererInstance())
        return false;
    std::uint32_t width = 0, height = 0, format = 0;
    std::vector<std::uint8_t> data;
    if (!ReadPvrFile(fileName, width, height, format, m_HasAlpha, data, false))
        return false;
    m_Format = 0;
    return Take(width, height, data.size());
}

bool cNullTexture::LoadPkm(const std::string& fileName, bool decode)
{
    if (decode || !IsNullRendererInstance())
        return false;
    m_HasAlpha = false;
    std::uint32_t width = 0, height = 0, format = 0;
    std::vector<std::uint8_t> data;
    if (!ReadPkmFile(fileName, m_HasAlpha, format, width, height, data, false))
        return false;
    m_Format = 0;
    return Take(width, height, data.size());
}

} // namespace Kelvo
