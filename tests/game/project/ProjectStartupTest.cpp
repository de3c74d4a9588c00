// The map the project shows first.
#include "core/hierarchy/Hierarchy.h"
#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/RTTISystem.h"
#include "game/project/Project.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Kelvo {

// Journals the start of its drawables and the activation of its map.
class CStartupProbe : public CHierarchyObject
{
    KELVO_DECLARE_CLASS(CStartupProbe, CHierarchyObject)

public:
    void ShowGraphicObjects() override { m_Calls.push_back("start"); }
    void OnHierarchyActivated() override { m_Calls.push_back("activate"); }

    std::vector<std::string> m_Calls;
};

KELVO_REGISTER_CLASS(CStartupProbe, 0)

bool CStartupProbe::DeclareClass(CClassDeclaration<CStartupProbe>&)
{
    return true;
}

namespace {

TEST(ProjectStartup, TheProjectsOwnMapStartsItsObjectsThenBecomesActiveOnce)
{
    CollectTypes();
    std::shared_ptr<CHierarchy> map = CHierarchy::Create(false);
    auto project =
        std::dynamic_pointer_cast<CProject>(map->CreateObject("Game", CProject::GetStaticTypeInfo(), nullptr));
    ASSERT_NE(project, nullptr);
    auto probe = std::dynamic_pointer_cast<CStartupProbe>(
        map->CreateObject("Probe", CStartupProbe::GetStaticTypeInfo(), project));
    ASSERT_NE(probe, nullptr);

    EXPECT_EQ(project->LoadStartupHierarchy(), map);
    EXPECT_TRUE(map->AreObjectsStarted());
    EXPECT_EQ(probe->m_Calls, (std::vector<std::string>{"start", "activate"}));
    // A second call finds both done.
    EXPECT_EQ(project->LoadStartupHierarchy(), map);
    EXPECT_EQ(probe->m_Calls.size(), 2u);
    map->Clear();

    // A project outside any map has nothing to show.
    CProject detached;
    EXPECT_EQ(detached.LoadStartupHierarchy(), nullptr);
}

} // namespace
} // namespace Kelvo
