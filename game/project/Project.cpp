#include "game/project/Project.h"

#include "core/base/Log.h"
#include "core/engine/interface/IMesk.h"
#include "core/reflection/ClassDeclaration.h"
#include "core/hierarchy/IHierarchy.h"
#include "game/project/interface/IKelvoApp.h"
#include "graphics/interface/IGfxRenderer.h"
#include "platform/input/ICursor.h"
#include "platform/input/IInput.h"
#include "scenario/FaderScenario.h"
#include "sound/music/MusicManager.h"

namespace Kelvo {

KELVO_REGISTER_CLASS(CProject, CLASS_FLAG_ROOT | CLASS_FLAG_PROJECT_NODE)

namespace {

std::shared_ptr<IGfxRenderer> CurrentRenderer()
{
    IMesk* core = GetMeskInstance();
    return core ? core->GetRenderer() : nullptr;
}

} // namespace

bool CProject::DeclareClass(CClassDeclaration<CProject>& c)
{
    c.Field<&CProject::m_IsCE>("is_ce");
    c.Field<&CProject::m_Version>("Version");
    return true;
}

CProject::CProject() = default;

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

float CProject::GetAspectRatio() const
{
    return 4.0f / 3.0f;
}

void CProject::Initialize() {}

std::shared_ptr<IHierarchy> CProject::LoadStartupHierarchy()
{
    // Until start nodes bring their own maps, the project's map is the first
    // one shown: its objects start, which readies their drawables, and it
    // becomes the active map.
    std::shared_ptr<IHierarchy> map = GetHierarchy();
    if (!map)
        return {};
    map->StartObjects();
    map->Activate();
    return map;
}

void CProject::Shutdown(bool) {}

void CProject::Update(double step)
{
    UpdateMusicManager(static_cast<float>(step));
    // The input queue fills between frames and only this drains it: once per
    // frame, into the project's map.
    IMesk* core = GetMeskInstance();
    std::shared_ptr<IInput> input = core ? core->GetInput() : nullptr;
    if (std::shared_ptr<IHierarchy> map = GetHierarchy(); map && input)
        input->ProcessInput(map);
}

void CProject::Render()
{
    // Until maps switch, the map on screen is the project's own. Its drawing
    // step numbers the objects, lets its scenes queue their passes and draws
    // the frame.
    if (std::shared_ptr<IHierarchy> map = GetHierarchy())
        map->PrepareRender();
}

void CProject::RepaintCapturedFrame()
{
    if (!m_FullScreen)
        return;
    if (std::shared_ptr<IGfxRenderer> renderer = CurrentRenderer())
        renderer->DrawCapturedBitmap();
}

void CProject::ShowBadScreenSizeDialog() {}

bool CProject::TakeScreenshot()
{
    if (std::shared_ptr<IGfxRenderer> renderer = CurrentRenderer())
        renderer->RequestScreenshot();
    return true;
}

bool CProject::ToggleFullScreenMode()
{
    std::shared_ptr<IGfxRenderer> renderer = CurrentRenderer();
    return renderer && renderer->SetFullscreen(!m_FullScreen);
}

void CProject::OnFullScreenToggled(bool switched)
{
    if (!switched)
        return;
    m_FullScreen = !m_FullScreen;
    IMesk* core = GetMeskInstance();
    if (std::shared_ptr<ICursor> cursor = core ? core->GetCursor() : nullptr)
        cursor->PlatformHook();
}

void CProject::OnApplicationActivated(bool active)
{
    m_Active = active;
}

void CProject::ShowInGameMenu(bool) {}

void CProject::RequestAutoSave()
{
    Log("CProject: no save system, the automatic save after a cut-scene is not made");
}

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
