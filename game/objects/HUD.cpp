#include "game/objects/HUD.h"

#include "core/base/WeakServiceSlot.h"
#include "core/engine/creation/MeskEngine.h"
#include "core/hierarchy/HierarchyObjectCollection.h"
#include "core/reflection/ClassDeclaration.h"
#include "game/objects/HudModeManagers.h"
#include "logic/actions/ActionLogic.h"
#include "logic/actions/CallActions.h"
#include "logic/actions/CustomAction.h"
#include "logic/actions/MinigameTargets.h"
#include "scenario/Scenario.h"
#include "widgets/Label.h"

namespace Kelvo {

KELVO_REGISTER_CLASS(CHUD, 0)

namespace {

constexpr const char* kMinigameClass = "CBaseMinigame";
constexpr const char* kPopupSwitcherClass = "CPopupSwitcher";

// The shutdown callback is pending in the engine's list; the engine empties
// the list when it runs it.
bool g_ShutdownCallbackAdded = false;

void ClearHudInstance()
{
    g_ShutdownCallbackAdded = false;
    std::shared_ptr<CHUD> hud = WeakServiceSlot<CHUD>().lock();
    WeakServiceSlot<CHUD>().reset();
    if (!hud)
        return;
    // The services the HUD gave are withdrawn with it, unless another took them over.
    if (GetCursorContextDisplay().get() == static_cast<ICursorContextDisplay*>(hud.get()))
        SetCursorContextDisplay({});
    if (GetCutsceneHud().get() == static_cast<ICutsceneHud*>(hud.get()))
        SetCutsceneHud({});
    if (GetHintTemplateSource().get() == static_cast<IHintTemplateSource*>(hud.get()))
        SetHintTemplateSource({});
}

// From its beginning (its end, backward), whether it was playing or not.
void PlayFromStart(CScenario& scenario)
{
    if (scenario.IsPlaying())
        scenario.Replay();
    else
        scenario.Play();
}

std::shared_ptr<CScenario> ScenarioChild(const CHierarchyObject& owner, const std::string& name)
{
    return std::dynamic_pointer_cast<CScenario>(owner.FindChild(name));
}

} // namespace

bool CHUD::DeclareClass(CClassDeclaration<CHUD>& c)
{
    using C = CHUD;
    c.Field<&C::m_BlackbarsWidget>("Blackbars widget");
    c.Field<&C::m_CursorContextLabel>("Cursor context label")
        .Describe("Select a Label object to display the cursor context text.");
    c.Field<&C::m_HighlightParent>("Highlight parent")
        .Describe("Select a Highlight parent, to which the Highlight objects will be moved during display.");
    c.Field<&C::m_BadUseItemAction>("Bad Use Item Action");
    c.Field<&C::m_MgSkipParent>("MG Skip parent");
    c.Field<&C::m_MgSkipButton>("MG Skip button");
    c.Field<&C::m_MenuButton>("Menu button");
    c.Field<&C::m_MgProgressBarScenario>("MG Progress Bar Scenario");
    c.Field<&C::m_RestoreSkipTime>("Restore Skip Time");
    c.Field<&C::m_ShowSkipScenario>("Show Skip Scenario");
    c.Field<&C::m_CutsceneSkipButton>("Cutscene Skip button");
    c.Field<&C::m_ShowHelpScenario>("Show Help Scenario");
    c.Field<&C::m_HelpLabel>("Help Label");
    c.Field<&C::m_NoteWriteScenario>("Note write scenario");
    c.Field<&C::m_CutsceneParent>("Cutscene parent")
        .Describe("Select a Cutscene parent, to which the CutsceneInvoker objects will be moved during cutscene "
                  "playback.");
    c.Field<&C::m_MgGuidelinesButton>("MG guidelines button");
    c.Field<&C::m_MgGuidelinesPopupSwitcher>("MG guidelines popup switcher");
    c.Field<&C::m_TouchDeviceSwitcherScenario>("Touch Device switcher scenario");
    c.Field<&C::m_TutorialSkipped>("Tutorial skipped").Flags(FIELD_FLAG_MARKED);
    c.Function("SetActive", &C::SetActive);
    c.Function("Activate", &C::Activate);
    c.Function("Deactivate", &C::Deactivate);
    c.Function("ShowBlackbars", &C::ShowBlackbars);
    c.Function("HideBlackbars", &C::HideBlackbars);
    c.Function("HideMgButtons", &C::HideMgButtons);
    c.Function("EnableSkipMinigameButton", &C::EnableSkipMinigameButton);
    c.Function("OnBlackbarsHidden", &C::OnBlackbarsHidden);
    c.Function("PlayerPushedSkipButton", &C::PlayerPushedSkipButton);
    c.Function("PlayerPushedMgGuidelines", &C::PlayerPushedMgGuidelines);
    return true;
}

CHUD::CHUD()
    : m_Modes{std::make_shared<cInventoryHudModeManager>(), std::make_shared<cMinigameHudModeManager>(),
              std::make_shared<cHOHudModeManager>(), std::make_shared<cIHOSHudModeManager>()},
      m_CurrentMode(m_Modes[HUD_MODE_INVENTORY])
{
}

CHUD::~CHUD() = default;

std::shared_ptr<CHUD> CHUD::GetInstance()
{
    return WeakServiceSlot<CHUD>().lock();
}

// ---- modes ----

bool CHUD::SetHudMode(int32_t type, bool argument)
{
    if (m_CurrentMode && m_CurrentMode->GetType() == type)
        return true;
    if (type < 0 || type >= HUD_MODE_COUNT || !m_Modes[type])
        return false;
    // The modes' steps raise events, whose handlers may drop the HUD.
    std::shared_ptr<CHierarchyObject> keep = GetSelf();
    std::shared_ptr<cHudModeManager> next = m_Modes[type];
    if (m_CurrentMode)
        m_CurrentMode->Leave(*this, argument);
    m_CurrentMode = next;
    next->Enter(*this, argument);
    return true;
}

int32_t CHUD::GetHudMode() const
{
    return m_CurrentMode ? m_CurrentMode->GetType() : -1;
}

void CHUD::Activate()
{
    SetNoInput(false);
    SetEnabled(true);
}

void CHUD::Deactivate()
{
    SetNoInput(true);
    SetEnabled(false);
}

bool CHUD::IsActive()
{
    return BlocksInput() && IsInputEnabled();
}

void CHUD::SetActive(bool active)
{
    if (active)
        Activate();
    else
        Deactivate();
}

// ---- minigames ----

void CHUD::SetMinigame(float skipDelay, const std::shared_ptr<CHierarchyObject>& minigame, float savedSkipProgress)
{
    m_SkipDelay = skipDelay;
    m_SavedSkipProgress = savedSkipProgress;
    if (TargetAs<IMinigameControl>(minigame, kMinigameClass))
        m_Minigame = minigame;
    else
        m_Minigame.reset();
    SetHudMode(HUD_MODE_MINIGAME, false);
}

float CHUD::GetMgProgressTime() const
{
    std::shared_ptr<CScenario> bar = m_MgProgressBarScenario.Get();
    return bar ? bar->GetTime() : 0.0f;
}

void CHUD::ShowMgButtons(bool show)
{
    if (std::shared_ptr<CHierarchyObject2D> parent = m_MgSkipParent.Get()) {
        if (show)
            parent->ShowDirect();
        else
            parent->Hide();
    }
    if (std::shared_ptr<CWidget> guidelines = m_MgGuidelinesButton.Get()) {
        if (show)
            guidelines->FadeIn(kMgButtonFadeTime);
        else
            guidelines->FadeOut(kMgButtonFadeTime);
    }
    // The hint button and the minigame buttons take turns.
    if (std::shared_ptr<IHintButton> hint = GetHintButton())
        hint->SetHintButtonVisible(!show);
}

void CHUD::EnableSkipMinigameButton()
{
    if (std::shared_ptr<CWidget> skip = m_MgSkipButton.Get())
        skip->SetNoInput(false);
}

void CHUD::DisableSkipMinigameButton()
{
    if (std::shared_ptr<CWidget> skip = m_MgSkipButton.Get())
        skip->SetNoInput(true);
}

void CHUD::PlayerPushedSkipButton()
{
    if (auto minigame = TargetAs<IMinigameControl>(m_Minigame.lock(), kMinigameClass))
        minigame->OnSkipButtonPushed();
}

void CHUD::PlayerPushedMgGuidelines()
{
    if (auto minigame = TargetAs<IMinigameControl>(m_Minigame.lock(), kMinigameClass))
        minigame->ShowGuidelines(ResolveOfClass(m_MgGuidelinesPopupSwitcher, kPopupSwitcherClass));
}

// ---- help ----

bool CHUD::ShowHelp(bool show, const std::string& textKey)
{
    std::shared_ptr<CScenario> scenario = m_ShowHelpScenario.Get();
    if (!scenario)
        return false;
    scenario->Stop();
    scenario->SetDirection(show);
    scenario->Play();
    if (show) {
        std::shared_ptr<CLabel> label = m_HelpLabel.Get();
        if (!label)
            return false;
        label->SetTextKey(textKey);
    }
    return true;
}

bool CHUD::GetHelpLabelFont(std::string& font) const
{
    std::shared_ptr<CLabel> label = m_HelpLabel.Get();
    if (!label)
        return false;
    font = label->GetFontName();
    return true;
}

// ---- black bars ----

void CHUD::ShowBlackbars()
{
    std::shared_ptr<CWidget> bars = m_BlackbarsWidget.Get();
    if (!bars)
        return;
    // No HUD input during a cut-scene.
    Deactivate();
    if (std::shared_ptr<CScenario> show = ScenarioChild(*bars, "ShowScenario"))
        PlayFromStart(*show);
    else
        bars->ShowDirect();
}

bool CHUD::HideBlackbarsThen(const std::shared_ptr<CRttiClass>& target, const std::string& function)
{
    std::shared_ptr<CWidget> bars = m_BlackbarsWidget.Get();
    if (!bars)
        return false;
    std::shared_ptr<CHierarchyObject> keep = GetSelf();
    Activate();
    const bool callBack = target && !function.empty();
    std::shared_ptr<CScenario> hide = ScenarioChild(*bars, "HideScenario");
    if (hide) {
        PlayFromStart(*hide);
        if (callBack)
            hide->ConnectTriggerOnce("OnEnd", target, function);
        hide->ConnectTriggerOnce("OnEnd", keep, "OnBlackbarsHidden");
    } else {
        bars->Hide();
    }
    // Texts left on the bars (subtitles) go with them.
    if (std::shared_ptr<IHierarchyObjectCollection> labels = bars->CollectObjects(CLabel::GetStaticTypeInfo()))
        for (int i = 0; i < labels->GetCount(); ++i)
            if (auto label = std::dynamic_pointer_cast<CBaseLabel>(labels->GetAt(i)))
                label->SetText("");
    // Without a hide scenario the bars are gone now; a caller waiting for
    // the call would otherwise wait for good.
    if (!hide && callBack)
        if (auto object = std::dynamic_pointer_cast<CHierarchyObject>(target))
            CallReflectedFunction(*object, function, keep);
    return true;
}

void CHUD::OnBlackbarsHidden()
{
    std::shared_ptr<CWidget> bars = m_BlackbarsWidget.Get();
    if (std::shared_ptr<CScenario> hide = bars ? ScenarioChild(*bars, "HideScenario") : nullptr)
        hide->RemoveTrigger("OnEnd");
}

std::shared_ptr<CRttiClass> CHUD::GetBlackbarsObject()
{
    return LockSelf();
}

// ---- references ----

std::shared_ptr<CHierarchyObject2D> CHUD::GetMgSkipParent() const
{
    return m_MgSkipParent.Get();
}

std::shared_ptr<CWidget> CHUD::GetMgSkipButton() const
{
    return m_MgSkipButton.Get();
}

std::shared_ptr<CScenario> CHUD::GetMgProgressBarScenario() const
{
    return m_MgProgressBarScenario.Get();
}

std::shared_ptr<CScenario> CHUD::GetShowSkipScenario() const
{
    return m_ShowSkipScenario.Get();
}

std::shared_ptr<CCustomAction> CHUD::GetBadUseItemAction() const
{
    return m_BadUseItemAction.Get();
}

std::shared_ptr<CHierarchyObject> CHUD::GetCutsceneParent()
{
    return std::dynamic_pointer_cast<CHierarchyObject>(m_CutsceneParent.Get());
}

std::shared_ptr<CWidget> CHUD::GetCutsceneSkipButton()
{
    return m_CutsceneSkipButton.Get();
}

std::shared_ptr<CWidget> CHUD::GetMenuButton() const
{
    return m_MenuButton.Get();
}

std::shared_ptr<CScenario> CHUD::GetTouchDeviceSwitcherScenario() const
{
    return m_TouchDeviceSwitcherScenario.Get();
}

std::shared_ptr<CHierarchyObject> CHUD::GetHighlightParent()
{
    if (auto parent = std::dynamic_pointer_cast<CHierarchyObject>(m_HighlightParent.Get()))
        return parent;
    return GetSelf();
}

std::shared_ptr<CLabel> CHUD::GetCursorContextLabel() const
{
    return m_CursorContextLabel.Get();
}

// ---- life cycle ----

void CHUD::OnLoad()
{
    CPanel::OnLoad();
    std::shared_ptr<CHUD> self = SelfAs<CHUD>();
    WeakServiceSlot<CHUD>() = self;
    SetCursorContextDisplay(self);
    SetCutsceneHud(self);
    SetHintTemplateSource(self);
    if (!g_ShutdownCallbackAdded) {
        AddShutdownCallback(&ClearHudInstance);
        g_ShutdownCallbackAdded = true;
    }
    if (IsInToolsMap())
        return;
    if (std::shared_ptr<CLabel> label = GetCursorContextLabel())
        label->Hide();
    SetHudMode(HUD_MODE_INVENTORY, true);
    if (std::shared_ptr<CWidget> skip = m_MgSkipButton.Get())
        skip->ConnectTriggerOnce("OnClick", self, "PlayerPushedSkipButton");
    if (std::shared_ptr<CWidget> guidelines = m_MgGuidelinesButton.Get())
        guidelines->ConnectTriggerOnce("OnClick", self, "PlayerPushedMgGuidelines");
}

void CHUD::Update(float seconds)
{
    CPanel::Update(seconds);
    if (IsInToolsMap())
        return;
    UpdateCursorContextPosition();
    if (std::shared_ptr<IHOInstancesUpdater> scenes = GetHOInstancesUpdater())
        scenes->UpdateAllHOInstances();
}

} // namespace Kelvo
