// What the project shell does each frame.
#include "core/hierarchy/Hierarchy.h"
#include "core/reflection/RTTISystem.h"
#include "game/project/Project.h"
#include "sound/music/MusicManager.h"
#include "tests/support/InputServiceDouble.h"

#include <gtest/gtest.h>

namespace Kelvo {
namespace {

TEST(ProjectFrame, EachUpdateDrainsTheInputOnceWithTheProjectsMap)
{
    CollectTypes();
    test::ScopedInputService service;
    std::shared_ptr<CHierarchy> map = CHierarchy::Create(false);
    auto project =
        std::dynamic_pointer_cast<CProject>(map->CreateObject("Game", CProject::GetStaticTypeInfo(), nullptr));
    ASSERT_NE(project, nullptr);
    project->Update(0.02);
    project->Update(0.0);
    ASSERT_EQ(service.input->processed.size(), 2u);
    for (const auto& processed : service.input->processed)
        EXPECT_EQ(processed.lock(), map);

    // Without a map there is nothing to hand the input to.
    service.input->processed.clear();
    CProject detached;
    detached.Update(0.02);
    EXPECT_TRUE(service.input->processed.empty());
    map->Clear();
}

TEST(ProjectFrame, EachUpdateStepsTheMusicByTheFramesTime)
{
    CollectTypes();
    CProject project;
    project.Update(0.5);
    CMusicManager::Create();
    std::shared_ptr<CMusicManager> music = CMusicManager::GetInstance();
    project.Update(0.25);
    EXPECT_FLOAT_EQ(music->GetPendingFadeOut(), -0.25f);
    EXPECT_FALSE(project.IsSwitchingMap()) << "the game flow sets it";
    CMusicManager::Shutdown();
}

} // namespace
} // namespace Kelvo
