// One cell of the grid-pushing board, made by the board from its layout
// text: floor or wall, the flags the win test and the final walk read, and
// the object that stands on it.
#pragma once

#include "minigames/library/grid_pushing/SokobanObject.h"

#include <memory>

namespace Kelvo {

class CSokobanCell : public CSokobanObject
{
    KELVO_DECLARE_CLASS(CSokobanCell, CSokobanObject)

public:
    CSokobanCell();
    ~CSokobanCell() override;

    int32_t GetObjectType() const override { return SOKOBAN_CELL; }
    void PreloadResources(bool listOnly) override { PreloadAndPin(listOnly); }

    const std::shared_ptr<CSokobanObject>& GetOccupant() const { return m_Occupant; }
    // An empty pointer clears it.
    void SetOccupant(const std::shared_ptr<CSokobanObject>& object) { m_Occupant = object; }
    bool HoldsObjectOfType(int32_t kind) const { return m_Occupant && m_Occupant->GetObjectType() == kind; }
    bool HoldsMovableObject() const { return m_Occupant && m_Occupant->IsMovable(); }
    bool IsFreeFloor() const { return m_Floor && !m_Occupant; }
    // One step away along one axis.
    bool IsAdjacentTo(const CSokobanCell& other) const;

    bool IsFloor() const { return m_Floor; }
    void SetFloor(bool on) { m_Floor = on; }
    bool IsFinal() const { return m_Final; }
    void SetFinal(bool on) { m_Final = on; }
    bool IsPlayerTarget() const { return m_PlayerTarget; }
    void SetPlayerTarget(bool on) { m_PlayerTarget = on; }
    bool IsBlockTarget() const { return m_BlockTarget; }
    void SetBlockTarget(bool on) { m_BlockTarget = on; }
    bool IsProtected() const { return m_Protected; }
    void SetProtected(bool on) { m_Protected = on; }

private:
    std::shared_ptr<CSokobanObject> m_Occupant;
    bool m_Floor = false;
    bool m_Final = false;
    bool m_PlayerTarget = false;
    bool m_BlockTarget = false;
    bool m_Protected = false;
};

} // namespace Kelvo
