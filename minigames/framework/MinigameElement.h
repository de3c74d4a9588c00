// An element of a minigame's board model (a tile, a block, a head): it holds
// the rules of one piece and refers to that piece weakly, so the piece may go
// with its map while the minigame still owns the element.
#pragma once

#include "core/base/MathTypes.h"

#include <memory>
#include <vector>

namespace Kelvo {

class CMinigameObject;

class CBaseMinigameElement
{
public:
    explicit CBaseMinigameElement(const std::shared_ptr<CMinigameObject>& piece);
    virtual ~CBaseMinigameElement();

    // Empty once the piece is gone.
    virtual std::shared_ptr<CMinigameObject> GetObject() const;
    // These four need a live piece (IsDetached false).
    virtual vec2 GetGlobalPosition() const;
    virtual void SetGlobalPosition(const vec2& position);
    virtual float GetWidth() const;
    virtual float GetHeight() const;
    virtual bool IsDetached() const;
    // Whether the element is in its solved state; never for the base.
    virtual bool IsCorrect() const { return false; }
    // The piece shows the element's cursor and takes input, or neither.
    virtual void Select();
    virtual void Deselect();
    // The over cursor Select gives the piece; none for the base.
    virtual int GetExtra() const { return 0; }

    void SetInputEnabled(bool enable);
    void SetOverCursorActive(bool on);

private:
    std::weak_ptr<CMinigameObject> m_Piece;
};

using MinigameElementGrid = std::vector<std::vector<std::weak_ptr<CBaseMinigameElement>>>;

// The first element of the piece in row order, with its row and column;
// empty, the indices untouched, when none is. Every element in the grid must
// be alive.
std::shared_ptr<CBaseMinigameElement> FindElementByObject(const std::shared_ptr<CMinigameObject>& piece, int& row,
                                                          int& column, const MinigameElementGrid& grid);

} // namespace Kelvo
