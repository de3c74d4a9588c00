#include "core/engine/creation/EngineClasses.h"
#include "core/engine/interface/EngineHooks.h"
#include "core/reflection/ClassTypeInfo.h"
#include "sound/music/MusicInstall.h"
#include "sound/music/MusicManager.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace Kelvo {
namespace {

class MusicInstall : public ::testing::Test
{
protected:
    ~MusicInstall() override
    {
        SEngineHooks& hooks = EngineHooks();
        hooks.m_CreateMusicManager = nullptr;
        hooks.m_DisableMusicManager = nullptr;
        hooks.m_ShutdownMusicManager = nullptr;
        CMusicManager::Shutdown();
    }
};

TEST_F(MusicInstall, TheClassesJoinTheStartUpListOnce)
{
    InstallMusic();
    InstallMusic();
    const std::vector<TypeRecordAccessor>& list = GetEngineClassList();
    for (const char* name : {"CProject_MusicPlaylist", "CProject_Song", "CProject_SongLink"}) {
        EXPECT_EQ(std::count_if(list.begin(), list.end(),
                                [&](TypeRecordAccessor accessor) { return accessor()->GetName() == name; }),
                  1)
            << name;
    }
    EXPECT_EQ(CProject_Song::GetStaticTypeInfo()->GetClassFlags(), 2u);
}

TEST_F(MusicInstall, TheEngineMakesDisablesAndReleasesTheOneManager)
{
    InstallMusic();
    SEngineHooks& hooks = EngineHooks();
    ASSERT_TRUE(hooks.m_CreateMusicManager && hooks.m_DisableMusicManager && hooks.m_ShutdownMusicManager);
    EXPECT_FALSE(CMusicManager::GetInstance());

    std::shared_ptr<IMusicManager> made = hooks.m_CreateMusicManager();
    ASSERT_TRUE(made);
    EXPECT_EQ(made, CMusicManager::GetInstance());
    EXPECT_EQ(hooks.m_CreateMusicManager(), made) << "one manager";
    EXPECT_FALSE(made->IsDisabled());
    hooks.m_DisableMusicManager();
    EXPECT_TRUE(made->IsDisabled());

    hooks.m_ShutdownMusicManager();
    EXPECT_FALSE(CMusicManager::GetInstance());
    hooks.m_DisableMusicManager();
    UpdateMusicManager(1.0f);
}

} // namespace
} // namespace Kelvo
