// The decode-buffer pool: recycles the large temporary blocks decoders read
// through, because streaming makes a fresh decoder for every refill. Its lock
// is its own and is never held while another lock is taken; the audio lock
// may be held around it.
#pragma once

#include <cstddef>
#include <cstdint>

namespace Kelvo {

// A block of at least count usable bytes: the first free block large enough,
// or a new one.
void* DecodePoolAlloc(size_t count);
// Gives a block back: kept for reuse while the free list holds at most
// 512 KiB, deleted otherwise. Null does nothing.
void DecodePoolFree(void* block);
// Deletes every free block.
void DecodePoolClear();

// Bytes of capacity held on the free list.
size_t DecodePoolFreeBytes();

// Decoders count themselves in and out; the pool empties when the last goes.
void DecodePoolAddDecoder();
void DecodePoolRemoveDecoder();
int DecodePoolLiveDecoders();

// A block of the decode-buffer pool, given back when it goes.
class cPoolBlock
{
public:
    explicit cPoolBlock(size_t size);
    ~cPoolBlock();
    cPoolBlock(const cPoolBlock&) = delete;
    cPoolBlock& operator=(const cPoolBlock&) = delete;

    uint8_t* Data() const { return m_Data; }
    size_t Size() const { return m_Size; }

private:
    uint8_t* m_Data;
    size_t m_Size;
};

} // namespace Kelvo
