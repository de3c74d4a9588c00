// Conditions on one scene object the player sees or changes directly: whether
// it can be used now, an active element's state, two elements in the same
// state, and the values of a toggle button, a check box and a slider.
#pragma once

#include "core/reflection/Reference.h"
#include "logic/conditions/Condition.h"
#include "widgets/Checkbox.h"
#include "widgets/Slider.h"
#include "widgets/ToggleButton.h"
#include "widgets/Widget.h"

#include <cstdint>
#include <string>

namespace Kelvo {

class CIsActiveCondition : public CCondition
{
    KELVO_DECLARE_CLASS(CIsActiveCondition, CCondition)

public:
    reference_ptr<CWidget> m_Target;

protected:
    // A game object is judged as if its close-up were open; a plain widget
    // only by whether it takes input.
    bool Evaluate() override;
};

// "Active Element" names a "CActiveElement".
class CIsAEInStateCondition : public CCondition
{
    KELVO_DECLARE_CLASS(CIsAEInStateCondition, CCondition)

public:
    CIsAEInStateCondition();

    // The editor's list of states follows the chosen element.
    void OnLoad() override;
    void OnPropertyChanged(const std::shared_ptr<CClassField>& field) override;

    reference_ptr<CHierarchyObject> m_ActiveElement;
    std::string m_StateName;

protected:
    bool Evaluate() override;

private:
    void RefreshStateList();
};

// "Target A" and "Target B" name "CActiveElement"s.
class CCompareStatesCondition : public CCondition
{
    KELVO_DECLARE_CLASS(CCompareStatesCondition, CCondition)

public:
    bool m_Equal = true;
    reference_ptr<CHierarchyObject> m_TargetA;
    reference_ptr<CHierarchyObject> m_TargetB;

protected:
    bool Evaluate() override;
};

class CIsToggledCondition : public CCondition
{
    KELVO_DECLARE_CLASS(CIsToggledCondition, CCondition)

public:
    reference_ptr<CToggleButton> m_ToggleButton;

protected:
    bool Evaluate() override;
};

class CIsCheckboxCheckedCondition : public CCondition
{
    KELVO_DECLARE_CLASS(CIsCheckboxCheckedCondition, CCondition)

public:
    reference_ptr<CCheckbox> m_Checkbox;

protected:
    bool Evaluate() override;
};

class CSliderPositionCondition : public CCondition
{
    KELVO_DECLARE_CLASS(CSliderPositionCondition, CCondition)

public:
    reference_ptr<CSlider> m_Slider;
    int32_t m_SliderValue = 0;

protected:
    bool Evaluate() override;
};

} // namespace Kelvo
