#include "game/hidden_object/HintGlimmer.h"

#include "game/items2/ItemV2Owner.h"
#include "game/items2/ItemV2Pickup.h"
#include "game/objects/GameObject.h"

namespace Kelvo {

template <class T>
std::shared_ptr<CHierarchyObject> CGlimmerableWrapperImpl<T>::GetObject()
{
    return m_Object.lock();
}

template <class T>
bool CGlimmerableWrapperImpl<T>::IsInOpenZoom()
{
    std::shared_ptr<T> object = m_Object.lock();
    return object && object->IsInOpenZoom();
}

template <>
bool CGlimmerableWrapperImpl<CGameObject>::CanGlimmer()
{
    std::shared_ptr<CGameObject> object = m_Object.lock();
    return object && object->CanGlimmer();
}

template <>
bool CGlimmerableWrapperImpl<CItemV2Owner>::CanGlimmer()
{
    auto pickup = std::dynamic_pointer_cast<CItemV2Pickup>(m_Object.lock());
    return pickup && pickup->CanPick();
}

template class CGlimmerableWrapperImpl<CGameObject>;
template class CGlimmerableWrapperImpl<CItemV2Owner>;

} // namespace Kelvo
