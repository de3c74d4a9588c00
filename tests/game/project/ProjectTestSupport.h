// A project in its own map, and maps of that project, for the project tests.
#pragma once

#include "core/hierarchy/Hierarchy.h"
#include "core/reflection/RTTISystem.h"
#include "game/project/Project.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Kelvo {

class ProjectMapsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(CollectTypes());
        m_Project = std::dynamic_pointer_cast<CProject>(
            m_ProjectMap->CreateObject("Game", CProject::GetStaticTypeInfo(), nullptr));
        ASSERT_TRUE(m_Project);
    }
    void TearDown() override
    {
        for (const auto& map : m_Maps)
            map->Clear();
        m_Project.reset();
        m_ProjectMap->Clear();
    }
    // An empty map of the project, cleared with the test.
    std::shared_ptr<CHierarchy> NewMap()
    {
        std::shared_ptr<CHierarchy> map = CHierarchy::Create(false);
        map->SetProject(m_Project);
        m_Maps.push_back(map);
        return map;
    }

    std::shared_ptr<CHierarchy> m_ProjectMap = CHierarchy::Create(false);
    std::shared_ptr<CProject> m_Project;
    std::vector<std::shared_ptr<CHierarchy>> m_Maps;
};

} // namespace Kelvo
