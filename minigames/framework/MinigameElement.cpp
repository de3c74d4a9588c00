#include "minigames/framework/MinigameElement.h"

#include "minigames/framework/MinigameObject.h"

namespace Kelvo {

CBaseMinigameElement::CBaseMinigameElement(const std::shared_ptr<CMinigameObject>& piece) : m_Piece(piece) {}

CBaseMinigameElement::~CBaseMinigameElement() = default;

std::shared_ptr<CMinigameObject> CBaseMinigameElement::GetObject() const
{
    return m_Piece.lock();
}

vec2 CBaseMinigameElement::GetGlobalPosition() const
{
    return GetObject()->GetGlobalPosition();
}

void CBaseMinigameElement::SetGlobalPosition(const vec2& position)
{
    GetObject()->SetGlobalPosition(position);
}

float CBaseMinigameElement::GetWidth() const
{
    return GetObject()->GetWidth();
}

float CBaseMinigameElement::GetHeight() const
{
    return GetObject()->GetHeight();
}

bool CBaseMinigameElement::IsDetached() const
{
    return m_Piece.expired();
}

void CBaseMinigameElement::Select()
{
    SetOverCursorActive(true);
    SetInputEnabled(true);
}

void CBaseMinigameElement::Deselect()
{
    SetOverCursorActive(false);
    SetInputEnabled(false);
}

void CBaseMinigameElement::SetInputEnabled(bool enable)
{
    if (std::shared_ptr<CMinigameObject> piece = GetObject())
        piece->SetNoInput(!enable);
}

void CBaseMinigameElement::SetOverCursorActive(bool on)
{
    if (std::shared_ptr<CMinigameObject> piece = GetObject())
        piece->SetOverCursorState(on ? GetExtra() : CMinigameObject::kCursorNone);
}

std::shared_ptr<CBaseMinigameElement> FindElementByObject(const std::shared_ptr<CMinigameObject>& piece, int& row,
                                                          int& column, const MinigameElementGrid& grid)
{
    // Detached elements have no piece: nothing stands for an empty one.
    if (!piece)
        return {};
    for (size_t r = 0; r < grid.size(); ++r) {
        for (size_t c = 0; c < grid[r].size(); ++c) {
            std::shared_ptr<CBaseMinigameElement> element = grid[r][c].lock();
            if (element && element->GetObject() == piece) {
                row = static_cast<int>(r);
                column = static_cast<int>(c);
                return element;
            }
        }
    }
    return {};
}

} // namespace Kelvo
