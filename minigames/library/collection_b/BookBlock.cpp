#include "minigames/library/collection_b/BookBlock.h"

#include "minigames/framework/MinigameObject.h"
#include "minigames/framework/Movers.h"

namespace Kelvo {

CBookBlock::CBookBlock(const std::shared_ptr<CMinigameObject>& book, bool readSaved) : CBaseMinigameElement(book)
{
    if (readSaved && book)
        ReadSavedTarget();
}

vec2 CBookBlock::GetGlobalPosition() const
{
    if (std::shared_ptr<CForwarder> mover = GetMover())
        if (auto walker = std::dynamic_pointer_cast<CPathWalker>(mover); walker && GetObject())
            return walker->GetFinalPosition();
    return GetRestingPlace();
}

vec2 CBookBlock::GetRestingPlace() const
{
    std::shared_ptr<CMinigameObject> book = GetObject();
    return book ? book->GetPosition() : m_StoredPlace;
}

void CBookBlock::SetGlobalPosition(const vec2& place)
{
    if (std::shared_ptr<CMinigameObject> book = GetObject())
        book->SetPosition(place);
    else
        m_StoredPlace = place;
}

bool CBookBlock::IsCorrect() const
{
    if (IsDetached())
        return true;
    return m_Row == m_TargetRow && m_Column == m_TargetColumn && !IsMoving();
}

void CBookBlock::ReadSavedTarget()
{
    if (std::shared_ptr<CMinigameObject> book = GetObject())
        book->GetSavedIndices(m_TargetRow, m_TargetColumn);
}

} // namespace Kelvo
