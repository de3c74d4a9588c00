#include "game_module/Subsystems.h"

#include "core/engine/EngineServices.h"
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
#include "game/items/ItemsInstall.h"
#include "game/items2/ItemsV2Install.h"
#include "game/map/GameMapInstall.h"
#include "game/objects/GameObjectsInstall.h"
#include "game/project/ProjectHooks.h"
#include "game/zoom/CloseUpsInstall.h"
#include "game_module/GameModuleInstall.h"
#include "graphics/GfxInstall.h"
#include "logic/actions/ActionsInstall.h"
#include "logic/conditions/ConditionsInstall.h"
#include "minigames/framework/MinigameFrameworkInstall.h"
#include "platform/input/InputFactories.h"
#include "platform/win32/HostWindow.h"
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

namespace Kelvo {

void InstallSubsystems()
{
    // In the order engine creation first uses them: the core's porting
    // manager and background I/O come before input, the widget input routing
    // and the cursor; the maps and the project are needed from project
    // loading on.
    InstallEngineServices();
    InstallInputFactories();
    InstallHostWindowCalls();
    InstallGraphics();
    InstallResourceFactories();
    InstallTextureInformation();
    InstallWidgetInputFactories();
    InstallMapFileServices();
    InstallProjectHooks();
    InstallBuildSettings();
    InstallResourceInformation();
    InstallSoundFactories();
    InstallMusic();
    InstallActions();
    InstallConditions();
    InstallScenario();
    InstallScenarioFactories();
    InstallOverlays();
    InstallButtons();
    InstallEditBox();
    InstallLipsync();
    InstallLabels();
    InstallPanels();
    InstallSliders();
    InstallMoviePanel();
    InstallCutscenes();
    InstallParticles();
    InstallCloth();
    InstallPhysics();
    InstallGameObjects();
    InstallAchievements();
    InstallItems();
    InstallItemsV2();
    InstallGameMap();
    InstallCloseUps();
    InstallHiddenObjects();
    InstallDiary();
    InstallDialogs();
    InstallFramesAndToolBoxes();
    InstallMinigameFramework();
    InstallCharacterGraph();
    InstallChats();
    InstallSceneScroller();
    InstallGameModule();
}

} // namespace Kelvo
