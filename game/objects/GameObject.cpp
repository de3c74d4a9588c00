#include "game/objects/GameObject.h"

#include "core/reflection/ClassDeclaration.h"
#include "game/objects/GameObjectServices.h"
#include "logic/actions/CommentTargets.h"
#include "widgets/CursorContextDisplay.h"

namespace Kelvo {

KELVO_REGISTER_CLASS(CGameObject, 0)

bool CGameObject::DeclareClass(CClassDeclaration<CGameObject>& c)
{
    using C = CGameObject;
    c.Flag<&C::m_ObjectFlags, OBJECT_FLAG_NO_GLIMMERING>("No glimmering");
    return true;
}

CGameObject::CGameObject() = default;

CGameObject::~CGameObject() = default;

bool CGameObject::IsActive()
{
    return IsVisibleInTree() && BlocksInput() && IsInputEnabled();
}

void CGameObject::Activate()
{
    SetNoInput(false);
}

void CGameObject::Deactivate()
{
    SetNoInput(true);
}

void CGameObject::SetActive(bool active)
{
    if (active)
        Activate();
    else
        Deactivate();
}

bool CGameObject::CanGlimmer()
{
    return IsActive() && (m_ObjectFlags & OBJECT_FLAG_NO_GLIMMERING) == 0;
}

namespace {

const std::string& NoText()
{
    static const std::string s_Empty;
    return s_Empty;
}

} // namespace

const std::string& CGameObject::GetActionHintText()
{
    return NoText();
}

const std::string& CGameObject::GetSwitcherHintText()
{
    return NoText();
}

const std::string& CGameObject::GetPickUpHintText()
{
    return NoText();
}

void CGameObject::AddHintFontTexts(std::initializer_list<const std::string*> texts, FontTextList& out)
{
    std::shared_ptr<ICommentObjects> comments = GetCommentObjects();
    std::string font;
    if (!comments || !comments->GetCommentFont("Minor", "Default", font) || font.empty())
        return;
    for (const std::string* text : texts)
        out.emplace_back(font, *text);
}

void CGameObject::AddCursorContextFontText(const std::string& text, FontTextList& out)
{
    std::shared_ptr<ICursorContextDisplay> hud = GetCursorContextDisplay();
    std::string font = hud ? hud->GetCursorContextFont() : std::string();
    if (!font.empty())
        out.emplace_back(font, text);
}

void CGameObject::HideComments()
{
    if (auto comments = GetCommentHider())
        comments->HideAllComments();
}

void CGameObject::RequestHintRefresh()
{
    if (auto hints = GetHintRefresher())
        hints->RefreshHintLogic();
}

bool CGameObject::UseItem(const std::shared_ptr<CHierarchyObject>& instance)
{
    if (!instance)
        return false;
    HideComments();
    auto items = GetItemInUse();
    if (items)
        items->MakeCurrent(instance);
    // A class without the "OnUseItem" list runs nothing.
    const bool fired = FireActionList("OnUseItem");
    if (items)
        items->ClearCurrent();
    return fired;
}

void CGameObject::UseItemByValue(const std::shared_ptr<CHierarchyObject>& instance)
{
    if (instance)
        UseItem(instance);
}

void CGameObject::OnItemDropped(const std::shared_ptr<CHierarchyObject>& item)
{
    if (!item) {
        OnClick(CLICK_LEFT, vec2{0.0f, 0.0f});
        return;
    }
    if (auto inventory = GetDroppedItemUser())
        inventory->UseItemOnObject(GetSelf(), item);
}

void CGameObject::SetGlimmeringEnabled(bool enabled)
{
    m_ObjectFlags = enabled ? (m_ObjectFlags & ~OBJECT_FLAG_NO_GLIMMERING) : (m_ObjectFlags | OBJECT_FLAG_NO_GLIMMERING);
}

void CGameObject::FadeInDefault()
{
    FadeIn(m_FadeTime);
}

void CGameObject::FadeOutDefault()
{
    FadeOut(m_FadeTime);
}

} // namespace Kelvo
