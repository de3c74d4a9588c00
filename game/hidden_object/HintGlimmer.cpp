#include "game/hidden_object/HintGlimmer.h"

#include "game/objects/GameObject.h"

namespace Kelvo {

std::shared_ptr<CHierarchyObject> CGlimmerableWrapperImpl<CGameObject>::GetObject()
{
    return m_Object.lock();
}

bool CGlimmerableWrapperImpl<CGameObject>::CanGlimmer()
{
    std::shared_ptr<CGameObject> object = m_Object.lock();
    return object && object->CanGlimmer();
}

bool CGlimmerableWrapperImpl<CGameObject>::IsInOpenZoom()
{
    std::shared_ptr<CGameObject> object = m_Object.lock();
    return object && object->IsInOpenZoom();
}

} // namespace Kelvo
