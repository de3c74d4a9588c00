// One ring of the intersecting-circles puzzle: n pieces evenly spaced on a
// circle round the ring's pivot, each of a type drawn as an image of its
// own. A drag turns the ring's target angle; on release it snaps to whole
// steps, and the ring's update turns towards it, moving the pieces' types and
// images one position per step. Angle 0 is straight up; piece i sits at
// i × 2π / n, clockwise on screen.
#pragma once

#include "widgets/Panel.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

namespace Kelvo {

class CIntersectingCirclesMinigame;
class IGfxImage2D;

class CCirclesMinigameElement : public CPanel
{
    KELVO_DECLARE_CLASS(CCirclesMinigameElement, CPanel)

public:
    // A ring of a loaded map may claim any count; each piece is a drawable.
    static constexpr uint32_t kMaxPieces = 1000;

    float GetCircleRadius() const { return m_CircleRadius; }
    uint32_t GetPieceCount() const { return m_NumberOfPieces; }
    int32_t GetPieceType() const { return m_PieceType; }
    const std::vector<int32_t>& GetExcludedPieces() const { return m_ExcludedPieces; }
    const std::vector<int32_t>& GetStartingPieceTypes() const { return m_StartingPieceTypes; }
    const std::deque<int32_t>& GetPieceTypes() const { return m_PieceTypes; }
    // The type of piece i; 0 past the end.
    int32_t GetPieceTypeAt(int32_t index) const;
    // The image of piece i; empty past the end or when none could be made.
    std::shared_ptr<IGfxImage2D> GetPieceImage(int32_t index) const;
    float GetTargetAngle() const { return m_TargetAngle; }
    // Where the ring is to turn, relative to its present arrangement; a drag
    // sets it, a release snaps it to whole steps.
    void SetTargetAngle(float angle) { m_TargetAngle = angle; }
    float GetCurrentAngle() const { return m_CurrentAngle; }
    bool IsDragging() const { return m_Dragging; }
    bool ArePiecesBuilt() const { return m_PiecesBuilt; }
    float GetPieceRadius() const { return m_PieceRadius; }
    // 2π / n as a float; 0 for a ring without pieces.
    float GetStep() const;

    void SetOwnerMinigame(const std::shared_ptr<CIntersectingCirclesMinigame>& owner) { m_Owner = owner; }
    std::shared_ptr<CIntersectingCirclesMinigame> GetOwnerMinigame() const { return m_Owner.lock(); }
    void SetPieceRadius(float radius);
    // Type and image of one piece; nothing past the last piece.
    void SetPieceType(int32_t index, int32_t type);
    void AddExcludedPiece(int32_t index);
    // The n piece centres relative to the pivot at angle 0, made anew when
    // forced or when their number is wrong.
    const std::vector<vec2>& GetPiecePositions(bool force);
    vec2 GetPiecePosition(uint32_t index, bool onCircle);
    static vec2 LerpPoint(const vec2& from, const vec2& to, float t) { return from * (1.0f - t) + to * t; }
    vec2 GetPositionAtAngle(float angle) const;
    // Shows every piece image, then hides the neighbours' at its crossings.
    void BringToFront();
    // Every piece not excluded shows the ring's own type.
    bool IsSolved() const;
    void SetSolved();
    // "Starting Piece Types" into the pieces, images included.
    void ApplyStartingPieceTypes();
    // While its minigame is played, the pieces' types go into the saved
    // "Current Piece Types", from which the next build takes them.
    void KeepArrangement();
    // A game is under way: an arrangement was kept while it was played.
    bool HasKeptArrangement() const { return !m_CurrentPieceTypes.empty(); }
    void BuildPieces();
    // Turns types and images together: +1 makes piece i piece i + 1.
    void RotatePieces(int steps);
    // The target to the nearest whole step; exactly half goes up.
    void SnapTargetAngle();
    // Keeps in "Excluded Pieces" only the entries on a crossing.
    void PruneExcludedPieces();

    // Busy while it turns: a map settled for a save or a leave ends the turn
    // at once, every step of it and the win test after.
    bool IsBusy(float& key) override;
    void FinishAnimations() override;
    void Update(float seconds) override;
    void PrepareRender() override;
    void OnPropertyChanged(const std::shared_ptr<CClassField>& field) override;
    void HandleDragStart(SDragGestureEventInfo& info) override;
    void HandleDragUpdate(SDragGestureEventInfo& info) override;
    void HandleDragEnd(SDragGestureEventInfo& info) override;
    void HandleDragCancel(SDragGestureEventInfo& info) override { HandleDragEnd(info); }
    bool HitTest(float x, float y) override;
    void GetExpectedGestures(GestureKindSet& kinds) override;

private:
    bool IsEditing() const;
    void BoundPieceCount();
    bool TakesDrags() const;
    // Places image o at the angle, upright whatever the ring's rotation.
    void PlaceImage(const std::shared_ptr<IGfxImage2D>& image, const vec2& centre) const;
    // Every image at its place turned by the current angle.
    void PlaceImages();
    bool IsTurning() const;
    void DrawWireframe();

    // Reflected.
    uint32_t m_NumberOfPieces = 6;
    float m_CircleRadius = 0.0f;
    std::vector<int32_t> m_ExcludedPieces;
    int32_t m_PieceType = 0;
    std::vector<int32_t> m_StartingPieceTypes;
    // Saved state: the arrangement in play; empty until a game starts.
    std::vector<int32_t> m_CurrentPieceTypes;

    // Run-time state.
    float m_PieceRadius = 20.0f;
    std::deque<int32_t> m_PieceTypes;
    std::deque<std::shared_ptr<IGfxImage2D>> m_PieceImages;
    std::vector<vec2> m_PiecePositions;
    // Weak: the minigame is usually the ring's ancestor.
    std::weak_ptr<CIntersectingCirclesMinigame> m_Owner;
    float m_TargetAngle = 0.0f;
    float m_CurrentAngle = 0.0f;
    bool m_Dragging = false;
    bool m_PiecesBuilt = false;
    vec2 m_LastDragPoint;
};

} // namespace Kelvo
