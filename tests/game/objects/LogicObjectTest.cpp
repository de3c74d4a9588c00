#include "game/objects/GameObjectServices.h"
#include "game/objects/LogicObject.h"

#include "core/reflection/ClassDeclaration.h"
#include "tests/game/objects/GameObjectsTestSupport.h"
#include "tests/support/MapForms.h"
#include "tests/support/ZoomContentHookDouble.h"

#include <gtest/gtest.h>

namespace Kelvo {

// Counts the changes of "FirstEnterLeave" that reach it.
class CFirstLeaveWatcher : public CLogicObject
{
    KELVO_DECLARE_CLASS(CFirstLeaveWatcher, CLogicObject)

public:
    void OnPropertyChanged(const std::shared_ptr<CClassField>& field) override
    {
        CLogicObject::OnPropertyChanged(field);
        if (IsField<&CFirstLeaveWatcher::m_ObjectFlags, OBJECT_FLAG_FIRST_ENTER_LEAVE>(field))
            ++m_Changes;
    }
    int m_Changes = 0;
};

KELVO_REGISTER_CLASS(CFirstLeaveWatcher, 0)

bool CFirstLeaveWatcher::DeclareClass(CClassDeclaration<CFirstLeaveWatcher>&)
{
    return true;
}

namespace {

using Names = std::vector<std::string>;

class LogicObjectTest : public test::GameObjectsFixture
{
protected:
    // A logic object with one action in each of its four lists.
    std::shared_ptr<CLogicObject> MakeLogic(const std::string& name)
    {
        auto logic = Make<CLogicObject>(name, "CLogicObject");
        for (const char* list : {"OnEnter", "OnFirstEnter", "OnLeave", "OnFirstLeave"})
            AddAction(logic, list, list);
        return logic;
    }
    static bool ReadFirstEnterLeave(const std::shared_ptr<CLogicObject>& logic)
    {
        bool value = false;
        auto property = logic->FindProperty("FirstEnterLeave", "");
        EXPECT_NE(property, nullptr);
        if (property)
            property->GetBool(value);
        return value;
    }
};

TEST_F(LogicObjectTest, TheFirstVisitRunsTheFirstListsAndLaterVisitsOnlyTheOrdinaryOnes)
{
    auto logic = MakeLogic("Logic");
    EXPECT_FALSE(m_Map->IsVisited());

    logic->OnHierarchyActivated();
    EXPECT_TRUE(m_Map->IsVisited());
    EXPECT_EQ(TakeJournal(), (Names{"OnFirstEnter", "OnEnter"}));
    EXPECT_TRUE(ReadFirstEnterLeave(logic));

    logic->OnHierarchyDeactivated();
    EXPECT_EQ(TakeJournal(), (Names{"OnFirstLeave", "OnLeave"}));
    EXPECT_FALSE(ReadFirstEnterLeave(logic));
    EXPECT_FALSE(logic->IsFirstEnterLeave());

    logic->OnHierarchyActivated();
    logic->OnHierarchyDeactivated();
    EXPECT_EQ(TakeJournal(), (Names{"OnEnter", "OnLeave"}));
    EXPECT_TRUE(m_Map->IsVisited());
}

TEST_F(LogicObjectTest, TheFirstLeaveReportsTheClearedFlagOnce)
{
    auto logic = Make<CFirstLeaveWatcher>("Watched", "CFirstLeaveWatcher");
    ASSERT_NE(logic, nullptr);
    logic->OnHierarchyActivated();
    EXPECT_EQ(logic->m_Changes, 0);
    logic->OnHierarchyDeactivated();
    EXPECT_EQ(logic->m_Changes, 1);
    EXPECT_FALSE(logic->IsFirstEnterLeave());
    logic->OnHierarchyActivated();
    logic->OnHierarchyDeactivated();
    EXPECT_EQ(logic->m_Changes, 1);
}

TEST_F(LogicObjectTest, UntilTheFirstLeaveEveryEnterIsAFirstEnter)
{
    auto logic = MakeLogic("Logic");
    logic->OnHierarchyActivated();
    logic->OnHierarchyActivated();
    EXPECT_EQ(TakeJournal(), (Names{"OnFirstEnter", "OnEnter", "OnFirstEnter", "OnEnter"}));
}

TEST_F(LogicObjectTest, TheMapsActivationReachesItsLogicObjects)
{
    MakeLogic("Logic");
    m_Map->StartObjects();
    m_Map->Activate();
    EXPECT_TRUE(m_Map->IsVisited());
    m_Map->Deactivate();
    EXPECT_EQ(TakeJournal(), (Names{"OnFirstEnter", "OnEnter", "OnFirstLeave", "OnLeave"}));
}

TEST_F(LogicObjectTest, EmptyListsRunNothingButTheMapIsStillVisited)
{
    auto logic = Make<CLogicObject>("Bare", "CLogicObject");
    logic->OnHierarchyActivated();
    logic->OnHierarchyDeactivated();
    EXPECT_TRUE(TakeJournal().empty());
    EXPECT_TRUE(m_Map->IsVisited());
}

TEST_F(LogicObjectTest, AFreshObjectIsInactiveHasNoHighlightAndKeepsItsFirstFlag)
{
    auto logic = Make<CLogicObject>("Logic", "CLogicObject");
    EXPECT_FALSE(logic->IsActive());
    EXPECT_FALSE(logic->IsHighlightShown());
    EXPECT_TRUE(logic->IsFirstEnterLeave());
    EXPECT_TRUE(ReadFirstEnterLeave(logic));
}

class LogicObjectFormsTest : public LogicObjectTest, public ::testing::WithParamInterface<Kelvo::Test::EMapForm>
{
protected:
    // The map through its stored form; the object named "Logic" of the new map.
    std::shared_ptr<CLogicObject> Reload()
    {
        const std::vector<uint8_t> bytes = Kelvo::Test::WriteMapForm(*m_Map, GetParam());
        EXPECT_FALSE(bytes.empty());
        m_Map->Clear();
        m_Map = Kelvo::Test::ReadMapForm(bytes, GetParam());
        return std::dynamic_pointer_cast<CLogicObject>(m_Map->FindObjectByPath("Logic"));
    }
};

TEST_P(LogicObjectFormsTest, TheClearedFlagSurvivesSavingAndMarksTheLoadedMapVisited)
{
    auto logic = MakeLogic("Logic");
    logic->OnHierarchyActivated();
    logic->OnHierarchyDeactivated();
    TakeJournal();
    auto loaded = Reload();
    ASSERT_NE(loaded, nullptr);
    EXPECT_FALSE(ReadFirstEnterLeave(loaded));
    // Visited by the load alone, before any activation.
    EXPECT_TRUE(m_Map->IsVisited());
    loaded->OnHierarchyActivated();
    loaded->OnHierarchyDeactivated();
    EXPECT_EQ(TakeJournal(), (Names{"OnEnter", "OnLeave"}));
}

TEST_P(LogicObjectFormsTest, AMapNeverEnteredLoadsUnvisited)
{
    MakeLogic("Logic");
    auto loaded = Reload();
    ASSERT_NE(loaded, nullptr);
    EXPECT_TRUE(ReadFirstEnterLeave(loaded));
    EXPECT_FALSE(m_Map->IsVisited());
}

TEST_P(LogicObjectFormsTest, AMapWithoutLogicObjectsIsNeverVisited)
{
    Make<CHierarchyObject>("Plain", "CWidget");
    EXPECT_EQ(Reload(), nullptr);
    m_Map->StartObjects();
    m_Map->Activate();
    m_Map->Deactivate();
    EXPECT_FALSE(m_Map->IsVisited());
}

INSTANTIATE_TEST_SUITE_P(Forms, LogicObjectFormsTest, ::testing::Values(Kelvo::Test::EMapForm::Source, Kelvo::Test::EMapForm::Compiled));

// A close-up system whose open content a test picks.
class CFixedOpenZoom : public IOpenZoomSource
{
public:
    std::shared_ptr<CHierarchyObject> GetOpenZoomContent() override { return m_Content; }
    std::shared_ptr<CHierarchyObject> m_Content;
};

// A logic object that is a close-up content, active as a test says.
class CContentLogic : public CLogicObject, public Kelvo::Test::CZoomContentHookDouble
{
    KELVO_DECLARE_CLASS(CContentLogic, CLogicObject)

public:
    bool IsActive() override { return m_Active; }
    bool m_Active = true;
};

KELVO_REGISTER_CLASS(CContentLogic, 0)

bool CContentLogic::DeclareClass(CClassDeclaration<CContentLogic>&)
{
    return true;
}

TEST_F(LogicObjectTest, IsInOpenZoomOnlyWhileItsOwnerIsTheActiveOpenContent)
{
    auto zooms = std::make_shared<CFixedOpenZoom>();
    auto content = std::dynamic_pointer_cast<CContentLogic>(
        m_Map->CreateObject("Content", CContentLogic::GetStaticTypeInfo(), nullptr));
    ASSERT_NE(content, nullptr);
    auto inside = Make<CLogicObject>("Inside", "CLogicObject", content);
    auto outside = Make<CLogicObject>("Outside", "CLogicObject");

    // No close-up system.
    EXPECT_FALSE(inside->IsInOpenZoom());
    SetOpenZoomSource(zooms);
    EXPECT_FALSE(inside->IsInOpenZoom()); // none open
    zooms->m_Content = content;
    EXPECT_TRUE(inside->IsInOpenZoom());
    EXPECT_FALSE(outside->IsInOpenZoom()); // no owner
    content->m_Active = false;
    EXPECT_FALSE(inside->IsInOpenZoom());
    content->m_Active = true;
    zooms->m_Content = outside;
    EXPECT_FALSE(inside->IsInOpenZoom());
    SetOpenZoomSource({});
}

} // namespace
} // namespace Kelvo
