// Every subsystem plugs in through its one install function, and the
// program's list calls them all.
#include "core/engine/EngineServices.h"
#include "core/engine/creation/EngineClasses.h"
#include "core/reflection/ClassTypeInfo.h"
#include "core/hierarchy/Hierarchy.h"
#include "core/hierarchy/MapFileServices.h"
#include "effects/cloth/ClothInstall.h"
#include "effects/particles/ParticlesInstall.h"
#include "effects/physics/PhysicsInstall.h"
#include "game/achievements/AchievementsInstall.h"
#include "game/chat/ChatsInstall.h"
#include "game/chat/graph/CharacterGraphInstall.h"
#include "game/chat/scroller/SceneScrollerInstall.h"
#include "game/dialogs/DialogsInstall.h"
#include "game/diary/DiaryInstall.h"
#include "game/hidden_object/HiddenObjectsInstall.h"
#include "game/items2/ItemsV2Install.h"
#include "game/map/GameMapInstall.h"
#include "game/objects/GameObjectsInstall.h"
#include "game/project/Project.h"
#include "game/project/ProjectHooks.h"
#include "game/zoom/CloseUpsInstall.h"
#include "game_module/GameModuleInstall.h"
#include "game_module/Subsystems.h"
#include "graphics/GfxInstall.h"
#include "logic/actions/ActionsInstall.h"
#include "logic/conditions/ConditionsInstall.h"
#include "minigames/framework/MinigameFrameworkInstall.h"
#include "platform/input/InputFactories.h"
#include "resources/ResourceFactories.h"
#include "resources/build/BuildSettingsInstall.h"
#include "resources/info/ResourceInformationInstall.h"
#include "resources/info/TextureInformationInstall.h"
#include "scenario/CutscenesInstall.h"
#include "scenario/MoviePanelInstall.h"
#include "scenario/OverlaysInstall.h"
#include "scenario/ScenarioInstall.h"
#include "sound/SoundFactories.h"
#include "sound/music/MusicInstall.h"
#include "widgets/ButtonsInstall.h"
#include "widgets/EditBoxInstall.h"
#include "widgets/FramesInstall.h"
#include "widgets/LipsyncInstall.h"
#include "widgets/LabelsInstall.h"
#include "widgets/PanelsInstall.h"
#include "widgets/SlidersInstall.h"
#include "widgets/input/WidgetInputFactories.h"
#include "tests/support/InstalledSlots.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace Kelvo {
namespace {

using Slots = std::vector<std::string>;

struct SSubsystem
{
    const char* m_Name;
    void (*m_Install)();
    // In the tables' declaration order.
    Slots m_Slots;
};

const SSubsystem kSubsystems[] = {
    {"engine",
     &InstallEngineServices,
     {"EngineHooks.m_CreateIOManager", "EngineHooks.m_CreateCurveManager", "EngineHooks.m_CreateLocaleSystem",
      "MeskFactories.m_LoadXMLNode", "MeskFactories.m_CreateXMLNode", "MeskFactories.m_OpenXMLParser",
      "MeskFactories.m_CreatePortingManager"}},
    {"input", &InstallInputFactories, {"EngineHooks.m_CreateInput"}},
    {"graphics", &InstallGraphics, {"EngineHooks.m_CreateRenderer"}},
    {"resources",
     &InstallResourceFactories,
     {"EngineHooks.m_CreateAtlasManager", "MeskFactories.m_CreateImageParser", "ImageDecoders.m_LoadJpegImage",
      "ImageDecoders.m_LoadPngImage", "ImageDecoders.m_LoadBmpImage", "ImageDecoders.m_LoadDdsImage"}},
    {"texture information", &InstallTextureInformation, {"EngineHooks.m_CreateTextureInformationManager"}},
    {"widget input",
     &InstallWidgetInputFactories,
     {"EngineHooks.m_CreateCursor", "InputHooks.m_CreateWidgetsInputManager"}},
    {"map files",
     &InstallMapFileServices,
     {"MeskFactories.m_CreateHierarchy", "MeskFactories.m_CreateDropDownList", "MeskFactories.m_CreateSchemaSelection",
      "HierarchyIOOperations.m_LoadFile", "HierarchyIOOperations.m_LoadDocument",
      "HierarchyIOOperations.m_LoadFileAndStream", "HierarchyIOOperations.m_LoadDocumentAndStream",
      "HierarchyIOOperations.m_StartObjects", "HierarchyIOOperations.m_Save"}},
    // Also adds classes to the start-up list.
    {"project",
     &InstallProjectHooks,
     {"EngineHooks.m_ConnectConsole", "EngineHooks.m_CreateProfileManager", "EngineHooks.m_ReleaseProfileManager",
      "EngineHooks.m_ReleaseConsole", "MeskFactories.m_SetProjectOption"}},
    // Also adds classes to the start-up list.
    {"build settings", &InstallBuildSettings, {"EngineHooks.m_SetUpBuild", "MeskFactories.m_CreateBuildSystem"}},
    {"resource information",
     &InstallResourceInformation,
     {"EngineHooks.m_CreateResourceInformationManager", "MeskFactories.m_CreateNewResourceInformationManager"}},
    {"sound",
     &InstallSoundFactories,
     {"EngineHooks.m_CreateAudioDevice", "EngineHooks.m_CreateSoundManager", "EngineHooks.m_DisableSoundManager",
      "EngineHooks.m_ReleaseSoundManager", "EngineHooks.m_ReleaseAudioDevice"}},
    // Add classes to the start-up list, no slot.
    {"actions", &InstallActions, {}},
    {"conditions", &InstallConditions, {}},
    {"scenario", &InstallScenario, {}},
    {"scenario factories", &InstallScenarioFactories, {"EngineHooks.m_FreeScenarioRegistry", "HitMaskSource"}},
    {"buttons", &InstallButtons, {}},
    {"edit box", &InstallEditBox, {}},
    // Also adds its class to the start-up list.
    {"lipsync", &InstallLipsync, {"LipsyncFiles"}},
    {"overlays", &InstallOverlays, {}},
    {"labels", &InstallLabels, {}},
    {"panels", &InstallPanels, {}},
    {"sliders", &InstallSliders, {}},
    {"movie panel", &InstallMoviePanel, {}},
    {"cut-scenes", &InstallCutscenes, {}},
    // Also adds its class to the start-up list.
    {"particles", &InstallParticles, {"EngineHooks.m_CreateEffectManager"}},
    // Add classes to the start-up list, no slot.
    {"cloth", &InstallCloth, {}},
    {"physics", &InstallPhysics, {}},
    {"game objects", &InstallGameObjects, {}},
    {"achievements", &InstallAchievements, {}},
    {"second item system", &InstallItemsV2, {}},
    {"game map", &InstallGameMap, {}},
    {"close-ups", &InstallCloseUps, {}},
    {"hidden objects", &InstallHiddenObjects, {}},
    {"diary", &InstallDiary, {}},
    {"dialogs", &InstallDialogs, {}},
    {"frames and tool boxes", &InstallFramesAndToolBoxes, {}},
    {"minigame framework", &InstallMinigameFramework, {}},
    {"character graph", &InstallCharacterGraph, {}},
    {"chats", &InstallChats, {}},
    {"scene scroller", &InstallSceneScroller, {}},
    {"game module",
     &InstallGameModule,
     {"ApplicationHooks.m_CreateMinigamesLibrary", "ApplicationHooks.m_RegisterGameObjectLibrary"}},
    // Also adds classes to the start-up list.
    {"music",
     &InstallMusic,
     {"EngineHooks.m_CreateMusicManager", "EngineHooks.m_DisableMusicManager", "EngineHooks.m_ShutdownMusicManager"}},
};

// Every engine library is linked into this program whole, so a library that
// installed anything from a static initialiser would show here.
TEST(ProgramStart, NothingIsInstalledBeforeTheProgramsList)
{
    EXPECT_EQ(Kelvo::Test::FilledSlots(), Slots());
}

class Installation : public ::testing::Test
{
protected:
    Installation() { Kelvo::Test::ClearInstalledSlots(); }
    ~Installation() override { Kelvo::Test::ClearInstalledSlots(); }
};

TEST_F(Installation, EachSubsystemFillsItsOwnSlotsAndNothingElse)
{
    for (const SSubsystem& subsystem : kSubsystems) {
        Kelvo::Test::ClearInstalledSlots();
        subsystem.m_Install();
        EXPECT_EQ(Kelvo::Test::FilledSlots(), subsystem.m_Slots) << subsystem.m_Name;
    }
}

TEST_F(Installation, TheProgramsListInstallsEverySubsystem)
{
    InstallSubsystems();
    Slots filled = Kelvo::Test::FilledSlots();
    Slots expected;
    for (const SSubsystem& subsystem : kSubsystems)
        expected.insert(expected.end(), subsystem.m_Slots.begin(), subsystem.m_Slots.end());
    std::sort(filled.begin(), filled.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(filled, expected);
}

TEST_F(Installation, TheProgramsListPutsEveryEngineClassOnTheStartUpList)
{
    InstallSubsystems();
    std::set<std::string> listed;
    for (TypeRecordAccessor accessor : GetEngineClassList())
        listed.insert(accessor()->GetName());
    for (const std::string& name : GetEngineClassOrder())
        EXPECT_TRUE(listed.count(name)) << name << " is installed by no subsystem";
}

TEST_F(Installation, InstallingAgainReplacesWhatATestPutInPlace)
{
    int fakeCalls = 0;
    MeskFactories().m_CreateXMLNode = [&]() -> std::shared_ptr<IXMLNode> {
        ++fakeCalls;
        return nullptr;
    };
    MeskFactories().m_CreateHierarchy = [&](bool) -> std::shared_ptr<IHierarchy> {
        ++fakeCalls;
        return nullptr;
    };
    MeskFactories().m_SetProjectOption = [&](CHierarchyObject&, bool) { ++fakeCalls; };
    InstallSubsystems();

    EXPECT_TRUE(MeskFactories().m_CreateXMLNode());
    std::shared_ptr<IHierarchy> map = MeskFactories().m_CreateHierarchy(false);
    ASSERT_TRUE(map);
    map->Clear();
    auto project = std::make_shared<CProject>();
    MeskFactories().m_SetProjectOption(*project, true);
    EXPECT_TRUE(project->GetMapLayerFlag());
    EXPECT_EQ(fakeCalls, 0);
}

} // namespace
} // namespace Kelvo
