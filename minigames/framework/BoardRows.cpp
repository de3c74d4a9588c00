#include "minigames/framework/BoardRows.h"

#include "core/hierarchy/IHierarchy.h"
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

std::shared_ptr<CScenario> PlayScenarioCopyOn(const std::shared_ptr<CScenario>& scenario,
                                              const std::shared_ptr<CHierarchyObject>& object,
                                              const std::shared_ptr<CHierarchyObject>& parent)
{
    std::shared_ptr<CScenario> copy = scenario ? CloneScenario(scenario, parent) : nullptr;
    if (!copy)
        return nullptr;
    copy->SetAutoDelete(true);
    if (!BindScenarioToObject(copy, object)) {
        // Never played, it would never delete itself.
        if (std::shared_ptr<IHierarchy> map = copy->GetHierarchy())
            map->RemoveObject(copy);
        return nullptr;
    }
    return copy;
}

} // namespace Kelvo
