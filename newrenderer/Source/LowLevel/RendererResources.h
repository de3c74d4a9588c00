// Everything a back end creates for the graphics layer, and the base classes
// holding the fields every back end shares. Resources are handed out as
// shared references; the renderer itself keeps only weak ones.
#pragma once

#include "newrenderer/Source/LowLevel/RendererEnums.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

namespace Kelvo {

class IRendererRes
{
public:
    virtual ~IRendererRes() = default;
    // Frees the device data; the object still answers its queries and can be
    // filled again by its back end.
    virtual void Release() = 0;
    virtual bool IsDynamic() = 0;
    virtual ResourceKind GetResourceType() = 0;

    // A number no other resource and no earlier content of this one had: a
    // frame that names the same stamps as the last one draws the same texels
    // and vertices, so the facade can keep the picture on the screen.
    std::uint64_t GetContentStamp() const { return m_ContentStamp.load(std::memory_order_relaxed); }
    // Called by the back ends wherever the content may be written.
    void MarkContentWritten() { m_ContentStamp.store(NextContentStamp(), std::memory_order_relaxed); }

private:
    static std::uint64_t NextContentStamp();
    std::atomic<std::uint64_t> m_ContentStamp{NextContentStamp()};
};

class ITexture : public IRendererRes
{
public:
    virtual std::uint32_t GetFormat() = 0;
    virtual std::uint16_t GetWidth() = 0;
    // Pixels of the top level, or null.
    virtual void* Lock(std::uint16_t& pitch) = 0;
    virtual bool Unlock() = 0;
    virtual std::uint16_t GetHeight() = 0;
    virtual std::uint32_t GetDataSize() = 0;
    virtual bool IsCached() = 0;
    virtual const std::string& GetName() = 0;
    virtual bool HasAlpha() = 0;
    virtual std::uint32_t GetLastUsedFrame() = 0;
};

class cRendererCommon;

class cTexture : public ITexture
{
public:
    bool IsDynamic() override { return m_Lockable; }
    ResourceKind GetResourceType() override { return ResourceKind::Texture; }
    std::uint32_t GetFormat() override { return m_Format; }
    std::uint16_t GetWidth() override { return m_Width; }
    std::uint16_t GetHeight() override { return m_Height; }
    std::uint32_t GetDataSize() override { return m_DataSize; }
    bool IsCached() override { return m_Counted; }
    const std::string& GetName() override { return m_Name; }
    bool HasAlpha() override { return m_HasAlpha; }
    std::uint32_t GetLastUsedFrame() override { return m_LastUsedFrame; }

    bool IsCacheable() const { return m_Cacheable; }
    void SetCacheable(bool cacheable) { m_Cacheable = cacheable; }
    void SetName(std::string name) { m_Name = std::move(name); }

    std::uint32_t m_Format = 0;
    bool m_Lockable = true;
    // The data size is part of the renderer's texture totals.
    bool m_Counted = false;
    bool m_RenderTarget = false;
    bool m_HasAlpha = true;
    std::uint16_t m_Width = 0;
    std::uint16_t m_Height = 0;
    std::uint16_t m_Levels = 0;
    std::uint32_t m_LastUsedFrame = 0;
    std::uint32_t m_DataSize = 0;

private:
    friend class cRendererCommon;

    bool m_Cacheable = false;
    // Neighbours in the texture cache's age list, threaded through the
    // textures so unlinking is constant time.
    cTexture* m_Newer = nullptr;
    cTexture* m_Older = nullptr;
    std::string m_Name;
};

class IRenderTarget : public IRendererRes
{
public:
    // Render windows answer an empty reference.
    virtual std::shared_ptr<ITexture> GetTexture() = 0;
    virtual std::uint16_t GetWidth() = 0;
    virtual std::uint16_t GetHeight() = 0;
    virtual bool Resize(std::uint16_t width, std::uint16_t height) = 0;
    // Copies the target as 32-bit pixels.
    virtual bool ReadPixels(void* buffer, std::uint32_t length) = 0;
    virtual bool EnableBackup(bool enable) = 0;
};

class cRenderTarget : public IRenderTarget
{
public:
    bool IsDynamic() override { return false; }
    std::uint16_t GetWidth() override { return m_Width; }
    std::uint16_t GetHeight() override { return m_Height; }

    std::uint16_t m_Width = 0;
    std::uint16_t m_Height = 0;
};

class IVertexDef;

class IVertexBuffer : public IRendererRes
{
public:
    // Null when the range passes the end.
    virtual void* Lock(std::uint32_t first, std::uint32_t count) = 0;
    virtual bool Write(std::uint32_t first, std::uint32_t count, const void* source) = 0;
    virtual void Unlock() = 0;
    virtual std::uint32_t GetCount() = 0;
    virtual std::uint32_t GetStride() = 0;
    virtual std::uint32_t GetElementOffset(std::uint32_t element) = 0;
    virtual std::shared_ptr<IVertexDef> GetVertexDef() = 0;
};

class IIndexBuffer : public IRendererRes
{
public:
    virtual std::uint32_t GetCount() = 0;
    virtual std::uint8_t GetIndexSize() = 0;
    // Null, or false, when the index size differs or the range passes the end.
    virtual std::uint16_t* Lock16(std::uint32_t first, std::uint32_t count) = 0;
    virtual std::uint32_t* Lock32(std::uint32_t first, std::uint32_t count) = 0;
    virtual bool Write16(std::uint32_t first, std::uint32_t count, const std::uint16_t* source) = 0;
    virtual bool Write32(std::uint32_t first, std::uint32_t count, const std::uint32_t* source) = 0;
    virtual void Unlock() = 0;
};

class cIndexBuffer : public IIndexBuffer
{
public:
    bool IsDynamic() override { return true; }
    ResourceKind GetResourceType() override { return ResourceKind::IndexBuffer; }
    std::uint32_t GetCount() override { return m_Count; }
    std::uint8_t GetIndexSize() override { return m_IndexSize; }
    virtual std::uint32_t GetLastUsedFrame() { return m_LastUsedFrame; }

    std::uint32_t m_LastUsedFrame = 0;
    std::uint8_t m_IndexSize = 2;
    std::uint32_t m_Count = 0;
};

class IVertexDef : public IRendererRes
{
public:
    virtual std::uint32_t GetStride() = 0;
    virtual std::uint32_t GetFormat() = 0;
    virtual std::uint32_t GetElementOffset(std::uint32_t element) = 0;
    // Makes this the device's current vertex format; the argument is unused.
    virtual bool Apply(std::uint32_t unused) = 0;
};

class cVertexDef : public IVertexDef
{
public:
    void Release() override {}
    bool IsDynamic() override { return true; }
    ResourceKind GetResourceType() override { return ResourceKind::VertexDef; }
    std::uint32_t GetStride() override { return m_Stride; }
    std::uint32_t GetFormat() override { return m_Format; }
    // 0x1, 0x2, 0x4, 0x8, 0x10 for the laid-out elements, 0x100 to 0x400 and
    // 0x1000 to 0x4000 for the two groups no back end lays out; else 0.
    std::uint32_t GetElementOffset(std::uint32_t element) override;

    // Records the format word and lays the present elements out in order.
    void Layout(std::uint32_t format);

    std::uint32_t m_Format = 0;
    std::uint32_t m_Stride = 0;
    std::uint32_t m_PositionOffset = 0;
    std::uint32_t m_NormalOffset = 0;
    std::uint32_t m_DiffuseOffset = 0;
    std::uint32_t m_SpecularOffset = 0;
    std::uint32_t m_TexCoordOffset = 0;
    std::uint32_t m_GroupAOffset = 0;
    std::uint32_t m_GroupBOffset = 0;
};

} // namespace Kelvo
