// The project's frame: the per-frame update in its fixed order, the render,
// automatic play by hints and the objects that maps hand over for removal.
#include "game/project/Project.h"

#include "core/base/Clock.h"
#include "core/engine/interface/IMesk.h"
#include "core/hierarchy/IHierarchy.h"
#include "core/reflection/EventCallInfo.h"
#include "game/items2/ItemV2Instance.h"
#include "game/items2/ItemV2Owner.h"
#include "game/map/GameMap.h"
#include "game/objects/GameObject.h"
#include "game/objects/GameObjectServices.h"
#include "game/objects/HUD.h"
#include "game/objects/HierarchySwitcher.h"
#include "game/project/AchievementsNode.h"
#include "game/project/GameContent.h"
#include "game/project/console/Console.h"
#include "graphics/interface/IGfxRenderer.h"
#include "platform/input/ICursor.h"
#include "platform/input/IInput.h"
#include "platform/input/IInputPositionsTransformer.h"
#include "platform/input/InputServiceAccess.h"
#include "platform/input/IWidgetsInputManager.h"
#include "sound/interface/ISoundManager.h"
#include "sound/music/MusicManager.h"
#include "widgets/input/Cursor.h"

namespace Kelvo {
namespace {

// The cursor request made while the pointer is on the bars beside a
// letterboxed picture.
constexpr int32_t kOutsideCursorPriority = 18;
constexpr int32_t kNoHintFramesAllowed = 10;

int64_t ElapsedMs(int64_t start)
{
    const int64_t frequency = GetPerformanceFrequency();
    return frequency > 0 ? (GetPerformanceCounter() - start) * 1000 / frequency : 0;
}

} // namespace

void CProject::Update(double step)
{
    FeedFrameChart();
    const int64_t start = GetPerformanceCounter();
    const float dt = static_cast<float>(step * m_TimeFactor);
    std::shared_ptr<IInput> input = CurrentInput();
    if (m_ResetInput && !m_GamePaused) {
        if (input)
            input->ResetInputKeepModifiers(true);
        m_ResetInput = false;
    }
    if (m_CurrentMap && input)
        input->ProcessInput(m_CurrentMap);
    UpdatePointerArea(input.get());
    UpdateDeveloperKeys();
    // The input debug lines (Ctrl+Alt+D) of this frame's input, drawn with
    // the next render; nothing while they are off.
    if (std::shared_ptr<IWidgetsInputManager> widgets = input ? input->GetWidgetsInputManager() : nullptr)
        widgets->DescribeState();
    if (m_CaptureCountdown > 0.0f) {
        m_CaptureCountdown -= dt;
        if (m_CaptureCountdown <= 0.0f)
            QueryRenderToBitmap();
    }
    std::shared_ptr<IHierarchy> projectMap = GetHierarchy();
    if (projectMap)
        projectMap->Update(dt);
    m_Held = m_GamePaused ? false : UpdateOpenDialogs(dt);
    FireTrigger("UpdateWorkingThread");
    if (!projectMap || !projectMap->IsEditorHierarchy()) {
        IMesk* core = GetMeskInstance();
        if (std::shared_ptr<ISoundManager> sounds = core ? core->GetSoundManager() : nullptr)
            sounds->Update(m_Held ? 0.0f : dt);
        // Music plays on under a held game.
        UpdateMusicManager(dt);
    }
    const bool pending = !IsStartupJobRunning() && TakeSwitchIntake();
    if (pending && m_CurrentNode && IsInGameContent(m_CurrentNode))
        PrepareZoomSceneForLeave(m_SwitchRequest.m_Target);
    if (pending && !m_FadeOutRunning && !m_SwitchArmed) {
        std::shared_ptr<CHierarchySwitcher> switcher = m_SwitchRequest.m_Switcher.lock();
        if (switcher && switcher->IsNoFade())
            NotifyOnFadeOutEnd({});
        else
            PlayTransition(1, m_CurrentNode);
    }
    // One-shot: whatever was connected runs once.
    FireTrigger("SwitchMap");
    RemoveTrigger("SwitchMap");
    GetOrCreateTrigger("SwitchMap");
    ShowSaveFailure();
    if (std::shared_ptr<IHierarchy> map = m_CurrentMap) {
        const int64_t mapStart = GetPerformanceCounter();
        const float mapStep = m_Held ? 0.0f : dt;
        map->Update(mapStep);
        if (auto cursor = std::dynamic_pointer_cast<CCursor>(GetCurrentCursor()))
            cursor->Animate(mapStep);
        m_MapUpdateTime = ElapsedMs(mapStart);
    }
    if (m_GamePaused && RunAutomaticPlayStep())
        if (std::shared_ptr<IHierarchy> map = m_CurrentMap)
            map->FinishAnimations(8);
    if (std::shared_ptr<CProject_Achievements> achievements = GetAchievementsNode())
        achievements->Update();
    RemoveForwardedObjects();
    m_UpdateTime = ElapsedMs(start);
}

void CProject::UpdatePointerArea(IInput* input)
{
    if (!input)
        return;
    const bool inside = input->GetPositionsTransformer().WasLastInside();
    if (inside == m_PointerInside)
        return;
    m_PointerInside = inside;
    std::shared_ptr<ICursor> cursor = GetCurrentCursor();
    if (!cursor)
        return;
    if (inside)
        cursor->SetCursor(kOutsideCursorPriority, "");
    else if (m_FullScreen)
        cursor->SetCursor(kOutsideCursorPriority, "Default");
}

void CProject::QueryRenderToBitmap()
{
    if (std::shared_ptr<IGfxRenderer> renderer = CurrentRenderer())
        renderer->RequestFrameCapture();
}

// --- Objects handed over ---

void CProject::AddForwardedObject(const std::shared_ptr<CHierarchyObject>& object)
{
    m_ForwardedObjects.push_back(object);
}

void CProject::RemoveForwardedObjects()
{
    // Objects handed over meanwhile go in the same pass.
    while (!m_ForwardedObjects.empty()) {
        std::shared_ptr<CHierarchyObject> object = m_ForwardedObjects.front().lock();
        m_ForwardedObjects.erase(m_ForwardedObjects.begin());
        if (std::shared_ptr<IHierarchy> map = object ? object->GetHierarchy() : nullptr)
            map->RemoveObject(object);
    }
}

// --- Automatic play ---

void CProject::PauseGame()
{
    m_GamePaused = true;
    m_PauseRequested = true;
}

bool CProject::StartFastForward(const std::shared_ptr<CFastForwardAction>& action, bool withResources)
{
    m_GamePaused = true;
    m_CompletionObject = action;
    m_KeepObjectsRunning = withResources;
    return true;
}

void CProject::EndAutomaticPlay()
{
    m_GamePaused = false;
    if (m_CurrentMap)
        m_CurrentMap->StartObjects();
}

bool CProject::RunAutomaticPlayStep()
{
    std::shared_ptr<CHUD> hud = CHUD::GetInstance();
    if (!hud || !m_CurrentGameContent || !m_CurrentGameContent->IsLoaded())
        return false;
    if (std::shared_ptr<CFastForwardAction> completion = m_CompletionObject.lock();
        completion && completion->AreStopConditionsMet()) {
        m_CompletionObject.reset();
        EndAutomaticPlay();
        return false;
    }
    // The stop conditions may have taken the HUD away.
    if (!CHUD::GetInstance()) {
        EndAutomaticPlay();
        return false;
    }
    if (m_FrameLimitActive && m_FrameLimit != -1 && m_FrameCounter >= m_FrameLimit) {
        m_FrameLimitActive = false;
        m_CompletionObject.reset();
        EndAutomaticPlay();
        return false;
    }
    ++m_FrameCounter;
    std::vector<SHintCandidate> hints;
    if (std::shared_ptr<IHintSearch> search = GetHintSearch(); search && hud->IsActive())
        hints = search->SearchHint(m_FrameLimitActive);
    if (hints.empty()) {
        if (m_CurrentMap)
            m_CurrentMap->FinishAnimations(8);
        if (++m_NoHintCounter > kNoHintFramesAllowed) {
            EndAutomaticPlay();
            return false;
        }
        return true;
    }
    m_NoHintCounter = 0;
    PerformHint(hints.back());
    if (m_PauseRequested) {
        m_PauseRequested = false;
        EndAutomaticPlay();
    }
    return true;
}

void CProject::PerformHint(const SHintCandidate& hint)
{
    auto gameObject = std::dynamic_pointer_cast<CGameObject>(hint.m_Object.lock());
    std::shared_ptr<CHierarchyObject> item = hint.m_Item.lock();
    switch (hint.m_Kind) {
    case SHintCandidate::KIND_CLOSE_ZOOM:
        HideOpenZoomContent();
        return;
    case SHintCandidate::KIND_ACTIVATE:
        if (gameObject)
            gameObject->Activate();
        return;
    case SHintCandidate::KIND_USE_ITEM:
        if (gameObject)
            gameObject->UseItemByValue(item);
        return;
    case SHintCandidate::KIND_GAME_MAP:
        if (auto map = std::dynamic_pointer_cast<CGameMap>(hint.m_GameMap.lock()))
            map->RunMapHint();
        return;
    case SHintCandidate::KIND_PICK_ITEM2:
        if (auto instance = std::dynamic_pointer_cast<CItemV2Instance>(hint.m_ItemV2.lock()))
            if (std::shared_ptr<CItemV2Owner> owner = instance->GetOwner())
                owner->Pick();
        return;
    case 0:
    case 1:
    case 2:
    case 3:
    case 5:
    case 6:
    case 7:
        if (gameObject)
            gameObject->OnItemDropped(item);
        return;
    default:
        EndAutomaticPlay();
        return;
    }
}

// --- Render ---

void CProject::Render()
{
    const int64_t start = GetPerformanceCounter();
    // A seeded run draws nothing while it lasts.
    if (!m_GamePaused || m_KeepObjectsRunning) {
        if (std::shared_ptr<CConsole> console = CConsole::FindInstance())
            console->UpdateDisplay();
        if (auto map = std::dynamic_pointer_cast<IHierarchyEx>(m_CurrentMap))
            map->RenderObjects(m_RenderTimes[1], m_RenderTimes[2], m_RenderTimes[3]);
        else if (m_CurrentMap)
            m_CurrentMap->PrepareRender();
        int32_t width = 0;
        int32_t height = 0;
        std::shared_ptr<IGfxRenderer> renderer = CurrentRenderer();
        if (renderer && renderer->GetScreenSize(width, height) && (width != m_DesktopWidth || height != m_DesktopHeight)) {
            m_DesktopWidth = width;
            m_DesktopHeight = height;
            UpdateInputMapping();
        }
    }
    m_RenderTimes[0] = ElapsedMs(start);
}

} // namespace Kelvo
