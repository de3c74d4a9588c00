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

namespace {

// The order in which power leaves a connector and finds its fragment.
constexpr ECircuitSide kPowerOrder[] = {ECircuitSide::Up, ECircuitSide::Down, ECircuitSide::Left,
                                        ECircuitSide::Right};
// The order of the side fields, as registered and drawn.
constexpr ECircuitSide kFieldOrder[] = {ECircuitSide::Up, ECircuitSide::Right, ECircuitSide::Down,
                                        ECircuitSide::Left};

} // namespace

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
    m_Connectors.push_back(connector);
}

void CCircuitFragment::PassToConnectors(const CCircuitConnector* except)
{
    const std::shared_ptr<CCircuitFragment> self = SelfAs<CCircuitFragment>();
    // A copy: a connector's load may add to the list meanwhile.
    const std::vector<std::weak_ptr<CCircuitConnector>> connectors = m_Connectors;
    for (const std::weak_ptr<CCircuitConnector>& weak : connectors) {
        std::shared_ptr<CCircuitConnector> connector = weak.lock();
        if (connector && connector.get() != except && connector->ConductsTo(self))
            connector->PassPower(self);
    }
}

bool CCircuitFragment::ReceivePower(const std::shared_ptr<CCircuitConnector>& through)
{
    const bool before = IsPoweredOrSource();
    if (m_PoweredNow)
        return before;
    m_PoweredNow = true;
    PassToConnectors(through.get());
    return before;
}

void CCircuitFragment::StartPower()
{
    m_PoweredNow = true;
    PassToConnectors(nullptr);
}

void CCircuitFragment::CommitPower()
{
    if (m_PoweredNow != m_IsPowered)
        FireActionList(m_PoweredNow ? "OnPowerTurnedOn" : "OnPowerTurnedOff");
    m_IsPowered = m_PoweredNow;
}

// ---- connector ----

CCircuitConnector::CCircuitConnector() = default;
CCircuitConnector::~CCircuitConnector() = default;

bool CCircuitConnector::DeclareClass(CClassDeclaration<CCircuitConnector>& c)
{
    using C = CCircuitConnector;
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

std::shared_ptr<CCircuitMinigame> CCircuitConnector::GetMinigame()
{
    return KeptAncestorOfClass(m_Minigame, *this);
}

std::shared_ptr<CCircuitFragment> CCircuitConnector::SideFragment(ECircuitSide side) const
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

bool CCircuitConnector::IsOpen(ECircuitSide side) const
{
    return IsCircuitSideOpen(SCircuitFlows{m_FlowUp, m_FlowDown, m_FlowLeft, m_FlowRight}, m_RotationState, side);
}

void CCircuitConnector::OnLoad()
{
    CMinigameObject::OnLoad();
    const std::shared_ptr<CCircuitConnector> self = SelfAs<CCircuitConnector>();
    for (ECircuitSide side : kFieldOrder)
        if (std::shared_ptr<CCircuitFragment> fragment = SideFragment(side))
            fragment->AddConnector(self);
}

bool CCircuitConnector::ConductsTo(const std::shared_ptr<CCircuitFragment>& fragment)
{
    if (!fragment)
        return false;
    for (ECircuitSide side : kPowerOrder)
        if (IsOpen(side) && SideFragment(side) == fragment)
            return true;
    return false;
}

void CCircuitConnector::PassPower(const std::shared_ptr<CCircuitFragment>& from)
{
    const std::shared_ptr<CCircuitConnector> self = SelfAs<CCircuitConnector>();
    for (ECircuitSide side : kPowerOrder) {
        if (!IsOpen(side))
            continue;
        std::shared_ptr<CCircuitFragment> fragment = SideFragment(side);
        if (fragment && fragment != from)
            fragment->ReceivePower(self);
    }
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
    std::shared_ptr<IHierarchy> map = GetHierarchy();
    if (!map || !map->IsEditorHierarchy() || !IsVisibleInTree())
        return;
    IMesk* core = KelvoMinigamesObjectsLibrary::GetCore();
    std::shared_ptr<IGfxRenderer> renderer = core ? core->GetRenderer() : nullptr;
    if (!renderer)
        return;
    const vec2 from = GetGlobalPosition();
    for (ECircuitSide side : kFieldOrder)
        if (std::shared_ptr<CCircuitFragment> fragment = SideFragment(side))
            renderer->DrawDebugLine(from, fragment->GetGlobalPosition(), color(1.0f, 1.0f, 1.0f, 1.0f));
}

void CCircuitConnector::EndTurn(float angle)
{
    SetRotation(angle);
    if (std::shared_ptr<CCircuitMinigame> minigame = GetMinigame())
        minigame->UpdatePower();
}

void CCircuitConnector::Update(float seconds)
{
    const std::shared_ptr<CHierarchyObject> keep = GetSelf();
    CMinigameObject::Update(seconds);
    DrawEditorLines();
    if (!m_Turn.IsTurning())
        return;
    float angle = GetRotation();
    if (m_Turn.Advance(seconds, m_RotationTime, angle))
        EndTurn(angle);
    else
        SetRotation(angle);
}

bool CCircuitConnector::IsBusy(float& key)
{
    return m_Turn.IsTurning() || CMinigameObject::IsBusy(key);
}

void CCircuitConnector::FinishAnimations()
{
    const std::shared_ptr<CHierarchyObject> keep = GetSelf();
    CMinigameObject::FinishAnimations();
    float angle = 0.0f;
    if (m_Turn.Finish(angle))
        EndTurn(angle);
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
    m_Connectors.clear();
    m_Fragments.clear();
    m_Sources.clear();
    CollectDescendants(m_Connectors);
    CollectDescendants(m_Fragments);
    for (const std::shared_ptr<CCircuitFragment>& fragment : m_Fragments)
        if (fragment->IsPowerSource())
            m_Sources.push_back(fragment);
}

void CCircuitMinigame::UpdatePower()
{
    const std::shared_ptr<CHierarchyObject> keep = GetSelf();
    for (const std::shared_ptr<CCircuitFragment>& fragment : m_Fragments)
        if (!fragment->IsPowerSource())
            fragment->ClearPoweredNow();
    for (const std::shared_ptr<CCircuitFragment>& source : m_Sources)
        source->StartPower();
    // A copy: the events may change the board.
    const std::vector<std::shared_ptr<CCircuitFragment>> fragments = m_Fragments;
    for (const std::shared_ptr<CCircuitFragment>& fragment : fragments)
        fragment->CommitPower();
    CheckIfFinished();
}

void CCircuitMinigame::OnHierarchyActivated()
{
    CBaseMinigame::OnHierarchyActivated();
    // The wait after the solution is not saved, but the blocked connectors
    // are. The save made as a map is entered does not settle it: a board
    // solved at its start comes back solved, blocked and running, so the
    // test runs again or nothing would ever finish it.
    if (IsActive() && !IsFinished() && !m_SolvedWait.IsPending() && !IsInToolsMap())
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
    for (const std::shared_ptr<CCircuitConnector>& connector : m_Connectors)
        connector->SetNoInput(true);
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
    for (const std::shared_ptr<CCircuitConnector>& connector : m_Connectors)
        connector->StartRotationToSolution();
    // No connector to turn: nothing would ever end the skip.
    if (m_Connectors.empty())
        FinishMinigame();
}

void CCircuitMinigame::Destroy()
{
    CBaseMinigame::Destroy();
    m_Fragments.clear();
    m_Sources.clear();
    m_Connectors.clear();
}

} // namespace Kelvo
