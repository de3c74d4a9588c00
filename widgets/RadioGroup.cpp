#include "widgets/RadioGroup.h"

#include "core/hierarchy/HierarchyObjectCollection.h"
#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/RTTISystem.h"
#include "widgets/Checkbox.h"
#include "widgets/ToggleButton.h"

namespace Kelvo {

KELVO_REGISTER_CLASS(CRadioGroup, 0)

namespace {

// The objects of the named class or a derived one in the subtree, parents first.
template <class T>
std::vector<std::shared_ptr<T>> CollectMembers(CHierarchyObject& root, const char* className)
{
    std::vector<std::shared_ptr<T>> found;
    std::shared_ptr<IHierarchyObjectCollection> objects = root.CollectObjects(FindClassByName(className));
    for (int i = 0; objects && i < objects->GetCount(); ++i)
        if (auto member = std::dynamic_pointer_cast<T>(objects->GetAt(i)))
            found.push_back(member);
    return found;
}

} // namespace

bool CRadioGroup::DeclareClass(CClassDeclaration<CRadioGroup>& c)
{
    c.EventField("OnSelectionChanged");
    return true;
}

CRadioGroup::CRadioGroup() = default;

CRadioGroup::~CRadioGroup() = default;

void CRadioGroup::OnLoad()
{
    CWidget::OnLoad();
    std::shared_ptr<CRadioGroup> self = SelfAs<CRadioGroup>();
    std::shared_ptr<CToggleButton> first;
    for (const auto& button : CollectMembers<CToggleButton>(*this, "CToggleButton")) {
        m_Buttons.push_back(button);
        button->SetRadioGroup(self);
        if (!first && button->IsToggled())
            first = button;
    }
    for (const auto& button : m_Buttons)
        if (button != first && button->IsToggled())
            button->PressOut();
    for (const auto& box : CollectMembers<CCheckbox>(*this, "CCheckbox")) {
        box->SetRadioGroup(self);
        m_Boxes.push_back(box);
    }
}

void CRadioGroup::Destroy()
{
    CWidget::Destroy();
    m_Buttons.clear();
    m_Boxes.clear();
}

void CRadioGroup::Select(const std::shared_ptr<CToggleButton>& button)
{
    // Handlers may change the list; walk a copy.
    const std::vector<std::shared_ptr<CToggleButton>> members = m_Buttons;
    for (const auto& member : members) {
        if (member == button)
            member->PressIn();
        else if (member->IsToggled())
            member->PressOut();
    }
    FireActionList("OnSelectionChanged");
}

void CRadioGroup::UncheckOthers(const CCheckbox& box)
{
    const std::vector<std::weak_ptr<CCheckbox>> members = m_Boxes;
    for (const auto& weak : members)
        if (auto member = weak.lock(); member && member.get() != &box)
            member->Uncheck();
}

void CRadioGroup::Reset()
{
    const std::vector<std::shared_ptr<CToggleButton>> members = m_Buttons;
    for (const auto& member : members)
        member->PressOut();
}

} // namespace Kelvo
