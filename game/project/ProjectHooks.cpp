#include "game/project/ProjectHooks.h"

#include "core/engine/creation/EngineClasses.h"
#include "core/engine/interface/EngineHooks.h"
#include "core/engine/interface/MeskServices.h"
#include "game/project/AchievementsNode.h"
#include "game/project/CustomMapNodes.h"
#include "game/project/CutSceneNodes.h"
#include "game/project/DashboardNode.h"
#include "game/project/HierarchyNodes.h"
#include "game/project/PlayerFinishedGameAction.h"
#include "game/project/PortingSettings.h"
#include "game/project/Project.h"
#include "game/project/GameContent.h"
#include "game/project/ResourceGroupNodes.h"
#include "game/project/ResourceNodes.h"
#include "game/project/SettingsNodes.h"
#include "game/project/ZoomNode.h"
#include "game/project/console/Console.h"
#include "game/project/profiles/ProfileManager.h"

namespace Kelvo {

void InstallProjectHooks()
{
    // In the start-up order; CPlatformGroupBinding is not in it and
    // registers from its static initialiser only.
    AddEngineClasses({
        &CProject::GetStaticTypeInfo,
        &CProject_Achievements::GetStaticTypeInfo,
        &CProject_CutScene::GetStaticTypeInfo,
        &CProject_StartupMap::GetStaticTypeInfo,
        &CProject_CutSceneWorkingThread::GetStaticTypeInfo,
        &CProject_CustomMap::GetStaticTypeInfo,
        &CProject_Group::GetStaticTypeInfo,
        &CProject_GameContent::GetStaticTypeInfo,
        &CProject_Hierarchy::GetStaticTypeInfo,
        &CProject_HOGame::GetStaticTypeInfo,
        &CProject_HUD::GetStaticTypeInfo,
        &CProject_InGameMenu::GetStaticTypeInfo,
        &CProject_Location::GetStaticTypeInfo,
        &CProject_Items::GetStaticTypeInfo,
        &CProject_MiniGame::GetStaticTypeInfo,
        &CProject_ResourcesRoot::GetStaticTypeInfo,
        &CProject_Resources::GetStaticTypeInfo,
        &CProject_TextureResources::GetStaticTypeInfo,
        &CProject_TextureResourcesUsed::GetStaticTypeInfo,
        &CProject_TextureResourcesUnused::GetStaticTypeInfo,
        &CProject_Resource::GetStaticTypeInfo,
        &CProject_TextureResource::GetStaticTypeInfo,
        &CProject_FontResource::GetStaticTypeInfo,
        &CProject_SoundResource::GetStaticTypeInfo,
        &CProject_VideoResource::GetStaticTypeInfo,
        &CProject_Zoom::GetStaticTypeInfo,
        &CProject_Diary::GetStaticTypeInfo,
        &CProject_PortingSettings::GetStaticTypeInfo,
        &CProject_StrategyGuide::GetStaticTypeInfo,
        &CProject_Dialogs::GetStaticTypeInfo,
        &CProject_Templates::GetStaticTypeInfo,
        &CProject_TapSettings::GetStaticTypeInfo,
        &CProject_Settings::GetStaticTypeInfo,
        &CProject_Dashboard::GetStaticTypeInfo,
        &CPlayerFinishedGameAction::GetStaticTypeInfo,
    });
    SEngineHooks& hooks = EngineHooks();
    hooks.m_CreateProfileManager = []() -> std::shared_ptr<IProfileManager> { return CreateProfileManager(); };
    hooks.m_ReleaseProfileManager = [] { ReleaseProfileManager(); };
    hooks.m_ConnectConsole = [](std::shared_ptr<IGfxRenderer> renderer) {
        CConsole::GetInstance()->CreateScreen(renderer);
    };
    hooks.m_ReleaseConsole = [] { CConsole::ReleaseInstance(); };
    MeskFactories().m_SetProjectOption = [](CHierarchyObject& object, bool layer) {
        if (auto* project = dynamic_cast<CProject*>(&object))
            project->SetMapLayerFlag(layer);
    };
}

} // namespace Kelvo
