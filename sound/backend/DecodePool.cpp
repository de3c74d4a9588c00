#include "sound/backend/DecodePool.h"

#include "core/base/Threads.h"

#include <new>

namespace Kelvo {
namespace {

constexpr size_t kMaxFreeBytes = 512 * 1024;

// Ahead of every block's data; its size keeps the data 16-byte aligned.
struct alignas(16) SBlockHeader
{
    size_t allocated;
    size_t capacity;
    SBlockHeader* next;
};

struct SPool
{
    CriticalSection lock;
    SBlockHeader* free = nullptr;
    size_t freeBytes = 0;
    int liveDecoders = 0;
};

SPool& Pool()
{
    // Never destroyed: decoders held by static objects may go after it would.
    static SPool* pool = new SPool;
    return *pool;
}

SBlockHeader* HeaderOf(void* block)
{
    return static_cast<SBlockHeader*>(block) - 1;
}

void Delete(SBlockHeader* header)
{
    ::operator delete(header);
}

} // namespace

void* DecodePoolAlloc(size_t count)
{
    SPool& pool = Pool();
    ScopedLock guard(pool.lock);
    for (SBlockHeader** link = &pool.free; *link; link = &(*link)->next) {
        SBlockHeader* header = *link;
        if (header->capacity >= count) {
            *link = header->next;
            header->next = nullptr;
            pool.freeBytes -= header->capacity;
            return header + 1;
        }
    }
    const size_t allocated = sizeof(SBlockHeader) + count;
    auto* header = static_cast<SBlockHeader*>(::operator new(allocated));
    header->allocated = allocated;
    header->capacity = count;
    header->next = nullptr;
    return header + 1;
}

void DecodePoolFree(void* block)
{
    if (!block)
        return;
    SBlockHeader* header = HeaderOf(block);
    SPool& pool = Pool();
    ScopedLock guard(pool.lock);
    if (pool.freeBytes + header->capacity <= kMaxFreeBytes) {
        header->next = pool.free;
        pool.free = header;
        pool.freeBytes += header->capacity;
        return;
    }
    Delete(header);
}

void DecodePoolClear()
{
    SPool& pool = Pool();
    ScopedLock guard(pool.lock);
    while (pool.free) {
        SBlockHeader* header = pool.free;
        pool.free = header->next;
        Delete(header);
    }
    pool.freeBytes = 0;
}

size_t DecodePoolFreeBytes()
{
    SPool& pool = Pool();
    ScopedLock guard(pool.lock);
    return pool.freeBytes;
}

void DecodePoolAddDecoder()
{
    SPool& pool = Pool();
    ScopedLock guard(pool.lock);
    ++pool.liveDecoders;
}

void DecodePoolRemoveDecoder()
{
    SPool& pool = Pool();
    ScopedLock guard(pool.lock);
    if (--pool.liveDecoders == 0)
        DecodePoolClear();
}

int DecodePoolLiveDecoders()
{
    SPool& pool = Pool();
    ScopedLock guard(pool.lock);
    return pool.liveDecoders;
}

cPoolBlock::cPoolBlock(size_t size) : m_Data(static_cast<uint8_t*>(DecodePoolAlloc(size))), m_Size(size) {}

cPoolBlock::~cPoolBlock()
{
    DecodePoolFree(m_Data);
}

} // namespace Kelvo
