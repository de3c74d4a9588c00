#include "scenario/TapIndicator.h"

#include "core/reflection/ClassTypeInfo.h"
#include "core/reflection/Property.h"
#include "core/reflection/Trigger.h"
#include "scenario/Group.h"
#include "scenario/Scenario.h"
#include "scenario/Timer.h"
#include "tests/scenario/ScenarioTestSupport.h"
#include "tests/support/MapForms.h"

#include <gtest/gtest.h>

namespace Kelvo::Test {
namespace {

class TapIndicatorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(CollectTypes());
        SetMeskInstance(&m_Core);
        FireJournal().clear();
    }
    void TearDown() override
    {
        if (m_Map)
            m_Map->Clear();
        FireJournal().clear();
        SetMeskInstance(nullptr);
    }
    template <class T>
    std::shared_ptr<T> Make(const std::string& name, const std::shared_ptr<CHierarchyObject>& parent = nullptr)
    {
        return std::dynamic_pointer_cast<T>(m_Map->CreateObject(name, T::GetStaticTypeInfo(), parent));
    }
    // An indicator with a marker below it, watching the source (none for null).
    std::shared_ptr<CTapIndicator> MakeIndicator(const std::shared_ptr<CHierarchyObject>& source)
    {
        auto indicator = Make<CTapIndicator>("TapIndicator");
        Make<CHierarchyObject2D>("Marker", indicator);
        if (source)
            indicator->FindProperty("End event source", "")->SetId(source->GetGUID());
        return indicator;
    }
    // Whether the map still holds the indicator and its marker.
    bool Present() const
    {
        auto indicator = m_Map->GetRoot()->FindChild("TapIndicator");
        return indicator && indicator->FindChild("Marker");
    }
    static int Connections(const std::shared_ptr<CHierarchyObject>& source, const std::string& event)
    {
        std::shared_ptr<CTrigger> trigger = source->FindTrigger(event);
        return trigger ? trigger->GetConnectionCount() : 0;
    }

    CMesk m_Core;
    std::shared_ptr<CHierarchy> m_Map = CHierarchy::Create(false);
};

TEST_F(TapIndicatorTest, WithNothingToWaitForItGoesInTheFirstUpdateAfterLoading)
{
    struct Case
    {
        const char* what;
        bool source;
    };
    for (const Case& c : {Case{"no source", false}, Case{"a source without end events", true}}) {
        SCOPED_TRACE(c.what);
        auto source = c.source ? Make<CGroup>("Source") : nullptr;
        auto indicator = MakeIndicator(source);
        indicator->OnLoad();
        EXPECT_TRUE(indicator->IsFinished());
        EXPECT_TRUE(Present());
        m_Map->Update(0.02f);
        EXPECT_FALSE(Present());
        EXPECT_EQ(indicator->GetHierarchy(), nullptr);
        if (source)
            m_Map->RemoveObject(source);
    }
}

TEST_F(TapIndicatorTest, ItGoesWithItsChildrenInTheUpdateAfterTheSourceEnds)
{
    struct Case
    {
        std::shared_ptr<CClassTypeInfo> source;
        const char* boundEvent;
        const char* otherEvent;
    };
    // A scenario ends with "OnEnd"; a timer has no "OnEnd" and is bound through "OnStop".
    for (const Case& c : {Case{CScenario::GetStaticTypeInfo(), "OnEnd", "OnStop"},
                          Case{CTimer::GetStaticTypeInfo(), "OnStop", "OnEnd"}}) {
        SCOPED_TRACE(c.source->GetName());
        auto source = m_Map->CreateObject("Source", c.source, nullptr);
        auto indicator = MakeIndicator(source);
        indicator->OnLoad();
        EXPECT_FALSE(indicator->IsFinished());
        EXPECT_EQ(Connections(source, c.boundEvent), 1);
        EXPECT_EQ(Connections(source, c.otherEvent), 0);
        m_Map->Update(0.02f);
        EXPECT_TRUE(Present());
        source->FireTrigger(c.boundEvent);
        // The rest of the frame still sees it.
        EXPECT_TRUE(indicator->IsFinished());
        EXPECT_TRUE(Present());
        m_Map->Update(0.02f);
        EXPECT_FALSE(Present());
        m_Map->RemoveObject(source);
    }
}

TEST_F(TapIndicatorTest, BindingTwiceMakesOneConnection)
{
    auto scenario = Make<CScenario>("Scenario");
    auto indicator = MakeIndicator(scenario);
    indicator->OnLoad();
    indicator->BindEndEvent();
    EXPECT_EQ(Connections(scenario, "OnEnd"), 1);
}

TEST_F(TapIndicatorTest, OnTargetEndByAnyWiringRemovesItAtTheNextUpdate)
{
    auto scenario = Make<CScenario>("Scenario");
    auto indicator = MakeIndicator(scenario);
    indicator->OnLoad();
    auto button = Make<CHierarchyObject2D>("Button");
    ASSERT_TRUE(button->ConnectTrigger("OnFlightFinished", indicator, "OnTargetEnd"));
    button->FireTrigger("OnFlightFinished");
    EXPECT_TRUE(Present());
    m_Map->Update(0.02f);
    EXPECT_FALSE(Present());
}

TEST_F(TapIndicatorTest, PlayingRunsTheOnPlayActions)
{
    auto indicator = MakeIndicator(Make<CScenario>("Scenario"));
    Make<CFireRecorder>("OnPlay_Pulse", indicator);
    indicator->Play();
    EXPECT_EQ(TakeFireJournal(), "OnPlay_Pulse");
}

TEST_F(TapIndicatorTest, LoadedWithItsMapItBindsInTheGameAndNotInTheTools)
{
    for (const EMapForm form : {EMapForm::Source, EMapForm::Compiled}) {
        for (const bool tools : {false, true}) {
            SCOPED_TRACE(std::string(form == EMapForm::Source ? "source" : "compiled") + (tools ? ", tools" : ""));
            m_Map = CHierarchy::Create(false);
            MakeIndicator(Make<CScenario>("Scenario"));
            const std::vector<uint8_t> bytes = WriteMapForm(*m_Map, form);
            ASSERT_FALSE(bytes.empty());
            m_Map->Clear();
            m_Map = ReadMapForm(bytes, form, tools);
            ASSERT_TRUE(m_Map->GetRoot());
            auto scenario = m_Map->GetRoot()->FindChild("Scenario");
            auto indicator = std::dynamic_pointer_cast<CTapIndicator>(m_Map->GetRoot()->FindChild("TapIndicator"));
            ASSERT_TRUE(scenario && indicator);
            EXPECT_EQ(Connections(scenario, "OnEnd"), tools ? 0 : 1);
            EXPECT_FALSE(indicator->IsFinished());
            scenario->FireTrigger("OnEnd");
            m_Map->Update(0.02f);
            EXPECT_EQ(Present(), tools);
            m_Map->Clear();
        }
    }
}

} // namespace
} // namespace Kelvo::Test
