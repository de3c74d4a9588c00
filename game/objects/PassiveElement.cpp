#include "game/objects/PassiveElement.h"

#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/ClassField.h"
#include "platform/input/ICursor.h"
#include "platform/input/InputServiceAccess.h"

namespace Kelvo {

KELVO_REGISTER_CLASS(CPassiveElement, 0)

bool CPassiveElement::DeclareClass(CClassDeclaration<CPassiveElement>& c)
{
    using C = CPassiveElement;
    c.DefaultCategory("Logic");
    c.Flag<&C::m_ObjectFlags, OBJECT_FLAG_CLOSE_UP_CURSOR>("Close up cursor");
    c.Field<&C::m_CursorContext>("Cursor Context").EditAs(FIELD_FLAG_STRING_14);
    c.EventField("OnCloseUp");
    c.Field<&C::m_CursorType>("Cursor type").Flags(FIELD_FLAG_EDITOR_HINT);
    c.DefaultCategory("");
    c.Function("UseOnObject", &C::UseOnObjectWithItem);
    return true;
}

CPassiveElement::CPassiveElement() = default;

CPassiveElement::~CPassiveElement() = default;

void CPassiveElement::UpdateHoverCursor(bool hovered)
{
    if (m_ObjectFlags & OBJECT_FLAG_CLOSE_UP_CURSOR) {
        if (std::shared_ptr<ICursor> cursor = GetCurrentCursor()) {
            if (hovered)
                cursor->SetCursorById(kCursorPriority, m_CursorType);
            else
                cursor->SetCursor(kCursorPriority, "");
        }
    }
    ShowElementCursorContext(m_CursorContext, hovered);
}

void CPassiveElement::OnMouseEnter(const std::shared_ptr<CHierarchyObject>& sender, const vec2& position)
{
    CGameObject::OnMouseEnter(sender, position);
    UpdateHoverCursor(true);
    m_Glow.Enter(*this);
}

void CPassiveElement::OnMouseLeave(const std::shared_ptr<CHierarchyObject>& sender, const vec2& position)
{
    CGameObject::OnMouseLeave(sender, position);
    UpdateHoverCursor(false);
    m_Glow.Leave();
}

void CPassiveElement::OnClick(int32_t kind, const vec2& position)
{
    if (kind == CLICK_LEFT || kind == CLICK_TOUCH) {
        HideComments();
        UseObject(false);
    }
    CGameObject::OnClick(kind, position);
}

void CPassiveElement::UseObject(bool)
{
    HideComments();
    FireActionList("OnCloseUp");
    PlayMechanicsSound(kCloseUpSound);
}

void CPassiveElement::UseOnObject(const std::shared_ptr<CHierarchyObject>&)
{
    HideComments();
}

void CPassiveElement::Update(float seconds)
{
    CGameObject::Update(seconds);
    m_Glow.Step(*this, seconds);
}

void CPassiveElement::ApplyColorToGfxObjects()
{
    CGameObject::ApplyColorToGfxObjects();
    m_Glow.ApplyColor(*this);
}

void CPassiveElement::OnPropertyChanged(const std::shared_ptr<CClassField>& field)
{
    CGameObject::OnPropertyChanged(field);
    if (IsSizeField(field))
        m_Glow.Resize(GetWidth(), GetHeight());
}

bool CPassiveElement::CollectTextKeys(const std::string& fieldName, int edition, std::vector<std::string>& keys)
{
    if (fieldName != "Cursor Context")
        return CGameObject::CollectTextKeys(fieldName, edition, keys);
    keys.push_back("CursorContext" + GetEditionSuffix(edition));
    return true;
}

void CPassiveElement::CollectFontTexts(FontTextList& texts)
{
    CGameObject::CollectFontTexts(texts);
    AddCursorContextFontText(m_CursorContext, texts);
}

void CPassiveElement::PreloadResources(bool fromFile)
{
    CGameObject::PreloadResources(fromFile);
    if (IsInToolsMap())
        RequestMechanicsSound(kCloseUpSound);
}

} // namespace Kelvo
