#include "game/project/PlayerFinishedGameAction.h"

#include "core/engine/interface/IMesk.h"
#include "core/reflection/ClassDeclaration.h"
#include "game/project/GameContent.h"
#include "game/project/Project.h"
#include "game/project/interface/IProfileManager.h"

namespace Kelvo {

KELVO_REGISTER_CLASS(CPlayerFinishedGameAction, 0)

bool CPlayerFinishedGameAction::DeclareClass(CClassDeclaration<CPlayerFinishedGameAction>& c)
{
    using C = CPlayerFinishedGameAction;
    c.Field<&C::m_EnableCEContent>("Enable CE Content");
    c.Field<&C::m_EnableExtras>("Enable Extras");
    return true;
}

bool CPlayerFinishedGameAction::Execute()
{
    IMesk* core = GetMeskInstance();
    std::shared_ptr<IProfileManager> profiles = core ? core->GetProfileManager() : nullptr;
    std::shared_ptr<IProfile> profile = profiles ? profiles->GetActiveProfile() : nullptr;
    if (!profile)
        return false;
    if (m_EnableCEContent)
        profile->EnableCEContent();
    if (m_EnableExtras)
        profile->EnableExtras();
    auto project = std::dynamic_pointer_cast<CProject>(GetOwnerProject());
    std::shared_ptr<CProject_GameContent> content = project ? project->GetCurrentGameContent() : nullptr;
    if (!content)
        return false;
    content->MarkFinished();
    return profiles->DeleteSave(profile, content->GetContentType());
}

} // namespace Kelvo
