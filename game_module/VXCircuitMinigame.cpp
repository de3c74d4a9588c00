#include "game_module/VXCircuitMinigame.h"

#include "core/base/MathTypes.h"
#include "core/engine/interface/IMesk.h"
#include "core/hierarchy/IHierarchy.h"
#include "core/reflection/ClassDeclaration.h"
#include "graphics/interface/IGfxRenderer.h"
#include "minigames/framework/AncestorLink.h"
#include "platform/input/ICursor.h"
#include "platform/input/InputServiceAccess.h"

namespace Kelvo {

KELVO_REGISTER_CLASS(CVXCircuitFragment, 0)
KELVO_REGISTER_CLASS(CVXCircuitConnector, 0)
KELVO_REGISTER_CLASS(CVXCircuitMinigame, 0)

namespace {

constexpr float kQuarterTurn = 1.5707964f;
constexpr float kFullTurn = 6.2831855f;
// Spread before the first and after the last key of the eased turn.
constexpr float kEaseMargin = 0.02f;
// The order in which power leaves a connector.
constexpr ECircuitSide kFlowOrder[] = {ECircuitSide::Up, ECircuitSide::Down, ECircuitSide::Left,
                                       ECircuitSide::Right};
// The order of the sides on the board, as wired and drawn.
constexpr ECircuitSide kBoardOrder[] = {ECircuitSide::Up, ECircuitSide::Right, ECircuitSide::Down,
                                        ECircuitSide::Left};

bool CursorRequestVisible()
{
    std::shared_ptr<ICursor> cursor = GetCurrentCursor();
    return cursor && cursor->IsRequestVisible(cursor->GetCurrentRequestCopy().m_Priority);
}

} // namespace

// ---- fragment ----

bool CVXCircuitFragment::DeclareClass(CClassDeclaration<CVXCircuitFragment>& c)
{
    using C = CVXCircuitFragment;
    DeclareCircuitFragmentFields<&C::m_IsPowerSource, &C::m_IsPowered>(c);
    return true;
}

void CVXCircuitFragment::OnLoad()
{
    LoadCircuitFragment(*this, m_IsPowerSource, m_IsPowered);
}

void CVXCircuitFragment::AddConnector(const std::shared_ptr<CVXCircuitConnector>& connector)
{
    m_AdjacentConnectors.push_back(connector);
}

void CVXCircuitFragment::PassToConnectors(const CVXCircuitConnector* except)
{
    const std::shared_ptr<CVXCircuitFragment> self = SelfAs<CVXCircuitFragment>();
    // A copy: a fragment's list may grow while power passes.
    const std::vector<std::weak_ptr<CVXCircuitConnector>> connectors = m_AdjacentConnectors;
    for (const std::weak_ptr<CVXCircuitConnector>& weak : connectors) {
        std::shared_ptr<CVXCircuitConnector> connector = weak.lock();
        if (connector && connector.get() != except && connector->ConnectsTo(self))
            connector->PassPower(self);
    }
}

void CVXCircuitFragment::EmitPower()
{
    m_Reached = true;
    PassToConnectors(nullptr);
}

bool CVXCircuitFragment::ReceivePower(const std::shared_ptr<CVXCircuitConnector>& through)
{
    const bool before = IsPoweredOrSource();
    if (m_Reached)
        return before;
    m_Reached = true;
    PassToConnectors(through.get());
    return before;
}

void CVXCircuitFragment::ApplyPower()
{
    if (m_Reached != m_IsPowered)
        FireActionList(m_Reached ? "OnPowerTurnedOn" : "OnPowerTurnedOff");
    m_IsPowered = m_Reached;
}

// ---- connector ----

bool CVXCircuitConnector::DeclareClass(CClassDeclaration<CVXCircuitConnector>& c)
{
    using C = CVXCircuitConnector;
    c.Field<&C::m_UpSide>("Up Side").Describe("Neighbouring fragment of circuit, above connector");
    c.Field<&C::m_RightSide>("Right Side").Describe("Neighbouring fragment of circuit, right of connector");
    c.Field<&C::m_DownSide>("Down Side").Describe("Neighbouring fragment of circuit, below connector");
    c.Field<&C::m_LeftSide>("Left Side").Describe("Neighbouring fragment of circuit, left of connector");
    c.Field<&C::m_FlowUp>("Flow up");
    c.Field<&C::m_FlowDown>("Flow down");
    c.Field<&C::m_FlowLeft>("Flow left");
    c.Field<&C::m_FlowRight>("Flow right");
    c.Field<&C::m_RotationsToSolve>("Rotations to solve");
    c.Field<&C::m_LoadedFromSave>("loaded_from_save").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_InitialRotation>("initial_rotation").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_RotationState>("rotation_state").Flags(FIELD_FLAG_MARKED);
    return true;
}

std::shared_ptr<CVXCircuitFragment> CVXCircuitConnector::SideFragment(ECircuitSide side) const
{
    switch (side) {
    case ECircuitSide::Up:
        return m_UpSide.Get();
    case ECircuitSide::Right:
        return m_RightSide.Get();
    case ECircuitSide::Down:
        return m_DownSide.Get();
    case ECircuitSide::Left:
        return m_LeftSide.Get();
    }
    return nullptr;
}

bool CVXCircuitConnector::IsOpenToward(ECircuitSide side) const
{
    const SCircuitFlows flows{m_FlowUp, m_FlowDown, m_FlowLeft, m_FlowRight};
    return IsCircuitSideOpen(flows, m_RotationState, side);
}

void CVXCircuitConnector::OnLoad()
{
    CMinigameObject::OnLoad();
    const std::shared_ptr<CVXCircuitConnector> self = SelfAs<CVXCircuitConnector>();
    for (ECircuitSide side : kBoardOrder)
        if (std::shared_ptr<CVXCircuitFragment> fragment = SideFragment(side))
            fragment->AddConnector(self);
}

std::shared_ptr<CVXCircuitMinigame> CVXCircuitConnector::GetMinigame()
{
    return KeptAncestorOfClass(m_Minigame, *this);
}

bool CVXCircuitConnector::ConnectsTo(const std::shared_ptr<CVXCircuitFragment>& fragment)
{
    for (ECircuitSide side : kFlowOrder)
        if (IsOpenToward(side) && fragment && SideFragment(side) == fragment)
            return true;
    return false;
}

void CVXCircuitConnector::PassPower(const std::shared_ptr<CVXCircuitFragment>& from)
{
    const std::shared_ptr<CVXCircuitConnector> self = SelfAs<CVXCircuitConnector>();
    for (ECircuitSide side : kFlowOrder) {
        if (!IsOpenToward(side))
            continue;
        std::shared_ptr<CVXCircuitFragment> fragment = SideFragment(side);
        if (fragment && fragment != from)
            fragment->ReceivePower(self);
    }
}

void CVXCircuitConnector::StartTurn()
{
    m_TurnTime = 0.0f;
    m_StartAngle = GetRotation();
    if (++m_RotationState > 3)
        m_RotationState = 0;
    m_TargetAngle = static_cast<float>(m_RotationState) * kQuarterTurn + m_InitialRotation;
    if (m_TargetAngle < m_StartAngle)
        m_TargetAngle += kFullTurn;
}

void CVXCircuitConnector::StartSolutionTurn()
{
    m_TurnTime = 0.0f;
    m_StartAngle = GetRotation();
    m_RotationState = m_RotationsToSolve;
    m_TargetAngle = static_cast<float>(m_RotationsToSolve) * kQuarterTurn + m_InitialRotation;
}

void CVXCircuitConnector::OnClick(int32_t kind, const vec2& position)
{
    CMinigameObject::OnClick(kind, position);
    std::shared_ptr<CVXCircuitMinigame> minigame = GetMinigame();
    if (!minigame || !minigame->IsActive() || minigame->QueryHoState() || !CursorRequestVisible())
        return;
    if ((kind == CLICK_LEFT || kind == CLICK_TOUCH) && !IsTurning())
        StartTurn();
}

void CVXCircuitConnector::DrawEditorLines()
{
    std::shared_ptr<IHierarchy> hierarchy = GetHierarchy();
    if (!hierarchy || !hierarchy->IsEditorHierarchy() || !IsVisibleInTree())
        return;
    IMesk* core = GetMeskInstance();
    std::shared_ptr<IGfxRenderer> renderer = core ? core->GetRenderer() : nullptr;
    if (!renderer)
        return;
    const vec2 from = GetGlobalPosition();
    for (ECircuitSide side : kBoardOrder)
        if (std::shared_ptr<CVXCircuitFragment> fragment = SideFragment(side))
            renderer->DrawDebugLine(from, fragment->GetGlobalPosition(), color(1.0f, 1.0f, 1.0f, 1.0f));
}

void CVXCircuitConnector::EndTurn(float angle)
{
    m_TurnTime = -1.0f;
    SetRotation(angle);
    if (std::shared_ptr<CVXCircuitMinigame> minigame = GetMinigame())
        minigame->UpdatePower();
}

void CVXCircuitConnector::Update(float seconds)
{
    const std::shared_ptr<CHierarchyObject> keep = GetSelf();
    CMinigameObject::Update(seconds);
    DrawEditorLines();
    if (!IsTurning())
        return;
    m_TurnTime += seconds;
    if (m_TurnTime < kTurnDuration) {
        const float u = m_TurnTime / kTurnDuration;
        const float eased = CatmullRom(-kEaseMargin, 0.0f, kTurnDuration, kTurnDuration + kEaseMargin, u) /
                            kTurnDuration;
        SetRotation(m_StartAngle + eased * (m_TargetAngle - m_StartAngle));
        return;
    }
    if (m_TargetAngle >= kFullTurn)
        m_TargetAngle -= kFullTurn;
    EndTurn(m_TargetAngle);
}

bool CVXCircuitConnector::IsBusy(float& key)
{
    return IsTurning() || CMinigameObject::IsBusy(key);
}

void CVXCircuitConnector::FinishAnimations()
{
    const std::shared_ptr<CHierarchyObject> keep = GetSelf();
    CMinigameObject::FinishAnimations();
    if (IsTurning())
        EndTurn(m_TargetAngle);
}

// ---- minigame ----

bool CVXCircuitMinigame::DeclareClass(CClassDeclaration<CVXCircuitMinigame>& c)
{
    using C = CVXCircuitMinigame;
    c.Field<&C::m_Targets>("Targets").Describe("Target VXCircuitFragment list to check for power.");
    c.Field<&C::m_SolutionOnPowered>("Solution on powered")
        .Describe("Uncheck (false), when you want solution to be fired, when no power in a target node.");
    c.Function("CheckIfFinished", &C::CheckIfFinished);
    return true;
}

void CVXCircuitMinigame::InitMinigame()
{
    m_Connectors.clear();
    m_Fragments.clear();
    m_PowerSources.clear();
    CollectDescendants(m_Connectors);
    CollectDescendants(m_Fragments);
    for (const std::shared_ptr<CVXCircuitFragment>& fragment : m_Fragments)
        if (fragment->IsPowerSource())
            m_PowerSources.push_back(fragment);
}

void CVXCircuitMinigame::OnHierarchyActivated()
{
    CBaseMinigame::OnHierarchyActivated();
    // The finish a second after the solution is not saved, but the blocked
    // connectors are. The save made as a map is entered does not settle it:
    // a board solved at its start comes back solved, blocked and running,
    // so the test runs again or nothing would ever finish it.
    if (IsActive() && !IsFinished() && !m_FinishPending && !IsInToolsMap())
        CheckIfFinished();
}

void CVXCircuitMinigame::UpdatePower()
{
    const std::shared_ptr<CHierarchyObject> keep = GetSelf();
    for (const std::shared_ptr<CVXCircuitFragment>& fragment : m_Fragments)
        if (!fragment->IsPowerSource())
            fragment->ClearReached();
    for (const std::shared_ptr<CVXCircuitFragment>& source : m_PowerSources)
        source->EmitPower();
    // A copy: the events may change the board.
    const std::vector<std::shared_ptr<CVXCircuitFragment>> fragments = m_Fragments;
    for (const std::shared_ptr<CVXCircuitFragment>& fragment : fragments)
        fragment->ApplyPower();
    CheckIfFinished();
}

void CVXCircuitMinigame::CheckIfFinished()
{
    for (const reference_ptr<CVXCircuitFragment>& target : m_Targets) {
        std::shared_ptr<CVXCircuitFragment> fragment = target.Get();
        if (!fragment || fragment->IsPoweredOrSource() != m_SolutionOnPowered)
            return;
    }
    m_FinishPending = true;
    m_FinishDelay = 0.0f;
    for (const std::shared_ptr<CVXCircuitConnector>& connector : m_Connectors)
        connector->SetNoInput(true);
}

void CVXCircuitMinigame::Update(float seconds)
{
    const std::shared_ptr<CHierarchyObject> keep = GetSelf();
    CBaseMinigame::Update(seconds);
    FinishSkipWhenTurned();
    if (!m_FinishPending)
        return;
    m_FinishDelay += seconds;
    if (m_FinishDelay > kFinishDelay) {
        m_FinishPending = false;
        CBaseMinigame::FinishMinigame();
    }
}

bool CVXCircuitMinigame::IsBusy(float& key)
{
    return m_FinishPending || CBaseMinigame::IsBusy(key);
}

void CVXCircuitMinigame::FinishAnimations()
{
    const std::shared_ptr<CHierarchyObject> keep = GetSelf();
    CBaseMinigame::FinishAnimations();
    FinishSkipWhenTurned();
    if (m_FinishPending) {
        m_FinishPending = false;
        CBaseMinigame::FinishMinigame();
    }
}

void CVXCircuitMinigame::PerformSkip()
{
    const std::shared_ptr<CHierarchyObject> keep = GetSelf();
    // The board turns to its solution first; the finish waits for the turns,
    // so whoever listens to it finds the board solved.
    for (const std::shared_ptr<CVXCircuitConnector>& connector : m_Connectors) {
        connector->SetNoInput(true);
        connector->StartSolutionTurn();
    }
    m_SkipTurning = true;
    FinishSkipWhenTurned();
}

void CVXCircuitMinigame::FinishSkipWhenTurned()
{
    if (!m_SkipTurning)
        return;
    for (const std::shared_ptr<CVXCircuitConnector>& connector : m_Connectors)
        if (connector->IsTurning())
            return;
    m_SkipTurning = false;
    // The last turn's win test may have left its delayed finish: the skip's finish replaces it.
    m_FinishPending = false;
    CBaseMinigame::PerformSkip();
}

void CVXCircuitMinigame::Destroy()
{
    CBaseMinigame::Destroy();
    m_Fragments.clear();
    m_PowerSources.clear();
    m_Connectors.clear();
    m_Targets.clear();
}

} // namespace Kelvo
