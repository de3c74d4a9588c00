#include "logic/conditions/ObjectConditions.h"

#include "core/engine/EditorModeDispatcher.h"
#include "core/engine/interface/IMesk.h"
#include "core/reflection/ClassDeclaration.h"
#include "logic/actions/ActionLogic.h"
#include "logic/actions/ObjectStateTargets.h"
#include "logic/conditions/ConditionTargets.h"

namespace Kelvo {

KELVO_REGISTER_CLASS(CIsActiveCondition, 0)
KELVO_REGISTER_CLASS(CIsAEInStateCondition, 0)
KELVO_REGISTER_CLASS(CCompareStatesCondition, 0)
KELVO_REGISTER_CLASS(CIsToggledCondition, 0)
KELVO_REGISTER_CLASS(CIsCheckboxCheckedCondition, 0)
KELVO_REGISTER_CLASS(CSliderPositionCondition, 0)

namespace {

const char* const kActiveElementClass = "CActiveElement";

std::shared_ptr<IStateSwitch> ActiveElement(const reference_ptr<CHierarchyObject>& reference)
{
    return TargetAs<IStateSwitch>(reference.Get(), kActiveElementClass);
}

// The logic object's own answer, with its close-up (if any) taken as open
// for the question and put back as it was.
bool IsActiveAsIfShown(CHierarchyObject& target, ILogicObjectActivity& logic)
{
    std::shared_ptr<CHierarchyObject> content = target.GetZoomContent();
    auto* zoom = dynamic_cast<IZoomContentHook*>(content.get());
    if (!zoom)
        return logic.IsActive();
    const bool was = zoom->IsAssumeShown();
    zoom->SetAssumeShown(true);
    const bool active = logic.IsActive();
    zoom->SetAssumeShown(was);
    return active;
}

} // namespace

bool CIsActiveCondition::DeclareClass(CClassDeclaration<CIsActiveCondition>& c)
{
    c.Field<&CIsActiveCondition::m_Target>("Target").Describe("Select a target to be checked by this condition.");
    return true;
}

bool CIsActiveCondition::Evaluate()
{
    std::shared_ptr<CWidget> target = m_Target.Get();
    if (!target)
        return FailsBothWays();
    auto* logic = dynamic_cast<ILogicObjectActivity*>(target.get());
    if (logic && IsOfClassNamed(*target, "CGameObject"))
        return IsActiveAsIfShown(*target, *logic);
    if (logic && IsOfClassNamed(*target, "CLogicObject"))
        return logic->IsActive();
    return target->BlocksInput();
}

CIsAEInStateCondition::CIsAEInStateCondition()
    : m_StateName("Default")
{
}

bool CIsAEInStateCondition::DeclareClass(CClassDeclaration<CIsAEInStateCondition>& c)
{
    using C = CIsAEInStateCondition;
    c.Field<&C::m_ActiveElement>("Active Element")
        .Describe("An ActiveElement object to be checked by this condition.");
    // The editor offers the chosen element's states.
    c.Field<&C::m_StateName>("State name").Tag(0).Flags(FIELD_FLAG_EDITOR_HINT);
    return true;
}

bool CIsAEInStateCondition::Evaluate()
{
    std::shared_ptr<IStateSwitch> element = ActiveElement(m_ActiveElement);
    if (!element)
        return FailsBothWays();
    return element->GetCurrentState() == m_StateName;
}

void CIsAEInStateCondition::OnLoad()
{
    RefreshStateList();
}

void CIsAEInStateCondition::OnPropertyChanged(const std::shared_ptr<CClassField>& field)
{
    CCondition::OnPropertyChanged(field);
    if (IsField<&CIsAEInStateCondition::m_ActiveElement>(field))
        RefreshStateList();
}

void CIsAEInStateCondition::RefreshStateList()
{
    IMesk* core = GetMeskInstance();
    IEditorModeListner* listener = core ? core->GetEditorModeListener() : nullptr;
    std::shared_ptr<IProperty> property = FindProperty("State name", "");
    if (listener && property)
        listener->RefreshProperty(GetSelf(), property);
}

bool CCompareStatesCondition::DeclareClass(CClassDeclaration<CCompareStatesCondition>& c)
{
    using C = CCompareStatesCondition;
    c.Field<&C::m_Equal>("Equal");
    c.Field<&C::m_TargetA>("Target A");
    c.Field<&C::m_TargetB>("Target B");
    return true;
}

bool CCompareStatesCondition::Evaluate()
{
    std::shared_ptr<IStateSwitch> a = ActiveElement(m_TargetA);
    std::shared_ptr<IStateSwitch> b = ActiveElement(m_TargetB);
    if (!a || !b)
        return FailsBothWays();
    return (a->GetCurrentState() == b->GetCurrentState()) == m_Equal;
}

bool CIsToggledCondition::DeclareClass(CClassDeclaration<CIsToggledCondition>& c)
{
    c.Field<&CIsToggledCondition::m_ToggleButton>("Toggle button")
        .Describe("A ToggleButton object to be checked by this condition.");
    return true;
}

bool CIsToggledCondition::Evaluate()
{
    std::shared_ptr<CToggleButton> button = m_ToggleButton.Get();
    return button && button->IsToggled();
}

bool CIsCheckboxCheckedCondition::DeclareClass(CClassDeclaration<CIsCheckboxCheckedCondition>& c)
{
    c.Field<&CIsCheckboxCheckedCondition::m_Checkbox>("Checkbox");
    return true;
}

bool CIsCheckboxCheckedCondition::Evaluate()
{
    std::shared_ptr<CCheckbox> box = m_Checkbox.Get();
    return box && box->IsChecked();
}

bool CSliderPositionCondition::DeclareClass(CClassDeclaration<CSliderPositionCondition>& c)
{
    using C = CSliderPositionCondition;
    c.Field<&C::m_Slider>("Slider");
    c.Field<&C::m_SliderValue>("Slider value");
    return true;
}

bool CSliderPositionCondition::Evaluate()
{
    std::shared_ptr<CSlider> slider = m_Slider.Get();
    return slider && slider->GetCurrentState() == m_SliderValue;
}

} // namespace Kelvo
