#include "game/objects/LogicObject.h"

#include "core/hierarchy/IHierarchy.h"
#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/ClassField.h"
#include "core/reflection/Property.h"
#include "game/objects/GameObjectServices.h"

namespace Kelvo {

KELVO_REGISTER_CLASS(CLogicObject, 0)

bool CLogicObject::DeclareClass(CClassDeclaration<CLogicObject>& c)
{
    using C = CLogicObject;
    c.DefaultCategory("Logic");
    c.EventField("OnEnter");
    c.EventField("OnFirstEnter");
    c.EventField("OnLeave");
    c.EventField("OnFirstLeave");
    c.DefaultCategory("");
    // Saved with the object, so a cleared flag survives saving and loading.
    c.Flag<&C::m_ObjectFlags, OBJECT_FLAG_FIRST_ENTER_LEAVE>("FirstEnterLeave").Flags(FIELD_FLAG_MARKED);
    return true;
}

CLogicObject::CLogicObject()
{
    m_ObjectFlags |= OBJECT_FLAG_FIRST_ENTER_LEAVE;
}

CLogicObject::~CLogicObject() = default;

bool CLogicObject::IsActive()
{
    return false;
}

bool IsInActiveOpenZoom(const CHierarchyObject& object)
{
    auto owner = object.GetZoomContent();
    if (!owner)
        return false;
    auto zooms = GetOpenZoomSource();
    if (!zooms || zooms->GetOpenZoomContent() != owner)
        return false;
    auto* content = dynamic_cast<CLogicObject*>(owner.get());
    return content && content->IsActive();
}

bool CLogicObject::IsInOpenZoom()
{
    return IsInActiveOpenZoom(*this);
}

void CLogicObject::MarkMapVisited()
{
    if (auto map = GetHierarchy())
        map->SetVisited();
}

void CLogicObject::OnLoad()
{
    CPanel::OnLoad();
    // A map saved after its first leave is a visited map.
    if (!IsFirstEnterLeave())
        MarkMapVisited();
}

void CLogicObject::OnHierarchyActivated()
{
    CPanel::OnHierarchyActivated();
    if (IsFirstEnterLeave()) {
        MarkMapVisited();
        FireFirstEnter();
    }
    FireActionList("OnEnter");
}

void CLogicObject::OnHierarchyDeactivated()
{
    CPanel::OnHierarchyDeactivated();
    if (IsFirstEnterLeave()) {
        FireFirstLeave();
        // Through the property only, so the change is told like any edit.
        if (auto property = FindProperty("FirstEnterLeave", ""))
            property->SetBool(false);
        else
            m_ObjectFlags &= ~OBJECT_FLAG_FIRST_ENTER_LEAVE;
    }
    FireActionList("OnLeave");
}

void CLogicObject::FireFirstEnter()
{
    FireActionList("OnFirstEnter");
}

void CLogicObject::FireFirstLeave()
{
    FireActionList("OnFirstLeave");
}

} // namespace Kelvo
