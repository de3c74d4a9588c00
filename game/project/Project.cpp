#include "game/project/Project.h"

#include "core/base/Log.h"
#include "core/base/Random.h"
#include "core/engine/interface/IConfig.h"
#include "core/engine/interface/IMesk.h"
#include "core/hierarchy/IHierarchy.h"
#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/Property.h"
#include "game/objects/HierarchySwitcher.h"
#include "game/project/GameContent.h"
#include "game/project/SettingsNodes.h"
#include "game/project/interface/IKelvoApp.h"
#include "game/project/interface/IProfileManager.h"
#include "graphics/interface/IGfxRenderer.h"
#include "logic/actions/ActionLogic.h"
#include "platform/input/IInput.h"
#include "platform/input/IWidgetsInputManager.h"
#include "scenario/FaderScenario.h"
#include "sound/music/MusicManager.h"

#include <utility>

namespace Kelvo {

KELVO_REGISTER_CLASS(CProject, CLASS_FLAG_ROOT | CLASS_FLAG_COMPONENT | CLASS_FLAG_PROJECT_NODE)

namespace {

std::weak_ptr<CProject>& CurrentProjectSlot()
{
    static std::weak_ptr<CProject> s_Project;
    return s_Project;
}

} // namespace

std::shared_ptr<CProject> GetCurrentProject()
{
    return CurrentProjectSlot().lock();
}

bool CProject::DeclareClass(CClassDeclaration<CProject>& c)
{
    using C = CProject;
    c.Field<&C::m_StartupHierarchy>("StartUp Hierarchy")
        .Describe("Select a hierarchy to load as the first one when the game is launched.");
    c.Field<&C::m_CommonZoomScene>("Common ZoomScene")
        .Describe("Default zoom scene to be used if a custom one is not set for a location.");
    c.Field<&C::m_GameIdCE>("Game ID CE");
    c.Field<&C::m_GameIdSE>("Game ID SE");
    c.Field<&C::m_IsCE>("is_ce").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_Survey>("Survey");
    c.Field<&C::m_WidescreenProject>("Widescreen Project");
    c.Field<&C::m_NativeResolution>("Native Resolution").Flags(FIELD_FLAG_EDITOR_HINT);
    c.Field<&C::m_GameName>("Game name");
    c.Field<&C::m_CompanyName>("Company name");
    c.Field<&C::m_Version>("Version");
    c.Field<&C::m_OverrideSceneDeformation>("Override Scene Deformation");
    c.Field<&C::m_DefaultCredentials>("Default Credentials").Flags(FIELD_FLAG_EDITOR_HINT);
    c.Field<&C::m_InGameMenuClassName>("In Game Menu Class Name").Flags(FIELD_FLAG_EDITOR_HINT);
    c.Trigger("OnFocusLost");
    c.Trigger("OnShowInGameMenu");
    c.Trigger("OnLoadingThreadDone");
    c.Trigger("OnSavingThreadDone");
    c.Trigger("OnOpenDialog");
    c.Trigger("SwitchMap");
    c.Trigger("OnShowDialog");
    c.Trigger("OnHideDialog");
    c.Trigger("UpdateWorkingThread");
    c.Function("QueryRenderToBitmap", &C::QueryRenderToBitmap);
    c.Function("NotifyOnFadeOutEnd", &C::NotifyOnFadeOutEnd);
    c.Function("OnInGameMenuDialogHide", &C::OnInGameMenuDialogHide);
    c.Function("DoSwitchMap", &C::DoSwitchMap);
    return true;
}

CProject::CProject() = default;

std::shared_ptr<IGfxRenderer> CProject::CurrentRenderer()
{
    IMesk* core = GetMeskInstance();
    return core ? core->GetRenderer() : nullptr;
}

std::shared_ptr<IProfileManager> CProject::CurrentProfiles()
{
    IMesk* core = GetMeskInstance();
    return core ? core->GetProfileManager() : nullptr;
}

std::shared_ptr<IInput> CProject::CurrentInput()
{
    IMesk* core = GetMeskInstance();
    return core ? core->GetInput() : nullptr;
}

CProject::~CProject() = default;

std::shared_ptr<CProject> CProject::OfNode(const CHierarchyObject& node)
{
    std::shared_ptr<IHierarchy> map = node.GetHierarchy();
    std::shared_ptr<CHierarchyObject> root = map ? map->GetRoot() : nullptr;
    if (!root || root->GetClassName() != "CProject")
        return {};
    return std::dynamic_pointer_cast<CProject>(root);
}

// --- Scene object ---

void CProject::SetHierarchy(const std::shared_ptr<IHierarchy>& hierarchy)
{
    CHierarchyRoot::SetHierarchy(hierarchy);
    if (!hierarchy)
        return;
    CurrentProjectSlot() = SelfAs<CProject>();
    if (IMesk* core = GetMeskInstance()) {
        int useSave = 0;
        if (std::shared_ptr<IConfig> config = core->GetConfig())
            config->GetInt("USE_SAVE", useSave);
        m_SavingDisabled = useSave == 0;
    }
    hierarchy->SetProject(GetSelf());
    SetMissTapIndicator(SelfAs<CProject>());
    IMesk* core = GetMeskInstance();
    std::shared_ptr<IProfileManager> profiles = core ? core->GetProfileManager() : nullptr;
    if (profiles && !hierarchy->IsEditorHierarchy())
        profiles->SetListener(SelfAs<CProject>());
}

void CProject::Destroy()
{
    std::shared_ptr<IInput> input = CurrentInput();
    std::shared_ptr<IWidgetsInputManager> widgets = input ? input->GetWidgetsInputManager() : nullptr;
    if (std::shared_ptr<CHierarchyObject> self = GetSelf(); widgets && self)
        widgets->RemoveListener(self);
    CHierarchyRoot::Destroy();
}

std::shared_ptr<CHierarchyObject> CProject::FindObjectAt(const vec2&, bool, bool& found)
{
    found = false;
    return {};
}

void CProject::OnDragStart(const std::shared_ptr<CHierarchyObject>& source, SGestureEventInfo*)
{
    HideOtherSwitcherHighlights(source);
}

void CProject::OnGesture(const std::shared_ptr<CHierarchyObject>& source, SGestureEventInfo*)
{
    HideOtherSwitcherHighlights(source);
}

// --- The game flow ---

std::shared_ptr<IHierarchy> CProject::GetCurrentHierarchy() const
{
    return m_CurrentMap;
}

bool CProject::TakeScreenshot()
{
    if (std::shared_ptr<IGfxRenderer> renderer = CurrentRenderer())
        renderer->RequestScreenshot();
    return true;
}

bool CProject::TakeResetInput()
{
    return std::exchange(m_ResetInput, false);
}

// --- Fields ---

std::shared_ptr<CProject_Hierarchy> CProject::GetStartupHierarchy() const
{
    return m_StartupHierarchy.Get();
}

std::shared_ptr<CHierarchyObject> CProject::GetCommonZoomScene() const
{
    return ResolveOfClass(m_CommonZoomScene, "CZoomScene");
}

// --- Run-time state ---

void CProject::SetTapSettings(const std::shared_ptr<CProject_TapSettings>& settings)
{
    if (!m_TapSettings.lock())
        m_TapSettings = settings;
}

bool CProject::SetRandomSeed(int32_t seed)
{
    SetEngineRandomSeed(seed);
    return true;
}

void CProject::CollectSwitchers(const std::shared_ptr<IHierarchy>& map)
{
    for (const std::shared_ptr<CHierarchyObject>& object : ObjectsOfClassInMap(map, "CHierarchySwitcher")) {
        auto switcher = std::dynamic_pointer_cast<CHierarchySwitcher>(object);
        if (!switcher)
            continue;
        m_Switchers.push_back(switcher);
        // Through the property, so the switcher hears of it.
        std::shared_ptr<IProperty> active = switcher->FindProperty("Active", "");
        if (active && active->GetBoolValue())
            active->SetBool(false);
    }
}

void CProject::HideOtherSwitcherHighlights(const std::shared_ptr<CHierarchyObject>& source)
{
    for (const std::weak_ptr<CHierarchySwitcher>& entry : m_Switchers) {
        std::shared_ptr<CHierarchySwitcher> switcher = entry.lock();
        if (switcher && switcher != source && switcher->IsActive())
            switcher->HideHint();
    }
}

// --- Screen transitions ---

bool CProject::IsFaderSlot(int direction, int type)
{
    return direction >= 0 && direction <= 1 && type >= 0 && type <= 2;
}

std::weak_ptr<CFaderScenario>* CProject::FaderSlot(int direction, int type)
{
    return IsFaderSlot(direction, type) ? &m_Faders[direction][type] : nullptr;
}

void CProject::RegisterFaderScenario(const std::shared_ptr<CFaderScenario>& scenario)
{
    if (!scenario)
        return;
    if (std::weak_ptr<CFaderScenario>* slot = FaderSlot(scenario->GetDirection(), scenario->GetType()))
        *slot = scenario;
}

void CProject::UnregisterFaderScenario(const CFaderScenario& scenario)
{
    std::weak_ptr<CFaderScenario>* slot = FaderSlot(scenario.GetDirection(), scenario.GetType());
    if (slot && slot->lock().get() == &scenario)
        slot->reset();
}

std::shared_ptr<CFaderScenario> CProject::GetFaderScenario(int direction, int type) const
{
    return IsFaderSlot(direction, type) ? m_Faders[direction][type].lock() : nullptr;
}

float CProject::GetFaderDuration(int direction, int type)
{
    std::shared_ptr<CFaderScenario> scenario = GetFaderScenario(direction, type);
    if (!scenario)
        return 0.5f;
    scenario->UpdateDuration();
    return scenario->GetDuration();
}

// --- Cut-scenes ---

void CProject::OnCutsceneStarted()
{
    if (m_Application)
        m_Application->Hook2();
}

void CProject::OnCutsceneEnded()
{
    if (m_Application)
        m_Application->Hook3();
}

} // namespace Kelvo
