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
    m_Reach.AddConnector(connector);
}

void CVXCircuitFragment::EmitPower()
{
    m_Reach.Start(SelfAs<CVXCircuitFragment>());
}

bool CVXCircuitFragment::ReceivePower(const std::shared_ptr<CVXCircuitConnector>& through)
{
    const bool before = IsPoweredOrSource();
    m_Reach.Reach(SelfAs<CVXCircuitFragment>(), through.get());
    return before;
}

void CVXCircuitFragment::ApplyPower()
{
    ApplyCircuitFragmentPower(*this, m_Reach.IsReached(), m_IsPowered);
}

// ---- connector ----

bool CVXCircuitConnector::DeclareClass(CClassDeclaration<CVXCircuitConnector>& c)
{
    using C = CVXCircuitConnector;
    DeclareCircuitConnectorFields<&C::m_UpSide, &C::m_RightSide, &C::m_DownSide, &C::m_LeftSide, &C::m_FlowUp,
                                  &C::m_FlowDown, &C::m_FlowLeft, &C::m_FlowRight, &C::m_RotationsToSolve,
                                  &C::m_LoadedFromSave, &C::m_InitialRotation, &C::m_RotationState>(c);
    return true;
}

std::shared_ptr<CVXCircuitFragment> CVXCircuitConnector::SideFragment(ECircuitSide side) const
{
    return CircuitSideFragment(side, m_UpSide, m_RightSide, m_DownSide, m_LeftSide);
}

bool CVXCircuitConnector::IsOpenToward(ECircuitSide side) const
{
    const SCircuitFlows flows{m_FlowUp, m_FlowDown, m_FlowLeft, m_FlowRight};
    return IsCircuitSideOpen(flows, m_RotationState, side);
}

void CVXCircuitConnector::OnLoad()
{
    CMinigameObject::OnLoad();
    WireCircuitConnector(SelfAs<CVXCircuitConnector>());
}

std::shared_ptr<CVXCircuitMinigame> CVXCircuitConnector::GetMinigame()
{
    return KeptAncestorOfClass(m_Minigame, *this);
}

void CVXCircuitConnector::StartTurn()
{
    m_RotationState = m_Turn.StartNext(GetRotation(), m_RotationState, m_InitialRotation);
}

void CVXCircuitConnector::StartSolutionTurn()
{
    m_Turn.StartTo(GetRotation(), m_RotationsToSolve, m_InitialRotation);
    m_RotationState = m_RotationsToSolve;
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
    DrawCircuitWiring(GetMeskInstance(), *this);
}

void CVXCircuitConnector::OnTurnEnded()
{
    if (std::shared_ptr<CVXCircuitMinigame> minigame = GetMinigame())
        minigame->UpdatePower();
}

void CVXCircuitConnector::Update(float seconds)
{
    const std::shared_ptr<CHierarchyObject> keep = GetSelf();
    CMinigameObject::Update(seconds);
    DrawEditorLines();
    if (m_Turn.AdvancePiece(*this, seconds, kTurnDuration))
        OnTurnEnded();
}

bool CVXCircuitConnector::IsBusy(float& key)
{
    return IsTurning() || CMinigameObject::IsBusy(key);
}

void CVXCircuitConnector::FinishAnimations()
{
    const std::shared_ptr<CHierarchyObject> keep = GetSelf();
    CMinigameObject::FinishAnimations();
    if (m_Turn.FinishPiece(*this))
        OnTurnEnded();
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
    m_Board.Collect(*this);
}

void CVXCircuitMinigame::OnMapEnteredInPlay()
{
    // The wait after the solution is not saved, but the blocked connectors are.
    if (!m_SolvedWait.IsPending())
        CheckIfFinished();
}

void CVXCircuitMinigame::UpdatePower()
{
    const std::shared_ptr<CHierarchyObject> keep = GetSelf();
    m_Board.SpreadPower();
    CheckIfFinished();
}

void CVXCircuitMinigame::CheckIfFinished()
{
    for (const reference_ptr<CVXCircuitFragment>& target : m_Targets) {
        std::shared_ptr<CVXCircuitFragment> fragment = target.Get();
        if (!fragment || fragment->IsPoweredOrSource() != m_SolutionOnPowered)
            return;
    }
    m_SolvedWait.Start();
    m_Board.BlockInput();
}

void CVXCircuitMinigame::Update(float seconds)
{
    const std::shared_ptr<CHierarchyObject> keep = GetSelf();
    CBaseMinigame::Update(seconds);
    FinishSkipWhenTurned();
    if (m_SolvedWait.Advance(seconds, kFinishDelay))
        CBaseMinigame::FinishMinigame();
}

bool CVXCircuitMinigame::IsBusy(float& key)
{
    return m_SolvedWait.IsPending() || CBaseMinigame::IsBusy(key);
}

void CVXCircuitMinigame::FinishAnimations()
{
    const std::shared_ptr<CHierarchyObject> keep = GetSelf();
    CBaseMinigame::FinishAnimations();
    FinishSkipWhenTurned();
    if (m_SolvedWait.End())
        CBaseMinigame::FinishMinigame();
}

void CVXCircuitMinigame::PerformSkip()
{
    const std::shared_ptr<CHierarchyObject> keep = GetSelf();
    // The board turns to its solution first; the finish waits for the turns,
    // so whoever listens to it finds the board solved.
    for (const std::shared_ptr<CVXCircuitConnector>& connector : m_Board.GetConnectors()) {
        connector->SetNoInput(true);
        connector->StartSolutionTurn();
    }
    m_SkipTurning = true;
    FinishSkipWhenTurned();
}

void CVXCircuitMinigame::FinishSkipWhenTurned()
{
    if (!m_SkipTurning || m_Board.IsAnyTurning())
        return;
    m_SkipTurning = false;
    // The last turn's win test may have left its delayed finish: the skip's finish replaces it.
    m_SolvedWait.End();
    CBaseMinigame::PerformSkip();
}

void CVXCircuitMinigame::Destroy()
{
    CBaseMinigame::Destroy();
    m_Board.Clear();
    m_Targets.clear();
}

} // namespace Kelvo
