#include "platform/sys/d3d9/D3D9Object.h"

#include "platform/sys/d3d9/ControlState.h"

namespace Kelvo {

D3D9Object::D3D9Object()
{
    ++D3D9Layer::LiveObjects();
}

D3D9Object::~D3D9Object()
{
    --D3D9Layer::LiveObjects();
}

ULONG D3D9Object::AddRef()
{
    return ++m_References;
}

ULONG D3D9Object::Release()
{
    ULONG left = --m_References;
    if (left == 0)
        delete this;
    return left;
}

} // namespace Kelvo
