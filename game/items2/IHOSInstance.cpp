#include "game/items2/IHOSInstance.h"

#include "core/engine/interface/IMesk.h"
#include "core/hierarchy/FreeNameMove.h"
#include "core/hierarchy/IHierarchy.h"
#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/RTTISystem.h"
#include "game/items2/IHOSInventory.h"
#include "game/items2/IHOSItems.h"
#include "game/items2/ItemInvSlotsLayout.h"
#include "game/items2/ItemV2Pickup.h"
#include "game/objects/HUD.h"
#include "game/project/interface/IHUDSceneHolder.h"
#include "game/project/interface/IProfileManager.h"
#include "logic/actions/SwitcherTargets.h"
#include "platform/input/IInput.h"
#include "platform/input/InputServiceAccess.h"

#include <algorithm>

namespace Kelvo {

KELVO_REGISTER_CLASS(CIHOSInstance, 0)

bool CIHOSInstance::DeclareClass(CClassDeclaration<CIHOSInstance>& c)
{
    using C = CIHOSInstance;
    c.Field<&C::m_ItemsCount>("Items Count");
    c.Field<&C::m_AutoStart>("Auto Start");
    c.Field<&C::m_FinalItem>("Final Item");
    c.Field<&C::m_AdditionalItemsRoots>("Additional Items Roots");
    c.Field<&C::m_Enabled>("Enabled").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_Running>("Running").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_Finished>("Finished").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_SlotsLayout>("Slots Layout").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_Inventory>("Inventory").Flags(FIELD_FLAG_MARKED);
    c.EventField("OnFinished");
    return true;
}

namespace {

// The loaded scenes in the order their maps made them. The address finds a
// scene's entry while its own weak pointers may be expiring.
struct SRegisteredScene
{
    const CIHOSInstance* m_Address = nullptr;
    std::weak_ptr<CIHOSInstance> m_Scene;
};

std::vector<SRegisteredScene>& SceneRegistry()
{
    static std::vector<SRegisteredScene> s_Scenes;
    return s_Scenes;
}

void SetHudModeIfLoaded(int32_t mode)
{
    if (std::shared_ptr<CHUD> hud = CHUD::GetInstance())
        hud->SetHudMode(mode, false);
}

bool IsCheatOn()
{
    IMesk* core = GetMeskInstance();
    std::shared_ptr<IProfileManager> profiles = core ? core->GetProfileManager() : nullptr;
    return profiles && profiles->IsCheatModeOn();
}

} // namespace

CIHOSInstance::CIHOSInstance() = default;

CIHOSInstance::~CIHOSInstance() = default;

int CIHOSInstance::GetInstanceCount()
{
    return static_cast<int>(SceneRegistry().size());
}

std::shared_ptr<CIHOSInstance> CIHOSInstance::GetInstanceAt(int index)
{
    if (index < 0 || index >= GetInstanceCount())
        return nullptr;
    return SceneRegistry()[static_cast<size_t>(index)].m_Scene.lock();
}

void CIHOSInstance::PreloadResources(bool fromFile)
{
    CHierarchyObject::PreloadResources(fromFile);
    SceneRegistry().push_back({this, SelfAs<CIHOSInstance>()});
}

void CIHOSInstance::Destroy()
{
    CHierarchyObject::Destroy();
    std::vector<SRegisteredScene>& scenes = SceneRegistry();
    auto entry = std::find_if(scenes.begin(), scenes.end(),
                              [this](const SRegisteredScene& scene) { return scene.m_Address == this; });
    if (entry != scenes.end())
        scenes.erase(entry);
}

void CIHOSInstance::Update(float seconds)
{
    CHierarchyObject::Update(seconds);
    std::shared_ptr<IHierarchy> map = GetHierarchy();
    if (!map || map->IsEditorHierarchy() || m_Finished || !IsCheatOn())
        return;
    std::shared_ptr<IInput> input = GetCurrentInput();
    if (input && (input->WasReleased(kCheatKeyF1) || input->WasReleased(kCheatKeySpace)))
        Finish();
}

void CIHOSInstance::OnHierarchyActivated()
{
    CHierarchyObject::OnHierarchyActivated();
    // The pickups take their first instance before anything is listed.
    if (std::shared_ptr<IHierarchy> map = GetHierarchy())
        if (std::shared_ptr<IHierarchyObjectCollection> owners =
                map->FindObjectsByType(CItemV2Owner::GetStaticTypeInfo()))
            for (int i = 0; i < owners->GetCount(); ++i)
                if (auto owner = std::dynamic_pointer_cast<CItemV2Owner>(owners->GetAt(i)))
                    owner->PrepareInstance();
    if (!m_Finished && (m_AutoStart || m_Enabled))
        Start();
}

void CIHOSInstance::OnHierarchyDeactivated()
{
    CHierarchyObject::OnHierarchyDeactivated();
    if (!m_PendingFinish)
        return;
    m_PendingFinish = false;
    FireActionList("OnFinished");
}

bool CIHOSInstance::IsInOtherThanHudMap() const
{
    std::shared_ptr<IHierarchy> map = GetHierarchy();
    // A project that keeps no HUD map counts as none: the scene starts where it is.
    auto holder = map ? std::dynamic_pointer_cast<IHUDSceneHolder>(map->GetProject()) : nullptr;
    return holder && holder->GetHUDScene() != map;
}

bool CIHOSInstance::Start()
{
    if (m_Finished || m_Running)
        return false;
    m_Enabled = true;
    if (IsInOtherThanHudMap())
        return true;
    std::shared_ptr<CIHOSInventory> inventory = m_Inventory.Get();
    if (!inventory) {
        inventory = FirstIHOSInventory(GetHierarchy());
        if (!inventory)
            return false;
        m_Inventory = reference_ptr<CIHOSInventory>(inventory);
    }
    m_PendingFinish = false;
    if (inventory->AttachScene(SelfAs<CIHOSInstance>())) {
        m_SlotsLayout.Reset();
        m_Running = true;
        SetHudModeIfLoaded(CHUD::HUD_MODE_INVENTORY_HIDDEN_OBJECT);
    }
    return true;
}

void CIHOSInstance::Finish()
{
    if (m_Finished)
        return;
    m_Finished = true;
    m_AutoStart = false;
    m_Enabled = false;
    m_Running = false;
    m_PendingFinish = false;
    if (std::shared_ptr<CIHOSInventory> inventory = m_Inventory.Get())
        inventory->Close();
    SetHudModeIfLoaded(CHUD::HUD_MODE_INVENTORY);
    std::shared_ptr<IHierarchy> map = GetHierarchy();
    std::shared_ptr<CClassTypeInfo> type = FindClassByName("CBackSwitcher");
    std::shared_ptr<IHierarchyObjectCollection> found = map && type ? map->FindObjectsByType(type) : nullptr;
    if (found && found->GetCount() > 0)
        if (auto switcher = std::dynamic_pointer_cast<ISwitchStarter>(found->GetAt(0))) {
            switcher->SwitchToTarget();
            m_PendingFinish = true;
        }
    if (!m_PendingFinish)
        FireActionList("OnFinished");
}

void CIHOSInstance::OnItemArrived(const std::shared_ptr<CItemV2Instance>& instance)
{
    std::shared_ptr<CIHOSItemDef> finalItem = m_FinalItem.Get();
    if (instance && finalItem && instance->GetItemDefinition() == finalItem)
        Finish();
}

bool CIHOSInstance::TakeBackLayout(const std::shared_ptr<CItemInvSlotsLayout>& layout)
{
    if (!layout || m_SlotsLayout.Get())
        return false;
    m_SlotsLayout = reference_ptr<CItemInvSlotsLayout>(layout);
    MoveUnderFreeName(layout, GetSelf(), false);
    layout->SetVisible(false);
    m_Running = false;
    m_PendingFinish = false;
    SetHudModeIfLoaded(CHUD::HUD_MODE_INVENTORY);
    return true;
}

void CIHOSInstance::CollectPickups(std::vector<std::shared_ptr<CItemV2Pickup>>& out)
{
    std::vector<std::shared_ptr<CHierarchyObject>> roots{GetSelf()};
    for (const reference_ptr<CHierarchyObject>& root : m_AdditionalItemsRoots)
        roots.push_back(root.Get());
    for (const std::shared_ptr<CHierarchyObject>& root : roots) {
        std::shared_ptr<IHierarchyObjectCollection> found =
            root ? root->CollectObjects(CItemV2Pickup::GetStaticTypeInfo()) : nullptr;
        for (int i = 0; found && i < found->GetCount(); ++i)
            if (auto pickup = std::dynamic_pointer_cast<CItemV2Pickup>(found->GetAt(i)))
                out.push_back(pickup);
    }
}

std::shared_ptr<CItemInvSlotsLayout> CIHOSInstance::GetSlotsLayout() const
{
    return m_SlotsLayout.Get();
}

} // namespace Kelvo
