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
    // A game saved in play comes back running: its paths are laid out again.
    if (IsActive())
        board->TraceAllBeams();
}

void CBeamsMinigame::OnMinigameStart()
{
    // A board come back to withdraws the paths it showed before tracing:
    // a second set would stay drawn after the next click.
    if (std::shared_ptr<CBeamsMGBoundingBox> board = GetBoard()) {
        board->ClearAllBeams();
        board->TraceAllBeams();
    }
}

} // namespace Kelvo
