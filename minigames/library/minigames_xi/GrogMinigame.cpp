#include "minigames/library/minigames_xi/GrogMinigame.h"

#include "core/base/Random.h"
#include "core/hierarchy/HierarchyObjectCollection.h"
#include "core/hierarchy/IHierarchy.h"
#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/EventCallInfo.h"
#include "minigames/library/minigames_xi/GrogLadleObject.h"
#include "scenario/Scenario.h"
#include "scenario/Track.h"

#include <algorithm>

namespace Kelvo {

KELVO_REGISTER_CLASS(CGrogFocusObject, 0)

bool CGrogFocusObject::DeclareClass(CClassDeclaration<CGrogFocusObject>& c)
{
    using C = CGrogFocusObject;
    c.Field<&C::m_OrderNumber>("Order number");
    c.Field<&C::m_Traced>("active").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_Type>("Type").Tag(0).Flags(FIELD_FLAG_EDITOR_HINT);
    c.Trigger("OnFocusEnter");
    c.Trigger("OnFocusLeave");
    return true;
}

CGrogFocusObject::CGrogFocusObject() = default;

CGrogFocusObject::~CGrogFocusObject() = default;

void CGrogFocusObject::EnterFocus()
{
    FireTrigger("OnFocusEnter");
}

void CGrogFocusObject::LeaveFocus()
{
    FireTrigger("OnFocusLeave");
}

void CGrogFocusObject::SetFocused(bool focused)
{
    if (focused == m_Focused)
        return;
    if (focused)
        EnterFocus();
    else
        LeaveFocus();
    m_Focused = focused;
}

KELVO_REGISTER_CLASS(CGrogMinigame, 0)

bool CGrogMinigame::DeclareClass(CClassDeclaration<CGrogMinigame>& c)
{
    using C = CGrogMinigame;
    c.Field<&C::m_SymbolsParent>("Symbols parent");
    c.Field<&C::m_SymbolsToGenerate>("Symbols to generate");
    c.Field<&C::m_ActiveSymbol>("active_symbol").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_Completed>("completed").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_Ladle>("Ladle").Describe(
        "Select a GrogLadleObject, which will be used as a pointer to repeat the shape. If no object is selected, "
        "the minigame will use the cursor/finger on touch devices.");
    c.Field<&C::m_FadeTime>("Fade time");
    c.Field<&C::m_Phase>("state").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_SwitchDelay>("Switch delay");
    c.Field<&C::m_HighlightScenario>("Highlight scenario");
    c.Function("OnPieceEnter", &C::OnPieceEnter);
    c.Function("OnMaskLeave", &C::OnMaskLeave);
    c.EventField("OnSymbolComplete");
    c.EventField("OnFirstSymbolSet");
    // Last, so the stored fields before it keep their numbers.
    c.Field<&C::m_PhaseTime>("phase_time").Flags(FIELD_FLAG_MARKED);
    return true;
}

CGrogMinigame::CGrogMinigame() = default;

CGrogMinigame::~CGrogMinigame() = default;

bool CGrogMinigame::IsSettling()
{
    std::shared_ptr<IHierarchy> map = GetHierarchy();
    return map && (map->GetFinishReason() & 0x8) != 0 && IsActive();
}

bool CGrogMinigame::IsBusy(float& key)
{
    if (IsSettling())
        return true;
    return CBaseMinigame::IsBusy(key);
}

void CGrogMinigame::FinishAnimations()
{
    FinishWithoutGameEvents();
    CBaseMinigame::FinishAnimations();
}

void CGrogMinigame::OnLoad()
{
    CBaseMinigame::OnLoad();
    BuildSymbols();
}

void CGrogMinigame::BuildSymbols()
{
    std::shared_ptr<CHierarchyObject> parent = m_SymbolsParent.Get();
    if (!parent)
        return;
    for (int i = 0; i < parent->GetChildCount(); ++i) {
        std::shared_ptr<CHierarchyObject> child = parent->GetChild(i);
        Symbol symbol;
        std::shared_ptr<IHierarchyObjectCollection> found =
            child ? child->CollectObjects(CGrogFocusObject::GetStaticTypeInfo()) : nullptr;
        for (int k = 0; found && k < found->GetCount(); ++k)
            if (auto focus = std::dynamic_pointer_cast<CGrogFocusObject>(found->GetAt(k)))
                symbol.emplace_back(focus);
        // A reference that does not resolve never counts as smaller.
        std::stable_sort(symbol.begin(), symbol.end(), [](const auto& a, const auto& b) {
            std::shared_ptr<CGrogFocusObject> left = a.Get();
            std::shared_ptr<CGrogFocusObject> right = b.Get();
            return left && right && left->GetOrderNumber() < right->GetOrderNumber();
        });
        m_Symbols.push_back(std::move(symbol));
    }
}

std::vector<std::shared_ptr<CGrogFocusObject>> CGrogMinigame::SymbolObjects(int32_t index) const
{
    std::vector<std::shared_ptr<CGrogFocusObject>> objects;
    if (index < 0 || static_cast<size_t>(index) >= m_Symbols.size())
        return objects;
    for (const auto& reference : m_Symbols[static_cast<size_t>(index)])
        if (std::shared_ptr<CGrogFocusObject> focus = reference.Get())
            objects.push_back(focus);
    return objects;
}

namespace {

std::shared_ptr<CWidget> ParentWidget(const std::shared_ptr<CHierarchyObject>& object)
{
    return object ? std::dynamic_pointer_cast<CWidget>(object->GetParent()) : nullptr;
}

} // namespace

void CGrogMinigame::SetActiveSymbol(int32_t index)
{
    if (index >= static_cast<int32_t>(m_Symbols.size()))
        return;
    if (m_ActiveSymbol >= 0) {
        std::vector<std::shared_ptr<CGrogFocusObject>> old = SymbolObjects(m_ActiveSymbol);
        for (const auto& focus : old) {
            focus->RemoveTrigger("OnFocusLeave");
            focus->RemoveTrigger("OnFocusEnter");
        }
        // A symbol without focus objects has nothing to hide.
        if (!old.empty())
            if (std::shared_ptr<CWidget> group = ParentWidget(old.front()))
                group->SetVisible(false);
    }
    m_ActiveSymbol = index;
    if (index < 0)
        return;
    std::vector<std::shared_ptr<CGrogFocusObject>> objects = SymbolObjects(index);
    std::shared_ptr<CRttiClass> self = LockSelf();
    for (const auto& focus : objects) {
        if (focus->GetType() == CGrogFocusObject::kMask)
            focus->ConnectTriggerOnce("OnFocusLeave", self, "OnMaskLeave");
        else
            focus->ConnectTriggerOnce("OnFocusEnter", self, "OnPieceEnter");
        if (std::shared_ptr<CWidget> group = ParentWidget(objects.front()))
            group->SetVisible(true);
        if (auto parent = std::dynamic_pointer_cast<CHierarchyObject2D>(focus->GetParent()))
            parent->SetAlpha(0.0f);
    }
}

void CGrogMinigame::ChooseRandomSymbol()
{
    const auto count = static_cast<int32_t>(m_Symbols.size());
    int32_t index = count == 1 ? 0 : -1;
    if (count > 1) {
        do {
            const int r = NextRandom() % 10000;
            index = static_cast<int32_t>((static_cast<float>(r) / 10000.0f) * static_cast<float>(count));
        } while (index == m_ActiveSymbol);
    }
    SetActiveSymbol(index);
    OnMaskLeave();
}

void CGrogMinigame::OnMaskLeave()
{
    if (m_ActiveSymbol < 0 || m_Phase == PHASE_WAITING || m_Phase == PHASE_FADING_OUT)
        return;
    for (const auto& focus : SymbolObjects(m_ActiveSymbol)) {
        if (focus->GetType() != CGrogFocusObject::kPiece)
            continue;
        focus->SetVisible(true);
        focus->SetAlpha(0.0f);
        focus->SetTraced(false);
    }
    PlayHighlight(FindPieceByOrder(0));
}

std::shared_ptr<CGrogFocusObject> CGrogMinigame::FindPieceByOrder(int32_t order) const
{
    for (const auto& focus : SymbolObjects(m_ActiveSymbol))
        if (focus->GetOrderNumber() == order)
            return focus;
    return {};
}

void CGrogMinigame::PlayHighlight(const std::shared_ptr<CGrogFocusObject>& focus)
{
    std::shared_ptr<CScenario> scenario = m_HighlightScenario.Get();
    if (scenario && scenario->IsPlaying())
        scenario->Stop();
    if (focus && scenario) {
        RetargetHighlight(focus);
        scenario->Play();
    }
}

void CGrogMinigame::RetargetHighlight(const std::shared_ptr<CGrogFocusObject>& focus)
{
    std::shared_ptr<CScenario> scenario = m_HighlightScenario.Get();
    if (!scenario || !focus)
        return;
    for (unsigned i = 0; i < scenario->GetTrackCount(); ++i)
        if (std::shared_ptr<CTrack> track = scenario->GetTrack(i))
            track->SetTargetObject(focus->GetGUID());
}

void CGrogMinigame::LightPiece(const std::shared_ptr<CGrogFocusObject>& piece)
{
    piece->SetVisible(true);
    piece->SetAlpha(1.0f);
    piece->SetTraced(true);
}

void CGrogMinigame::OnPieceEnter(const SEventCallInfo& call)
{
    if (m_ActiveSymbol < 0 || m_Phase != PHASE_TRACING)
        return;
    // Only focus objects trace.
    auto piece = std::dynamic_pointer_cast<CGrogFocusObject>(call.m_Sender);
    if (!piece)
        return;
    const int32_t order = piece->GetOrderNumber();
    if (order == 0) {
        if (piece->IsTraced())
            OnMaskLeave();
        LightPiece(piece);
        FireActionList("OnFirstSymbolSet");
        PlayHighlight(FindPieceByOrder(1));
        return;
    }
    // A missing predecessor counts as untraced.
    std::shared_ptr<CGrogFocusObject> previous = FindPieceByOrder(order - 1);
    if (!previous || !previous->IsTraced() || piece->IsTraced()) {
        OnMaskLeave();
        return;
    }
    LightPiece(piece);
    PlayHighlight(FindPieceByOrder(order + 1));
    std::vector<std::shared_ptr<CGrogFocusObject>> objects = SymbolObjects(m_ActiveSymbol);
    if (!objects.empty() && order == objects.back()->GetOrderNumber()) {
        m_Phase = PHASE_WAITING;
        m_PhaseTime = 0.0f;
    }
}

bool SwitchGrogFocus(std::shared_ptr<CGrogFocusObject>& current, const std::shared_ptr<CHierarchyObject>& object)
{
    auto focus = std::dynamic_pointer_cast<CGrogFocusObject>(object);
    if (!focus) {
        if (current)
            current->LeaveFocus();
        current.reset();
        return false;
    }
    if (focus == current)
        return true;
    focus->EnterFocus();
    if (current)
        current->LeaveFocus();
    current = focus;
    return true;
}

void CGrogMinigame::TrackFocus(const std::shared_ptr<CHierarchyObject>& object)
{
    if (!SwitchGrogFocus(m_CurrentFocus, object))
        OnMaskLeave();
}

void CGrogMinigame::HandleDragUpdate(SDragGestureEventInfo& info)
{
    if (m_Ladle.Get())
        return;
    std::shared_ptr<IHierarchy> map = GetHierarchy();
    TrackFocus(map ? map->FindObjectAt(info.position, false) : nullptr);
}

void CGrogMinigame::HandleDragEnd(SDragGestureEventInfo&)
{
    if (!m_Ladle.Get())
        OnMaskLeave();
}

void CGrogMinigame::HandleDragCancel(SDragGestureEventInfo&)
{
    if (!m_Ladle.Get())
        OnMaskLeave();
}

void CGrogMinigame::GetExpectedGestures(GestureKindSet& kinds)
{
    if (!m_Ladle.Get())
        kinds.insert(GESTURE_DRAG);
}

void CGrogMinigame::FinishMinigame()
{
    if (IsActive()) {
        SetActiveSymbol(-1);
        if (std::shared_ptr<CGrogLadleObject> ladle = m_Ladle.Get())
            ladle->PutDown();
    }
    CBaseMinigame::FinishMinigame();
}

void CGrogMinigame::OnMinigameStart()
{
    CBaseMinigame::OnMinigameStart();
    // A game entered again (or loaded) goes on with its symbol: a new one
    // would count as traced in the pause after the old.
    if (m_ActiveSymbol >= 0 && m_ActiveSymbol < static_cast<int32_t>(m_Symbols.size()))
        SetActiveSymbol(m_ActiveSymbol);
    else
        ChooseRandomSymbol();
    OnMaskLeave();
}

void CGrogMinigame::Update(float seconds)
{
    CBaseMinigame::Update(seconds);
    if (m_Phase == PHASE_TRACING)
        return;
    m_PhaseTime += seconds;
    if (m_Phase == PHASE_WAITING && m_PhaseTime > m_SwitchDelay) {
        m_Phase = PHASE_FADING_OUT;
        for (const auto& focus : SymbolObjects(m_ActiveSymbol))
            focus->FadeOut(m_FadeTime);
    } else if (m_Phase == PHASE_FADING_OUT && m_PhaseTime > m_SwitchDelay + m_FadeTime) {
        ++m_Completed;
        m_Phase = PHASE_FADING_IN;
        if (m_Completed == m_SymbolsToGenerate) {
            FinishMinigame();
            return;
        }
        FireActionList("OnSymbolComplete");
        ChooseRandomSymbol();
        for (const auto& focus : SymbolObjects(m_ActiveSymbol)) {
            if (focus->GetType() != CGrogFocusObject::kMask)
                continue;
            focus->SetAlpha(0.0f);
            focus->FadeIn(m_FadeTime);
        }
    } else if (m_Phase == PHASE_FADING_IN && m_PhaseTime > 2.0f * m_FadeTime + m_SwitchDelay) {
        m_Phase = PHASE_TRACING;
    }
}

} // namespace Kelvo
