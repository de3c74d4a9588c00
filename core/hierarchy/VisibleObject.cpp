#include "core/hierarchy/VisibleObject.h"

#include "core/reflection/ClassField.h"
#include "core/reflection/EventCallInfo.h"
#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/FunctionDef.h"
#include "core/reflection/TriggerDef.h"

namespace Kelvo {

KELVO_REGISTER_CLASS(CVisibleObject, CLASS_FLAG_ABSTRACT)

bool CVisibleObject::DeclareClass(CClassDeclaration<CVisibleObject>& c)
{
    using C = CVisibleObject;
    c.DefaultCategory("|General|Graphics");
    c.Flag<&C::m_ObjectFlags, OBJECT_FLAG_VISIBLE>("Visible").Describe(
        "This flag must be enabled for the object to be visible.");
    c.DefaultCategory("");
    c.Function("Show", &C::Show);
    c.Function("Hide", &C::Hide);
    c.Trigger("OnShow");
    c.Trigger("OnHide");
    return true;
}

CVisibleObject::CVisibleObject()
{
    m_ObjectFlags |= OBJECT_FLAG_VISIBLE;
}

void CVisibleObject::OnParentChanged(const std::shared_ptr<CHierarchyObject>&, int)
{
    OnVisibilityChanged();
}

void CVisibleObject::OnLoad()
{
    OnVisibilityChanged();
}

void CVisibleObject::SetParent(const std::shared_ptr<CHierarchyObject>& parent)
{
    CHierarchyObject::SetParent(parent);
    OnVisibilityChanged();
}

void CVisibleObject::OnPropertyChanged(const std::shared_ptr<CClassField>& field)
{
    if (IsField<&CVisibleObject::m_ObjectFlags, OBJECT_FLAG_VISIBLE>(field)) {
        OnVisibilityChanged();
        RefreshVisibility();
    }
}

bool CVisibleObject::IsVisibleInTree()
{
    if (!IsVisibleFlagSet())
        return false;
    std::shared_ptr<CVisibleObject> parent = GetVisibleParent();
    return !parent || parent->IsVisibleInTree();
}

std::shared_ptr<CVisibleObject> CVisibleObject::GetVisibleParent() const
{
    const std::shared_ptr<CClassTypeInfo>& visible = GetStaticTypeInfo();
    for (auto ancestor = m_Parent; ancestor; ancestor = ancestor->GetParent())
        if (ancestor->IsKindOfType(visible))
            return std::static_pointer_cast<CVisibleObject>(ancestor);
    return {};
}

void CVisibleObject::CollectVisibleObjects(std::vector<std::shared_ptr<CVisibleObject>>& out)
{
    std::vector<std::shared_ptr<CHierarchyObject>> subtree;
    CollectSubtree(subtree);
    for (const auto& object : subtree)
        if (auto visible = std::dynamic_pointer_cast<CVisibleObject>(object))
            out.push_back(std::move(visible));
}

void CVisibleObject::RefreshVisibility()
{
    std::vector<std::shared_ptr<CVisibleObject>> objects;
    CollectVisibleObjects(objects);
    for (const auto& object : objects)
        object->OnVisibilityChanged();
}

void CVisibleObject::Show(const SEventCallInfo&)
{
    ShowDirect();
}

void CVisibleObject::ShowDirect()
{
    SetVisibleBit(true);
}

void CVisibleObject::Hide()
{
    SetVisibleBit(false);
}

void CVisibleObject::SetVisibleBit(bool visible)
{
    if (IsVisibleFlagSet() == visible)
        return;
    SetObjectFlags(visible ? (m_ObjectFlags | OBJECT_FLAG_VISIBLE) : (m_ObjectFlags & ~OBJECT_FLAG_VISIBLE));
    NotifyPropertyChanged(FieldOf<&CVisibleObject::m_ObjectFlags, OBJECT_FLAG_VISIBLE>());
    // Raised after the change, so connections see the new state.
    FireTrigger(visible ? "OnShow" : "OnHide");
}

} // namespace Kelvo
