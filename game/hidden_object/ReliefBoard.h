// The board of a picture puzzle, shared by the relief minigames: the picture
// cut into a grid of pieces drawn on the owning widget, their drawing order,
// the selection and its marker, the pairwise shuffle, the saved arrangement
// and the pointer steps that select, drag and swap pieces. The owner keeps
// the settings and raises the events an input step reports.
#pragma once

#include "core/base/MathTypes.h"
#include "game/hidden_object/HOReliefTile.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Kelvo {

class CHierarchyObject2D;
class IGfxImage2D;

struct SReliefSettings
{
    std::string ReliefImage;
    std::string SelectImage;
    int32_t Columns = 4;
    int32_t Rows = 3;
    int32_t Space = 2;
    bool RandomizeOnCreate = false;
    bool AdditiveSelectImage = false;
    float PieceMoveSpeed = 200.0f;
    float MaxMoveTime = 1.5f;
    std::string SwapSound;
    color SelectColor{1.0f, 1.0f, 1.0f, 1.0f};
};

class CReliefBoard
{
public:
    using PiecePtr = std::shared_ptr<CHOReliefPiece>;

    // What an input step did, for the owner's events.
    enum EReliefStep
    {
        RELIEF_STEP_NONE,
        RELIEF_STEP_SELECTED,
        RELIEF_STEP_DESELECTED,
        RELIEF_STEP_SWAPPED,
    };

    explicit CReliefBoard(CHierarchyObject2D& owner) : m_Owner(owner) {}

    vec2 CellSize(const SReliefSettings& settings) const;
    // The cell of a board point; -1 where there is none.
    void CellOf(const SReliefSettings& settings, const vec2& point, int32_t& column, int32_t& row) const;
    // The home corner of a cell: half the gap in from the cell's corner.
    vec2 HomePosition(const SReliefSettings& settings, int32_t column, int32_t row) const;

    // The marker, made when a marker image is named; hidden.
    void CreateSelectImage(const SReliefSettings& settings);
    // Nothing when pieces exist or the grid has no cell.
    void CreatePieces(const SReliefSettings& settings);
    // Drops the selection and every piece image; the marker stays.
    void DestroyPieces();
    // Every piece back home with its cell size, drawn size and picture part.
    void LayoutPieces(const SReliefSettings& settings);
    void ApplyReliefImage(const SReliefSettings& settings);
    void ApplySelectImage(const SReliefSettings& settings);
    // Exchanges the pieces in random pairs: at once with "Randomize On
    // Create", else gliding. With an odd count the last piece stays.
    void Shuffle(const SReliefSettings& settings);
    // Every piece glides home; the selected one turns white.
    void SendHome(const SReliefSettings& settings);
    // Every piece rests in its home cell.
    bool IsSolved() const;
    bool IsAnyMoving() const;
    // The first piece in board order that rests in the cell; gliding pieces
    // count as absent.
    PiecePtr FindPieceAt(const SReliefSettings& settings, int32_t column, int32_t row, const PiecePtr& skip) const;
    // The cells of the pieces' destinations, in board order.
    std::string BuildSaveString(const SReliefSettings& settings) const;
    // False, the board untouched, when the text does not fit the board.
    bool ApplySaveString(const SReliefSettings& settings, const std::string& text);
    // Advances the gliding pieces.
    void Step(float seconds);
    // Lands every piece on its destination at its normal size; false when
    // none was gliding.
    bool LandAll();
    void TintSelected(const color& tint);
    // The drawables take consecutive render ids from the first given, in
    // drawing order; answers that first id (0 for an empty list).
    int32_t Renumber();
    void Clear();

    // Pointer steps in global coordinates.
    EReliefStep Click(const SReliefSettings& settings, const vec2& position);
    EReliefStep DragStart(const SReliefSettings& settings, const vec2& position);
    void DragUpdate(const SReliefSettings& settings, const vec2& position);
    EReliefStep DragEnd(const SReliefSettings& settings, const vec2& position);
    // The selected piece back to white, the selection dropped, the marker hidden.
    void DropSelection();

    const std::vector<PiecePtr>& GetPieces() const { return m_Pieces; }
    const std::vector<std::shared_ptr<IGfxImage2D>>& GetDrawList() const { return m_DrawList; }
    const PiecePtr& GetSelectedPiece() const { return m_Selected; }
    const std::shared_ptr<IGfxImage2D>& GetSelectImage() const { return m_SelectImage; }

private:
    void PlaySwapSound(const SReliefSettings& settings) const;
    void HideSelectImage();
    void PlaceSelectImage(const vec2& position);
    void MoveToDrawEnd(const std::shared_ptr<IGfxImage2D>& image);
    void MoveInDrawListAfter(const std::shared_ptr<IGfxImage2D>& image, const std::shared_ptr<IGfxImage2D>& anchor);

    CHierarchyObject2D& m_Owner;
    std::vector<PiecePtr> m_Pieces;
    std::vector<std::shared_ptr<IGfxImage2D>> m_DrawList;
    PiecePtr m_Selected;
    vec2 m_DragOrigin;
    std::shared_ptr<IGfxImage2D> m_SelectImage;
};

} // namespace Kelvo
