// The project registers with the profile manager when it is attached to a
// map that is played, and the profile list carries its display settings.
#include "ProfileTestSupport.h"

#include "core/hierarchy/Hierarchy.h"
#include "core/reflection/RTTISystem.h"
#include "game/project/Project.h"

#include <gtest/gtest.h>

namespace Kelvo::Test {
namespace {

TEST_F(ProfilesTest, AProjectInAPlayedMapBecomesTheListener)
{
    ASSERT_TRUE(CollectTypes());
    NewManager(false);
    std::shared_ptr<CHierarchy> editorMap = CHierarchy::Create(true);
    ASSERT_TRUE(editorMap->CreateObject("Game", CProject::GetStaticTypeInfo(), nullptr));
    EXPECT_EQ(m_Manager->GetListener(), nullptr);
    EXPECT_EQ(m_Manager->GetProfileFolder(), "profile/");

    std::shared_ptr<CHierarchy> map = CHierarchy::Create(false);
    auto project = std::dynamic_pointer_cast<CProject>(map->CreateObject("Game", CProject::GetStaticTypeInfo(), nullptr));
    ASSERT_TRUE(project);
    EXPECT_EQ(m_Manager->GetListener(), project);
    EXPECT_EQ(m_Manager->GetProfileFolder(), "program_data:Maker/Game/SE/profile/");

    ASSERT_TRUE(m_Manager->CreateProfile("Anna"));
    const std::string list = ReadProfileFile(kProfileListFileName);
    EXPECT_NE(list.find("<Fullscreen>0</Fullscreen>"), std::string::npos);
    EXPECT_NE(list.find("<Aspect_correction>0</Aspect_correction>"), std::string::npos);

    // The manager holds the project weakly: once it goes, profiles fall back to
    // the game's folder and are not saved.
    map->Clear();
    editorMap->Clear();
    project.reset();
    EXPECT_EQ(m_Manager->GetListener(), nullptr);
    EXPECT_FALSE(m_Manager->SaveProfiles());
}

} // namespace
} // namespace Kelvo::Test
