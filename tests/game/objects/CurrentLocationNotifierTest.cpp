#include "game/objects/CurrentLocationNotifier.h"
#include "game/objects/SwitcherProject.h"
#include "core/reflection/ClassDeclaration.h"
#include "tests/game/objects/GameObjectsTestSupport.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

namespace Kelvo::test {

// A project whose nodes name maps by the nodes' names.
class CMapsProject : public CHierarchyObject, public IHierarchyInstanceSource
{
    KELVO_DECLARE_CLASS(CMapsProject, CHierarchyObject)

public:
    std::shared_ptr<IHierarchy> GetHierarchyInstance(const std::shared_ptr<CHierarchyObject>& node) override
    {
        auto found = m_Maps.find(node ? node->GetName() : "");
        return found == m_Maps.end() ? nullptr : found->second.lock();
    }

    std::map<std::string, std::weak_ptr<IHierarchy>> m_Maps;
};

KELVO_REGISTER_CLASS(CMapsProject, 0)

bool CMapsProject::DeclareClass(CClassDeclaration<CMapsProject>&)
{
    return true;
}

namespace {

class CurrentLocationNotifierTest : public GameObjectsFixture
{
protected:
    void SetUp() override
    {
        GameObjectsFixture::SetUp();
        m_Project = std::dynamic_pointer_cast<CMapsProject>(m_ProjectMap->CreateObjectEx("Project", "CMapsProject", nullptr));
        m_Project->m_Maps["Hall"] = m_Map;
        m_Project->m_Maps["Garden"] = m_OtherMap;
        m_Hall = m_ProjectMap->CreateObjectEx("Hall", "CHierarchyObject", m_Project);
        m_Garden = m_ProjectMap->CreateObjectEx("Garden", "CHierarchyObject", m_Project);
        m_Attic = m_ProjectMap->CreateObjectEx("Attic", "CHierarchyObject", m_Project);
        m_Panel = Make<CWidget>("Panel", "CWidget");
        m_Notifier = Make<CCurrentLocationNotifier>("You are here", "CCurrentLocationNotifier", m_Panel);
    }
    void TearDown() override
    {
        m_ProjectMap->Clear();
        m_OtherMap->Clear();
        GameObjectsFixture::TearDown();
    }
    void Name(const std::shared_ptr<CHierarchyObject>& node)
    {
        m_Notifier->FindProperty("Hierarchy", "")->SetId(node ? node->GetGUID() : MESK_GUID());
    }
    // One frame with the parent shown or hidden; answers the notifier's visibility.
    bool Frame(bool parentShown)
    {
        m_Panel->SetVisible(parentShown);
        m_Notifier->Update(0.0f);
        return m_Notifier->IsVisibleFlagSet();
    }

    std::shared_ptr<CHierarchy> m_ProjectMap = CHierarchy::Create(false);
    std::shared_ptr<CHierarchy> m_OtherMap = CHierarchy::Create(false);
    std::shared_ptr<CMapsProject> m_Project;
    std::shared_ptr<CHierarchyObject> m_Hall;
    std::shared_ptr<CHierarchyObject> m_Garden;
    std::shared_ptr<CHierarchyObject> m_Attic;
    std::shared_ptr<CWidget> m_Panel;
    std::shared_ptr<CCurrentLocationNotifier> m_Notifier;
};

TEST_F(CurrentLocationNotifierTest, ItDecidesOnItsFirstFrameWhetherItsNodeNamesItsOwnMap)
{
    Name(m_Garden);
    EXPECT_FALSE(Frame(true));
    Name(m_Hall);
    EXPECT_FALSE(Frame(true)) << "no second look while the parent stays shown";
    EXPECT_FALSE(Frame(false));
    EXPECT_TRUE(Frame(true));
}

TEST_F(CurrentLocationNotifierTest, AHiddenParentDefersTheDecision)
{
    Name(m_Hall);
    m_Notifier->SetVisible(false);
    EXPECT_FALSE(Frame(false));
    EXPECT_TRUE(Frame(true));
}

TEST_F(CurrentLocationNotifierTest, ANodeThatNamesNoMapLeavesItsVisibilityAlone)
{
    for (bool shown : {true, false}) {
        m_Notifier->SetVisible(shown);
        for (const std::shared_ptr<CHierarchyObject>& node : {std::shared_ptr<CHierarchyObject>(), m_Attic}) {
            Name(node);
            Frame(false);
            EXPECT_EQ(Frame(true), shown);
        }
    }
}

TEST_F(CurrentLocationNotifierTest, TheProjectOfTheNodesMapAnswersWhenNoAncestorDoes)
{
    auto loose = m_ProjectMap->CreateObjectEx("Hall", "CHierarchyObject", nullptr);
    Name(loose);
    EXPECT_TRUE(Frame(true)) << "stays as it was: no project to ask";
    m_ProjectMap->SetProject(m_Project);
    Frame(false);
    m_Notifier->SetVisible(false);
    EXPECT_TRUE(Frame(true));
    EXPECT_EQ(GetNodeHierarchyInstance(loose), m_Map);
    m_ProjectMap->SetProject(nullptr);
}

} // namespace
} // namespace Kelvo::test
