#include "logic/actions/InventoryActions.h"

#include "core/reflection/ClassDeclaration.h"
#include "logic/actions/ItemTargets.h"

namespace Kelvo {

KELVO_REGISTER_CLASS(CBlockInventoryAction, 0)
KELVO_REGISTER_CLASS(CFreezeInventoryAction, 0)
KELVO_REGISTER_CLASS(CSetInventoryAutoHidingAction, 0)
KELVO_REGISTER_CLASS(CStartIHOSInstanceAction, 0)
KELVO_REGISTER_CLASS(CFinishIHOSInstanceAction, 0)

bool CBlockInventoryAction::DeclareClass(CClassDeclaration<CBlockInventoryAction>& c)
{
    c.Field<&CBlockInventoryAction::m_Block>("Block");
    return true;
}

bool CBlockInventoryAction::Execute()
{
    std::shared_ptr<IPlayerInventory> inventory = GetPlayerInventory();
    if (!inventory)
        return false;
    if (m_Block) {
        inventory->Block(GetSelf());
        inventory->Close();
    } else {
        inventory->Unblock(GetSelf());
    }
    return true;
}

bool CFreezeInventoryAction::DeclareClass(CClassDeclaration<CFreezeInventoryAction>& c)
{
    c.Field<&CFreezeInventoryAction::m_Freeze>("Freeze");
    c.Field<&CFreezeInventoryAction::m_AsSlidIn>("As Slided in");
    return true;
}

bool CFreezeInventoryAction::Execute()
{
    std::shared_ptr<IPlayerInventory> inventory = GetPlayerInventory();
    if (!inventory)
        return false;
    inventory->Freeze(m_Freeze, m_AsSlidIn);
    return true;
}

bool CSetInventoryAutoHidingAction::DeclareClass(CClassDeclaration<CSetInventoryAutoHidingAction>& c)
{
    c.Field<&CSetInventoryAutoHidingAction::m_EnableAutoHiding>("Enable auto hiding");
    return true;
}

bool CSetInventoryAutoHidingAction::Execute()
{
    std::shared_ptr<IPlayerInventory> inventory = GetPlayerInventory();
    if (!inventory)
        return false;
    inventory->SetAutoHiding(m_EnableAutoHiding);
    return true;
}

bool CStartIHOSInstanceAction::DeclareClass(CClassDeclaration<CStartIHOSInstanceAction>& c)
{
    c.Field<&CStartIHOSInstanceAction::m_Instance>("Instance");
    return true;
}

bool CStartIHOSInstanceAction::Execute()
{
    auto scene = TargetAs<IInventoryHOScene>(m_Instance.Get(), "CIHOSInstance");
    return scene && scene->Start();
}

bool CFinishIHOSInstanceAction::DeclareClass(CClassDeclaration<CFinishIHOSInstanceAction>& c)
{
    c.Field<&CFinishIHOSInstanceAction::m_Instance>("Instance");
    return true;
}

bool CFinishIHOSInstanceAction::Execute()
{
    std::shared_ptr<CHierarchyObject> target = m_Instance.Get();
    if (auto scene = TargetAs<IInventoryHOScene>(target, "CIHOSInstance")) {
        scene->Finish();
        return true;
    }
    if (auto bar = TargetAs<IInventoryHOBar>(target, "CIHOSInventory")) {
        bar->Close();
        return true;
    }
    return false;
}

} // namespace Kelvo
