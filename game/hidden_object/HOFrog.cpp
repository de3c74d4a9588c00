#include "game/hidden_object/HOFrog.h"

#include "core/hierarchy/FreeNameMove.h"
#include "core/reflection/ClassDeclaration.h"

#include <algorithm>

namespace Kelvo {

KELVO_REGISTER_CLASS(CFrogElement, 0)
KELVO_REGISTER_CLASS(CFrogItem, 0)

bool CFrogElement::DeclareClass(CClassDeclaration<CFrogElement>& c)
{
    c.Field<&CFrogElement::m_CompletedImage>("Completed image");
    return true;
}

bool CFrogItem::DeclareClass(CClassDeclaration<CFrogItem>& c)
{
    c.Field<&CFrogItem::m_Image>("Frog element image");
    return true;
}

// ---- the element ----

CFrogElement::CFrogElement() = default;

CFrogElement::~CFrogElement() = default;

void CFrogElement::AddItem(const std::shared_ptr<CFrogItem>& item)
{
    if (item && std::find(m_Items.begin(), m_Items.end(), item) == m_Items.end())
        m_Items.push_back(item);
}

void CFrogElement::RemoveItem(const std::shared_ptr<CFrogItem>& item)
{
    std::erase(m_Items, item);
}

void CFrogElement::RestoreParent()
{
    std::shared_ptr<CHierarchyObject> home = m_LoadParent.lock();
    if (!home || home == GetParent())
        return;
    // The list went by the full name at load: a save must store that name.
    MoveHomeUnderOldName(GetSelf(), home, m_LoadName, false);
}

bool CFrogElement::IsComplete() const
{
    return std::all_of(m_Items.begin(), m_Items.end(),
                       [](const std::shared_ptr<CFrogItem>& item) { return item->IsComplete(); });
}

void CFrogElement::OnLoad()
{
    CWidget::OnLoad();
    m_LoadParent = GetParent();
    m_LoadName = GetName();
    if (IsInToolsMap())
        return;
    ShowCompletionAsLoaded();
    Hide();
}

void CFrogElement::ShowCompletionAsLoaded()
{
    std::shared_ptr<CPanel> completed = GetCompletedImage();
    if (!completed || IsInToolsMap())
        return;
    // A saved game brings back the pictures of elements completed before
    // the save; its items may load before or after the element.
    if (!m_Items.empty() && IsComplete())
        completed->ShowDirect();
    else
        completed->Hide();
}

void CFrogElement::Destroy()
{
    CWidget::Destroy();
    m_Items.clear();
}

// ---- the item ----

CFrogItem::CFrogItem() = default;

CFrogItem::~CFrogItem() = default;

vec2 CFrogItem::GetHintPosition()
{
    std::shared_ptr<CPanel> image = GetImage();
    return image ? image->GetGlobalPosition() : GetGlobalPosition();
}

void CFrogItem::StartInScene(bool firstStart)
{
    CHOItemBase::StartInScene(firstStart);
    if (std::shared_ptr<CFrogElement> element = GetFrogElement())
        element->ShowDirect();
}

void CFrogItem::BecomeFlyingCopy()
{
    CHOItemBase::BecomeFlyingCopy();
    // The clone's load made it one of the element's pieces.
    if (std::shared_ptr<CFrogElement> element = GetFrogElement())
        element->RemoveItem(SelfAs<CFrogItem>());
}

std::shared_ptr<CFrogElement> CFrogItem::GetFrogElement()
{
    if (std::shared_ptr<CFrogElement> cached = m_Element.lock())
        return cached;
    std::shared_ptr<CPanel> image = GetImage();
    for (std::shared_ptr<CHierarchyObject> above = image ? image->GetParent() : nullptr; above;
         above = above->GetParent()) {
        if (auto element = std::dynamic_pointer_cast<CFrogElement>(above)) {
            m_Element = element;
            return element;
        }
    }
    return {};
}

void CFrogItem::OnLoad()
{
    CHOItemBase::OnLoad();
    std::shared_ptr<CFrogElement> element = GetFrogElement();
    m_ListName = element ? element->GetFullName() : GetFullName();
    if (element) {
        element->AddItem(SelfAs<CFrogItem>());
        element->ShowCompletionAsLoaded();
    }
}

} // namespace Kelvo
