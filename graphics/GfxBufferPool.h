// What the vertex and the index buffer managers share: pages (large back-end
// buffers) handed out in ranges (blocks) by best fit over a free list that
// joins neighbouring ranges on release. Page records outlive their buffers,
// so a back-end switch can drop every buffer and make it again.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace Kelvo {

class CGfxBufferPool;
class IRenderer;
class IRendererRes;

// A range of one page; drawables embed their blocks by value.
class CGfxBufferBlock
{
public:
    virtual ~CGfxBufferBlock() = default;

    // Gives the range back; a block without one changes nothing.
    void Free();
    // The page is one of the manager's and has its buffer.
    bool IsValid() const;
    int32_t GetFirst() const { return m_First; }
    int32_t GetPage() const { return m_Page; }
    int32_t GetCount() const { return m_Count; }
    // The owner must (re)write the contents.
    bool IsDirty() const { return m_Dirty; }
    void SetDirty() { m_Dirty = true; }
    void ClearDirty() { m_Dirty = false; }

protected:
    // The manager the block belongs to; empty when there is none.
    virtual std::shared_ptr<CGfxBufferPool> LockPool() const = 0;
    std::shared_ptr<IRendererRes> GetPageBuffer() const;
    // The elements [position, position + count) lie inside the block.
    bool Holds(int32_t position, int32_t count) const;

private:
    friend class CGfxBufferPool;

    int32_t m_First = -1;
    int32_t m_Page = -1;
    int32_t m_Count = -1;
    bool m_Dirty = true;
};

class CGfxBufferPool
{
public:
    struct SFreeRange
    {
        int32_t start = 0;
        int32_t length = 0;
        bool operator==(const SFreeRange&) const = default;
    };

    struct SPage
    {
        // Empty: a free page slot, or a page waiting for its buffer.
        std::shared_ptr<IRendererRes> buffer;
        // Vertex pages: the vertex format; index pages: 1 for 32-bit indices.
        int32_t kind = 0;
        int32_t capacity = 0;
        // Sorted by length, then start: the first that fits fits best.
        std::vector<SFreeRange> freeRanges;
    };

    virtual ~CGfxBufferPool() = default;

    // False, changing nothing, when the block's page is not one of these.
    bool Free(CGfxBufferBlock& block);
    // Pages nothing is taken from lose their buffers; their records stay as
    // slots for the next page of any kind.
    void FreeUnusedPages();
    // Every page drops its buffer; records, free lists and blocks stay.
    void ReleaseBuffers();
    // Every page record gets a new buffer of its kind and capacity from the
    // current back end; block contents are lost and must be rewritten. False
    // without a back end or when a buffer could not be made.
    bool RecreateBuffers();

    const std::vector<SPage>& GetPages() const { return m_Pages; }
    // Empty when the index is not a page's.
    std::shared_ptr<IRendererRes> GetPageBuffer(int32_t page) const;

    // Takes count elements from the best fitting range; false when none fits.
    static bool TakeRange(std::vector<SFreeRange>& ranges, int32_t count, int32_t& first);
    // Returns a range, joined with the free ranges right before and after it.
    static void GiveRange(std::vector<SFreeRange>& ranges, int32_t first, int32_t count);

protected:
    // Takes the block from a page of the kind, making a page when none has room.
    bool AllocateBlock(int32_t kind, int32_t count, CGfxBufferBlock& block);

    // Elements of a new page serving a request of count elements.
    virtual uint32_t GetPageSize(IRenderer& renderer, int32_t kind, uint32_t count) = 0;
    virtual std::shared_ptr<IRendererRes> CreatePageBuffer(IRenderer& renderer, int32_t kind, uint32_t size) = 0;
    // The kind and element count the buffer itself reports.
    virtual int32_t GetBufferKind(IRendererRes& buffer, int32_t requestedKind) = 0;
    virtual uint32_t GetBufferCount(IRendererRes& buffer) = 0;

private:
    std::vector<SPage> m_Pages;
};

} // namespace Kelvo
