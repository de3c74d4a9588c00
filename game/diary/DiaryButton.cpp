#include "game/diary/DiaryButton.h"

#include "core/hierarchy/HierarchyObjectCollection.h"
#include "core/hierarchy/IHierarchy.h"
#include "core/reflection/ClassDeclaration.h"
#include "game/diary/Diary.h"
#include "game/diary/DiaryPageNumber.h"
#include "game/diary/DiaryTab.h"
#include "game/objects/GameObjectServices.h"
#include "logic/actions/ItemTargets.h"
#include "scenario/Scenario.h"

namespace Kelvo {

KELVO_REGISTER_CLASS(CDiaryButton, 0)

namespace {

constexpr double kScheduleStep = 0.05;
const char* const kOpenSound = "Diary open";
const char* const kCloseSound = "Diary close";

} // namespace

bool CDiaryButton::DeclareClass(CClassDeclaration<CDiaryButton>& c)
{
    using C = CDiaryButton;
    c.Field<&C::m_OpenScenario>("Open diary scenario")
        .Describe("A Scenario that will be used to animate the opening of the DiaryButton.");
    c.Field<&C::m_CloseScenario>("Close diary scenario")
        .Describe("A Scenario that will be used to animate the closing of the DiaryButton.");
    c.Field<&C::m_HighlightEnableScenario>("Highlight enable scenario")
        .Describe("A Scenario that will be used to show the highlight of the DiaryButton.");
    c.Field<&C::m_HighlightDisableScenario>("Highlight disable scenario")
        .Describe("A Scenario that will be used to show the highlight of the DiaryButton.");
    c.Field<&C::m_NewContentEnableScenario>("New content enable scenario")
        .Describe("A Scenario that will be used to show the notification about new content available.");
    c.Field<&C::m_NewContentDisableScenario>("New content disable scenario")
        .Describe("A Scenario that will be used to hide the notification about new content available.");
    c.Field<&C::m_BlockClosing>("Block closing with button");
    c.EventField("OnDiaryShow");
    c.EventField("OnDiaryHide");
    c.Function("DoToggleAction", &C::DoToggleAction);
    return true;
}

CDiaryButton::CDiaryButton() = default;

CDiaryButton::~CDiaryButton() = default;

// ---- requests ----

void CDiaryButton::NotifyNewContent(const std::shared_ptr<CDiaryTab>& tab)
{
    if (!m_ScenarioQueue.empty())
        return;
    std::shared_ptr<CScenario> scenario = tab ? tab->GetContentChangedScenario() : nullptr;
    m_ScenarioQueue.push_back(scenario ? reference_ptr<CScenario>(scenario) : reference_ptr<CScenario>());
    m_NewContentRequested = true;
}

void CDiaryButton::ClearNewContent()
{
    m_NewContentRequested = false;
}

void CDiaryButton::RequestHighlight()
{
    m_HighlightRequested = true;
}

void CDiaryButton::ReleaseHighlight()
{
    m_HighlightRequested = false;
}

void CDiaryButton::OpenDiary()
{
    FireActionList("OnDiaryShow");
    m_DiaryShowRequested = true;
    std::shared_ptr<CDiary> diary = GetDiary();
    if (diary && !diary->IsFullyShown())
        if (std::shared_ptr<IPlayerInventory> inventory = GetPlayerInventory()) {
            inventory->Block(SelfAs<CHierarchyObject>());
            inventory->Close();
        }
    if (diary)
        UpdatePageNumberLabels(diary);
    PlayMechanicsSound(kOpenSound);
    // Hint effects showing over the scene end under the diary.
    if (std::shared_ptr<IHintRefresher> hints = GetHintRefresher())
        hints->RefreshHintLogic();
}

void CDiaryButton::CloseDiary()
{
    FireActionList("OnDiaryHide");
    m_DiaryShowRequested = false;
    std::shared_ptr<CDiary> diary = GetDiary();
    if (diary && diary->IsFullyShown())
        if (std::shared_ptr<IPlayerInventory> inventory = GetPlayerInventory())
            inventory->Unblock(SelfAs<CHierarchyObject>());
    PlayMechanicsSound(kCloseSound);
}

void CDiaryButton::DoToggleAction()
{
    std::shared_ptr<CDiary> diary = GetDiary();
    if (!diary || (m_BlockClosing && diary->IsFullyShown()))
        return;
    if (diary->IsFullyShown())
        CloseDiary();
    else
        OpenDiary();
}

bool CDiaryButton::HasUnreadContent()
{
    std::shared_ptr<CDiary> diary = GetDiary();
    return diary && diary->HasUnreadContent();
}

void CDiaryButton::SetDiary(reference_ptr<CDiary> diary)
{
    m_Diary = diary.Get();
}

std::shared_ptr<CDiary> CDiaryButton::GetDiary()
{
    if (std::shared_ptr<CDiary> diary = m_Diary.lock())
        return diary;
    std::shared_ptr<IHierarchy> map = GetHierarchy();
    std::shared_ptr<IHierarchyObjectCollection> diaries =
        map ? map->FindObjectsByType(CDiary::GetStaticTypeInfo()) : nullptr;
    if (!diaries || diaries->GetCount() == 0)
        return {};
    auto diary = std::dynamic_pointer_cast<CDiary>(diaries->GetAt(0));
    m_Diary = diary;
    return diary;
}

// ---- the scheduler ----

bool CDiaryButton::IsScenarioPlaying()
{
    std::shared_ptr<CScenario> current = m_CurrentScenario.Get();
    return current && current->IsPlaying();
}

bool CDiaryButton::IsOpenOrClosePlaying()
{
    std::shared_ptr<CScenario> open = m_OpenScenario.Get();
    std::shared_ptr<CScenario> close = m_CloseScenario.Get();
    return (open && open->IsPlaying()) || (close && close->IsPlaying());
}

bool CDiaryButton::HasStateToReset()
{
    // A scenario that ended since the last step is still to be taken in: a
    // finished opening leaves the diary shown, which only then closes.
    return !IsScenarioPlaying() && (m_HighlightShown || m_DiaryShown || m_CurrentScenario.Get());
}

void CDiaryButton::PlayScenario(const reference_ptr<CScenario>& scenario)
{
    std::shared_ptr<CScenario> resolved = scenario.Get();
    if (!resolved || IsScenarioPlaying())
        return;
    m_CurrentScenario = scenario;
    resolved->Play();
}

bool CDiaryButton::StartLook(const reference_ptr<CScenario>& scenario)
{
    if (!scenario.Get())
        return false;
    PlayScenario(scenario);
    return true;
}

void CDiaryButton::ApplyFinishedScenario()
{
    std::shared_ptr<CScenario> current = m_CurrentScenario.Get();
    if (!current || current->IsPlaying())
        return;
    const MESK_GUID& id = current->GetGUID();
    if (id == m_OpenScenario.GetId())
        m_DiaryShown = true;
    else if (id == m_CloseScenario.GetId())
        m_DiaryShown = false;
    else if (id == m_HighlightDisableScenario.GetId())
        m_HighlightShown = false;
    else if (id == m_HighlightEnableScenario.GetId())
        m_HighlightShown = true;
    else if (id == m_NewContentEnableScenario.GetId())
        m_NewContentShown = true;
    else if (id == m_NewContentDisableScenario.GetId())
        m_NewContentShown = false;
    m_CurrentScenario.Reset();
    if (std::shared_ptr<CDiary> diary = GetDiary())
        m_NewContentRequested = diary->HasUnreadContent();
}

bool CDiaryButton::ClearLooksBeforeOpening()
{
    if (m_NewContentShown) {
        if (StartLook(m_NewContentDisableScenario))
            return true;
        m_NewContentShown = false;
    }
    if (m_HighlightShown) {
        if (StartLook(m_HighlightDisableScenario))
            return true;
        m_HighlightShown = false;
    }
    return false;
}

void CDiaryButton::ScheduleScenario()
{
    if (IsScenarioPlaying())
        return;
    // Priority: closing, opening, queued tab scenarios, highlight, new content.
    if (m_DiaryShown) {
        if (m_DiaryShowRequested)
            return;
        if (!StartLook(m_CloseScenario) && GetDiary())
            m_DiaryShown = false;
        return;
    }
    if (m_DiaryShowRequested) {
        if (ClearLooksBeforeOpening())
            return;
        if (!StartLook(m_OpenScenario))
            m_DiaryShown = true;
        return;
    }
    if (!m_ScenarioQueue.empty()) {
        if (ClearLooksBeforeOpening())
            return;
        const reference_ptr<CScenario> queued = m_ScenarioQueue.front();
        m_ScenarioQueue.erase(m_ScenarioQueue.begin());
        PlayScenario(queued);
        return;
    }
    if (m_HighlightShown != m_HighlightRequested) {
        if (m_NewContentShown) {
            if (StartLook(m_NewContentDisableScenario))
                return;
            m_NewContentShown = false;
        }
        if (m_HighlightRequested) {
            if (!StartLook(m_HighlightEnableScenario))
                m_HighlightShown = true;
        } else if (!StartLook(m_HighlightDisableScenario)) {
            m_HighlightShown = false;
        }
        return;
    }
    // No change of the new-content look while highlighted.
    if (m_NewContentShown == m_NewContentRequested || m_HighlightShown)
        return;
    if (m_NewContentRequested) {
        if (!StartLook(m_NewContentEnableScenario))
            m_NewContentShown = true;
    } else if (!StartLook(m_NewContentDisableScenario)) {
        m_NewContentShown = false;
    }
}

// ---- scene object hooks ----

void CDiaryButton::Update(float seconds)
{
    CButton::Update(seconds);
    m_UpdateTimer += seconds;
    if (m_UpdateTimer < kScheduleStep)
        return;
    m_UpdateTimer = 0.0;
    ApplyFinishedScenario();
    ScheduleScenario();
}

bool CDiaryButton::IsBusy(float& key)
{
    return HasStateToReset() || CButton::IsBusy(key);
}

void CDiaryButton::FinishAnimations()
{
    CButton::FinishAnimations();
    if (!HasStateToReset())
        return;
    // Starts closing the diary and turning the highlight off.
    m_HighlightRequested = false;
    m_DiaryShowRequested = false;
    ApplyFinishedScenario();
    ScheduleScenario();
}

void CDiaryButton::PreloadResources(bool fromFile)
{
    CButton::PreloadResources(fromFile);
    if (IsInToolsMap()) {
        RequestMechanicsSound(kOpenSound);
        RequestMechanicsSound(kCloseSound);
    }
}

void CDiaryButton::OnLoad()
{
    CButton::OnLoad();
    if (std::shared_ptr<CDiary> diary = GetDiary())
        m_NewContentRequested = diary->HasUnreadContent();
}

void CDiaryButton::OnMouseEnter(const std::shared_ptr<CHierarchyObject>& sender, const vec2& position)
{
    CButton::OnMouseEnter(sender, position);
    RequestHighlight();
}

void CDiaryButton::OnMouseLeave(const std::shared_ptr<CHierarchyObject>& sender, const vec2& position)
{
    CButton::OnMouseLeave(sender, position);
    ReleaseHighlight();
}

void CDiaryButton::OnClick(int32_t kind, const vec2& position)
{
    CButton::OnClick(kind, position);
    // With an item in hand the click belongs to the item.
    if (!GetHeldItem())
        DoToggleAction();
}

} // namespace Kelvo
