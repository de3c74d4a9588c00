// Vertex definitions and managed-pool buffers of the Direct3D 9 back end.
#pragma once

#include "newrenderer/Source/LowLevel/RendererResources.h"
#include "platform/sys/d3d9/D3D9Types.h"

#include <memory>

namespace Kelvo {

class IDirect3DIndexBuffer9;
class IDirect3DVertexBuffer9;

class cD3D9VertexDef : public cVertexDef
{
public:
    // Sets the flexible vertex format on the instance's device.
    bool Apply(std::uint32_t unused) override;
    DWORD m_Fvf = 0;
};

class cD3D9VertexBuffer : public IVertexBuffer
{
public:
    ~cD3D9VertexBuffer() override;

    void Release() override;
    bool IsDynamic() override { return true; }
    ResourceKind GetResourceType() override { return ResourceKind::VertexBuffer; }
    void* Lock(std::uint32_t first, std::uint32_t count) override;
    bool Write(std::uint32_t first, std::uint32_t count, const void* source) override;
    void Unlock() override;
    std::uint32_t GetCount() override { return m_Count; }
    std::uint32_t GetStride() override { return m_Def ? m_Def->GetStride() : 0; }
    std::uint32_t GetElementOffset(std::uint32_t element) override;
    std::shared_ptr<IVertexDef> GetVertexDef() override { return m_Def; }

    virtual bool Create(const std::shared_ptr<IVertexDef>& def, std::uint32_t count);
    virtual std::uint32_t GetLastUsedFrame() { return m_LastUsedFrame; }

    IDirect3DVertexBuffer9* GetD3DBuffer() const { return m_Buffer; }
    std::uint32_t m_LastUsedFrame = 0;

private:
    bool InRange(std::uint32_t first, std::uint32_t count) const;

    std::uint32_t m_Count = 0;
    IDirect3DVertexBuffer9* m_Buffer = nullptr;
    std::shared_ptr<IVertexDef> m_Def;
};

class cD3D9IndexBuffer : public cIndexBuffer
{
public:
    ~cD3D9IndexBuffer() override;

    void Release() override;
    std::uint16_t* Lock16(std::uint32_t first, std::uint32_t count) override;
    std::uint32_t* Lock32(std::uint32_t first, std::uint32_t count) override;
    bool Write16(std::uint32_t first, std::uint32_t count, const std::uint16_t* source) override;
    bool Write32(std::uint32_t first, std::uint32_t count, const std::uint32_t* source) override;
    void Unlock() override;

    virtual bool Create(std::uint32_t count, bool indices32);

    IDirect3DIndexBuffer9* GetD3DBuffer() const { return m_Buffer; }

private:
    // The locked bytes of the range, or null for the wrong index size or a
    // range past the end.
    void* LockRange(std::uint32_t first, std::uint32_t count, std::uint8_t indexSize);
    bool WriteRange(std::uint32_t first, std::uint32_t count, const void* source, std::uint8_t indexSize);

    IDirect3DIndexBuffer9* m_Buffer = nullptr;
};

} // namespace Kelvo
