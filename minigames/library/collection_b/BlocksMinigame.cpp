#include "minigames/library/collection_b/BlocksMinigame.h"

#include "core/base/MathUtils.h"
#include "core/hierarchy/IHierarchy.h"
#include "core/reflection/ClassDeclaration.h"
#include "minigames/framework/MapObjectsOfType.h"
#include "minigames/framework/Pathpoint.h"
#include "minigames/framework/SegmentMath.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace Kelvo {

KELVO_REGISTER_CLASS(CBlock, 0)
KELVO_REGISTER_CLASS(CBlocksRotator, 0)
KELVO_REGISTER_CLASS(CBlocksMinigame, 0)

namespace {

constexpr float kBlocksPi = 3.1415927f;
constexpr const char* kConnectedNote =
    " Note: leave this field empty if you don't want the rotator to stop in this position.";

float SquaredSpan(const vec2& a, const vec2& b)
{
    const vec2 d = a - b;
    return d.x * d.x + d.y * d.y;
}

// Whole degrees, rounded half up.
int WholeDegrees(float radians)
{
    return static_cast<int>(std::floor(radians * 180.0f / kBlocksPi + 0.5f));
}

int Modulo360(int degrees)
{
    return ((degrees % 360) + 360) % 360;
}

bool IsOpen(const std::shared_ptr<CPathpoint>& point)
{
    return point && !point->IsNoInput();
}

// The box a rectangle's first and last corners span, sorted.
rect SpannedBox(CHierarchyObject2D& object)
{
    const std::array<vec2, 4> corners = object.GetGlobalRect();
    const vec2& a = corners[0];
    const vec2& b = corners[3];
    return rect{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

// Blocks and rotators turn alike: at kTurnSpeed, by no more than is left.
void TurnStep(CHierarchyObject2D& object, float& remaining, bool counterclockwise, float seconds)
{
    const float step = std::min(seconds * CBlock::kTurnSpeed, remaining);
    remaining -= step;
    object.RotateBy(counterclockwise ? -step : step);
}

std::string ConnectedDescription(const char* where)
{
    return std::string("Connected Pathpoint lying ") + where + " of the Rotator." + kConnectedNote;
}

} // namespace

// ---- declarations ----

bool CBlock::DeclareClass(CClassDeclaration<CBlock>& c)
{
    using C = CBlock;
    c.Field<&C::m_StartPathpoint>("Start pathpoint")
        .Describe("Connected Pathpoint that should be used as a start point for this Block.");
    c.Field<&C::m_CorrectPathpoint>("Correct pathpoint")
        .Describe("Pathpoint to which player must move the block to finish the game.");
    c.Field<&C::m_CorrectRotation>("Correct rotation")
        .Describe("Rotation angle in degrees that must be set for this block to finish the game. Note: you should "
                  "use one of these values: 0, 90, 180, 270");
    c.Field<&C::m_NextPathpoint>("Next pathpoint").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_AngleToRotate>("Angle to rotate").Flags(FIELD_FLAG_MARKED);
    return true;
}

bool CBlocksRotator::DeclareClass(CClassDeclaration<CBlocksRotator>& c)
{
    using C = CBlocksRotator;
    static const std::string top = ConnectedDescription("in the upper part");
    static const std::string bottom = ConnectedDescription("in the lower part");
    static const std::string left = ConnectedDescription("on the left side");
    static const std::string right = ConnectedDescription("on the right side");
    c.Field<&C::m_TopPathpoint>("Top Connected Pathpoint").Describe(top.c_str());
    c.Field<&C::m_BottomPathpoint>("Bottom Connected Pathpoint").Describe(bottom.c_str());
    c.Field<&C::m_LeftPathpoint>("Left Connected Pathpoint").Describe(left.c_str());
    c.Field<&C::m_RightPathpoint>("Right Connected Pathpoint").Describe(right.c_str());
    c.Field<&C::m_Counterclockwise>("Counterclockwise Rotation")
        .Describe("Select this option if object should rotate counterclockwise. Default is clockwise.");
    c.Field<&C::m_StepsToChangeRotation>("Steps To Change Rotation")
        .Describe("Number of rotations after which the direction of rotation is changed. Note: if default 0 value "
                  "is set then the direction of rotation will not be changed.");
    c.Field<&C::m_RotatorAngle>("Rotator Angle")
        .Describe("Rotator start angle in degrees. Note: you should use one of these values: 0, 90, 180, 270");
    c.Field<&C::m_AngleToRotate>("Angle to rotate").Flags(FIELD_FLAG_MARKED);
    return true;
}

bool CBlocksMinigame::DeclareClass(CClassDeclaration<CBlocksMinigame>&)
{
    return true;
}

// ---- block ----

CBlock::CBlock() = default;
CBlock::~CBlock() = default;

std::shared_ptr<CPathpoint> CBlock::GetCurrentPathpoint() const
{
    return m_StartPathpoint.Get();
}

void CBlock::SetCurrentPathpoint(const std::shared_ptr<CPathpoint>& point)
{
    m_StartPathpoint = reference_ptr<CPathpoint>(point);
}

bool CBlock::IsOnPathpoint(const std::shared_ptr<CPathpoint>& point) const
{
    return point && GetCurrentPathpoint() == point;
}

bool CBlock::IsInCorrectPlace() const
{
    if (m_Dragging)
        return false;
    std::shared_ptr<CPathpoint> correct = m_CorrectPathpoint.Get();
    if (!correct || GetCurrentPathpoint() != correct)
        return false;
    return Modulo360(WholeDegrees(GetRotation())) == m_CorrectRotation;
}

void CBlock::ShowSolution()
{
    std::shared_ptr<CPathpoint> correct = m_CorrectPathpoint.Get();
    if (!correct)
        return;
    SetCurrentPathpoint(correct);
    SetPosition(correct->GetPosition());
    SetRotation(static_cast<float>(m_CorrectRotation) * kBlocksPi / 180.0f);
}

std::shared_ptr<CPathpoint> CBlock::FindNearestPathpoint(const vec2& point) const
{
    std::shared_ptr<CPathpoint> current = GetCurrentPathpoint();
    if (!current)
        return nullptr;
    std::shared_ptr<CPathpoint> nearest = current;
    float best = SquaredSpan(current->GetPosition(), point);
    for (unsigned i = 0; i < current->GetNextPathpointsCount(); ++i) {
        std::shared_ptr<CPathpoint> next = current->GetNextPathpoint(static_cast<int>(i));
        if (!IsOpen(next))
            continue;
        const float distance = SquaredSpan(next->GetPosition(), point);
        if (distance < best) {
            best = distance;
            nearest = next;
        }
    }
    return nearest;
}

vec2 CBlock::ClosestPointOnPaths(const vec2& point) const
{
    std::shared_ptr<CPathpoint> current = GetCurrentPathpoint();
    if (!current)
        return point;
    const vec2 from = current->GetPosition();
    vec2 best = from;
    float bestDistance = SquaredSpan(best, point);
    for (unsigned i = 0; i < current->GetNextPathpointsCount(); ++i) {
        std::shared_ptr<CPathpoint> next = current->GetNextPathpoint(static_cast<int>(i));
        if (!IsOpen(next))
            continue;
        const vec2 onLink = ClosestPointOnSegment(point, from, next->GetPosition());
        const float distance = SquaredSpan(onLink, point);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = onLink;
        }
    }
    return best;
}

void CBlock::RotateAround(float angle, const vec2& centre, const std::shared_ptr<CPathpoint>& next,
                          bool counterclockwise)
{
    m_AngleToRotate = angle;
    SetPivotInCenter(false);
    // The offset to the centre in the block's own turned frame; the position
    // follows the pivot, so the block stays where it is drawn.
    const vec2 offset = centre - GetPosition();
    const float c = std::cos(-GetRotation());
    const float s = std::sin(-GetRotation());
    SetPivot(GetPivot() + vec2(offset.x * c - offset.y * s, offset.x * s + offset.y * c));
    m_NextPathpoint = reference_ptr<CPathpoint>(next);
    m_Counterclockwise = counterclockwise;
}

// Replaces the panel's step: a block only turns.
void CBlock::Update(float seconds)
{
    if (m_AngleToRotate <= 0.0f)
        return;
    TurnStep(*this, m_AngleToRotate, m_Counterclockwise, seconds);
    if (m_AngleToRotate <= 0.0f) {
        SetPivotInCenter(true);
        m_StartPathpoint = m_NextPathpoint;
    }
}

void CBlock::OnLoad()
{
    CPanel::OnLoad();
    std::shared_ptr<CPathpoint> current = GetCurrentPathpoint();
    if (current && m_AngleToRotate <= 0.0f)
        SetPosition(current->GetPosition());
}

void CBlock::GetExpectedGestures(GestureKindSet& kinds)
{
    kinds.clear();
    kinds.insert(GESTURE_DRAG);
}

void CBlock::HandleDragStart(SDragGestureEventInfo&)
{
    std::shared_ptr<CBlocksMinigame> minigame = m_Minigame.lock();
    if (minigame && !minigame->IsAnyRotatorTurning())
        m_Dragging = true;
}

void CBlock::HandleDragUpdate(SDragGestureEventInfo& info)
{
    std::shared_ptr<CBlocksMinigame> minigame = m_Minigame.lock();
    if (!m_Dragging || !minigame || !GetCurrentPathpoint())
        return;
    const vec2 pointer = GlobalToParent(info.position, false);
    std::shared_ptr<CPathpoint> nearest = FindNearestPathpoint(pointer);
    const vec2 onPaths = ClosestPointOnPaths(pointer);
    const vec2 before = GetPosition();
    if (vec2::Distance(onPaths, pointer) >= kDragReach || vec2::Distance(onPaths, before) >= kDragReach)
        return;
    SetPosition(onPaths);
    auto self = std::static_pointer_cast<CBlock>(LockSelf());
    std::shared_ptr<CBlock> holder = minigame->FindBlockOnPathpoint(nearest);
    if (minigame->IsOverlappingOtherBlock(self) || (holder && holder != self)) {
        SetPosition(before);
        return;
    }
    SetCurrentPathpoint(nearest);
}

void CBlock::HandleDragEnd(SDragGestureEventInfo&)
{
    std::shared_ptr<CPathpoint> current = GetCurrentPathpoint();
    if (!m_Dragging || !current)
        return;
    SetPosition(current->GetPosition());
    m_Dragging = false;
    if (std::shared_ptr<CBlocksMinigame> minigame = m_Minigame.lock())
        minigame->CheckSolved();
}

void CBlock::HandleDragCancel(SDragGestureEventInfo& info)
{
    HandleDragEnd(info);
}

// ---- rotator ----

CBlocksRotator::CBlocksRotator() = default;
CBlocksRotator::~CBlocksRotator() = default;

std::shared_ptr<CPathpoint> CBlocksRotator::PathpointAt(int degrees) const
{
    switch (Modulo360(degrees)) {
    case 0:
        return m_TopPathpoint.Get();
    case 90:
        return m_RightPathpoint.Get();
    case 180:
        return m_BottomPathpoint.Get();
    case 270:
        return m_LeftPathpoint.Get();
    default:
        return nullptr;
    }
}

std::vector<std::shared_ptr<CPathpoint>> CBlocksRotator::GetConnectedPathpoints() const
{
    return {m_TopPathpoint.Get(), m_RightPathpoint.Get(), m_BottomPathpoint.Get(), m_LeftPathpoint.Get()};
}

int CBlocksRotator::StepsToNextStop(int angle, std::shared_ptr<CPathpoint>& stop) const
{
    int walked = Modulo360(angle) + 360;
    for (int steps = 1; steps <= 4; ++steps) {
        walked = Modulo360(walked + (m_Counterclockwise ? -90 : 90));
        if ((stop = PathpointAt(walked)))
            return steps;
    }
    stop.reset();
    return 4;
}

int CBlocksRotator::GetRotationToNextStop(int angle) const
{
    std::shared_ptr<CPathpoint> stop;
    return 90 * StepsToNextStop(angle, stop);
}

std::shared_ptr<CPathpoint> CBlocksRotator::GetNextStopPathpoint(int angle) const
{
    std::shared_ptr<CPathpoint> stop;
    StepsToNextStop(angle, stop);
    return stop;
}

void CBlocksRotator::UpdatePathpointLocks()
{
    for (const auto& point : GetConnectedPathpoints())
        if (point)
            point->SetNoInput(true);
    if (std::shared_ptr<CPathpoint> gate = PathpointAt(m_RotatorAngle))
        gate->SetNoInput(false);
}

void CBlocksRotator::OnLoad()
{
    CPanel::OnLoad();
    m_StepsLeft = m_StepsToChangeRotation;
    if (m_RotatorAngle % 90 != 0) {
        m_RotatorAngle = 0;
        SetRotation(0.0f);
    }
}

void CBlocksRotator::OnClick(int32_t kind, const vec2& position)
{
    CPanel::OnClick(kind, position);
    std::shared_ptr<CBlocksMinigame> minigame = m_Minigame.lock();
    if (!minigame || m_AngleToRotate > 0.0f)
        return;
    m_AngleToRotate = static_cast<float>(GetRotationToNextStop(m_RotatorAngle)) * kBlocksPi / 180.0f;
    std::shared_ptr<CPathpoint> next = GetNextStopPathpoint(m_RotatorAngle);
    if (m_StepsLeft == 0)
        m_StepsLeft = m_StepsToChangeRotation;
    for (const auto& point : GetConnectedPathpoints())
        if (std::shared_ptr<CBlock> block = minigame->FindBlockOnPathpoint(point))
            block->RotateAround(m_AngleToRotate, GetPosition(), next, m_Counterclockwise);
}

// Replaces the panel's step: a rotator only turns.
void CBlocksRotator::Update(float seconds)
{
    if (m_AngleToRotate <= 0.0f)
        return;
    TurnStep(*this, m_AngleToRotate, m_Counterclockwise, seconds);
    if (m_AngleToRotate > 0.0f)
        return;
    m_RotatorAngle = WholeDegrees(GetRotation());
    while (m_RotatorAngle < 0)
        m_RotatorAngle += 360;
    if (m_StepsToChangeRotation != 0 && --m_StepsLeft == 0)
        m_Counterclockwise = !m_Counterclockwise;
    UpdatePathpointLocks();
}

// ---- minigame ----

CBlocksMinigame::CBlocksMinigame() = default;
CBlocksMinigame::~CBlocksMinigame() = default;

void CBlocksMinigame::InitMinigame()
{
    std::shared_ptr<IHierarchy> map = GetHierarchy();
    auto self = std::static_pointer_cast<CBlocksMinigame>(LockSelf());
    m_Pathpoints.clear();
    for (const auto& point : FindMapObjectsOfType<CPathpoint>(map)) {
        point->SetNoInput(false);
        m_Pathpoints.push_back(point);
    }
    m_Blocks.clear();
    for (const auto& block : FindMapObjectsOfType<CBlock>(map)) {
        block->SetMinigame(self);
        m_Blocks.push_back(block);
    }
    m_Rotators.clear();
    for (const auto& rotator : FindMapObjectsOfType<CBlocksRotator>(map)) {
        rotator->SetMinigame(self);
        rotator->UpdatePathpointLocks();
        m_Rotators.push_back(rotator);
    }
    // A block's turn and its remaining angle are stored, its direction is
    // not: a game saved in the middle of a turn takes it from the rotator
    // that carries the block, which keeps its direction until the turn ends.
    for (const auto& entry : m_Blocks) {
        std::shared_ptr<CBlock> block = entry.lock();
        if (!block || block->GetAngleToRotate() <= 0.0f)
            continue;
        for (const auto& rotatorEntry : m_Rotators) {
            std::shared_ptr<CBlocksRotator> rotator = rotatorEntry.lock();
            const std::vector<std::shared_ptr<CPathpoint>> points =
                rotator ? rotator->GetConnectedPathpoints() : std::vector<std::shared_ptr<CPathpoint>>{};
            if (std::any_of(points.begin(), points.end(),
                            [&](const auto& point) { return block->IsOnPathpoint(point); })) {
                block->SetTurnDirection(rotator->IsCounterclockwise());
                break;
            }
        }
    }
}

std::shared_ptr<CBlock> CBlocksMinigame::FindBlockOnPathpoint(const std::shared_ptr<CPathpoint>& point) const
{
    for (const auto& entry : m_Blocks)
        if (std::shared_ptr<CBlock> block = entry.lock(); block && block->IsOnPathpoint(point))
            return block;
    return nullptr;
}

bool CBlocksMinigame::IsOverlappingOtherBlock(const std::shared_ptr<CBlock>& block) const
{
    if (!block)
        return false;
    const rect own = SpannedBox(*block);
    for (const auto& entry : m_Blocks) {
        std::shared_ptr<CBlock> other = entry.lock();
        if (!other || other == block)
            continue;
        const rect overlap = IntersectRects(own, SpannedBox(*other));
        if (overlap.x1 - overlap.x0 != 0.0f && overlap.y1 - overlap.y0 != 0.0f)
            return true;
    }
    return false;
}

bool CBlocksMinigame::IsAnyRotatorTurning() const
{
    return std::any_of(m_Rotators.begin(), m_Rotators.end(), [](const auto& entry) {
        std::shared_ptr<CBlocksRotator> rotator = entry.lock();
        return rotator && rotator->GetAngleToRotate() > 0.0f;
    });
}

void CBlocksMinigame::CheckSolved()
{
    std::shared_ptr<IHierarchy> map = GetHierarchy();
    if ((map && map->IsEditorHierarchy()) || !IsActive() || m_Blocks.empty())
        return;
    for (const auto& entry : m_Blocks) {
        std::shared_ptr<CBlock> block = entry.lock();
        if (!block || !block->IsInCorrectPlace())
            return;
    }
    FinishMinigame();
}

// Every block is placed, then the minigame finishes: a skip that only placed
// them would wait for a drag that a finished board may never get.
void CBlocksMinigame::PerformSkip()
{
    for (const auto& entry : m_Blocks)
        if (std::shared_ptr<CBlock> block = entry.lock())
            block->ShowSolution();
    FinishMinigame();
}

void CBlocksMinigame::FinishMinigame()
{
    for (const auto& entry : m_Blocks)
        if (std::shared_ptr<CBlock> block = entry.lock())
            block->SetNoInput(true);
    for (const auto& entry : m_Rotators)
        if (std::shared_ptr<CBlocksRotator> rotator = entry.lock())
            rotator->SetNoInput(true);
    CBaseMinigame::FinishMinigame();
}

void CBlocksMinigame::Destroy()
{
    m_Pathpoints.clear();
    m_Blocks.clear();
    m_Rotators.clear();
    CBaseMinigame::Destroy();
}

} // namespace Kelvo
