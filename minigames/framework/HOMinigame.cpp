#include "minigames/framework/HOMinigame.h"

#include "core/engine/interface/GameEvent.h"
#include "core/reflection/ClassDeclaration.h"
#include "game/hidden_object/HOInstance.h"
#include "game/hidden_object/HOInventory.h"
#include "widgets/Widget.h"

namespace Kelvo {

// Abstract for the editor's class lists; maps still create it by name.
KELVO_REGISTER_CLASS(CHOMinigame, CLASS_FLAG_ABSTRACT)

namespace {

// The list of the scene that runs now; every list step is skipped without one.
template <class Step>
void WithActiveList(Step step)
{
    if (std::shared_ptr<CHOInventory> list = CHOInventory::GetActive())
        step(*list);
}

bool IsScenarioPlaying(const reference_ptr<CScenario>& reference)
{
    std::shared_ptr<CScenario> scenario = reference.Get();
    return scenario && scenario->IsPlaying();
}

void PlayScenario(const reference_ptr<CScenario>& reference)
{
    if (std::shared_ptr<CScenario> scenario = reference.Get())
        scenario->Play();
}

} // namespace

bool CHOMinigame::DeclareClass(CClassDeclaration<CHOMinigame>& c)
{
    using C = CHOMinigame;
    c.Field<&C::m_ActivateScenario>("Activate scenario");
    c.Field<&C::m_DeactivateScenario>("Deactivate scenario");
    c.Field<&C::m_WinScenario>("Win game scenario");
    c.Field<&C::m_StartScenario>("Start game scenario");
    c.Field<&C::m_LoadedFromSave>("loaded_from_save").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_IsPaused>("is_paused").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_StartScenarioPlayed>("start_scenario_played").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_HintScreen>("Hint screen");
    c.Field<&C::m_ShowHoVisuals>("Show HO visuals");
    c.Field<&C::m_IsMgActive>("is_mg_active");
    return true;
}

CHOMinigame::CHOMinigame() = default;

CHOMinigame::~CHOMinigame() = default;

bool CHOMinigame::IsHintScreenVisible()
{
    std::shared_ptr<CWidget> screen = m_HintScreen.Get();
    return screen && screen->IsVisibleInTree();
}

void CHOMinigame::ShowOwnHint()
{
    if (std::shared_ptr<CWidget> screen = m_HintScreen.Get())
        screen->SetVisible(!IsHintScreenVisible());
}

void CHOMinigame::OnMinigameStart()
{
    m_IsMgActive = true;
    if (!m_StartScenario.Get())
        m_StartScenarioPlayed = true;
    WithActiveList([](CHOInventory& list) { list.HideList(); });
}

// The framework's finish is not run: the scene is finished by the update.
void CHOMinigame::FinishMinigame()
{
    m_IsMgActive = false;
    WithActiveList([](CHOInventory& list) { list.ShowList(); });
}

// Both flags go: the scene's next opening runs the framework's start again.
void CHOMinigame::PutToRest()
{
    CBaseMinigame::PutToRest();
    FinishMinigame();
}

void CHOMinigame::PerformSkip()
{
    WithActiveList([](CHOInventory& list) { list.ShowList(); });
}

bool CHOMinigame::QueryHoState()
{
    // Every scenario is asked, playing or not.
    bool playing = false;
    for (const reference_ptr<CScenario>* scenario : {&m_ActivateScenario, &m_DeactivateScenario, &m_WinScenario,
                                                     &m_StartScenario})
        playing = IsScenarioPlaying(*scenario) || playing;
    return m_IsPaused || playing;
}

void CHOMinigame::SetHudVisible(bool show)
{
    WithActiveList([show](CHOInventory& list) { show ? list.ShowList() : list.HideList(); });
    m_IsPaused = show;
    const bool scenarioPair = m_ActivateScenario.Get() && m_DeactivateScenario.Get();
    if (show) {
        if (scenarioPair)
            PlayScenario(m_DeactivateScenario);
        else
            SetVisible(false);
        if (!m_ShowHoVisuals)
            WithActiveList([](CHOInventory& list) { list.SetShowVisualsOnHoItemFound(true); });
        // Left for the scene view: the play is interrupted.
        CloseGameEvents(GAME_EVENT_OUTCOME_CANCEL);
        return;
    }
    SetVisible(true);
    if (!m_StartScenarioPlayed)
        PlayScenario(m_StartScenario);
    else if (scenarioPair)
        PlayScenario(m_ActivateScenario);
    if (!m_ShowHoVisuals)
        WithActiveList([](CHOInventory& list) { list.SetShowVisualsOnHoItemFound(false); });
    OpenGameEvents();
}

void CHOMinigame::HoNotifyA()
{
    if (m_WinScenario.Get())
        PlayScenario(m_WinScenario);
    else
        m_WinHandled = true;
    m_WinPending = true;
    CloseGameEvents(GAME_EVENT_OUTCOME_NONE);
}

void CHOMinigame::HoNotifyB()
{
    WithActiveList([](CHOInventory& list) { list.ShowList(); });
    CloseGameEvents(GAME_EVENT_OUTCOME_CANCEL);
}

void CHOMinigame::Update(float seconds)
{
    CBaseMinigame::Update(seconds);
    TakeUpUntoldWin();
    if (!m_WinPending || m_WinHandled || QueryHoState())
        return;
    if (IsScenarioPlaying(m_WinScenario))
        return;
    // Without a running list the win stays pending.
    std::shared_ptr<CHOInventory> list = CHOInventory::GetActive();
    if (!list)
        return;
    m_WinHandled = true;
    m_WinPending = false;
    list->Finish(true);
}

void CHOMinigame::TakeUpUntoldWin()
{
    if (m_WinPending || m_WinHandled || !IsActive())
        return;
    std::shared_ptr<CHOInventory> list = CHOInventory::GetActive();
    std::shared_ptr<CHOInstance> scene = list ? list->GetHOInstance() : nullptr;
    if (!scene || !scene->IsActive() || !scene->IsRequiredCountReached(false))
        return;
    std::shared_ptr<IMinigameControl> linked = scene->FindLinkedMinigame();
    if (linked.get() != static_cast<IMinigameControl*>(this))
        return;
    // The scene's finish takes this minigame away.
    std::shared_ptr<CHierarchyObject> keep = GetSelf();
    if (!QueryHoState())
        HoNotifyA();
    list->FinishWhenComplete();
}

void CHOMinigame::OnHierarchyActivated()
{
    CBaseMinigame::OnHierarchyActivated();
    const bool paused = QueryHoState();
    WithActiveList([paused](CHOInventory& list) { paused ? list.ShowList() : list.HideList(); });
}

void CHOMinigame::PreloadResources(bool fromFile)
{
    CBaseMinigame::PreloadResources(fromFile);
    if (!fromFile)
        SetDontTouchHud(true);
}

// The first load into a running game begins paused, the scene view in front.
void CHOMinigame::OnLoad()
{
    CBaseMinigame::OnLoad();
    if (!IsInToolsMap() && !m_LoadedFromSave) {
        m_LoadedFromSave = true;
        m_IsPaused = true;
    }
}

} // namespace Kelvo
