#include "minigames/library/collection_b/LadderMinigame.h"

#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/Trigger.h"
#include "minigames/framework/MapObjectsOfType.h"
#include "widgets/Panel.h"

namespace Kelvo {

KELVO_REGISTER_CLASS(CLadderMinigame, 0)

bool CLadderMinigame::DeclareClass(CClassDeclaration<CLadderMinigame>&)
{
    return true;
}

// The minigame itself and every other minigame count as panels too.
void CLadderMinigame::OnMinigameStart()
{
    std::shared_ptr<CRttiClass> self = LockSelf();
    for (const auto& panel : FindMapObjectsOfType<CPanel>(GetHierarchy())) {
        auto nail = std::make_shared<NailHolder>(panel);
        // Bound by name: without such a function the trigger gains nothing.
        if (std::shared_ptr<CTrigger> trigger = panel->GetOrCreateTrigger("OnMouseLeftButtonDown"))
            trigger->ConnectFunction(self, "NailPushed");
        m_Nails.push_back(nail);
    }
}

} // namespace Kelvo
