// The pool of vertex buffers drawables take their vertex ranges from, and the
// vertex range (block) a drawable holds.
#pragma once

#include "graphics/GfxBufferPool.h"

#include <map>

namespace Kelvo {

class IVertexBuffer;
class IVertexDef;

class CGfxVertexBlock : public CGfxBufferBlock
{
public:
    // Gives back the present range first. False without a manager, or when
    // no page can be made.
    bool Allocate(uint32_t format, int32_t count);
    // Empty without a manager or page.
    std::shared_ptr<IVertexBuffer> GetBuffer() const;
    std::shared_ptr<IVertexDef> GetVertexDef() const;
    // Writes count vertices at a position inside the block; false without a
    // buffer or when the vertices would pass the block's end.
    bool Write(int32_t position, int32_t count, const void* data);

protected:
    std::shared_ptr<CGfxBufferPool> LockPool() const override;
};

class CGfxVertexBufferManager : public CGfxBufferPool
{
public:
    // Vertices per page: format 21 (position, colour, one texture set) and
    // the rest 32767, format 37 4095.
    CGfxVertexBufferManager();

    // The manager blocks use; the renderer facade sets it when it makes one.
    static void SetInstance(const std::shared_ptr<CGfxVertexBufferManager>& manager);
    static std::shared_ptr<CGfxVertexBufferManager> GetInstance();

    bool Allocate(uint32_t format, int32_t count, CGfxVertexBlock& block);
    // The vertices a new page of the format holds, before a back end's limit.
    int32_t GetPageCapacity(uint32_t format) const;

protected:
    uint32_t GetPageSize(IRenderer& renderer, int32_t kind, uint32_t count) override;
    std::shared_ptr<IRendererRes> CreatePageBuffer(IRenderer& renderer, int32_t kind, uint32_t size) override;
    int32_t GetBufferKind(IRendererRes& buffer, int32_t requestedKind) override;
    uint32_t GetBufferCount(IRendererRes& buffer) override;

private:
    std::map<uint32_t, int32_t> m_PageCapacities;
};

} // namespace Kelvo
