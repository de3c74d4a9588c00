#include "minigames/library/collection_b/CirclesMinigameElement.h"

#include "core/base/MatrixMath.h"
#include "core/engine/interface/IMesk.h"
#include "core/hierarchy/IHierarchy.h"
#include "core/reflection/ClassDeclaration.h"
#include "graphics/interface/IGfxObject.h"
#include "graphics/interface/IGfxRenderer.h"
#include "minigames/library/collection_b/IntersectingCirclesMinigame.h"
#include "platform/input/GestureEventInfo.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Kelvo {

KELVO_REGISTER_CLASS(CCirclesMinigameElement, 0)

namespace {

constexpr float kRingPi = 3.1415927f;
constexpr float kRingTwoPi = 6.2831855f;
constexpr float kRingHalfPi = 1.5707964f;
// Pieces travel about 349 local units a second along the ring, whatever its radius.
constexpr double kRingTravelSpeed = 3.1415927f / 180.0 * 200.0 * 100.0;
// A drag step larger than this is the angle wrapping round, not a turn.
constexpr float kRingMaxDragStep = 0.5f;
// Whole steps taken off a snapped target leave a rounding rest: a target a
// hair short of a step would never be reached (the turn stops a step early)
// and one a hair off 0 would never run the win test. Within this share of a
// step both count as whole.
constexpr float kRingZeroShare = 1e-3f;
// Blend mode of the piece images.
constexpr int32_t kRingPieceBlendMode = 2;
constexpr int kRingOutlineSegments = 10;

float PolarAngle(const vec2& q)
{
    if (q.x == 0.0f)
        return q.y > 0.0f ? kRingHalfPi : -kRingHalfPi;
    float angle = std::atan(q.y / q.x);
    if (q.x < 0.0f)
        angle -= kRingPi;
    return angle;
}

float RingSign(float value)
{
    return value > 0.0f ? 1.0f : (value < 0.0f ? -1.0f : 0.0f);
}

} // namespace

bool CCirclesMinigameElement::DeclareClass(CClassDeclaration<CCirclesMinigameElement>& c)
{
    using C = CCirclesMinigameElement;
    c.Field<&C::m_NumberOfPieces>("Number of pieces");
    c.Field<&C::m_CircleRadius>("Circle Radius")
        .Describe("Size of circle. Can be overriden by object so that it can fit all pieces");
    c.Field<&C::m_ExcludedPieces>("Excluded Pieces")
        .Describe("Numbers of pieces which do not have tobe of correct color (as they are considered part of "
                  "onother circle)");
    c.Field<&C::m_PieceType>("PieceType");
    c.Field<&C::m_StartingPieceTypes>("Starting Piece Types")
        .Describe("Ignored if 'Randomize On Start' is set to true in minigame. Piece types set here must be "
                  "consistent with types avalilable in minigame.");
    c.Field<&C::m_CurrentPieceTypes>("Current Piece Types").Flags(FIELD_FLAG_MARKED);
    return true;
}

bool CCirclesMinigameElement::IsEditing() const
{
    // The editor's maps are the ones in the design state.
    return IsInToolsMap();
}

float CCirclesMinigameElement::GetStep() const
{
    return m_NumberOfPieces == 0 ? 0.0f : kRingTwoPi / static_cast<float>(m_NumberOfPieces);
}

int32_t CCirclesMinigameElement::GetPieceTypeAt(int32_t index) const
{
    return index >= 0 && static_cast<size_t>(index) < m_PieceTypes.size() ? m_PieceTypes[static_cast<size_t>(index)]
                                                                          : 0;
}

std::shared_ptr<IGfxImage2D> CCirclesMinigameElement::GetPieceImage(int32_t index) const
{
    return index >= 0 && static_cast<size_t>(index) < m_PieceImages.size() ? m_PieceImages[static_cast<size_t>(index)]
                                                                           : nullptr;
}

void CCirclesMinigameElement::BoundPieceCount()
{
    m_NumberOfPieces = std::min(m_NumberOfPieces, kMaxPieces);
}

const std::vector<vec2>& CCirclesMinigameElement::GetPiecePositions(bool force)
{
    BoundPieceCount();
    if (m_PiecePositions.size() == m_NumberOfPieces && !force)
        return m_PiecePositions;
    m_PiecePositions.clear();
    const float step = GetStep();
    for (uint32_t i = 0; i < m_NumberOfPieces; ++i)
        m_PiecePositions.push_back(GetPositionAtAngle(static_cast<float>(i) * step));
    return m_PiecePositions;
}

vec2 CCirclesMinigameElement::GetPiecePosition(uint32_t index, bool onCircle)
{
    if (m_NumberOfPieces == 0)
        return vec2();
    const uint32_t wrapped = index % m_NumberOfPieces;
    if (onCircle)
        return GetPositionAtAngle(static_cast<float>(wrapped) * GetStep());
    return GetPiecePositions(false)[wrapped];
}

vec2 CCirclesMinigameElement::GetPositionAtAngle(float angle) const
{
    const float radius = GetCircleRadius();
    return vec2(radius * std::sin(angle), -radius * std::cos(angle));
}

void CCirclesMinigameElement::SetPieceRadius(float radius)
{
    m_PieceRadius = radius;
    for (const auto& image : m_PieceImages)
        if (image)
            image->SetScale(2.0f * radius, 2.0f * radius);
    PropertyChanged(FieldOf<&CCirclesMinigameElement::m_CircleRadius>(), true);
}

void CCirclesMinigameElement::SetPieceType(int32_t index, int32_t type)
{
    if (index < 0 || static_cast<uint32_t>(index) >= m_NumberOfPieces ||
        static_cast<size_t>(index) >= m_PieceTypes.size())
        return;
    m_PieceTypes[static_cast<size_t>(index)] = type;
    KeepArrangement();
    std::shared_ptr<CIntersectingCirclesMinigame> owner = GetOwnerMinigame();
    if (std::shared_ptr<IGfxImage2D> image = GetPieceImage(index)) {
        image->SetImage(owner ? owner->GetPieceTexture(static_cast<uint32_t>(type)) : std::string());
        image->SetColor(GetGlobalColor());
    }
}

void CCirclesMinigameElement::AddExcludedPiece(int32_t index)
{
    if (std::find(m_ExcludedPieces.begin(), m_ExcludedPieces.end(), index) != m_ExcludedPieces.end())
        return;
    m_ExcludedPieces.push_back(index);
    NotifyPropertyChanged(FieldOf<&CCirclesMinigameElement::m_ExcludedPieces>());
}

void CCirclesMinigameElement::BringToFront()
{
    for (const auto& image : m_PieceImages)
        if (image)
            image->SetVisible(true);
    if (std::shared_ptr<CIntersectingCirclesMinigame> owner = GetOwnerMinigame())
        owner->HideCoveredPieces(SelfAs<CCirclesMinigameElement>());
}

bool CCirclesMinigameElement::IsSolved() const
{
    int64_t own = 0;
    for (int32_t type : m_PieceTypes)
        own += type == m_PieceType ? 1 : 0;
    for (int32_t excluded : m_ExcludedPieces)
        if (excluded >= 0 && static_cast<size_t>(excluded) < m_PieceTypes.size() &&
            m_PieceTypes[static_cast<size_t>(excluded)] == m_PieceType)
            --own;
    return own == static_cast<int64_t>(m_NumberOfPieces) - static_cast<int64_t>(m_ExcludedPieces.size());
}

void CCirclesMinigameElement::SetSolved()
{
    for (size_t i = 0; i < m_PieceTypes.size(); ++i)
        SetPieceType(static_cast<int32_t>(i), m_PieceType);
}

void CCirclesMinigameElement::ApplyStartingPieceTypes()
{
    // The images follow the types, so a reset shows what it set.
    for (size_t i = 0; i < m_StartingPieceTypes.size() && i < m_PieceTypes.size(); ++i)
        SetPieceType(static_cast<int32_t>(i), m_StartingPieceTypes[i]);
}

void CCirclesMinigameElement::KeepArrangement()
{
    std::shared_ptr<CIntersectingCirclesMinigame> owner = GetOwnerMinigame();
    if (!owner || IsEditing() || !(owner->IsActive() || owner->IsFinished()))
        return;
    m_CurrentPieceTypes.assign(m_PieceTypes.begin(), m_PieceTypes.end());
}

void CCirclesMinigameElement::BuildPieces()
{
    std::shared_ptr<CIntersectingCirclesMinigame> owner = GetOwnerMinigame();
    if (m_PiecesBuilt || !owner)
        return;
    BoundPieceCount();
    for (const auto& image : m_PieceImages)
        if (image)
            RemoveGfxObject(image);
    m_PieceImages.clear();
    m_PieceTypes.clear();
    const bool useStarting = !owner->IsRandomizeOnStart() || IsEditing();
    // A saved game goes on with the arrangement it was left with.
    const bool useCurrent = !IsEditing() && m_CurrentPieceTypes.size() == m_NumberOfPieces;
    for (uint32_t i = 0; i < m_NumberOfPieces; ++i) {
        // Without a renderer the piece has no image but keeps its type.
        std::shared_ptr<IGfxImage2D> image = CreateImage2D();
        m_PieceImages.push_back(image);
        int32_t type = m_PieceType;
        if (useCurrent)
            type = m_CurrentPieceTypes[i];
        else if (i < m_StartingPieceTypes.size() && useStarting)
            type = m_StartingPieceTypes[i];
        if (i >= m_StartingPieceTypes.size())
            m_StartingPieceTypes.push_back(m_PieceType);
        m_PieceTypes.push_back(type);
        if (!image)
            continue;
        image->SetImage(owner->GetPieceTexture(static_cast<uint32_t>(type)));
        image->SetBlendMode(kRingPieceBlendMode);
        image->SetColor(GetGlobalColor());
        image->SetScale(2.0f * m_PieceRadius, 2.0f * m_PieceRadius);
        image->SetVisible(true);
        image->SetAnimationPosition(0);
        image->SetTransform(matrix4());
    }
    for (int32_t excluded : m_ExcludedPieces)
        if (std::shared_ptr<IGfxImage2D> image = GetPieceImage(excluded))
            image->SetVisible(false);
    m_PiecesBuilt = true;
    KeepArrangement();
}

void CCirclesMinigameElement::RotatePieces(int steps)
{
    const int count = std::abs(steps);
    for (int k = 0; k < count && !m_PieceTypes.empty(); ++k) {
        if (steps < 0) {
            m_PieceTypes.push_back(m_PieceTypes.front());
            m_PieceTypes.pop_front();
            m_PieceImages.push_back(m_PieceImages.front());
            m_PieceImages.pop_front();
        } else {
            m_PieceTypes.push_front(m_PieceTypes.back());
            m_PieceTypes.pop_back();
            m_PieceImages.push_front(m_PieceImages.back());
            m_PieceImages.pop_back();
        }
    }
    KeepArrangement();
    if (std::shared_ptr<CIntersectingCirclesMinigame> owner = GetOwnerMinigame())
        owner->SyncSharedPieces(SelfAs<CCirclesMinigameElement>());
}

void CCirclesMinigameElement::SnapTargetAngle()
{
    const float step = GetStep();
    if (step == 0.0f)
        return;
    const float t = m_TargetAngle / step;
    const float below = std::floor(t);
    const float k = t - below >= 0.5f ? std::ceil(t) : below;
    m_TargetAngle = k * step;
}

void CCirclesMinigameElement::PruneExcludedPieces()
{
    std::shared_ptr<CIntersectingCirclesMinigame> owner = GetOwnerMinigame();
    if (!owner)
        return;
    const std::vector<SSharedPiece> records = owner->GetSharedPieces(SelfAs<CCirclesMinigameElement>());
    std::vector<int32_t> kept;
    for (int32_t entry : m_ExcludedPieces)
        for (const SSharedPiece& record : records)
            if (record.firstPiece == entry)
                kept.push_back(entry);
    m_ExcludedPieces = std::move(kept);
}

void CCirclesMinigameElement::PlaceImage(const std::shared_ptr<IGfxImage2D>& image, const vec2& centre) const
{
    if (!image)
        return;
    image->SetTransform(MatrixTranslation(vec3(-m_PieceRadius, -m_PieceRadius, 0.0f)) *
                        MatrixRotationZ(-GetRotation()) * MatrixTranslation(vec3(centre.x, centre.y, 0.0f)));
}

void CCirclesMinigameElement::Update(float seconds)
{
    CPanel::Update(seconds);
    if (IsEditing())
        return;
    const float step = GetStep();
    const float sign = RingSign(m_TargetAngle - m_CurrentAngle);
    // A resting ring does not move (a radius of 0 would make the speed infinite).
    if (sign != 0.0f) {
        const double speed = kRingTravelSpeed / static_cast<double>(GetCircleRadius());
        m_CurrentAngle = static_cast<float>(m_CurrentAngle + speed * seconds * sign);
    }
    if ((m_TargetAngle <= 0.0f && m_CurrentAngle < m_TargetAngle) ||
        (m_TargetAngle >= 0.0f && m_CurrentAngle > m_TargetAngle))
        m_CurrentAngle = m_TargetAngle;
    if (step > 0.0f && std::fabs(m_CurrentAngle) >= step - kRingZeroShare * step) {
        std::shared_ptr<CIntersectingCirclesMinigame> owner = GetOwnerMinigame();
        RotatePieces(sign > 0.0f ? 1 : -1);
        m_CurrentAngle = 0.0f;
        m_TargetAngle -= sign * step;
        if (std::fabs(m_TargetAngle) < kRingZeroShare * step)
            m_TargetAngle = 0.0f;
        if (m_TargetAngle == 0.0f && owner)
            owner->CheckSolved();
        if (owner)
            owner->PlayMoveSound();
    }
    PlaceImages();
}

void CCirclesMinigameElement::PlaceImages()
{
    const float step = GetStep();
    const vec2 pivot = GetPivot();
    for (size_t o = 0; o < m_PieceImages.size(); ++o)
        PlaceImage(m_PieceImages[o], GetPositionAtAngle(m_CurrentAngle + step * static_cast<float>(o)) + pivot);
}

bool CCirclesMinigameElement::IsTurning() const
{
    return !IsEditing() && (m_TargetAngle != 0.0f || m_CurrentAngle != 0.0f);
}

bool CCirclesMinigameElement::IsBusy(float& key)
{
    return IsTurning() || CPanel::IsBusy(key);
}

void CCirclesMinigameElement::FinishAnimations()
{
    CPanel::FinishAnimations();
    if (!IsTurning())
        return;
    // A drag cut short by the settle ends as a release would.
    if (m_Dragging) {
        m_Dragging = false;
        SnapTargetAngle();
    }
    const float step = GetStep();
    const long steps = step > 0.0f ? std::lround(m_TargetAngle / step) : 0;
    m_TargetAngle = 0.0f;
    m_CurrentAngle = 0.0f;
    for (long k = 0; k < std::labs(steps); ++k)
        RotatePieces(steps > 0 ? 1 : -1);
    PlaceImages();
    // A turn back to where it started had its win test at the release.
    if (steps != 0)
        if (std::shared_ptr<CIntersectingCirclesMinigame> owner = GetOwnerMinigame())
            owner->CheckSolved();
}

void CCirclesMinigameElement::PrepareRender()
{
    CPanel::PrepareRender();
    if (!IsEditing())
        return;
    if (!m_PiecesBuilt)
        BuildPieces();
    if (m_StartingPieceTypes.size() != m_NumberOfPieces) {
        m_StartingPieceTypes.resize(m_NumberOfPieces, m_PieceType);
        NotifyPropertyChanged(FieldOf<&CCirclesMinigameElement::m_StartingPieceTypes>());
    }
    std::shared_ptr<CIntersectingCirclesMinigame> owner = GetOwnerMinigame();
    if (owner && owner->UseTexturedView()) {
        const vec2 pivot = GetPivot();
        for (size_t i = 0; i < m_PieceImages.size(); ++i) {
            if (!m_PieceImages[i])
                continue;
            PlaceImage(m_PieceImages[i], GetPiecePosition(static_cast<uint32_t>(i), true) + pivot);
            m_PieceImages[i]->SetVisible(true);
        }
        return;
    }
    DrawWireframe();
}

void CCirclesMinigameElement::DrawWireframe()
{
    IMesk* core = GetMeskInstance();
    std::shared_ptr<IGfxRenderer> renderer = core ? core->GetRenderer() : nullptr;
    if (!renderer || !(m_CircleRadius > 0.0f))
        return;
    std::shared_ptr<CIntersectingCirclesMinigame> owner = GetOwnerMinigame();
    std::vector<SSharedPiece> records;
    if (owner)
        records = owner->GetSharedPieces(SelfAs<CCirclesMinigameElement>());
    const color green(0.0f, 1.0f, 0.0f, 1.0f);
    const color blue(0.0f, 0.0f, 1.0f, 1.0f);
    const color red(1.0f, 0.0f, 0.0f, 1.0f);
    auto line = [&](const vec2& from, const vec2& to, const color& colour) {
        renderer->DrawDebugLine(LocalToGlobal(from, false), LocalToGlobal(to, false), colour);
    };
    const float r = m_PieceRadius;
    for (uint32_t t = 0; t < m_NumberOfPieces; ++t) {
        if (std::shared_ptr<IGfxImage2D> image = GetPieceImage(static_cast<int32_t>(t)))
            image->SetVisible(false);
        const vec2 p = GetPiecePosition(t, true);
        line(p, GetPiecePosition((t + 1) % m_NumberOfPieces, true), green);
        auto outline = [&](int k) {
            const float a = static_cast<float>(k) * kRingTwoPi / static_cast<float>(kRingOutlineSegments);
            return vec2(p.x + r * std::sin(a), p.y + r * std::cos(a));
        };
        for (int k = 0; k < kRingOutlineSegments; ++k)
            line(outline(k), outline((k + 1) % kRingOutlineSegments), blue);
        renderer->DrawDebugTextCentered(LocalToGlobal(p, false), std::to_string(t), red);
        for (const SSharedPiece& record : records) {
            if (record.firstPiece != static_cast<int32_t>(t))
                continue;
            line(vec2(p.x + 5.0f, p.y + 5.0f), vec2(p.x - 5.0f, p.y - 5.0f), red);
            line(vec2(p.x + 5.0f, p.y - 5.0f), vec2(p.x - 5.0f, p.y + 5.0f), red);
        }
    }
}

void CCirclesMinigameElement::OnPropertyChanged(const std::shared_ptr<CClassField>& field)
{
    CPanel::OnPropertyChanged(field);
    if (!IsEditing())
        return;
    const float n = static_cast<float>(m_NumberOfPieces);
    const float fitting = n * m_PieceRadius / kRingPi;
    if (fitting > m_CircleRadius)
        m_CircleRadius = fitting;
    SetWidth(2.0f * (m_CircleRadius + m_PieceRadius));
    SetHeight(2.0f * (m_CircleRadius + m_PieceRadius));
    SetPivotInCenter(true);
    if (!field || !GetOwnerMinigame())
        return;
    if (IsRotationField(field)) {
        // A ring may lean by at most half a step.
        const float limit = m_NumberOfPieces == 0 ? 1.0f : kRingPi / n;
        const float rotation = GetRotation();
        if (rotation < -limit)
            SetRotation(-limit);
        else if (rotation > limit)
            SetRotation(limit);
    } else if (IsField<&CCirclesMinigameElement::m_StartingPieceTypes>(field)) {
        for (size_t i = 0; i < m_StartingPieceTypes.size(); ++i)
            SetPieceType(static_cast<int32_t>(i), m_StartingPieceTypes[i]);
    } else if (IsField<&CCirclesMinigameElement::m_NumberOfPieces>(field)) {
        m_PiecesBuilt = false;
        BuildPieces();
    }
}

bool CCirclesMinigameElement::TakesDrags() const
{
    std::shared_ptr<CIntersectingCirclesMinigame> owner = GetOwnerMinigame();
    return m_PiecesBuilt && owner && !owner->IsFinished();
}

void CCirclesMinigameElement::HandleDragStart(SDragGestureEventInfo& info)
{
    if (!TakesDrags())
        return;
    m_LastDragPoint = GlobalToLocal(info.position, false);
    m_Dragging = true;
    BringToFront();
}

void CCirclesMinigameElement::HandleDragUpdate(SDragGestureEventInfo& info)
{
    if (!TakesDrags())
        return;
    const vec2 p = GlobalToLocal(info.position, false);
    const float d = PolarAngle(p) - PolarAngle(m_LastDragPoint);
    if (std::fabs(d) <= kRingMaxDragStep)
        m_TargetAngle += d;
    m_LastDragPoint = p;
}

void CCirclesMinigameElement::HandleDragEnd(SDragGestureEventInfo&)
{
    if (!TakesDrags())
        return;
    SnapTargetAngle();
    m_Dragging = false;
    // A rest that snaps back to 0 ends the ring's movement here, after the
    // steps the drag already took: no later step would run the win test.
    if (m_TargetAngle == 0.0f)
        if (std::shared_ptr<CIntersectingCirclesMinigame> owner = GetOwnerMinigame())
            owner->CheckSolved();
}

bool CCirclesMinigameElement::HitTest(float x, float y)
{
    if (IsEditing())
        return CPanel::HitTest(x, y);
    const vec2 p = GlobalToLocal(vec2(x, y), false);
    const float distance = p.Length();
    return distance > m_CircleRadius - m_PieceRadius && distance < m_CircleRadius + m_PieceRadius;
}

void CCirclesMinigameElement::GetExpectedGestures(GestureKindSet& kinds)
{
    kinds.clear();
    kinds.insert(GESTURE_DRAG);
}

} // namespace Kelvo
