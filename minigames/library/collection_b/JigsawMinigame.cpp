#include "minigames/library/collection_b/JigsawMinigame.h"

#include "core/base/Random.h"
#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/EventCallInfo.h"
#include "game/map/HighlightMesh.h"
#include "minigames/framework/BoardRows.h"
#include "minigames/library/collection_b/ClosedArea.h"
#include "widgets/Widget.h"

#include <algorithm>
#include <cmath>

namespace Kelvo {

KELVO_REGISTER_CLASS(CJigsawMinigame, 0)

namespace {

constexpr float kFullTurn = 6.2831855f;
constexpr float kEighthTurn = 0.7853982f;
// How far from a whole turn a block still counts as turned right.
constexpr float kTurnTolerance = 3.1415927f / 36.0f;
constexpr float kExactTolerance = 1.0f;
// The release walks back towards the pick-up point in this many steps.
constexpr int kReleaseSteps = 20;
constexpr float kSkipSeconds = 1.0f;
const vec2 kNoHomePosition(512.0f, 384.0f);
const vec2 kDecoySkipOffset(100.0f, 100.0f);

std::shared_ptr<CMinigameObject> SenderBlock(const SEventCallInfo& call)
{
    return std::dynamic_pointer_cast<CMinigameObject>(call.m_Sender);
}

} // namespace

template <size_t I>
reference_ptr<CWidget>* CJigsawMinigame::ClosedAreaField(CRttiClass* object)
{
    return &static_cast<CJigsawMinigame*>(object)->m_ClosedAreas[I];
}

bool CJigsawMinigame::DeclareClass(CClassDeclaration<CJigsawMinigame>& c)
{
    using C = CJigsawMinigame;
    c.Field<&C::m_BlocksRoot>("Blocks");
    c.Field<&C::m_FinalPositionTolerance>("Final position tolerance");
    c.Field<&C::m_HoldBlockScenario>("Hold block scenario");
    c.Field<&C::m_BlocksHomeParent>("Blocks home parent");
    c.Field<&C::m_BottomBorder>("Bottom border");
    c.Field<&C::m_NotFakeBlocksCount>("Not fake blocks count");
    c.Field<&C::m_CorrectPieceToBottom>("Correct Piece To Bottom");
    c.Field<&C::ClosedAreaField<0>>("Closed area 1");
    c.Field<&C::ClosedAreaField<1>>("Closed area 2");
    c.Field<&C::ClosedAreaField<2>>("Closed area 3");
    c.Field<&C::ClosedAreaField<3>>("Closed area 4");
    c.Field<&C::m_BlocksVec>("blocksVec").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_BlockHomeVec>("blockHomeVec").Flags(FIELD_FLAG_MARKED);
    c.EventField("OnBlockRotated");
    c.EventField("OnBlockLaidDownRight");
    c.EventField("OnBlockLaidDownWrong");
    c.Function("BlockPressed", &C::BlockPressed);
    c.Function("BlockClicked", &C::BlockClicked);
    c.Function("OnBlockDragEnd", &C::OnBlockDragEnd);
    c.Function("DropHoldObject", &C::DropHoldObject);
    c.Function("RotateBlockRight", &C::RotateBlockRight);
    c.Function("RotateBlockLeft", &C::RotateBlockLeft);
    c.Function("OnMGRotationEnded", &C::OnMGRotationEnded);
    return true;
}

// ---- set-up ----

void CJigsawMinigame::InitMinigame()
{
    CollectWidgets(m_BlockHomeVec, m_BlocksHomeParent.Get());
    m_Blocks.clear();
    if (!IsFirstTimeInitialized()) {
        // A saved game brings the blocks' own state back; only their order is ours.
        for (const auto& reference : m_BlocksVec)
            if (std::shared_ptr<CMinigameObject> block = reference.Get())
                m_Blocks.push_back(block);
        return;
    }
    m_BlocksVec.clear();
    CollectMinigameObjects(m_Blocks, std::dynamic_pointer_cast<CHierarchyObject>(m_BlocksRoot.Get()));
    for (const auto& block : m_Blocks)
        m_BlocksVec.emplace_back(block);
    std::shared_ptr<CRttiClass> self = LockSelf();
    ConnectTriggerOnce("OnClick", self, "DropHoldObject");
    for (const auto& block : m_Blocks) {
        block->SetPieceFlagA(true);
        block->SetMoveWithDrag(true);
        block->ConnectTriggerOnce("OnDragStart", self, "BlockPressed");
        block->ConnectTriggerOnce("OnClick", self, "BlockClicked");
        block->ConnectTriggerOnce("OnDragEnd", self, "OnBlockDragEnd");
        block->ConnectTriggerOnce("OnDragCancel", self, "OnBlockDragEnd");
        // The designed layout is the solution.
        block->SetSavedPosition(block->GetPosition());
        block->ConnectTriggerOnce("OnRotationEnd", self, "OnMGRotationEnded");
    }
    ScatterBlocks();
}

vec2 CJigsawMinigame::GetHomePosition(size_t index) const
{
    const size_t blocks = m_Blocks.size();
    const size_t strips = m_BlockHomeVec.size();
    if (blocks == 0 || strips == 0)
        return kNoHomePosition;
    const float along = (static_cast<float>(index) + 0.5f) / static_cast<float>(blocks) * static_cast<float>(strips);
    const float whole = std::floor(along);
    const float fraction = along - whole;
    const std::shared_ptr<CWidget>& strip = m_BlockHomeVec[std::min(static_cast<size_t>(whole), strips - 1)];
    if (!strip)
        return kNoHomePosition;
    const float width = strip->GetWidth();
    const float height = strip->GetHeight();
    const vec2 local = width < height ? vec2(0.0f, fraction * height) : vec2(fraction * width, 0.0f);
    return strip->LocalToGlobal(local, true);
}

void CJigsawMinigame::ScatterBlocks()
{
    for (size_t i = 0; i < m_Blocks.size(); ++i) {
        m_Blocks[i]->SetRotation(static_cast<float>(NextRandom() % 4) * kQuarterTurn);
        m_Blocks[i]->SetGlobalPosition(GetHomePosition(i));
    }
}

void CJigsawMinigame::OnMinigameStart()
{
    // Every start, the first and each return to the room: a block laid down
    // and locked stays so.
    std::vector<std::shared_ptr<CMinigameObject>> loose;
    for (const auto& block : m_Blocks)
        if (block->GetPieceFlagA()) {
            block->SetNoInput(false);
            loose.push_back(block);
        }
    SetPiecesOverCursor(loose, true);
}

// ---- the player's hand ----

void CJigsawMinigame::BlockPressed(const SEventCallInfo& call)
{
    std::shared_ptr<CMinigameObject> block = SenderBlock(call);
    if (!block)
        return;
    m_PressPos = GlobalToLocal(block->GetGlobalPosition(), true);
    if (m_HeldBlock) {
        if (m_HeldBlock == block)
            return;
        m_HeldBlock->SetAuxFlag(false);
        DropHoldObject();
    }
    if (IsBlockInPlace(block, true))
        return;
    block->SetAuxFlag(true);
    m_HeldBlock = block;
    while (block->MoveDownInParent()) {
    }
    PlayHoldScenario(block);
}

void CJigsawMinigame::BlockClicked(const SEventCallInfo& call)
{
    const std::shared_ptr<CMinigameObject> before = m_HeldBlock;
    BlockPressed(call);
    std::shared_ptr<CMinigameObject> block = SenderBlock(call);
    if (!before || before != block)
        return;
    block->RotateBy(kQuarterTurn);
    FireActionList("OnBlockRotated");
    if (IsBlockInPlace(block, false))
        LayDownAndDrop(block);
}

void CJigsawMinigame::OnBlockDragEnd(const SEventCallInfo& call)
{
    std::shared_ptr<CMinigameObject> block = SenderBlock(call);
    if (!block)
        return;
    block->SetGlobalPosition(RestingPoint(block));
    if (IsBlockInPlace(block, false))
        LayDownAndDrop(block);
    else
        FireActionList("OnBlockLaidDownWrong");
}

vec2 CJigsawMinigame::RestingPoint(const std::shared_ptr<CMinigameObject>& block)
{
    // The same screen the map's highlights cover: the project's native
    // resolution, else the configured design size.
    const vec2 screen = HighlightNativeResolution(*this);
    const vec2 press = LocalToGlobal(m_PressPos, true);
    const vec2 drag = block->GetGlobalPosition() - press;
    const vec2 back = drag * 0.2f;
    for (int step = 0; step <= kReleaseSteps; ++step) {
        const float weight = static_cast<float>(kReleaseSteps - step) / static_cast<float>(kReleaseSteps);
        const vec2 a = press + drag * weight;
        for (const vec2& candidate : {a, vec2(a.x, a.y - back.y), vec2(a.x - back.x, a.y)}) {
            if (IsInAnyClosedArea(candidate))
                continue;
            const float floor = screen.y - screen.y * static_cast<float>(m_BottomBorder) / 1024.0f;
            vec2 point = candidate;
            point.x = point.x < 0.0f ? 0.0f : (point.x >= screen.x ? screen.x : point.x);
            point.y = point.y < 0.0f ? 0.0f : (point.y >= floor ? floor : point.y);
            return point;
        }
    }
    // Nowhere free: back where it was picked up.
    return press;
}

bool CJigsawMinigame::IsInAnyClosedArea(const vec2& point) const
{
    return std::any_of(m_ClosedAreas.begin(), m_ClosedAreas.end(),
                       [&](const reference_ptr<CWidget>& area) { return IsInClosedArea(point, area); });
}

void CJigsawMinigame::OnMGRotationEnded(const SEventCallInfo& call)
{
    std::shared_ptr<CMinigameObject> block = SenderBlock(call);
    if (!block || block != m_HeldBlock)
        return;
    float x = block->GetRotation();
    x = x > 0.0f ? x + kEighthTurn : x - kEighthTurn;
    const int quarters = static_cast<int>(x / kQuarterTurn) % 4;
    block->SetRotation(static_cast<float>(quarters) * kQuarterTurn);
}

void CJigsawMinigame::RotateHeldBlock(float angle)
{
    if (!m_HeldBlock)
        return;
    m_HeldBlock->RotateBy(angle);
    FireActionList("OnBlockRotated");
}

void CJigsawMinigame::DropHoldObject()
{
    CBaseMinigame::DropHoldObject();
    if (!m_HeldBlock)
        return;
    StopHoldScenario();
    m_HeldBlock.reset();
}

void CJigsawMinigame::PlayHoldScenario(const std::shared_ptr<CMinigameObject>& block)
{
    if (std::shared_ptr<CScenario> scenario = m_HoldBlockScenario.Get())
        BindScenarioToObject(scenario, block);
}

void CJigsawMinigame::StopHoldScenario()
{
    std::shared_ptr<CScenario> scenario = m_HoldBlockScenario.Get();
    if (!scenario)
        return;
    scenario->SetTime(0.0f);
    scenario->EvaluateAtTime(0.0f);
    scenario->Stop();
}

void CJigsawMinigame::LayDownAndDrop(const std::shared_ptr<CMinigameObject>& block)
{
    PlaceBlock(block, true);
    DropHoldObject();
    FireActionList("OnBlockLaidDownRight");
}

// ---- places ----

int CJigsawMinigame::IndexOfBlock(const std::shared_ptr<CMinigameObject>& block) const
{
    const auto found = std::find(m_Blocks.begin(), m_Blocks.end(), block);
    return found == m_Blocks.end() ? -1 : static_cast<int>(found - m_Blocks.begin());
}

bool CJigsawMinigame::IsReal(const std::shared_ptr<CMinigameObject>& block) const
{
    const int index = IndexOfBlock(block);
    return index >= 0 && index < m_NotFakeBlocksCount;
}

bool CJigsawMinigame::IsBlockInPlace(const std::shared_ptr<CMinigameObject>& block, bool exact,
                                     bool checkOthers) const
{
    if (!block)
        return false;
    const float tolerance = exact ? kExactTolerance : m_FinalPositionTolerance;
    // A position is measured from the parent's pivot: the place is where the
    // block was drawn in the designed layout.
    const vec2 target = block->ParentToGlobal(block->GetSavedPosition(), false);
    if (checkOthers) {
        for (const auto& other : m_Blocks) {
            if (other == block || (other->GetGlobalPosition() - target).Length() >= tolerance)
                continue;
            // The place is taken.
            if (IsBlockInPlace(other, false, false))
                return false;
        }
    }
    if ((target - block->GetGlobalPosition()).Length() > tolerance)
        return false;
    // A stored turn can be huge or infinite, where taking a turn off at a
    // time changes nothing.
    float turn = std::fabs(block->GetRotation());
    if (!std::isfinite(turn))
        return false;
    turn = std::fmod(turn, kFullTurn);
    if (turn >= kFullTurn - kEighthTurn)
        turn -= kFullTurn;
    return turn <= kTurnTolerance;
}

void CJigsawMinigame::PlaceBlock(const std::shared_ptr<CMinigameObject>& block, bool snap)
{
    if (!block)
        return;
    if (snap) {
        block->SetRotation(0.0f);
        block->SetPosition(block->GetSavedPosition());
    }
    if (IsReal(block)) {
        block->SetPieceFlagA(false);
        block->SetNoInput(true);
        block->ResetOverCursorState();
        block->SetAuxFlag(false);
    }
    // What the loose block shows (an outline, a glow) goes with it.
    for (int i = 0; i < block->GetChildCount(); ++i)
        if (auto widget = std::dynamic_pointer_cast<CWidget>(block->GetChild(i)))
            widget->Hide();
    if (m_CorrectPieceToBottom) {
        while (block->MoveUpInParent()) {
        }
    } else {
        RestorePlacedBlockOrder();
    }
}

void CJigsawMinigame::RestorePlacedBlockOrder()
{
    for (size_t i = 0; i < m_Blocks.size(); ++i) {
        const std::shared_ptr<CMinigameObject>& block = m_Blocks[i];
        std::shared_ptr<CHierarchyObject> parent = block->GetParent();
        if (block->GetPieceFlagA() || !parent)
            continue;
        const int wanted = static_cast<int>(i);
        while (wanted < parent->GetChildIndex(block) && block->MoveUpInParent()) {
        }
        while (parent->GetChildIndex(block) < wanted && block->MoveDownInParent()) {
        }
    }
}

bool CJigsawMinigame::IsSolved() const
{
    if (m_HeldBlock)
        return false;
    const size_t real = m_NotFakeBlocksCount > 0 ? static_cast<size_t>(m_NotFakeBlocksCount) : 0;
    const size_t count = std::min(m_Blocks.size(), real);
    for (size_t i = 0; i < count; ++i)
        if (!IsBlockInPlace(m_Blocks[i], true))
            return false;
    return true;
}

// ---- frame, skip, finish ----

void CJigsawMinigame::Update(float seconds)
{
    CBaseMinigame::Update(seconds);
    if (IsActive() && !IsInToolsMap() && !IsFinished() && IsSolved())
        FinishMinigame();
}

void CJigsawMinigame::FinishMinigame()
{
    CBaseMinigame::FinishMinigame();
    SetPiecesOverCursor(m_Blocks, false);
}

void CJigsawMinigame::PerformSkip()
{
    DropHoldObject();
    for (size_t i = m_Blocks.size(); i-- > 0;) {
        const std::shared_ptr<CMinigameObject>& block = m_Blocks[i];
        const bool inPlace = IsBlockInPlace(block, true);
        if (IsReal(block)) {
            if (inPlace)
                continue;
            block->SetRotation(0.0f);
            PlaceBlock(block, false);
            block->StartFlight(block->GetPosition(), block->GetSavedPosition(), kSkipSeconds, false, 0);
        } else if (inPlace) {
            // A decoy must not look like a solved piece: aside, right and down
            // in the minigame's space, from where it lies.
            const vec2 aside = GlobalToLocal(block->GetGlobalPosition(), true) + kDecoySkipOffset;
            MoveObjectGlobal(block, LocalToGlobal(aside, true), kSkipSeconds);
        }
    }
}

void CJigsawMinigame::Destroy()
{
    m_Blocks.clear();
    m_BlocksVec.clear();
    m_HeldBlock.reset();
    m_BlockHomeVec.clear();
    CBaseMinigame::Destroy();
}

} // namespace Kelvo
