#include "game/items/NoInputButton.h"

#include "core/reflection/ClassDeclaration.h"
#include "platform/input/IInput.h"
#include "platform/input/IInputPositionsTransformer.h"
#include "platform/input/InputServiceAccess.h"

namespace Kelvo {

KELVO_REGISTER_CLASS(CNoInputButton, 0)

bool CNoInputButton::DeclareClass(CClassDeclaration<CNoInputButton>&)
{
    return true;
}

CNoInputButton::CNoInputButton() = default;

CNoInputButton::~CNoInputButton() = default;

bool CNoInputButton::IsActiveInTree()
{
    for (std::shared_ptr<CHierarchyObject> object = GetSelf(); object; object = object->GetParent())
        if (!object->IsVisibleInTree() || !object->IsInputEnabled())
            return false;
    return true;
}

bool CNoInputButton::IsHovered(const vec2& pointer, bool inWindow)
{
    return inWindow && ContainsPoint(pointer);
}

void CNoInputButton::OnPointerEnter(const vec2& pointer)
{
    OnMouseEnter(GetSelf(), pointer);
}

void CNoInputButton::OnPointerLeave(const vec2& pointer)
{
    OnMouseLeave(GetSelf(), pointer);
}

void CNoInputButton::OnHierarchyActivated()
{
    CWidget::OnHierarchyActivated();
    // What the entry brings in (the bar) forgets the hover, so a pointer
    // resting on the button is met afresh at the first frame.
    m_PointerInside = false;
}

void CNoInputButton::Update(float seconds)
{
    CWidget::Update(seconds);
    std::shared_ptr<IInput> input = GetCurrentInput();
    const vec2 pointer = input ? input->GetPointerPosition() : vec2();
    const bool inWindow = input && input->GetPositionsTransformer().WasLastInside();
    bool hover = false;
    if (IsActiveInTree()) {
        // With "No Input" set a widget contains every point; the bit is set
        // afterwards whatever the map authored.
        m_ObjectFlags &= ~OBJECT_FLAG_NO_INPUT;
        hover = input && IsHovered(pointer, inWindow);
        m_ObjectFlags |= OBJECT_FLAG_NO_INPUT;
    }
    if (hover != m_PointerInside) {
        m_PointerInside = hover;
        if (hover)
            OnPointerEnter(pointer);
        else
            OnPointerLeave(pointer);
    } else if (hover) {
        OnMouseMoveOver(pointer);
    }
}

} // namespace Kelvo
