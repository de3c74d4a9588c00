#include "graphics/GfxIndexBufferManager.h"

#include "newrenderer/Source/LowLevel/IRenderer.h"

namespace Kelvo {
namespace {

constexpr uint32_t kIndexPageCapacity = 32767;

std::weak_ptr<CGfxIndexBufferManager>& IndexBufferManagerInstance()
{
    static std::weak_ptr<CGfxIndexBufferManager> instance;
    return instance;
}

} // namespace

bool CGfxIndexBlock::Allocate(int32_t count, bool indices32)
{
    Free();
    const std::shared_ptr<CGfxIndexBufferManager> manager = CGfxIndexBufferManager::GetInstance();
    return manager && manager->Allocate(count, indices32, *this);
}

std::shared_ptr<IIndexBuffer> CGfxIndexBlock::GetBuffer() const
{
    // Only the index manager makes the pages of index blocks.
    return std::static_pointer_cast<IIndexBuffer>(GetPageBuffer());
}

bool CGfxIndexBlock::Write(int32_t position, int32_t count, const uint16_t* data)
{
    const std::shared_ptr<IIndexBuffer> buffer = GetBuffer();
    if (!buffer || !Holds(position, count))
        return false;
    return buffer->Write16(uint32_t(GetFirst() + position), uint32_t(count), data);
}

std::shared_ptr<CGfxBufferPool> CGfxIndexBlock::LockPool() const
{
    return CGfxIndexBufferManager::GetInstance();
}

void CGfxIndexBufferManager::SetInstance(const std::shared_ptr<CGfxIndexBufferManager>& manager)
{
    IndexBufferManagerInstance() = manager;
}

std::shared_ptr<CGfxIndexBufferManager> CGfxIndexBufferManager::GetInstance()
{
    return IndexBufferManagerInstance().lock();
}

bool CGfxIndexBufferManager::Allocate(int32_t count, bool indices32, CGfxIndexBlock& block)
{
    return AllocateBlock(indices32 ? 1 : 0, count, block);
}

uint32_t CGfxIndexBufferManager::GetPageSize(IRenderer&, int32_t, uint32_t count)
{
    return count > kIndexPageCapacity ? count : kIndexPageCapacity;
}

std::shared_ptr<IRendererRes> CGfxIndexBufferManager::CreatePageBuffer(IRenderer& renderer, int32_t kind,
                                                                       uint32_t size)
{
    return renderer.CreateIndexBuffer(size, kind != 0);
}

int32_t CGfxIndexBufferManager::GetBufferKind(IRendererRes& buffer, int32_t)
{
    return static_cast<IIndexBuffer&>(buffer).GetIndexSize() == 4 ? 1 : 0;
}

uint32_t CGfxIndexBufferManager::GetBufferCount(IRendererRes& buffer)
{
    return static_cast<IIndexBuffer&>(buffer).GetCount();
}

} // namespace Kelvo
