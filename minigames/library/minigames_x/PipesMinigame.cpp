#include "minigames/library/minigames_x/PipesMinigame.h"

#include "core/base/Random.h"
#include "core/engine/interface/IMesk.h"
#include "core/hierarchy/IHierarchy.h"
#include "core/reflection/ClassDeclaration.h"
#include "minigames/framework/AncestorLink.h"
#include "minigames/framework/GridLookup.h"
#include "minigames/framework/KelvoMinigamesObjectsLibrary.h"
#include "minigames/framework/ClickGate.h"
#include "minigames/framework/LaidOutGrid.h"

namespace Kelvo {

KELVO_REGISTER_CLASS(CPipesElement, 0)
KELVO_REGISTER_CLASS(CPipesMinigame, 0)

// ---- piece ----

CPipesElement::CPipesElement() = default;
CPipesElement::~CPipesElement() = default;

bool CPipesElement::DeclareClass(CClassDeclaration<CPipesElement>& c)
{
    using C = CPipesElement;
    c.Field<&C::m_FlowUp>("Flow up");
    c.Field<&C::m_FlowDown>("Flow down");
    c.Field<&C::m_FlowLeft>("Flow left");
    c.Field<&C::m_FlowRight>("Flow right");
    c.Field<&C::m_FloodAnimation>("Flood animation (from up)")
        .EditAs(FIELD_FLAG_FILE_NAME)
        .FileFilter("MESK image (*.meskimage)");
    c.Field<&C::m_Origin>("Origin");
    c.Field<&C::m_Outflow>("Outflow");
    c.Field<&C::m_LoadedFromSave>("loaded_from_save").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_InitialRotation>("initial_rotation").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_RotationState>("rotation_state").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_PartOfSolution>("Part of solution");
    c.Field<&C::m_IsFixed>("Is fixed").Describe("If set, orientation of this element will not be randomized.");
    return true;
}

std::shared_ptr<CPipesMinigame> CPipesElement::GetMinigame()
{
    return KeptAncestorOfClass(m_Minigame, *this);
}

bool CPipesElement::FlowOf(bool state0, bool state1, bool state2, bool state3) const
{
    switch (m_RotationState) {
    case 0:
        return state0;
    case 1:
        return state1;
    case 2:
        return state2;
    case 3:
        return state3;
    default:
        return false;
    }
}

bool CPipesElement::HasFlowUp() const
{
    return FlowOf(m_FlowUp, m_FlowLeft, m_FlowDown, m_FlowRight);
}

bool CPipesElement::HasFlowDown() const
{
    return FlowOf(m_FlowDown, m_FlowRight, m_FlowUp, m_FlowLeft);
}

bool CPipesElement::HasFlowLeft() const
{
    return FlowOf(m_FlowLeft, m_FlowDown, m_FlowRight, m_FlowUp);
}

bool CPipesElement::HasFlowRight() const
{
    return FlowOf(m_FlowRight, m_FlowUp, m_FlowLeft, m_FlowDown);
}

int32_t CPipesElement::RandomState()
{
    const int r = NextRandom() % 10000;
    return static_cast<int32_t>(static_cast<double>(r) / 10000.0 * 4.0);
}

void CPipesElement::OnLoad()
{
    CPanel::OnLoad();
    std::shared_ptr<IHierarchy> map = GetHierarchy();
    if (!map || map->IsEditorHierarchy() || m_LoadedFromSave)
        return;
    m_InitialRotation = GetRotation();
    if (!m_IsFixed) {
        m_RotationState = RandomState();
        SetRotation(static_cast<float>(m_RotationState) * CQuarterTurn::kQuarterTurn + m_InitialRotation);
    }
    m_LoadedFromSave = true;
}

void CPipesElement::Rescramble()
{
    if (m_IsFixed)
        return;
    m_RotationState = RandomState();
    SetRotation(static_cast<float>(m_RotationState) * CQuarterTurn::kQuarterTurn + m_InitialRotation);
}

void CPipesElement::OnClick(int32_t kind, const vec2& position)
{
    CPanel::OnClick(kind, position);
    std::shared_ptr<CPipesMinigame> board = GetMinigame();
    if (!IsMinigamePlaying(board.get()) || board->IsSolvedWait() || !IsCursorRequestShown())
        return;
    if (IsTurningClick(kind) && !m_Turn.IsTurning())
        StartRotation();
}

void CPipesElement::StartRotation()
{
    if (m_IsFixed)
        return;
    m_RotationState = m_Turn.StartNext(GetRotation(), m_RotationState, m_InitialRotation);
}

void CPipesElement::StartRotationHome()
{
    m_Turn.StartTo(GetRotation(), 0, m_InitialRotation);
    m_RotationState = 0;
}

void CPipesElement::EndTurn(float angle)
{
    SetRotation(angle);
    if (std::shared_ptr<CPipesMinigame> board = GetMinigame())
        board->NotifyPipeChanged();
}

void CPipesElement::Update(float seconds)
{
    const std::shared_ptr<CHierarchyObject> keep = GetSelf();
    CPanel::Update(seconds);
    if (!m_Turn.IsTurning())
        return;
    std::shared_ptr<CPipesMinigame> board = GetMinigame();
    const float duration = board ? board->GetRotationTime() : 0.0f;
    float angle = GetRotation();
    if (m_Turn.Advance(seconds, duration, angle))
        EndTurn(angle);
    else
        SetRotation(angle);
}

void CPipesElement::FinishAnimations()
{
    const std::shared_ptr<CHierarchyObject> keep = GetSelf();
    CPanel::FinishAnimations();
    float angle = 0.0f;
    if (m_Turn.Finish(angle))
        EndTurn(angle);
}

bool CPipesElement::IsBusy(float& key)
{
    return m_Turn.IsTurning() || CPanel::IsBusy(key);
}

void CPipesElement::UpdateColor()
{
    std::shared_ptr<CPipesMinigame> board = GetMinigame();
    if (m_Filled && board)
        SetColor(m_Leaking ? board->GetBadColor() : board->GetGoodColor());
    else
        SetColor(color(1.0f, 1.0f, 1.0f, 1.0f));
}

// ---- board ----

CPipesMinigame::CPipesMinigame() = default;
CPipesMinigame::~CPipesMinigame() = default;

bool CPipesMinigame::DeclareClass(CClassDeclaration<CPipesMinigame>& c)
{
    using C = CPipesMinigame;
    c.Field<&C::m_BadColor>("Bad pipe color");
    c.Field<&C::m_GoodColor>("Good pipes color");
    c.Field<&C::m_RotationTime>("Rotation time").Describe("Time of pipe rotation animation");
    c.Field<&C::m_KeepColorsOnFinish>("Keep colors on finish");
    c.EventField("OnSolved");
    c.EventField("OnPipeChanged");
    return true;
}

template <class Step>
void CPipesMinigame::ForEachPiece(Step step) const
{
    // A copy: events raised on the way may change the board.
    const Grid grid = m_Grid;
    for (const auto& row : grid)
        for (const auto& piece : row)
            if (piece)
                step(*piece);
}

void CPipesMinigame::BuildGrid()
{
    m_Grid.clear();
    IMesk* core = KelvoMinigamesObjectsLibrary::GetCore();
    std::shared_ptr<CClassTypeInfo> pieceClass = core ? core->FindClass("CPipesElement") : nullptr;
    m_Grid = BuildPieceGridOf<CPipesElement>(*this, pieceClass, kCellTolerance);
}

void CPipesMinigame::FindEnds()
{
    m_Origin.reset();
    m_Outflow.reset();
    for (const auto& row : m_Grid)
        for (const auto& piece : row) {
            if (!piece)
                continue;
            if (piece->IsOrigin())
                m_Origin = piece;
            else if (piece->IsOutflow())
                m_Outflow = piece;
        }
}

std::shared_ptr<CPipesElement> CPipesMinigame::CellAt(int column, int row) const
{
    if (row < 0 || static_cast<size_t>(row) >= m_Grid.size())
        return nullptr;
    const auto& cells = m_Grid[static_cast<size_t>(row)];
    if (column < 0 || static_cast<size_t>(column) >= cells.size())
        return nullptr;
    return cells[static_cast<size_t>(column)];
}

void CPipesMinigame::Flood(const std::shared_ptr<CPipesElement>& piece)
{
    if (!piece || piece->m_Visited)
        return;
    piece->m_Filled = true;
    piece->m_Visited = true;
    const vec2 cell = FindInGrid(piece, m_Grid);
    if (cell.x < 0.0f || cell.y < 0.0f)
        return;
    const int column = static_cast<int>(cell.x);
    const int row = static_cast<int>(cell.y);
    const std::shared_ptr<CPipesElement> left = CellAt(column - 1, row);
    const std::shared_ptr<CPipesElement> right = CellAt(column + 1, row);
    const std::shared_ptr<CPipesElement> up = CellAt(column, row - 1);
    const std::shared_ptr<CPipesElement> down = CellAt(column, row + 1);
    const bool leaks = (piece->HasFlowLeft() && !(left && left->HasFlowRight())) ||
                       (piece->HasFlowRight() && !(right && right->HasFlowLeft())) ||
                       (piece->HasFlowUp() && !(up && up->HasFlowDown())) ||
                       (piece->HasFlowDown() && !(down && down->HasFlowUp()));
    if (leaks) {
        piece->m_Leaking = true;
        return;
    }
    if (piece->HasFlowLeft())
        Flood(left);
    if (piece->HasFlowRight())
        Flood(right);
    if (piece->HasFlowUp())
        Flood(up);
    if (piece->HasFlowDown())
        Flood(down);
}

void CPipesMinigame::CheckSolved()
{
    const std::shared_ptr<CHierarchyObject> keep = GetSelf();
    ForEachPiece([](CPipesElement& piece) { piece.m_Filled = piece.m_Leaking = piece.m_Visited = false; });
    Flood(m_Origin.lock());
    bool ok = true;
    ForEachPiece([&ok](CPipesElement& piece) {
        if (piece.m_Filled && piece.m_Leaking)
            ok = false;
        piece.UpdateColor();
    });
    const std::shared_ptr<CPipesElement> outflow = m_Outflow.lock();
    if (!ok || !outflow || !outflow->m_Visited)
        return;
    ForEachPiece([this](CPipesElement& piece) {
        if (!m_KeepColorsOnFinish) {
            piece.m_Filled = piece.m_Leaking = piece.m_Visited = false;
            piece.UpdateColor();
        }
        if (piece.IsPartOfSolution() && !piece.GetFloodAnimation().empty()) {
            piece.SetTextureName(piece.GetFloodAnimation());
            piece.Play();
        }
    });
    // A finished board read back from a save is only coloured: its solve
    // actions ran before the save, and running them again would repeat them.
    if (IsFinished())
        return;
    FireActionList("OnSolved");
    m_SolvedWait.Start();
}

void CPipesMinigame::NotifyPipeChanged()
{
    const std::shared_ptr<CHierarchyObject> keep = GetSelf();
    CheckSolved();
    FireActionList("OnPipeChanged");
}

void CPipesMinigame::Update(float seconds)
{
    const std::shared_ptr<CHierarchyObject> keep = GetSelf();
    CBaseMinigame::Update(seconds);
    if (m_SolvedWait.Advance(seconds, kFinishDelay))
        FinishMinigame();
}

bool CPipesMinigame::IsBusy(float& key)
{
    return m_SolvedWait.IsPending() || CBaseMinigame::IsBusy(key);
}

void CPipesMinigame::FinishAnimations()
{
    const std::shared_ptr<CHierarchyObject> keep = GetSelf();
    CBaseMinigame::FinishAnimations();
    if (m_SolvedWait.End())
        FinishMinigame();
}

void CPipesMinigame::Destroy()
{
    CBaseMinigame::Destroy();
    m_Grid.clear();
}

void CPipesMinigame::OnLoad()
{
    CBaseMinigame::OnLoad();
    BuildGrid();
    FindEnds();
    if (!IsFirstTimeStarted())
        CheckSolved();
}

void CPipesMinigame::OnMinigameStart()
{
    BuildGrid();
    FindEnds();
    CheckSolved();
}

void CPipesMinigame::PerformSkip()
{
    bool turning = false;
    ForEachPiece([&turning](CPipesElement& piece) {
        if (piece.IsPartOfSolution()) {
            piece.StartRotationHome();
            turning = true;
        }
    });
    // No piece to turn home: nothing would ever end the skip.
    if (!turning)
        FinishMinigame();
}

void CPipesMinigame::ResetMinigame()
{
    const std::shared_ptr<CHierarchyObject> keep = GetSelf();
    ForEachPiece([](CPipesElement& piece) { piece.Rescramble(); });
    CheckSolved();
    FireActionList("OnPipeChanged");
}

} // namespace Kelvo
