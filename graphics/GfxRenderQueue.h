// The objects one frame or one pass draws, with the key below which objects
// are left out.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace Kelvo {

class CGfxObject;
class IRenderer;

class CGfxRenderQueue
{
public:
    explicit CGfxRenderQueue(uint32_t minimumKey = 0) : m_MinimumKey(minimumKey) {}

    uint32_t GetMinimumKey() const { return m_MinimumKey; }
    // Renderable and not below the minimum key (unsigned).
    bool Admits(CGfxObject& object) const;
    // Appends the object when it is admitted; true when it was.
    bool Offer(const std::shared_ptr<CGfxObject>& object);
    void Reserve(std::size_t count) { m_Objects.reserve(count); }
    // Ascending by key; objects with equal keys come out in no defined order.
    void Sort();
    void Prepare(const std::shared_ptr<IRenderer>& renderer);
    // In queue order: lower keys first, so they end up underneath.
    void Draw(const std::shared_ptr<IRenderer>& renderer);
    void Clear() { m_Objects.clear(); }
    const std::vector<std::shared_ptr<CGfxObject>>& GetObjects() const { return m_Objects; }

private:
    uint32_t m_MinimumKey = 0;
    std::vector<std::shared_ptr<CGfxObject>> m_Objects;
};

} // namespace Kelvo
