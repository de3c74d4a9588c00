#include "minigames/library/collection_b/IntersectingCirclesMinigame.h"

#include "core/base/Random.h"
#include "core/hierarchy/IHierarchy.h"
#include "core/reflection/ClassDeclaration.h"
#include "graphics/interface/IGfxObject.h"
#include "minigames/framework/SoundFileFilter.h"

#include <algorithm>
#include <cmath>

namespace Kelvo {

KELVO_REGISTER_CLASS(CIntersectingCirclesMinigame, 0)

namespace {

// Crossing pieces meet within this many global lengths of one local unit.
constexpr float kCirclesShareUnits = 2.0f;
// Pieces this small or smaller share nothing.
constexpr float kCirclesLeastPieceRadius = 0.1f;

bool ListsPiece(const std::vector<int32_t>& list, int32_t piece)
{
    return std::find(list.begin(), list.end(), piece) != list.end();
}

} // namespace

bool CIntersectingCirclesMinigame::DeclareClass(CClassDeclaration<CIntersectingCirclesMinigame>& c)
{
    using C = CIntersectingCirclesMinigame;
    c.Field<&C::m_PieceRadius>("Piece Radius").Describe("Size of piece");
    c.Field<&C::m_RandomizeOnStart>("Randomize On Start");
    c.Field<&C::m_ShowTextures>("Show Textures/Wireframe")
        .Describe("Toggles designer view between textured and wireframe version");
    c.Field<&C::m_MoveSound>("Move Sound")
        .EditAs(FIELD_FLAG_FILE_NAME)
        .FileFilter(kMinigameSoundFilter);
    c.Field<&C::m_PieceTypeTextures>("Piece Type Textures").EditAs(FIELD_FLAG_FILE_NAME).Describe("Piece textures");
    c.Field<&C::m_ConnectedElements>("Connected Elements");
    return true;
}

bool CIntersectingCirclesMinigame::IsEditing() const
{
    // The editor's maps are the ones in the design state.
    return IsInToolsMap();
}

std::shared_ptr<CCirclesMinigameElement> CIntersectingCirclesMinigame::GetRing(int32_t index) const
{
    if (index < 0 || static_cast<size_t>(index) >= m_ConnectedElements.size())
        return nullptr;
    return m_ConnectedElements[static_cast<size_t>(index)].Get();
}

bool CIntersectingCirclesMinigame::CirclesMayIntersect(const std::shared_ptr<CCirclesMinigameElement>& a,
                                                       const std::shared_ptr<CCirclesMinigameElement>& b) const
{
    if (!a || !b)
        return false;
    const float distance = vec2::Distance(a->GetPosition(), b->GetPosition());
    return !(a->GetCircleRadius() + b->GetCircleRadius() + 2.0f * m_PieceRadius < distance);
}

std::vector<SSharedPiece> CIntersectingCirclesMinigame::FindSharedPieces(
    const std::shared_ptr<CCirclesMinigameElement>& a, const std::shared_ptr<CCirclesMinigameElement>& b)
{
    std::vector<SSharedPiece> shared;
    if (!a || !b || !(static_cast<double>(m_PieceRadius) > static_cast<double>(kCirclesLeastPieceRadius)))
        return shared;
    const bool force = IsEditing();
    const std::vector<vec2> first = a->GetPiecePositions(force);
    const std::vector<vec2> second = b->GetPiecePositions(force);
    const float unit = vec2::Distance(a->LocalToGlobal(vec2(1.0f, 0.0f), false), a->LocalToGlobal(vec2(), false));
    const float tolerance = kCirclesShareUnits * unit;
    for (size_t i = 0; i < first.size(); ++i) {
        const vec2 p = a->LocalToGlobal(first[i], false);
        for (size_t j = 0; j < second.size(); ++j)
            if (vec2::Distance(p, b->LocalToGlobal(second[j], false)) < tolerance)
                shared.push_back({-1, static_cast<int32_t>(i), -1, static_cast<int32_t>(j), second[j]});
    }
    return shared;
}

std::vector<SSharedPiece> CIntersectingCirclesMinigame::GetSharedPieces(
    const std::shared_ptr<CCirclesMinigameElement>& ring)
{
    std::vector<SSharedPiece> shared;
    for (size_t k = 0; k < m_ConnectedElements.size(); ++k) {
        std::shared_ptr<CCirclesMinigameElement> other = GetRing(static_cast<int32_t>(k));
        if (!other || other == ring || !CirclesMayIntersect(ring, other))
            continue;
        for (const SSharedPiece& record : FindSharedPieces(ring, other))
            shared.push_back({-1, record.firstPiece, static_cast<int32_t>(k), record.secondPiece, record.position});
    }
    return shared;
}

std::vector<SSharedPiece> CIntersectingCirclesMinigame::GetAllSharedPieces()
{
    std::vector<SSharedPiece> shared;
    const auto count = static_cast<int32_t>(m_ConnectedElements.size());
    for (int32_t i = 0; i < count; ++i) {
        for (int32_t j = 0; j < count; ++j) {
            std::shared_ptr<CCirclesMinigameElement> a = GetRing(i);
            std::shared_ptr<CCirclesMinigameElement> b = GetRing(j);
            if (i == j || !a || !b || !CirclesMayIntersect(a, b))
                continue;
            for (const SSharedPiece& record : FindSharedPieces(a, b))
                shared.push_back({i, record.firstPiece, j, record.secondPiece, record.position});
        }
    }
    return shared;
}

std::string CIntersectingCirclesMinigame::GetPieceTexture(uint32_t type) const
{
    return type < m_PieceTypeTextures.size() ? m_PieceTypeTextures[type] : std::string();
}

void CIntersectingCirclesMinigame::SyncSharedPieces(const std::shared_ptr<CCirclesMinigameElement>& ring)
{
    if (!ring)
        return;
    for (const SSharedPiece& record : GetSharedPieces(ring))
        if (std::shared_ptr<CCirclesMinigameElement> other = GetRing(record.secondRing))
            other->SetPieceType(record.secondPiece, ring->GetPieceTypeAt(record.firstPiece));
}

void CIntersectingCirclesMinigame::HideCoveredPieces(const std::shared_ptr<CCirclesMinigameElement>& ring)
{
    if (!ring)
        return;
    for (const SSharedPiece& record : GetSharedPieces(ring))
        if (std::shared_ptr<CCirclesMinigameElement> other = GetRing(record.secondRing))
            if (std::shared_ptr<IGfxImage2D> image = other->GetPieceImage(record.secondPiece))
                image->SetVisible(false);
}

void CIntersectingCirclesMinigame::AutoExcludeSharedPieces()
{
    for (const SSharedPiece& record : GetAllSharedPieces()) {
        std::shared_ptr<CCirclesMinigameElement> first = GetRing(record.firstRing);
        std::shared_ptr<CCirclesMinigameElement> second = GetRing(record.secondRing);
        if (!first || !second || ListsPiece(first->GetExcludedPieces(), record.firstPiece) ||
            ListsPiece(second->GetExcludedPieces(), record.secondPiece))
            continue;
        if (record.firstRing < record.secondRing)
            first->AddExcludedPiece(record.firstPiece);
        else
            second->AddExcludedPiece(record.secondPiece);
    }
}

void CIntersectingCirclesMinigame::AttachElements()
{
    const auto self = SelfAs<CIntersectingCirclesMinigame>();
    for (size_t i = 0; i < m_ConnectedElements.size(); ++i)
        if (std::shared_ptr<CCirclesMinigameElement> ring = GetRing(static_cast<int32_t>(i))) {
            ring->SetOwnerMinigame(self);
            ring->PruneExcludedPieces();
        }
}

void CIntersectingCirclesMinigame::PlayMoveSound()
{
    if (!m_MoveSound.empty())
        PlaySoundByName(m_MoveSound);
}

void CIntersectingCirclesMinigame::SetUpCircles()
{
    const auto self = SelfAs<CIntersectingCirclesMinigame>();
    bool found = false;
    for (size_t i = 0; i < m_ConnectedElements.size(); ++i) {
        std::shared_ptr<CCirclesMinigameElement> ring = GetRing(static_cast<int32_t>(i));
        if (!ring)
            continue;
        found = true;
        ring->SetOwnerMinigame(self);
        ring->SetPieceRadius(m_PieceRadius);
        ring->BuildPieces();
    }
    GiveCrossingsToTheirRings();
    if (found)
        m_SetUp = true;
}

void CIntersectingCirclesMinigame::GiveCrossingsToTheirRings()
{
    for (const SSharedPiece& record : GetAllSharedPieces()) {
        std::shared_ptr<CCirclesMinigameElement> first = GetRing(record.firstRing);
        std::shared_ptr<CCirclesMinigameElement> second = GetRing(record.secondRing);
        if (!first || !second)
            continue;
        if (ListsPiece(first->GetExcludedPieces(), record.firstPiece))
            first->SetPieceType(record.firstPiece, second->GetPieceTypeAt(record.secondPiece));
        else
            second->SetPieceType(record.secondPiece, first->GetPieceTypeAt(record.firstPiece));
    }
}

void CIntersectingCirclesMinigame::ShufflePieces()
{
    const size_t count = m_ConnectedElements.size();
    if (count == 0)
        return;
    for (int round = 0; round < kShuffleRounds; ++round) {
        const int a = NextRandom();
        const int b = NextRandom();
        if (std::shared_ptr<CCirclesMinigameElement> ring = GetRing(static_cast<int32_t>(static_cast<size_t>(a) % count)))
            ring->RotatePieces(b % kShuffleMaxSteps);
    }
    for (size_t i = 0; i < count; ++i)
        if (std::shared_ptr<CCirclesMinigameElement> ring = GetRing(static_cast<int32_t>(i)))
            ring->BringToFront();
}

void CIntersectingCirclesMinigame::SolveAll()
{
    for (size_t i = 0; i < m_ConnectedElements.size(); ++i)
        if (std::shared_ptr<CCirclesMinigameElement> ring = GetRing(static_cast<int32_t>(i)))
            ring->SetSolved();
    // A crossing shows the type of the ring that keeps it, not of the ring
    // solved last: that one may leave it to the other.
    GiveCrossingsToTheirRings();
}

void CIntersectingCirclesMinigame::CheckSolved()
{
    for (size_t i = 0; i < m_ConnectedElements.size(); ++i) {
        std::shared_ptr<CCirclesMinigameElement> ring = GetRing(static_cast<int32_t>(i));
        if (ring && !ring->IsSolved())
            return;
    }
    FinishMinigame();
}

void CIntersectingCirclesMinigame::PrepareRender()
{
    CBaseMinigame::PrepareRender();
    if (!m_SetUp)
        SetUpCircles();
    if (!IsEditing())
        return;
    AttachElements();
    AutoExcludeSharedPieces();
}

void CIntersectingCirclesMinigame::OnPropertyChanged(const std::shared_ptr<CClassField>& field)
{
    CBaseMinigame::OnPropertyChanged(field);
    if (!IsEditing() || !IsField<&CIntersectingCirclesMinigame::m_PieceRadius>(field))
        return;
    const auto self = SelfAs<CIntersectingCirclesMinigame>();
    for (size_t i = 0; i < m_ConnectedElements.size(); ++i)
        if (std::shared_ptr<CCirclesMinigameElement> ring = GetRing(static_cast<int32_t>(i))) {
            ring->SetOwnerMinigame(self);
            ring->SetPieceRadius(m_PieceRadius);
        }
}

void CIntersectingCirclesMinigame::FinishMinigame()
{
    if (!IsActive())
        return;
    SolveAll();
    CBaseMinigame::FinishMinigame();
}

void CIntersectingCirclesMinigame::OnMinigameStart()
{
    // Only a fresh board is dealt: a board under way (come back to, or
    // loaded) goes on as it was left.
    bool underWay = false;
    for (size_t i = 0; i < m_ConnectedElements.size(); ++i)
        if (std::shared_ptr<CCirclesMinigameElement> ring = GetRing(static_cast<int32_t>(i)))
            underWay = underWay || ring->HasKeptArrangement();
    SetUpCircles();
    if (m_RandomizeOnStart && !underWay)
        ShufflePieces();
    for (size_t i = 0; i < m_ConnectedElements.size(); ++i)
        if (std::shared_ptr<CCirclesMinigameElement> ring = GetRing(static_cast<int32_t>(i)))
            ring->KeepArrangement();
}

void CIntersectingCirclesMinigame::PerformSkip()
{
    if (IsActive())
        FinishMinigame();
}

void CIntersectingCirclesMinigame::ResetMinigame()
{
    if (!IsActive())
        return;
    CBaseMinigame::ResetMinigame();
    for (size_t i = 0; i < m_ConnectedElements.size(); ++i)
        if (std::shared_ptr<CCirclesMinigameElement> ring = GetRing(static_cast<int32_t>(i)))
            ring->ApplyStartingPieceTypes();
}

} // namespace Kelvo
