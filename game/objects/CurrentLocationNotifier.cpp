#include "game/objects/CurrentLocationNotifier.h"

#include "core/hierarchy/IHierarchy.h"
#include "core/reflection/ClassDeclaration.h"
#include "game/objects/SwitcherProject.h"

namespace Kelvo {

KELVO_REGISTER_CLASS(CCurrentLocationNotifier, 0)

bool CCurrentLocationNotifier::DeclareClass(CClassDeclaration<CCurrentLocationNotifier>& c)
{
    c.Field<&CCurrentLocationNotifier::m_Hierarchy>("Hierarchy").Describe("Select a Hierarchy object.");
    return true;
}

CCurrentLocationNotifier::CCurrentLocationNotifier() = default;

CCurrentLocationNotifier::~CCurrentLocationNotifier() = default;

void CCurrentLocationNotifier::RefreshVisibility()
{
    std::shared_ptr<CHierarchyObject> node = m_Hierarchy.Get();
    if (!node)
        return;
    std::shared_ptr<IHierarchy> named = GetNodeHierarchyInstance(node);
    if (!named)
        return;
    std::shared_ptr<IHierarchy> own = GetHierarchy();
    SetVisible(own && named->GetGUID() == own->GetGUID());
}

void CCurrentLocationNotifier::Update(float seconds)
{
    CButton::Update(seconds);
    std::shared_ptr<CHierarchyObject> parent = GetParent();
    const bool parentVisible = parent && parent->IsVisibleInTree();
    if (!m_ParentWasVisible && parentVisible)
        RefreshVisibility();
    m_ParentWasVisible = parentVisible;
}

} // namespace Kelvo
