#include "minigames/library/minigames_xi/match_many/MMShield.h"

#include "core/reflection/ClassDeclaration.h"

namespace Kelvo {

KELVO_REGISTER_CLASS(CMMShield, 0)

CMMShield::CMMShield() = default;
CMMShield::~CMMShield() = default;

bool CMMShield::DeclareClass(CClassDeclaration<CMMShield>&)
{
    return true;
}

void CMMShield::OnLoad()
{
    CMMObject::OnLoad();
    SetNoInput(true);
}

} // namespace Kelvo
