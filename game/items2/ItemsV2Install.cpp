#include "game/items2/ItemsV2Install.h"

#include "core/engine/creation/EngineClasses.h"
#include "game/items2/ItemV2Animation.h"
#include "game/items2/ItemV2Appearance.h"
#include "game/items2/ItemV2Def.h"
#include "game/items2/ItemV2Instance.h"
#include "game/items2/ItemV2Owner.h"
#include "game/items2/ItemV2Widget.h"
#include "game/items2/ItemsSettings.h"
#include "game/objects/GameObjectServices.h"
#include "logic/actions/ItemTargets.h"

namespace Kelvo {

namespace {

// The item in use for game objects, and the current instance and its
// destruction for the item actions and conditions.
class CItemV2InstanceServices : public IItemInUse, public IItemV2Instances
{
public:
    void MakeCurrent(const std::shared_ptr<CHierarchyObject>& instance) override
    {
        if (auto typed = std::dynamic_pointer_cast<CItemV2Instance>(instance))
            typed->MakeCurrent();
    }
    void ClearCurrent() override
    {
        CItemV2Instance::ClearCurrentInstance();
    }
    std::shared_ptr<CHierarchyObject> GetCurrentItemV2Instance() override
    {
        return CItemV2Instance::GetActiveInstance();
    }
    void DestroyItemV2Instance(const std::shared_ptr<CHierarchyObject>& instance) override
    {
        CItemV2Instance::DestroyItemInstance(std::dynamic_pointer_cast<CItemV2Instance>(instance));
    }
};

} // namespace

void InstallItemsV2()
{
    AddEngineClasses({
        &CItemV2Owner::GetStaticTypeInfo,
        &CItemV2Instance::GetStaticTypeInfo,
        &CItemV2Def::GetStaticTypeInfo,
        &CItemV2Widget::GetStaticTypeInfo,
        &CItemV2Appearance::GetStaticTypeInfo,
        &CItemV2Animation::GetStaticTypeInfo,
        &CItemsSettings::GetStaticTypeInfo,
    });
    // The slots hold weak links: the one answerer lives as long as the program.
    static const std::shared_ptr<CItemV2InstanceServices> s_Services = std::make_shared<CItemV2InstanceServices>();
    SetItemInUse(s_Services);
    SetItemV2Instances(s_Services);
}

} // namespace Kelvo
