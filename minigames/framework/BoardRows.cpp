#include "minigames/framework/BoardRows.h"

#include "minigames/framework/MinigameObject.h"
#include "scenario/Scenario.h"
#include "scenario/Track.h"

namespace Kelvo {

void GroupObjectsIntoRows(const std::shared_ptr<CHierarchyObject>& container, ObjectRows<CMinigameObject>& rows,
                          bool global)
{
    if (!container)
        return;
    std::vector<std::shared_ptr<CMinigameObject>> pieces;
    container->CollectDescendants(pieces);
    for (const auto& piece : pieces)
        FindOrAddRow(rows, piece, global);
    SortRowsByPosition(rows, global);
}

bool BindScenarioToObject(const std::shared_ptr<CScenario>& scenario, const std::shared_ptr<CHierarchyObject>& object)
{
    if (!scenario || !object || !scenario->GetTrack(0))
        return false;
    for (unsigned i = 0; i < scenario->GetTrackCount(); ++i)
        if (std::shared_ptr<CTrack> track = scenario->GetTrack(i))
            track->SetTargetObject(object->GetGUID());
    scenario->Play();
    return true;
}

} // namespace Kelvo
