// The pool of index buffers drawables take their index ranges from, and the
// index range (block) a drawable holds.
#pragma once

#include "graphics/GfxBufferPool.h"

namespace Kelvo {

class IIndexBuffer;

class CGfxIndexBlock : public CGfxBufferBlock
{
public:
    // Gives back the present range first. False without a manager, or when
    // no page can be made.
    bool Allocate(int32_t count, bool indices32);
    // Empty without a manager or page.
    std::shared_ptr<IIndexBuffer> GetBuffer() const;
    // Writes 16-bit indices at a position inside the block, as they are:
    // they count from the drawable's first vertex. False without a buffer, in
    // a 32-bit page, or when the indices would pass the block's end.
    bool Write(int32_t position, int32_t count, const uint16_t* data);

protected:
    std::shared_ptr<CGfxBufferPool> LockPool() const override;
};

class CGfxIndexBufferManager : public CGfxBufferPool
{
public:
    // The manager blocks use; the renderer facade sets it when it makes one.
    static void SetInstance(const std::shared_ptr<CGfxIndexBufferManager>& manager);
    static std::shared_ptr<CGfxIndexBufferManager> GetInstance();

    bool Allocate(int32_t count, bool indices32, CGfxIndexBlock& block);

protected:
    uint32_t GetPageSize(IRenderer& renderer, int32_t kind, uint32_t count) override;
    std::shared_ptr<IRendererRes> CreatePageBuffer(IRenderer& renderer, int32_t kind, uint32_t size) override;
    int32_t GetBufferKind(IRendererRes& buffer, int32_t requestedKind) override;
    uint32_t GetBufferCount(IRendererRes& buffer) override;
};

} // namespace Kelvo
