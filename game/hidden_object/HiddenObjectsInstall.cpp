#include "game/hidden_object/HiddenObjectsInstall.h"

#include "core/engine/creation/EngineClasses.h"
#include "game/hidden_object/HOFrog.h"
#include "game/hidden_object/HOInstance.h"
#include "game/hidden_object/HOInventory.h"
#include "game/hidden_object/HOItem.h"
#include "game/hidden_object/HOSurvey.h"
#include "game/hidden_object/HintCompass.h"
#include "game/hidden_object/HintSystem.h"
#include "game/map/HOInputLabels.h"
#include "game/objects/GameObjectServices.h"
#include "game/project/interface/IGameDialog.h"
#include "game/zoom/ZoomContent.h"
#include "logic/conditions/ConditionTargets.h"
#include "scenario/SceneGameHooks.h"

namespace Kelvo {

namespace {

std::shared_ptr<CHOInstance> RunningInstance()
{
    std::shared_ptr<CHOInventory> list = CHOInventory::GetActive();
    return list ? list->GetHOInstance() : nullptr;
}

// The one answerer of every question asked of "the running scene".
class CRunningHOScene : public ISceneHiddenObjects,
                        public IHOInstancesUpdater,
                        public IRunningHOScene,
                        public IHOInputLabels,
                        public IHiddenObjectBackStep
{
public:
    // The back key closes the board that the running scene has open.
    bool HandleBackKey() override
    {
        std::shared_ptr<CHOInstance> instance = RunningInstance();
        if (!instance || !instance->IsLinkedMinigameRunning())
            return false;
        if (instance->HasHoMinigame())
            instance->HideHoMinigame();
        else
            instance->ShowLinkedMinigame(false);
        return true;
    }
    // While the scene runs its linked minigame the player neither zooms nor drags.
    bool RefusesSceneGestures() override
    {
        std::shared_ptr<CHOInstance> instance = RunningInstance();
        return instance && instance->IsLinkedMinigameRunning();
    }
    void UpdateAllHOInstances() override { CHOInstance::AutoStartAll(); }
    std::shared_ptr<CHierarchyObject> GetRunningHOInstance() override { return RunningInstance(); }
    void AllowItemsInInputFilter() override
    {
        if (std::shared_ptr<CHOInstance> instance = RunningInstance())
            instance->AllowItemsInInputFilter();
    }
};

} // namespace

void InstallHiddenObjects()
{
    AddEngineClasses({
        &CHOInstance::GetStaticTypeInfo,
        &CHOInventory::GetStaticTypeInfo,
        &CHOItemBase::GetStaticTypeInfo,
        &CHOItem::GetStaticTypeInfo,
        &CFrogElement::GetStaticTypeInfo,
        &CFrogItem::GetStaticTypeInfo,
        &CHOSurvey::GetStaticTypeInfo,
        &CHintSystem::GetStaticTypeInfo,
        &CHintCompass::GetStaticTypeInfo,
    });
    // The slots hold weak links: the one answerer lives as long as the program.
    static const std::shared_ptr<CRunningHOScene> s_Scene = std::make_shared<CRunningHOScene>();
    SceneGameHook<ISceneHiddenObjects>() = s_Scene;
    SetHOInstancesUpdater(s_Scene);
    SetRunningHOScene(s_Scene);
    SetActiveHOInputLabels(s_Scene);
    HiddenObjectBackStepSlot() = s_Scene;
    SetHOEffectsFinisher([] {
        if (std::shared_ptr<CHOInventory> list = CHOInventory::GetActive())
            list->FinishEffectsIfRunning();
    });
}

} // namespace Kelvo
