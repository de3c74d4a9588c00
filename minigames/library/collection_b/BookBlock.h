// One cell of the bookcase: a book, or an empty cell when it has no book.
// Places are in the books' parent space; an empty cell keeps its own.
#pragma once

#include "minigames/framework/MinigameElement.h"

#include <memory>

namespace Kelvo {

class CForwarder;

class CBookBlock : public CBaseMinigameElement
{
public:
    // With readSaved, the solution cell comes from the book's stored indices.
    CBookBlock(const std::shared_ptr<CMinigameObject>& book, bool readSaved);

    // Where the book will rest: the end of its running move, else its
    // "Position"; an empty cell's own place.
    vec2 GetGlobalPosition() const override;
    // At once.
    void SetGlobalPosition(const vec2& place) override;
    // The place with a running move ignored.
    vec2 GetRestingPlace() const;
    // An empty cell always; a book in its solution cell and not moving.
    bool IsCorrect() const override;

    // Row from "Index saved X", column from "Index saved Y".
    void ReadSavedTarget();
    void SetMover(const std::shared_ptr<CForwarder>& mover) { m_Mover = mover; }
    std::shared_ptr<CForwarder> GetMover() const { return m_Mover.lock(); }
    bool IsMoving() const { return !m_Mover.expired(); }

    int m_TargetRow = -1;
    int m_TargetColumn = -1;
    int m_Row = -1;
    int m_Column = -1;
    // Not shuffled: the book takes no input.
    bool m_Fixed = false;

private:
    std::weak_ptr<CForwarder> m_Mover;
    vec2 m_StoredPlace;
};

} // namespace Kelvo
