// Reference counting of the layer's objects, as Direct3D 9 counts: an object
// starts with one reference and goes at its last Release.
#pragma once

#include "platform/sys/window/WindowTypes.h"

#include <atomic>

namespace Kelvo {

class D3D9Object
{
public:
    D3D9Object();
    D3D9Object(const D3D9Object&) = delete;
    D3D9Object& operator=(const D3D9Object&) = delete;

    virtual ULONG AddRef();
    virtual ULONG Release();

protected:
    virtual ~D3D9Object();
    // The count without the object's own bookkeeping.
    ULONG References() const { return m_References.load(); }

private:
    std::atomic<ULONG> m_References{1};
};

} // namespace Kelvo
