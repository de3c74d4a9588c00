#include "minigames/library/minigames_x/CircuitMinigame.h"

#include "core/engine/interface/IMesk.h"
#include "core/hierarchy/IHierarchy.h"
#include "core/reflection/ClassDeclaration.h"
#include "graphics/interface/IGfxRenderer.h"
#include "minigames/framework/AncestorLink.h"
#include "minigames/framework/KelvoMinigamesObjectsLibrary.h"
#include "minigames/framework/ClickGate.h"

namespace Kelvo {

KELVO_REGISTER_CLASS(CCircuitFragment, 0)
KELVO_REGISTER_CLASS(CCircuitConnector, 0)
KELVO_REGISTER_CLASS(CCircuitMinigame, 0)

// ---- fragment ----

CCircuitFragment::CCircuitFragment() = default;
CCircuitFragment::~CCircuitFragment() = default;

bool CCircuitFragment::DeclareClass(CClassDeclaration<CCircuitFragment>& c)
{
    using C = CCircuitFragment;
    DeclareCircuitFragmentFields<&C::m_IsPowerSource, &C::m_IsPowered>(c);
    return true;
}

void CCircuitFragment::OnLoad()
{
    LoadCircuitFragment(*this, m_IsPowerSource, m_IsPowered);
}

void CCircuitFragment::AddConnector(const std::shared_ptr<CCircuitConnector>& connector)
{
    m_Reach.AddConnector(connector);
}

bool CCircuitFragment::ReceivePower(const std::shared_ptr<CCircuitConnector>& through)
{
    const bool before = IsPoweredOrSource();
    m_Reach.Reach(SelfAs<CCircuitFragment>(), through.get());
    return before;
}

void CCircuitFragment::EmitPower()
{
    m_Reach.Start(SelfAs<CCircuitFragment>());
}

void CCircuitFragment::ApplyPower()
{
    ApplyCircuitFragmentPower(*this, m_Reach.IsReached(), m_IsPowered);
}

// ---- connector ----

CCircuitConnector::CCircuitConnector() = default;
CCircuitConnector::~CCircuitConnector() = default;

bool CCircuitConnector::DeclareClass(CClassDeclaration<CCircuitConnector>& c)
{
    using C = CCircuitConnector;
    DeclareCircuitConnectorFields<&C::m_UpSide, &C::m_RightSide, &C::m_DownSide, &C::m_LeftSide, &C::m_FlowUp,
                                  &C::m_FlowDown, &C::m_FlowLeft, &C::m_FlowRight, &C::m_RotationsToSolve,
                                  &C::m_LoadedFromSave, &C::m_InitialRotation, &C::m_RotationState>(c);
    return true;
}

std::shared_ptr<CCircuitMinigame> CCircuitConnector::GetMinigame()
{
    return KeptAncestorOfClass(m_Minigame, *this);
}

std::shared_ptr<CCircuitFragment> CCircuitConnector::SideFragment(ECircuitSide side) const
{
    return CircuitSideFragment(side, m_UpSide, m_RightSide, m_DownSide, m_LeftSide);
}

bool CCircuitConnector::IsOpenToward(ECircuitSide side) const
{
    return IsCircuitSideOpen(SCircuitFlows{m_FlowUp, m_FlowDown, m_FlowLeft, m_FlowRight}, m_RotationState, side);
}

void CCircuitConnector::OnLoad()
{
    CMinigameObject::OnLoad();
    WireCircuitConnector(SelfAs<CCircuitConnector>());
}

void CCircuitConnector::OnClick(int32_t kind, const vec2& position)
{
    CMinigameObject::OnClick(kind, position);
    std::shared_ptr<CCircuitMinigame> minigame = GetMinigame();
    if (!IsMinigamePlaying(minigame.get()) || !IsCursorRequestShown())
        return;
    if (IsTurningClick(kind) && !m_Turn.IsTurning())
        StartRotation();
}

void CCircuitConnector::StartRotation()
{
    m_RotationState = m_Turn.StartNext(GetRotation(), m_RotationState, m_InitialRotation);
}

void CCircuitConnector::StartRotationToSolution()
{
    m_Turn.StartTo(GetRotation(), m_RotationsToSolve, m_InitialRotation);
    m_RotationState = m_RotationsToSolve;
}

void CCircuitConnector::DrawEditorLines()
{
    DrawCircuitWiring(KelvoMinigamesObjectsLibrary::GetCore(), *this);
}

void CCircuitConnector::OnTurnEnded()
{
    if (std::shared_ptr<CCircuitMinigame> minigame = GetMinigame())
        minigame->UpdatePower();
}

void CCircuitConnector::Update(float seconds)
{
    const std::shared_ptr<CHierarchyObject> keep = GetSelf();
    CMinigameObject::Update(seconds);
    DrawEditorLines();
    if (m_Turn.AdvancePiece(*this, seconds, m_RotationTime))
        OnTurnEnded();
}

bool CCircuitConnector::IsBusy(float& key)
{
    return m_Turn.IsTurning() || CMinigameObject::IsBusy(key);
}

void CCircuitConnector::FinishAnimations()
{
    const std::shared_ptr<CHierarchyObject> keep = GetSelf();
    CMinigameObject::FinishAnimations();
    if (m_Turn.FinishPiece(*this))
        OnTurnEnded();
}

// ---- minigame ----

CCircuitMinigame::CCircuitMinigame() = default;
CCircuitMinigame::~CCircuitMinigame() = default;

bool CCircuitMinigame::DeclareClass(CClassDeclaration<CCircuitMinigame>& c)
{
    using C = CCircuitMinigame;
    c.Field<&C::m_Target1>("Target 1").Describe("First target to check for power");
    c.Field<&C::m_Target2>("Target 2").Describe("Second target to check for power");
    c.Field<&C::m_Target3>("Target 3").Describe("Third target to check for power");
    c.Function("CheckIfFinished", &C::CheckIfFinished);
    return true;
}

void CCircuitMinigame::InitMinigame()
{
    m_Board.Collect(*this);
}

void CCircuitMinigame::UpdatePower()
{
    const std::shared_ptr<CHierarchyObject> keep = GetSelf();
    m_Board.SpreadPower();
    CheckIfFinished();
}

void CCircuitMinigame::OnMapEnteredInPlay()
{
    // The wait after the solution is not saved, but the blocked connectors are.
    if (!m_SolvedWait.IsPending())
        CheckIfFinished();
}

void CCircuitMinigame::CheckIfFinished()
{
    for (const reference_ptr<CCircuitFragment>* target : {&m_Target1, &m_Target2, &m_Target3}) {
        std::shared_ptr<CCircuitFragment> fragment = target->Get();
        if (!fragment || !fragment->IsPoweredOrSource())
            return;
    }
    m_SolvedWait.Start();
    m_Board.BlockInput();
}

void CCircuitMinigame::Update(float seconds)
{
    const std::shared_ptr<CHierarchyObject> keep = GetSelf();
    CBaseMinigame::Update(seconds);
    if (m_SolvedWait.Advance(seconds, kFinishDelay))
        FinishMinigame();
}

bool CCircuitMinigame::IsBusy(float& key)
{
    return m_SolvedWait.IsPending() || CBaseMinigame::IsBusy(key);
}

void CCircuitMinigame::FinishAnimations()
{
    const std::shared_ptr<CHierarchyObject> keep = GetSelf();
    CBaseMinigame::FinishAnimations();
    if (m_SolvedWait.End())
        FinishMinigame();
}

void CCircuitMinigame::PerformSkip()
{
    for (const std::shared_ptr<CCircuitConnector>& connector : m_Board.GetConnectors())
        connector->StartRotationToSolution();
    // No connector to turn: nothing would ever end the skip.
    if (m_Board.GetConnectors().empty())
        FinishMinigame();
}

void CCircuitMinigame::Destroy()
{
    CBaseMinigame::Destroy();
    m_Board.Clear();
}

} // namespace Kelvo
