// Inside the DirectSound layer: reference counting as DirectSound does it.
// Creation hands out one reference; the last Release deletes the object.
#pragma once

#include "platform/sys/dsound/DirectSound.h"

#include <atomic>

namespace Kelvo::dsound {

template <typename Interface>
class RefCounted : public Interface
{
public:
    ULONG AddRef() final { return m_References.fetch_add(1, std::memory_order_relaxed) + 1; }

    ULONG Release() final
    {
        const ULONG left = m_References.fetch_sub(1, std::memory_order_acq_rel) - 1;
        if (left == 0)
            delete this;
        return left;
    }

protected:
    RefCounted() = default;
    ~RefCounted() override = default;

private:
    std::atomic<ULONG> m_References{1};
};

} // namespace Kelvo::dsound
