#include "minigames/library/beams/BeamsMinigame.h"

#include "core/reflection/ClassDeclaration.h"
#include "minigames/library/beams/BeamsMGBoundingBox.h"

namespace Kelvo {

KELVO_REGISTER_CLASS(CBeamsMinigame, 0)

bool CBeamsMinigame::DeclareClass(CClassDeclaration<CBeamsMinigame>& c)
{
    using C = CBeamsMinigame;
    c.Field<&C::m_BoundingBox>("Bounding Box");
    return true;
}

CBeamsMinigame::CBeamsMinigame() = default;

CBeamsMinigame::~CBeamsMinigame() = default;

std::shared_ptr<CBeamsMGBoundingBox> CBeamsMinigame::GetBoard() const
{
    return m_BoundingBox.Get();
}

void CBeamsMinigame::InitMinigame()
{
    std::shared_ptr<CBeamsMGBoundingBox> board = GetBoard();
    if (!board)
        return;
    board->InitBoard();
    board->SetMinigame(std::static_pointer_cast<CBeamsMinigame>(GetSelf()));
}

void CBeamsMinigame::OnMinigameStart()
{
    if (std::shared_ptr<CBeamsMGBoundingBox> board = GetBoard())
        board->TraceAllBeams();
}

} // namespace Kelvo
