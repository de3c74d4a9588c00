// Buffers and vertex definitions of the null back end. The buffers keep
// real memory, so what is written can be read back although nothing draws.
#pragma once

#include "newrenderer/Source/LowLevel/RendererResources.h"

#include <memory>
#include <vector>

namespace Kelvo {

class cNullVertexDef : public cVertexDef
{
public:
    bool Apply(std::uint32_t) override { return true; }
};

class cNullVertexBuffer : public IVertexBuffer
{
public:
    void Release() override;
    bool IsDynamic() override { return true; }
    ResourceKind GetResourceType() override { return ResourceKind::VertexBuffer; }
    void* Lock(std::uint32_t first, std::uint32_t count) override;
    bool Write(std::uint32_t first, std::uint32_t count, const void* source) override;
    void Unlock() override {}
    std::uint32_t GetCount() override { return m_Count; }
    std::uint32_t GetStride() override { return m_Def ? m_Def->GetStride() : 0; }
    std::uint32_t GetElementOffset(std::uint32_t element) override;
    std::shared_ptr<IVertexDef> GetVertexDef() override { return m_Def; }

    // Fails without a definition, outside a null renderer, or once created.
    virtual bool Create(std::shared_ptr<IVertexDef> def, std::uint32_t count);
    // Never changes: nothing is drawn.
    virtual std::uint32_t GetLastUsedFrame() { return m_LastUsedFrame; }
    std::uint32_t GetByteSize() const { return m_ByteSize; }

private:
    bool InRange(std::uint32_t first, std::uint32_t count) const;

    std::uint32_t m_LastUsedFrame = 0;
    std::uint32_t m_Count = 0;
    std::uint32_t m_ByteSize = 0;
    std::shared_ptr<IVertexDef> m_Def;
    std::vector<std::uint8_t> m_Bytes;
};

class cNullIndexBuffer : public cIndexBuffer
{
public:
    void Release() override;
    std::uint16_t* Lock16(std::uint32_t first, std::uint32_t count) override;
    std::uint32_t* Lock32(std::uint32_t first, std::uint32_t count) override;
    bool Write16(std::uint32_t first, std::uint32_t count, const std::uint16_t* source) override;
    bool Write32(std::uint32_t first, std::uint32_t count, const std::uint32_t* source) override;
    void Unlock() override {}

    // Fails outside a null renderer or once created.
    virtual bool Create(std::uint32_t count, bool indices32);

private:
    // The first index's bytes, or null for the wrong index size or a range
    // past the end.
    std::uint8_t* At(std::uint32_t first, std::uint32_t count, std::uint8_t indexSize);
    bool WriteAt(std::uint32_t first, std::uint32_t count, const void* source, std::uint8_t indexSize);

    std::vector<std::uint8_t> m_Bytes;
};

} // namespace Kelvo
