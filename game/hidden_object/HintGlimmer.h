// One object that may glimmer between hints, held weakly.
#pragma once

#include <memory>

namespace Kelvo {

class CGameObject;
class CHierarchyObject;

class CGlimmerableWrapper
{
public:
    virtual ~CGlimmerableWrapper() = default;
    // Empty when the object is gone.
    virtual std::shared_ptr<CHierarchyObject> GetObject() = 0;
    virtual bool CanGlimmer() = 0;
    virtual bool IsInOpenZoom() = 0;
};

template <class T>
class CGlimmerableWrapperImpl;

template <>
class CGlimmerableWrapperImpl<CGameObject> : public CGlimmerableWrapper
{
public:
    explicit CGlimmerableWrapperImpl(const std::shared_ptr<CGameObject>& object) : m_Object(object) {}
    std::shared_ptr<CHierarchyObject> GetObject() override;
    bool CanGlimmer() override;
    bool IsInOpenZoom() override;

private:
    std::weak_ptr<CGameObject> m_Object;
};

} // namespace Kelvo
