#include "scenario/CutsceneInvoker.h"

#include "core/base/Log.h"
#include "core/engine/interface/IConfig.h"
#include "core/engine/interface/IMesk.h"
#include "core/hierarchy/IHierarchy.h"
#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/ClassField.h"
#include "core/reflection/DropDownList.h"
#include "core/reflection/EventCallInfo.h"
#include "core/reflection/RTTISystem.h"
#include "core/reflection/ReflectedCall.h"
#include "graphics/interface/IGfxRenderer.h"
#include "platform/input/InputServiceAccess.h"
#include "scenario/BaseScene2D.h"
#include "scenario/CutsceneElement.h"
#include "scenario/CutsceneServices.h"
#include "scenario/ICutsceneProject.h"
#include "scenario/ICutsceneStep.h"
#include "scenario/ZoomingRectangle.h"
#include "widgets/input/ActiveWidgetsFilter.h"

#include <algorithm>
#include <utility>

namespace Kelvo {

KELVO_REGISTER_CLASS(CCutsceneInvoker, 0)
KELVO_REGISTER_CLASS(CCutsceneInvokerLooped, 0)

namespace {

const char* const kStepClass = "CInvokeCutsceneAction";
const char* const kScenariosField = "Scenarios";
const char* const kStepEnd = "ScenarioFinished";
// The cut-scene's entry of the active-widgets filter: below the cursor
// animation's, so it is the one in force while both exist.
constexpr int32_t kFilterKey = 6;
// Zoom rectangle changes during a cut-scene glide over this time.
constexpr float kZoomTime = 1.0f;
// A project's cut-scene is as high as the native resolution.
constexpr float kNativeHeight = 768.0f;
// The starting render key; a covering step replaces it.
constexpr int32_t kCoverLayer = 7;
// The most steps a run takes, its list's included: a step beyond the list
// is a click each, and a stored count of 4e9 held a skip winding through
// them all.
constexpr uint32_t kMostSteps = 4096;

std::shared_ptr<CDropDownList> StepChoices()
{
    return ClassNameChoices(kStepClass);
}

ICutsceneProject* FindProject(const CHierarchyObject& object)
{
    return dynamic_cast<ICutsceneProject*>(object.GetOwnerProject().get());
}

} // namespace

bool CCutsceneInvoker::DeclareClass(CClassDeclaration<CCutsceneInvoker>& c)
{
    using C = CCutsceneInvoker;
    // The steps: the editor offers only cut-scene actions.
    SetFieldTag(c.Type()->AddField(SetFieldFlags(CreateEventField("", kScenariosField), FIELD_FLAG_EVENT)),
                reinterpret_cast<uintptr_t>(&StepChoices));
    c.Field<&C::m_StepsCount>("Steps count");
    c.Field<&C::m_StepForwardOnScenarioEnd>("Step Forward On Scenario End");
    c.Field<&C::m_StepForwardOnClick>("Step Forward On Click");
    c.Field<&C::m_ShowBlackbars>("Show blackbars");
    c.Field<&C::m_ShowSkip>("Show skip");
    c.Field<&C::m_CustomSkipButton>("Custom skip button");
    c.Field<&C::m_SkipAutoSave>("Skip Auto Save");
    c.Field<&C::m_PerformUnzoom>("Perform Unzoom")
        .Describe("If set to true, any zoom (e.g. pinch) will be reseted before start of cutscene. This zoom is not "
                  "restored after end.");
    c.Field<&C::m_ZoomRectangle>("Cutscene zoom rectangle");
    c.Field<&C::m_OriginalParent>("Original Parent").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_AlreadyPlayed>("Already played").Flags(FIELD_FLAG_MARKED);
    for (const char* name :
         {"OnStepForward", "OnSkip", "OnFinished", "OnScenarioPlay", "OnScenarioEnd", "OnCutscenePlay"})
        c.EventField(name);
    c.Function("ScenarioFinished", &C::ScenarioFinished);
    c.Function("SkipCutscene", &C::SkipCutscene);
    c.Function("DoStop", &C::DoStop);
    return true;
}

bool CCutsceneInvokerLooped::DeclareClass(CClassDeclaration<CCutsceneInvokerLooped>&)
{
    return true;
}

CCutsceneInvoker::CCutsceneInvoker() = default;

CCutsceneInvoker::~CCutsceneInvoker() = default;

void CCutsceneInvoker::Prepare()
{
    std::shared_ptr<IHierarchy> map = GetHierarchy();
    if (map && map->IsEditorHierarchy())
        return;
    vec2 size{0.0f, 0.0f};
    if (const ICutsceneProject* project = FindProject(*this)) {
        size = {project->GetNativeWidth(), kNativeHeight};
    } else if (IMesk* core = GetMeskInstance()) {
        if (std::shared_ptr<IConfig> config = core->GetConfig())
            size = {static_cast<float>(config->GetDesignWidth()), static_cast<float>(config->GetDesignHeight())};
    }
    vec2 position{0.0f, 0.0f};
    if (std::shared_ptr<CBaseScene2D> scene = ParentScene())
        position = scene->SceneToScreen(position);
    SetWidth(size.x);
    SetHeight(size.y);
    SetPivot({0.0f, 0.0f});
    SetGlobalPosition(position);

    // Appended to, as each load or preparation lists the steps again.
    std::shared_ptr<CClassTypeInfo> stepType = FindClassByName(kStepClass);
    if (!stepType)
        return;
    auto listed = FindObjectsByNamePrefix(GetSelf(), GetTypeInfo()->FindField(kScenariosField));
    for (const std::shared_ptr<CHierarchyObject>& object : listed->GetObjects())
        if (object->IsKindOfType(stepType))
            if (auto step = std::dynamic_pointer_cast<ICutsceneStep>(object))
                m_Steps.push_back(step);
}

std::shared_ptr<CCutsceneElement> CCutsceneInvoker::GetElement(uint32_t index) const
{
    if (index >= m_Steps.size())
        return {};
    std::shared_ptr<ICutsceneStep> step = m_Steps[index].lock();
    if (!step)
        return {};
    std::shared_ptr<CPanel> panel = step->GetMoviePanel();
    std::shared_ptr<CScenario> scenario = step->GetTargetScenario();
    if (!panel && !scenario)
        return {};
    return std::make_shared<CCutsceneElement>(panel, scenario, step->IsFullScreenElement());
}

std::shared_ptr<CBaseScene2D> CCutsceneInvoker::ParentScene() const
{
    return std::dynamic_pointer_cast<CBaseScene2D>(GetParentScene());
}

void CCutsceneInvoker::ReleaseZoomRectangle()
{
    if (m_ZoomRectangle.Get())
        if (std::shared_ptr<CBaseScene2D> scene = ParentScene())
            scene->SetZoomingRectangle(nullptr, kZoomTime);
}

void CCutsceneInvoker::AllowCommentSounds(bool allowed)
{
    if (std::shared_ptr<ICommentVoices> voices = GetCommentVoices())
        voices->SetCommentSoundsAllowed(allowed);
}

void CCutsceneInvoker::Play()
{
    // Handlers of the events below may drop the invoker from its map.
    std::shared_ptr<CHierarchyObject> self = GetSelf();
    if (std::shared_ptr<CBaseScene2D> scene = ParentScene()) {
        if (m_PerformUnzoom)
            scene->ResetZoom(0.0f);
        if (std::shared_ptr<CZoomingRectangle> rectangle = m_ZoomRectangle.Get())
            scene->SetZoomingRectangle(rectangle, kZoomTime);
    }
    m_Playing = true;
    m_HoldsGame = true;
    m_CurrentStep = 0;
    const uint32_t listed = static_cast<uint32_t>(m_Steps.size());
    if (m_StepsCount > std::max(kMostSteps, listed)) {
        Log("%s: %u steps are too many; at most %u are played", GetName().c_str(), m_StepsCount,
            std::max(kMostSteps, listed));
        m_StepsCount = std::max(kMostSteps, listed);
    }
    m_StepsCount = std::max(m_StepsCount, listed);

    if (std::shared_ptr<IHintGlimmering> hints = GetHintGlimmering()) {
        hints->SetGlimmeringEnabled(false);
        if (m_ShowBlackbars)
            hints->RefreshHintLogic();
    }
    std::shared_ptr<ICutsceneHud> hud = GetCutsceneHud();
    if (std::shared_ptr<CHierarchyObject> cutsceneParent = hud ? hud->GetCutsceneParent() : nullptr) {
        m_OriginalParent = reference_ptr<IHierarchyObject>(std::shared_ptr<IHierarchyObject>(GetParent()));
        std::shared_ptr<IHierarchy> map = GetHierarchy();
        if (map && cutsceneParent->GetHierarchy() == map)
            map->MoveObject(self, cutsceneParent, false);
        SetGlobalPosition({0.0f, 0.0f});
    }
    SetNoInput(false);
    ShowDirect();
    if (m_ShowBlackbars && hud)
        hud->ShowBlackbars();
    SetSkipButtonActive(true);
    SetInputFilter(true);
    PlayCurrentStep();
    m_AlreadyPlayed = true;
    FireActionList("OnCutscenePlay");
    if (ICutsceneProject* project = FindProject(*this))
        project->OnCutsceneStarted();
}

void CCutsceneInvoker::PlayCurrentStep()
{
    FireActionList("OnScenarioPlay");
    if (std::shared_ptr<CCutsceneElement> element = GetCurrentElement()) {
        element->Play();
        element->ConnectOnEnd(LockSelf(), kStepEnd);
        // An ended step on the same object hands its connection on.
        std::erase_if(m_EndedSources, [source = element->EndSource()](const auto& ended) {
            return ended.lock() == source;
        });
    }
}

void CCutsceneInvoker::ReleaseCurrentStep()
{
    std::shared_ptr<CCutsceneElement> element = GetCurrentElement();
    if (!element)
        return;
    if (std::shared_ptr<CHierarchyObject> source = element->EndSource(); source && source.get() == m_RaisingEnd)
        m_EndedSources.push_back(source);
    else
        element->DisconnectOnEnd(LockSelf(), kStepEnd);
}

void CCutsceneInvoker::DisconnectEndedSteps()
{
    std::vector<std::weak_ptr<CHierarchyObject>> ended;
    ended.swap(m_EndedSources);
    for (const auto& weak : ended)
        if (std::shared_ptr<CHierarchyObject> source = weak.lock())
            source->DisconnectTrigger("OnEnd", LockSelf(), kStepEnd);
}

void CCutsceneInvoker::StepForward()
{
    std::shared_ptr<CHierarchyObject> self = GetSelf();
    ReleaseCurrentStep();
    if (std::shared_ptr<CCutsceneElement> element = GetCurrentElement(); element && element->IsPlaying()) {
        element->Finish();
        if (std::shared_ptr<ICommentVoices> voices = GetCommentVoices())
            voices->StopCurrentCommentSound();
    }
    ++m_CurrentStep;
    if (m_CurrentStep < m_StepsCount) {
        FireActionList("OnStepForward");
        PlayCurrentStep();
    } else {
        Deactivate();
    }
}

void CCutsceneInvoker::ScenarioFinished(const SEventCallInfo& call)
{
    // An ended step's connection waiting to be dropped may still hear its object end again.
    if (call.m_Sender) {
        std::shared_ptr<CCutsceneElement> element = GetCurrentElement();
        if (!element || element->EndSource() != call.m_Sender)
            return;
    }
    std::shared_ptr<CHierarchyObject> self = GetSelf();
    const CRttiClass* outer = std::exchange(m_RaisingEnd, call.m_Sender.get());
    if (m_StepForwardOnScenarioEnd)
        StepForward();
    m_RaisingEnd = outer;
    FireActionList("OnScenarioEnd");
    ReleaseZoomRectangle();
}

bool CCutsceneInvoker::IsSteppingClick(int32_t kind)
{
    return kind == CLICK_LEFT || kind == CLICK_TOUCH;
}

void CCutsceneInvoker::OnClick(int32_t kind, const vec2& position)
{
    std::shared_ptr<CHierarchyObject> self = GetSelf();
    CWidget::OnClick(kind, position);
    if (m_Playing && IsSteppingClick(kind) && m_StepForwardOnClick)
        StepForward();
}

void CCutsceneInvoker::StepToEnd()
{
    // Each pass ends one step; the passes are counted because an event of the
    // end (an "OnFinished" action playing the invoker again) may start a new
    // run, which a skip must not chase for ever.
    uint32_t passes = std::max<uint32_t>(m_StepsCount - std::min(m_CurrentStep, m_StepsCount), 1);
    for (; IsPlaying() && passes > 0; --passes)
        StepForward();
}

void CCutsceneInvoker::SkipCutscene()
{
    std::shared_ptr<CHierarchyObject> self = GetSelf();
    AllowCommentSounds(false);
    StepToEnd();
    AllowCommentSounds(true);
    ReleaseZoomRectangle();
    FireActionList("OnSkip");
}

void CCutsceneInvoker::Deactivate()
{
    m_Playing = false;
    m_CurrentStep = 0;
    bool waits = false;
    if (std::shared_ptr<ICutsceneHud> hud = GetCutsceneHud(); hud && m_ShowBlackbars)
        waits = hud->HideBlackbarsThen(LockSelf(), "DoStop");
    SetSkipButtonActive(false);
    if (!waits)
        DoStop();
    if (ICutsceneProject* project = FindProject(*this))
        project->OnCutsceneEnded();
}

void CCutsceneInvoker::DoStop()
{
    std::shared_ptr<CHierarchyObject> self = GetSelf();
    if (auto original = std::dynamic_pointer_cast<CHierarchyObject>(m_OriginalParent.Get())) {
        if (original != GetParent())
            if (std::shared_ptr<IHierarchy> map = GetHierarchy())
                map->MoveObject(self, original, false);
        m_OriginalParent.Reset();
    }
    SetNoInput(true);
    Hide();
    FireActionList("OnFinished");
    GiveGameBack();
    if (!m_SkipAutoSave)
        if (ICutsceneProject* project = FindProject(*this))
            project->RequestAutoSave();
    ReleaseZoomRectangle();
}

void CCutsceneInvoker::GiveGameBack()
{
    m_HoldsGame = false;
    if (std::shared_ptr<IHintGlimmering> hints = GetHintGlimmering())
        hints->SetGlimmeringEnabled(true);
    SetInputFilter(false);
}

void CCutsceneInvoker::Update(float seconds)
{
    CWidget::Update(seconds);
    if (!m_EndedSources.empty())
        DisconnectEndedSteps();
}

void CCutsceneInvoker::Destroy()
{
    // In the order of a run's end, without its events.
    const bool wasPlaying = std::exchange(m_Playing, false);
    if (wasPlaying) {
        ReleaseCurrentStep();
        // At once: the HUD's hide would call back into an invoker that is gone.
        std::shared_ptr<ICutsceneHud> hud = GetCutsceneHud();
        if (std::shared_ptr<CRttiClass> bars = hud && m_ShowBlackbars ? hud->GetBlackbarsObject() : nullptr)
            CallReflectedFunction(*bars, "HideBlackbars", LockSelf());
        SetSkipButtonActive(false);
    }
    if (m_HoldsGame)
        GiveGameBack();
    if (wasPlaying)
        if (ICutsceneProject* project = FindProject(*this))
            project->OnCutsceneEnded();
    DisconnectEndedSteps();
    CWidget::Destroy();
}

std::shared_ptr<CWidget> CCutsceneInvoker::GetSkipButton() const
{
    if (std::shared_ptr<CWidget> custom = m_CustomSkipButton.Get())
        return custom;
    std::shared_ptr<ICutsceneHud> hud = GetCutsceneHud();
    return hud ? hud->GetCutsceneSkipButton() : nullptr;
}

void CCutsceneInvoker::SetSkipButtonActive(bool on)
{
    std::shared_ptr<CWidget> button = GetSkipButton();
    if (!button)
        return;
    if (on && m_ShowSkip) {
        button->ConnectTriggerOnce("OnClick", LockSelf(), "SkipCutscene");
        button->ShowDirect();
    } else {
        // Editor connections go too: a hidden skip button must not skip.
        button->RemoveTrigger("OnClick");
        button->Hide();
    }
}

void CCutsceneInvoker::SetInputFilter(bool on)
{
    IActiveWidgetsFilter* filter = GetCurrentActiveWidgetsFilter();
    if (!filter)
        return;
    filter->ClearEntry(kFilterKey);
    if (!on)
        return;
    filter->AddBlockedClass("CWidget", kFilterKey);
    filter->AddAllowedObject(LockSelf(), kFilterKey);
    if (std::shared_ptr<CWidget> button = GetSkipButton())
        filter->AddAllowedObject(button, kFilterKey);
}

bool CCutsceneInvoker::IsBusy(float& key)
{
    if (m_Playing)
        return true;
    return CWidget::IsBusy(key);
}

void CCutsceneInvoker::FinishAnimations()
{
    CWidget::FinishAnimations();
    if (m_Playing)
        SkipCutscene();
}

void CCutsceneInvoker::PreloadResources(bool fromFile)
{
    CWidget::PreloadResources(fromFile);
    if (!fromFile)
        Prepare();
}

void CCutsceneInvoker::OnLoad()
{
    CWidget::OnLoad();
    Prepare();
}

void CCutsceneInvoker::RenumberGfxObjects(bool changed)
{
    IMesk* core = GetMeskInstance();
    std::shared_ptr<IGfxRenderer> renderer = core ? core->GetRenderer() : nullptr;
    if (renderer && m_Playing) {
        int32_t layer = kCoverLayer;
        int32_t index = 0;
        if (std::shared_ptr<CCutsceneElement> element = GetCurrentElement(); element && element->GetCoverKey(layer, index))
            renderer->UpdateMaxRenderKey(layer, index);
    }
    CWidget::RenumberGfxObjects(changed);
}

void CCutsceneInvokerLooped::SkipCutscene()
{
    std::shared_ptr<CHierarchyObject> self = GetSelf();
    AllowCommentSounds(false);
    for (uint32_t index = 0; index < GetStepListLength(); ++index)
        if (std::shared_ptr<CCutsceneElement> element = GetElement(index))
            element->SetLooped(false);
    StepToEnd();
    AllowCommentSounds(true);
    FireActionList("OnSkip");
}

void CCutsceneInvokerLooped::OnClick(int32_t kind, const vec2& position)
{
    std::shared_ptr<CHierarchyObject> self = GetSelf();
    CWidget::OnClick(kind, position);
    if (!IsPlaying() || !IsSteppingClick(kind))
        return;
    std::shared_ptr<CCutsceneElement> element = GetCurrentElement();
    const bool leftLooping = element && element->IsLooped();
    if (leftLooping)
        element->SetLooped(false);
    if (!m_StepForwardOnClick)
        return;
    StepForward();
    if (!IsPlaying() || leftLooping)
        return;
    if (std::shared_ptr<CCutsceneElement> next = GetCurrentElement(); next && next->IsLooped()) {
        next->SetLooped(false);
        StepForward();
    }
}

} // namespace Kelvo
