#include "graphics/GfxBufferPool.h"

#include "graphics/GfxLowLevelAccess.h"
#include "newrenderer/Source/LowLevel/IRenderer.h"

#include <algorithm>
#include <optional>

namespace Kelvo {
namespace {

void SortFreeRanges(std::vector<CGfxBufferPool::SFreeRange>& ranges)
{
    std::sort(ranges.begin(), ranges.end(), [](const auto& a, const auto& b) {
        return a.length != b.length ? a.length < b.length : a.start < b.start;
    });
}

// Nothing is taken from the page: the one range covers it.
bool IsPageWhole(const CGfxBufferPool::SPage& page)
{
    return page.freeRanges.size() == 1 && page.freeRanges.front().length == page.capacity;
}

} // namespace

void CGfxBufferBlock::Free()
{
    if (m_Page == -1)
        return;
    if (const std::shared_ptr<CGfxBufferPool> pool = LockPool())
        pool->Free(*this);
    m_Page = -1;
}

bool CGfxBufferBlock::IsValid() const
{
    return GetPageBuffer() != nullptr;
}

std::shared_ptr<IRendererRes> CGfxBufferBlock::GetPageBuffer() const
{
    const std::shared_ptr<CGfxBufferPool> pool = LockPool();
    return pool ? pool->GetPageBuffer(m_Page) : nullptr;
}

bool CGfxBufferBlock::Holds(int32_t position, int32_t count) const
{
    return position >= 0 && count >= 0 && int64_t(position) + count <= m_Count;
}

bool CGfxBufferPool::TakeRange(std::vector<SFreeRange>& ranges, int32_t count, int32_t& first)
{
    const auto fit = std::find_if(ranges.begin(), ranges.end(), [&](const SFreeRange& r) { return r.length >= count; });
    if (fit == ranges.end())
        return false;
    first = fit->start;
    fit->start += count;
    fit->length -= count;
    if (fit->length == 0)
        ranges.erase(fit);
    SortFreeRanges(ranges);
    return true;
}

void CGfxBufferPool::GiveRange(std::vector<SFreeRange>& ranges, int32_t first, int32_t count)
{
    if (count <= 0)
        return;
    std::optional<std::size_t> before;
    std::optional<std::size_t> after;
    for (std::size_t i = 0; i < ranges.size() && !(before && after); ++i) {
        if (!before && ranges[i].start + ranges[i].length == first)
            before = i;
        else if (!after && ranges[i].start == first + count)
            after = i;
    }
    if (before) {
        ranges[*before].length += count;
        if (after) {
            ranges[*before].length += ranges[*after].length;
            ranges.erase(ranges.begin() + std::ptrdiff_t(*after));
        }
    } else if (after) {
        ranges[*after].start -= count;
        ranges[*after].length += count;
    } else {
        ranges.push_back({first, count});
    }
    SortFreeRanges(ranges);
}

bool CGfxBufferPool::AllocateBlock(int32_t kind, int32_t count, CGfxBufferBlock& block)
{
    // A negative count would ask the back end for a buffer of four billion elements.
    if (count < 0)
        return false;
    const auto take = [&](std::size_t index) {
        int32_t first = 0;
        if (!TakeRange(m_Pages[index].freeRanges, count, first))
            return false;
        block.m_First = first;
        block.m_Page = int32_t(index);
        block.m_Count = count;
        block.m_Dirty = true;
        return true;
    };
    std::optional<std::size_t> emptySlot;
    for (std::size_t i = 0; i < m_Pages.size(); ++i) {
        const SPage& page = m_Pages[i];
        if (!page.buffer) {
            // A page whose buffer waits to be made again still has blocks out.
            if (!emptySlot && IsPageWhole(page))
                emptySlot = i;
            continue;
        }
        if (page.kind == kind && take(i))
            return true;
    }

    const std::shared_ptr<IRenderer> renderer = GetGfxLowLevelRenderer();
    if (!renderer)
        return false;
    const uint32_t size = GetPageSize(*renderer, kind, uint32_t(count));
    std::shared_ptr<IRendererRes> buffer = CreatePageBuffer(*renderer, kind, size);
    if (!buffer)
        return false;
    SPage page;
    page.kind = GetBufferKind(*buffer, kind);
    page.capacity = int32_t(GetBufferCount(*buffer));
    page.freeRanges = {{0, page.capacity}};
    page.buffer = std::move(buffer);
    const std::size_t index = emptySlot.value_or(m_Pages.size());
    if (index == m_Pages.size())
        m_Pages.push_back(std::move(page));
    else
        m_Pages[index] = std::move(page);
    return take(index);
}

bool CGfxBufferPool::Free(CGfxBufferBlock& block)
{
    if (block.m_Page < 0 || std::size_t(block.m_Page) >= m_Pages.size())
        return false;
    GiveRange(m_Pages[std::size_t(block.m_Page)].freeRanges, block.m_First, block.m_Count);
    block.m_First = 0;
    block.m_Page = -1;
    block.m_Count = 0;
    return true;
}

void CGfxBufferPool::FreeUnusedPages()
{
    for (auto page = m_Pages.rbegin(); page != m_Pages.rend(); ++page) {
        if (page->buffer && page->freeRanges.size() == 1 &&
            uint32_t(page->freeRanges.front().length) == GetBufferCount(*page->buffer))
            page->buffer.reset();
    }
}

void CGfxBufferPool::ReleaseBuffers()
{
    for (SPage& page : m_Pages)
        page.buffer.reset();
}

bool CGfxBufferPool::RecreateBuffers()
{
    const std::shared_ptr<IRenderer> renderer = GetGfxLowLevelRenderer();
    if (!renderer)
        return false;
    bool allMade = true;
    for (SPage& page : m_Pages) {
        if (page.capacity == 0)
            continue;
        page.buffer = CreatePageBuffer(*renderer, page.kind, uint32_t(page.capacity));
        allMade = allMade && page.buffer;
    }
    return allMade;
}

std::shared_ptr<IRendererRes> CGfxBufferPool::GetPageBuffer(int32_t page) const
{
    if (page < 0 || std::size_t(page) >= m_Pages.size())
        return nullptr;
    return m_Pages[std::size_t(page)].buffer;
}

} // namespace Kelvo
