#include "logic/conditions/ObjectConditions.h"
#include "tests/logic/actions/ObjectStateFakes.h"
#include "tests/logic/conditions/ConditionTestSupport.h"

#include "core/reflection/ClassField.h"
#include "core/reflection/ClassTypeInfo.h"
#include "game/zoom/ZoomContent.h"
#include "tests/support/RefreshListener.h"

namespace Kelvo::Test {
namespace {

class ObjectConditionsTest : public ConditionTest
{
protected:
    void SetUp() override
    {
        ConditionTest::SetUp();
        EnsureObjectStateClasses();
    }

    std::shared_ptr<CIsActiveCondition> IsActive(const std::shared_ptr<CWidget>& target)
    {
        auto condition = Make<CIsActiveCondition>("IsActive");
        condition->m_Target = reference_ptr<CWidget>(target);
        return condition;
    }

    std::shared_ptr<CStatefulElement> Element(const std::string& name, const std::string& state)
    {
        auto element = Make<CStatefulElement>(name);
        element->m_CurState = state;
        return element;
    }
};

TEST_F(ObjectConditionsTest, AGameObjectInAShutCloseUpIsJudgedAsIfItWereOpen)
{
    auto content = Make<CZoomContent>("Zoom");
    auto door = Make<CGameObjectStandIn>("Door", content);
    content->SetVisible(false);
    ASSERT_FALSE(door->IsActive()) << "the shut close-up hides it";
    auto condition = IsActive(door);

    for (bool overrideBefore : {false, true}) {
        SCOPED_TRACE(overrideBefore ? "override already set" : "override clear");
        content->SetAssumeShown(overrideBefore);
        EXPECT_EQ(BothWays(condition), "held/not");
        EXPECT_EQ(content->IsAssumeShown(), overrideBefore);
    }

    // Its own state still counts.
    content->SetAssumeShown(false);
    door->SetNoInput(true);
    EXPECT_EQ(BothWays(condition), "not/held");
    EXPECT_FALSE(content->IsAssumeShown());
}

TEST_F(ObjectConditionsTest, AGameObjectOutsideACloseUpAnswersForItself)
{
    auto door = Make<CGameObjectStandIn>("Door");
    auto condition = IsActive(door);
    EXPECT_EQ(BothWays(condition), "held/not");
    door->SetVisible(false);
    EXPECT_EQ(BothWays(condition), "not/held");
}

TEST_F(ObjectConditionsTest, ALogicObjectAnswersItsOwnActivity)
{
    auto minigame = Make<CJournalMinigame>("Minigame");
    auto condition = IsActive(minigame);
    EXPECT_EQ(BothWays(condition), "not/held");
    Property(minigame, "Active")->SetBool(true);
    EXPECT_EQ(BothWays(condition), "held/not");
}

TEST_F(ObjectConditionsTest, APlainWidgetIsActiveUnlessItTakesNoInput)
{
    auto widget = Make<CWidget>("Widget");
    auto condition = IsActive(widget);
    for (bool visible : {true, false}) {
        SCOPED_TRACE(visible ? "visible" : "hidden");
        widget->SetVisible(visible);
        widget->SetNoInput(false);
        EXPECT_EQ(BothWays(condition), "held/not");
        widget->SetNoInput(true);
        EXPECT_EQ(BothWays(condition), "not/held");
    }
}

TEST_F(ObjectConditionsTest, ElementConditionsWithoutTheirElementsFailBothWays)
{
    auto present = Element("Present", "Open");
    auto gone = Element("Gone", "Open");
    auto isActive = IsActive(Make<CWidget>("Gone widget"));
    auto inState = Make<CIsAEInStateCondition>("InState");
    inState->m_ActiveElement = reference_ptr<CHierarchyObject>(gone);
    inState->m_StateName = "Open";
    auto compare = Make<CCompareStatesCondition>("Compare");
    compare->m_TargetA = reference_ptr<CHierarchyObject>(present);
    compare->m_TargetB = reference_ptr<CHierarchyObject>(gone);
    EXPECT_EQ(BothWays(inState), "held/not");
    EXPECT_EQ(BothWays(compare), "held/not");

    m_Map->RemoveObject(gone);
    m_Map->RemoveObject(isActive->m_Target.Get());
    for (bool equal : {true, false}) {
        compare->m_Equal = equal;
        EXPECT_EQ(BothWays(compare), "not/not");
    }
    EXPECT_EQ(BothWays(inState), "not/not");
    EXPECT_EQ(BothWays(isActive), "not/not");

    // An object of another class does not resolve as an element.
    inState->m_ActiveElement = reference_ptr<CHierarchyObject>(Make<CWidget>("Plain"));
    EXPECT_EQ(BothWays(inState), "not/not");
}

TEST_F(ObjectConditionsTest, StateNamesCompareExactly)
{
    auto element = Element("Door", "default");
    auto condition = Make<CIsAEInStateCondition>("InState");
    EXPECT_EQ(condition->m_StateName, "Default");
    condition->m_ActiveElement = reference_ptr<CHierarchyObject>(element);
    struct Case
    {
        const char* state;
        const char* asked;
        const char* answers;
    };
    const Case cases[] = {
        {"default", "Default", "not/held"},
        {"Default", "Default", "held/not"},
        {"Open ", "Open", "not/held"},
        {"", "", "held/not"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.state) + " asked as " + c.asked);
        element->m_CurState = c.state;
        condition->m_StateName = c.asked;
        EXPECT_EQ(BothWays(condition), c.answers);
    }
}

TEST_F(ObjectConditionsTest, CompareStatesHoldsWhenSamenessIsAsAsked)
{
    auto a = Element("A", "Open");
    auto b = Element("B", "Open");
    auto condition = Make<CCompareStatesCondition>("Compare");
    EXPECT_TRUE(condition->m_Equal);
    condition->m_TargetA = reference_ptr<CHierarchyObject>(a);
    condition->m_TargetB = reference_ptr<CHierarchyObject>(b);
    EXPECT_EQ(BothWays(condition), "held/not");
    condition->m_Equal = false;
    EXPECT_EQ(BothWays(condition), "not/held");
    b->m_CurState = "open";
    EXPECT_EQ(BothWays(condition), "held/not");
    condition->m_Equal = true;
    EXPECT_EQ(BothWays(condition), "not/held");
}

TEST_F(ObjectConditionsTest, WidgetValueConditionsReadTheirWidgets)
{
    auto button = Make<CToggleButton>("Toggle");
    auto box = Make<CCheckbox>("Box");
    auto slider = Make<CSlider>("Slider");
    auto toggled = Make<CIsToggledCondition>("Toggled");
    toggled->m_ToggleButton = reference_ptr<CToggleButton>(button);
    auto checked = Make<CIsCheckboxCheckedCondition>("Checked");
    checked->m_Checkbox = reference_ptr<CCheckbox>(box);
    auto position = Make<CSliderPositionCondition>("Position");
    position->m_Slider = reference_ptr<CSlider>(slider);

    EXPECT_EQ(BothWays(toggled), "not/held");
    EXPECT_EQ(BothWays(checked), "not/held");
    // Value 0 against a slider at 0.
    EXPECT_EQ(BothWays(position), "held/not");

    button->SetToggledSilent(true);
    box->SetChecked(true);
    Property(slider, "Current state")->SetString("3");
    EXPECT_EQ(BothWays(toggled), "held/not");
    EXPECT_EQ(BothWays(checked), "held/not");
    EXPECT_EQ(BothWays(position), "not/held");
    position->m_SliderValue = 3;
    EXPECT_EQ(BothWays(position), "held/not");
    position->m_SliderValue = -3;
    EXPECT_EQ(BothWays(position), "not/held");

    // Without their widgets they answer a plain false, so reversed they hold.
    m_Map->RemoveObject(button);
    m_Map->RemoveObject(box);
    m_Map->RemoveObject(slider);
    EXPECT_EQ(BothWays(toggled), "not/held");
    EXPECT_EQ(BothWays(checked), "not/held");
    EXPECT_EQ(BothWays(position), "not/held");
}

TEST_F(ObjectConditionsTest, ChoosingAnElementRefreshesTheEditorsStateList)
{
    auto listener = std::make_shared<CRefreshListener>();
    m_Core.AddEditorModeListener(listener);
    auto condition = Make<CIsAEInStateCondition>("InState");
    const auto type = condition->GetTypeInfo();
    listener->m_Refreshed.clear();

    condition->NotifyPropertyChanged(type->FindField("State name", ""));
    condition->NotifyPropertyChanged(type->FindField("Reverse", ""));
    EXPECT_TRUE(listener->m_Refreshed.empty());

    condition->NotifyPropertyChanged(type->FindField("Active Element", ""));
    EXPECT_EQ(listener->m_Refreshed, std::vector<std::string>{"InState.State name"});

    listener->m_Refreshed.clear();
    condition->OnLoad();
    EXPECT_EQ(listener->m_Refreshed, std::vector<std::string>{"InState.State name"});
    m_Core.RemoveEditorModeListener(listener);
}

} // namespace
} // namespace Kelvo::Test
