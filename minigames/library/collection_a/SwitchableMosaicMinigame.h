// A cross-shaped board: a main area of big tiles whose rows continue into
// small-tile arms to the left and right edges of the grid and whose columns
// continue to the top and bottom. Dragging a main tile (or a text command,
// "h:row:amount" / "v:column:amount") slides its whole row or column; tiles
// change size as they cross the main area's borders and wrap at the line's
// ends, six hidden fake tiles showing the change while the line moves.
// Solved when the required cells hold their types, or, with "One Type",
// when the main area shows a single type.
#pragma once

#include "core/base/MathTypes.h"
#include "core/reflection/ClassDeclaration.h"
#include "minigames/framework/BaseMinigame.h"
#include "minigames/library/collection_a/PortalMinigame.h"

#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace Kelvo {

class CMosaicMGPiece : public CGridTile
{
    KELVO_DECLARE_CLASS(CMosaicMGPiece, CPanel)

public:
    // Slides towards the target at the speed, in pixels per second.
    void StepMove(float seconds);
    void MoveTarget(const vec2& target, float speed);
    // Stands on the point at rest: target, position and the arrived flag.
    void PlaceAt(const vec2& position);
    // Ends a slide on its target at once.
    void Settle();
    const vec2& GetTarget() const { return m_Target; }
    bool IsMoving() const { return m_Moving; }
    bool HasArrived() const { return m_Arrived; }
    float GetSpeed() const { return m_Speed; }

    void Update(float seconds) override;

private:
    bool m_Arrived = false;
    bool m_Moving = false;
    vec2 m_Target;
    float m_Speed = 200.0f;
};

using MosaicTileList = std::vector<std::shared_ptr<CMosaicMGPiece>>;

// A line move: "h" or "v", a line and an amount in cells; false for any
// other text and for an amount that is no finite number or lies beyond
// 10000 cells.
struct SMosaicMove
{
    int line = 0;
    float amount = 0.0f;
    bool column = false;
};
bool ParseMosaicCommand(const std::string& text, SMosaicMove& out);

class CSwitchableMosaicMinigame : public CBaseMinigame
{
    KELVO_DECLARE_CLASS(CSwitchableMosaicMinigame, CBaseMinigame)

public:
    // Slide the prepared line by an amount in cells; past ±0.6 of a cell
    // the line shifts by one cell at once.
    virtual void DragRow(float amount);
    virtual void DragColumn(float amount);
    virtual void ReceiveCustomValue(const std::string& command);
    virtual void LayoutPieces();
    virtual void MarkFinished();
    virtual void FinishUnlessMarked();
    virtual void ParseRequiredPositions();
    virtual bool CheckSolution();
    virtual bool CheckOneType();
    virtual void CreatePieces();
    virtual void CollectPieces();
    virtual int RandomTextureIndex();
    virtual int TextureIndexOf(const std::string& name) const;
    // Small tiles show their big texture at the small size.
    virtual const std::string& TextureNameAt(int index, bool big) const;
    virtual void DestroyPieces();
    virtual bool IsCrossCell(int x, int y) const;
    virtual bool IsMainCell(int x, int y) const;
    virtual std::shared_ptr<CMosaicMGPiece> PieceAtPoint(float x, float y);
    virtual bool CollectPiecesAt(int x, int y, MosaicTileList& out);
    // Chooses the row or column that follows the drag and dresses the fakes
    // for it; only full lines of the cross can be chosen.
    virtual void PrepareLine(int index, bool column);
    virtual void SnapLine();
    virtual void PlaceFakes(const MosaicTileList& selection, bool column);
    virtual void ShowFakes(float direction);
    virtual std::shared_ptr<CMosaicMGPiece> FindPieceByGrid(int x, int y);
    // Where a tile of the cell stands below the board: the cells lie over
    // the board's own rectangle, where the pointer finds it, whatever its pivot.
    virtual vec2 CellPosition(int x, int y) const;
    virtual std::shared_ptr<CMosaicMGPiece> CreatePiece(int x, int y, bool big, int type);
    virtual void ProcessNextMove();

    // A queued move or a board tile still sliding.
    bool IsMoving() const;
    // The cells of the cross inside the grid: one board tile each.
    size_t BoardCellCount() const;
    const MosaicTileList& GetBoard() const { return m_Board; }
    const MosaicTileList& GetFakes() const { return m_Fakes; }
    const MosaicTileList& GetLine() const { return m_Line; }
    size_t GetQueuedMoveCount() const { return m_Moves.size(); }
    float GetDragOffset() const { return m_DragOffset; }

    bool IsBusy(float& key) override;
    void FinishAnimations() override;
    void Update(float seconds) override;
    void Destroy() override;
    void OnLoad() override;
    void OnPropertyChanged(const std::shared_ptr<CClassField>& field) override;
    void HandleDragStart(SDragGestureEventInfo& info) override;
    void HandleDragUpdate(SDragGestureEventInfo& info) override;
    void HandleDragEnd(SDragGestureEventInfo& info) override;
    void HandleDragCancel(SDragGestureEventInfo& info) override;
    void GetExpectedGestures(GestureKindSet& kinds) override;
    void OnMinigameStart() override;
    void PerformSkip() override;
    void ResetMinigame() override;

private:
    int FirstX() const;
    int FirstY() const;
    // Sizes and a first cell within a board that is ever drawn; others would
    // overflow the cell arithmetic, and such a board has no cells.
    bool HasSoundLayout() const;
    void DragLine(float amount, bool column);
    // A resting tile on its cell with its cell's size and its type's texture.
    void PutOnCell(CMosaicMGPiece& tile);
    void SizeForCell(CMosaicMGPiece& tile, int x, int y);
    void FitToBoard();
    // The cell's upper left corner from the board's corner.
    vec2 CellCorner(int x, int y) const;
    // Fakes that no slide needs any more are hidden, so none is left over the board.
    void HideStillFakes();

    vec2 m_BigSize{60.0f, 60.0f};
    vec2 m_SmallSize{40.0f, 40.0f};
    std::vector<std::string> m_PieceTextures;
    std::vector<std::string> m_SmallPieceTextures;
    std::vector<std::string> m_RequiredPositions;
    bool m_OneType = true;
    int m_Rows = 3;
    int m_Columns = 3;
    int m_PiecesInRow = 9;
    int m_PiecesInColumn = 9;
    vec2 m_FirstActiveCell{3.0f, 3.0f};
    int m_Space = 0;
    int m_MarginTop = 60;
    int m_MarginLeft = 60;
    int m_MarginBottom = 60;
    int m_MarginRight = 60;
    bool m_OwnFinished = false;
    std::string m_SaveString;

    std::deque<SMosaicMove> m_Moves;
    std::vector<SRequiredCell> m_Required;
    std::vector<int> m_StartTypes;
    MosaicTileList m_Line;
    bool m_LineIsColumn = false;
    bool m_PiecesMoving = false;
    float m_DragOffset = 0.0f;
    MosaicTileList m_Board;
    MosaicTileList m_Fakes;
    vec2 m_DragPoint;
    bool m_Dragging = false;
    bool m_LineChosen = false;
    bool m_DragColumn = false;
};

} // namespace Kelvo
