// What the project tells the 2D scenes of its maps.
#include "scenario/NonWideScene2D.h"
#include "scenario/WideScene2D.h"
#include "tests/game/project/ProjectTestSupport.h"

#include <gtest/gtest.h>

namespace Kelvo {
namespace {

class ProjectScenes : public ProjectMapsTest
{
protected:
    void SetUp() override
    {
        ProjectMapsTest::SetUp();
        m_Map = NewMap();
    }

    std::shared_ptr<CHierarchy> m_Map;
};

TEST_F(ProjectScenes, ScenesMapOntoTheChosenDisplaySize)
{
    auto scene = std::dynamic_pointer_cast<CNonWideScene2D>(
        m_Map->CreateObject("Scene", CNonWideScene2D::GetStaticTypeInfo(), nullptr));
    ASSERT_TRUE(scene);
    // Before the application chose a display mode the design size serves.
    EXPECT_EQ(scene->GetSceneSizeOrProject(), (vec2{1024, 768}));
    m_Project->SetSceneSize({1280, 960});
    EXPECT_EQ(scene->GetSceneSizeOrProject(), (vec2{1280, 960}));
    EXPECT_EQ(scene->SceneToScreen({512, 384}), (vec2{640, 480}));
}

TEST_F(ProjectScenes, WideScenesTakeTheDefaultNativeResolution)
{
    auto scene = std::dynamic_pointer_cast<CWideScene2D>(
        m_Map->CreateObject("Scene", CWideScene2D::GetStaticTypeInfo(), nullptr));
    ASSERT_TRUE(scene);
    EXPECT_EQ(scene->GetSceneSize(), (vec2{1280, 768}));
    EXPECT_EQ(scene->GetWideRect().GetRect(), (SViewRect{{0, 0}, {1280, 768}}));
    // A project that sets nothing: not widescreen, no deformation override.
    EXPECT_FALSE(m_Project->IsWidescreenActive());
    EXPECT_FALSE(m_Project->IsSceneDeformationOverridden());
    EXPECT_FALSE(scene->IsUsingWideRect());
}

} // namespace
} // namespace Kelvo
