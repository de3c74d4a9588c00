// The board of a picture puzzle, shared by the relief minigames: the picture
// cut into a grid of pieces drawn on the owning widget, their drawing order,
// the selection and its marker, the pairwise shuffle, the arrangement kept
// in the owner's "Save String", and the pointer steps that select, drag and
// swap pieces and raise the owner's "OnSelect", "OnDeselect" and "OnSwap".
// The owner keeps the settings in its own fields and decides when it plays.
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

// The defaults of the relief minigames' stored fields.
inline constexpr int32_t kReliefDefaultColumns = 4;
inline constexpr int32_t kReliefDefaultRows = 3;
inline constexpr int32_t kReliefDefaultSpace = 2;
inline constexpr float kReliefDefaultPieceMoveSpeed = 200.0f;
inline constexpr float kReliefDefaultMaxMoveTime = 1.5f;
inline constexpr color kReliefWhite{1.0f, 1.0f, 1.0f, 1.0f};

struct SReliefSettings
{
    std::string ReliefImage;
    std::string SelectImage;
    int32_t Columns = kReliefDefaultColumns;
    int32_t Rows = kReliefDefaultRows;
    int32_t Space = kReliefDefaultSpace;
    bool RandomizeOnCreate = false;
    bool AdditiveSelectImage = false;
    float PieceMoveSpeed = kReliefDefaultPieceMoveSpeed;
    float MaxMoveTime = kReliefDefaultMaxMoveTime;
    std::string SwapSound;
    color SelectColor = kReliefWhite;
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

    // The owner's stored "Save String" is the text the board saves and
    // restores; its stored "Finished" is set when the puzzle is complete.
    CReliefBoard(CHierarchyObject2D& owner, std::string& saveString, bool& finished)
        : m_Owner(owner), m_SaveString(saveString), m_Finished(finished)
    {
    }

    // The owner's stored field that keeps the selected piece's place in
    // board order (-1 for none), so that a loaded game comes back with the
    // player's selection between the two taps of a swap.
    void KeepSelectionIn(int32_t& piece) { m_SelectionStore = &piece; }

    vec2 CellSize(const SReliefSettings& settings) const;
    // The cell of a board point; -1 where there is none.
    void CellOf(const SReliefSettings& settings, const vec2& point, int32_t& column, int32_t& row) const;
    // The home corner of a cell: half the gap in from the cell's corner.
    vec2 HomePosition(const SReliefSettings& settings, int32_t column, int32_t row) const;

    // The marker, made when a marker image is named; hidden.
    void CreateSelectImage(const SReliefSettings& settings);
    // Nothing when pieces exist, the grid has no cell or the puzzle is finished.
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
    // The board of a loaded minigame: the marker, then (unless a named marker
    // image could not be made) the pieces while unfinished, and in play the
    // saved layout, else with "Randomize On Create" a shuffle saved at once.
    void Load(const SReliefSettings& settings, bool inEditor);
    // The shuffle of a start, saved at once: only an ordered board is
    // shuffled, never one holding the player's layout (restored or shuffled
    // before), and never with "Randomize On Create", which shuffled at load.
    void ShuffleForStart(const SReliefSettings& settings);
    // The pieces hold the player's layout, not the ordered picture.
    bool IsArranged() const { return m_Arranged; }
    // Every piece glides home, the selected one turns white; false, nothing
    // done, once the puzzle is finished.
    bool SendHome(const SReliefSettings& settings);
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
    // The "Save String" from the pieces' destinations.
    void Save(const SReliefSettings& settings);
    // The layout of the "Save String"; false, the board untouched, when it does not fit.
    bool Restore(const SReliefSettings& settings);
    // Advances the gliding pieces.
    void Step(float seconds);
    // Lands every piece on its destination at its normal size and saves;
    // false, nothing saved, when none was gliding.
    bool LandAll(const SReliefSettings& settings);
    // The solved puzzle's end: finished, saved, the selected piece white again.
    void Complete(const SReliefSettings& settings);
    bool IsFinished() const { return m_Finished; }
    void TintSelected(const color& tint);
    // The drawables take consecutive render ids from the first given, in
    // drawing order; answers that first id (0 for an empty list).
    int32_t Renumber();
    void Clear();

    // Pointer steps in global coordinates; each raises the owner's event of
    // what it did. A swap is saved, and so is a drop with or without one.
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
    // Raises the owner's event of the step.
    void Raise(EReliefStep step);
    // The resting piece in the cell under a global point.
    PiecePtr PieceUnder(const SReliefSettings& settings, const vec2& position, const PiecePtr& skip) const;
    // The piece selected, marked and tinted; its place stored.
    void Select(const SReliefSettings& settings, const PiecePtr& piece);
    // The stored selection of a loaded game, on the restored layout.
    void RestoreSelection(const SReliefSettings& settings);
    void StoreSelection();
    void HideSelectImage();
    void PlaceSelectImage(const vec2& position);
    void MoveToDrawEnd(const std::shared_ptr<IGfxImage2D>& image);
    void MoveInDrawListAfter(const std::shared_ptr<IGfxImage2D>& image, const std::shared_ptr<IGfxImage2D>& anchor);

    CHierarchyObject2D& m_Owner;
    std::string& m_SaveString;
    bool& m_Finished;
    std::vector<PiecePtr> m_Pieces;
    std::vector<std::shared_ptr<IGfxImage2D>> m_DrawList;
    PiecePtr m_Selected;
    vec2 m_DragOrigin;
    std::shared_ptr<IGfxImage2D> m_SelectImage;
    bool m_Arranged = false;
    int32_t* m_SelectionStore = nullptr;
};

} // namespace Kelvo
