#include "core/hierarchy/Hierarchy.h"
#include "tests/core/engine/DataServicesTest.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace Kelvo {
namespace {

// Particle systems saved through the core over the real file system.
class ParticleSystemSavingTest : public Kelvo::Test::DataServicesTest
{
protected:
    ParticleSystemSavingTest()
    {
        MeskFactories().m_CreateHierarchy = [](bool forEditor) -> std::shared_ptr<IHierarchy> {
            return CHierarchy::Create(forEditor);
        };
    }
};

TEST_F(ParticleSystemSavingTest, ANewSystemCanBeOpenedByItsNameAtOnce)
{
    Start();
    ASSERT_TRUE(m_Core.CreateParticleSystem(m_Folder / "Game/fx", "fire.mesk_effect", 1));
    EXPECT_TRUE(m_FileSystem->FileExists("fire.mesk_effect"));
    EXPECT_TRUE(m_Core.LoadParticleSystem("fire.mesk_effect", 0, false));
}

TEST_F(ParticleSystemSavingTest, SavingAgainReplacesTheFileWhereItLies)
{
    Start();
    ASSERT_TRUE(m_Core.CreateParticleSystem(m_Folder / "Game/fx", "fire.mesk_effect", 1));
    std::shared_ptr<IHierarchy> system = m_Core.LoadParticleSystem("fire.mesk_effect", 0, false);
    ASSERT_TRUE(system);
    // Another data folder given: the one file the name maps to is written.
    EXPECT_TRUE(m_Core.SaveParticleSystem(system, m_Folder / "Game", "fire.mesk_effect"));
    EXPECT_TRUE(std::filesystem::exists(m_Folder / "Game/fx/fire.mesk_effect"));
    EXPECT_FALSE(std::filesystem::exists(m_Folder / "Game/fire.mesk_effect"));
    EXPECT_TRUE(m_Core.LoadParticleSystem("fire.mesk_effect", 0, false));
}

} // namespace
} // namespace Kelvo
