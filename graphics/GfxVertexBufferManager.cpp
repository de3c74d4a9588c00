#include "graphics/GfxVertexBufferManager.h"

#include "newrenderer/Source/LowLevel/IRenderer.h"

namespace Kelvo {
namespace {

constexpr int32_t kDefaultVertexPageCapacity = 32767;
// Back ends with the limited feature take no larger pages.
constexpr uint32_t kLimitedVertexPageCapacity = 4095;

std::weak_ptr<CGfxVertexBufferManager>& VertexBufferManagerInstance()
{
    static std::weak_ptr<CGfxVertexBufferManager> instance;
    return instance;
}

} // namespace

bool CGfxVertexBlock::Allocate(uint32_t format, int32_t count)
{
    Free();
    const std::shared_ptr<CGfxVertexBufferManager> manager = CGfxVertexBufferManager::GetInstance();
    return manager && manager->Allocate(format, count, *this);
}

std::shared_ptr<IVertexBuffer> CGfxVertexBlock::GetBuffer() const
{
    // Only the vertex manager makes the pages of vertex blocks.
    return std::static_pointer_cast<IVertexBuffer>(GetPageBuffer());
}

std::shared_ptr<IVertexDef> CGfxVertexBlock::GetVertexDef() const
{
    const std::shared_ptr<IVertexBuffer> buffer = GetBuffer();
    return buffer ? buffer->GetVertexDef() : nullptr;
}

bool CGfxVertexBlock::Write(int32_t position, int32_t count, const void* data)
{
    const std::shared_ptr<IVertexBuffer> buffer = GetBuffer();
    if (!buffer || !Holds(position, count))
        return false;
    return buffer->Write(uint32_t(GetFirst() + position), uint32_t(count), data);
}

std::shared_ptr<CGfxBufferPool> CGfxVertexBlock::LockPool() const
{
    return CGfxVertexBufferManager::GetInstance();
}

// Format 21: position, colour, one texture set (images, text, particles);
// format 37: custom meshes.
CGfxVertexBufferManager::CGfxVertexBufferManager()
    : m_PageCapacities{{21, kDefaultVertexPageCapacity}, {37, int32_t(kLimitedVertexPageCapacity)}}
{
}

void CGfxVertexBufferManager::SetInstance(const std::shared_ptr<CGfxVertexBufferManager>& manager)
{
    VertexBufferManagerInstance() = manager;
}

std::shared_ptr<CGfxVertexBufferManager> CGfxVertexBufferManager::GetInstance()
{
    return VertexBufferManagerInstance().lock();
}

bool CGfxVertexBufferManager::Allocate(uint32_t format, int32_t count, CGfxVertexBlock& block)
{
    return AllocateBlock(int32_t(format), count, block);
}

int32_t CGfxVertexBufferManager::GetPageCapacity(uint32_t format) const
{
    const auto found = m_PageCapacities.find(format);
    return found == m_PageCapacities.end() ? kDefaultVertexPageCapacity : found->second;
}

uint32_t CGfxVertexBufferManager::GetPageSize(IRenderer& renderer, int32_t kind, uint32_t count)
{
    uint32_t capacity = uint32_t(GetPageCapacity(uint32_t(kind)));
    if (renderer.IsUnusedFeatureA() && capacity > kLimitedVertexPageCapacity)
        capacity = kLimitedVertexPageCapacity;
    // An oversized request gets a page of its own size.
    return count > capacity ? count : capacity;
}

std::shared_ptr<IRendererRes> CGfxVertexBufferManager::CreatePageBuffer(IRenderer& renderer, int32_t kind,
                                                                        uint32_t size)
{
    return renderer.CreateVertexBufferForFormat(uint32_t(kind), size);
}

int32_t CGfxVertexBufferManager::GetBufferKind(IRendererRes& buffer, int32_t requestedKind)
{
    const std::shared_ptr<IVertexDef> def = static_cast<IVertexBuffer&>(buffer).GetVertexDef();
    return def ? int32_t(def->GetFormat()) : requestedKind;
}

uint32_t CGfxVertexBufferManager::GetBufferCount(IRendererRes& buffer)
{
    return static_cast<IVertexBuffer&>(buffer).GetCount();
}

} // namespace Kelvo
