#include "minigames/library/minigames_xi/match_many/MMLaunchButton.h"

#include "core/reflection/ClassDeclaration.h"
#include "game/hidden_object/HOInstance.h"
#include "game/hidden_object/HOInventory.h"
#include "minigames/library/minigames_xi/match_many/MatchManyMinigame.h"

namespace Kelvo {

KELVO_REGISTER_CLASS(CMMLaunchButton, 0)

CMMLaunchButton::CMMLaunchButton() = default;
CMMLaunchButton::~CMMLaunchButton() = default;

bool CMMLaunchButton::DeclareClass(CClassDeclaration<CMMLaunchButton>& c)
{
    c.EventField("OnMinigameActivated");
    c.EventField("OnMinigameDeactivated");
    return true;
}

void CMMLaunchButton::Update(float seconds)
{
    CButton::Update(seconds);
    if (!CHOInventory::GetActive()) {
        if (IsVisibleFlagSet())
            SetVisible(false);
        return;
    }
    std::shared_ptr<CHOInstance> scene = CMatchManyMinigame::GetActiveHOScene();
    const bool wanted = scene && (scene->IsReady() || scene->IsHoMinigameReady());
    if (wanted != IsVisibleInTree())
        SetVisible(wanted);
}

void CMMLaunchButton::OnClick(int32_t kind, const vec2& position)
{
    CButton::OnClick(kind, position);
    if (kind != CLICK_LEFT)
        return;
    std::shared_ptr<CHOInstance> scene = CMatchManyMinigame::GetActiveHOScene();
    if (!scene)
        return;
    if (scene->HasHoMinigame()) {
        if (scene->IsHoMinigameReady()) {
            scene->HideHoMinigame();
            FireActionList("OnMinigameDeactivated");
            return;
        }
        if (scene->IsHoMinigameActive())
            scene->ShowHoMinigameAlt();
        else
            scene->ShowHoMinigame();
        FireActionList("OnMinigameActivated");
        return;
    }
    if (!scene->IsReady())
        return;
    const bool open = scene->IsLinkedMinigameRunning();
    scene->ShowLinkedMinigame(!open);
    FireActionList(open ? "OnMinigameDeactivated" : "OnMinigameActivated");
}

} // namespace Kelvo
