// One object that may glimmer between hints, held weakly.
#pragma once

#include <memory>

namespace Kelvo {

class CGameObject;
class CHierarchyObject;
class CItemV2Owner;

class CGlimmerableWrapper
{
public:
    virtual ~CGlimmerableWrapper() = default;
    // Empty when the object is gone.
    virtual std::shared_ptr<CHierarchyObject> GetObject() = 0;
    virtual bool CanGlimmer() = 0;
    virtual bool IsInOpenZoom() = 0;
};

// Made for game objects and for places of the second item system, of which
// only a pick-up that can be picked glimmers.
template <class T>
class CGlimmerableWrapperImpl : public CGlimmerableWrapper
{
public:
    explicit CGlimmerableWrapperImpl(const std::shared_ptr<T>& object) : m_Object(object) {}
    std::shared_ptr<CHierarchyObject> GetObject() override;
    bool CanGlimmer() override;
    bool IsInOpenZoom() override;

private:
    std::weak_ptr<T> m_Object;
};

template <>
bool CGlimmerableWrapperImpl<CGameObject>::CanGlimmer();
template <>
bool CGlimmerableWrapperImpl<CItemV2Owner>::CanGlimmer();

extern template class CGlimmerableWrapperImpl<CGameObject>;
extern template class CGlimmerableWrapperImpl<CItemV2Owner>;

} // namespace Kelvo
